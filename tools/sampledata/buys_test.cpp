/*
 * Checks the sample buy files against the sample market definitions and the ratings books they
 * were built from. Each test decodes a market's buy with read_buy and then works the expected
 * figures out again: header and station names from the latest book, totals from the buy's own
 * lines, and one line's rating from the book's quarter-hour records. The first two tests go
 * through all the sample markets, while the last two look at markets with known special features.
 * Fatal assertions come before loops and lookups that would otherwise use a missing or mismatched
 * element.
 */
#include <cmath>
#include <cstring>
#include <set>

#include "formats/book.h"
#include "formats/buyfile.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/testpc.h"

namespace {

// Decodes one market's buy. EXPECT is used because a fatal ASSERT cannot stand in a function that
// returns a value; after a failed decode the caller still goes on with whatever the buy then
// holds.
BuyFile read_buy(const SampleMarket& m) {
    BuyFile buy;
    EXPECT_EQ(buy_decode(pc_file(std::string("c/kvrspot/") + m.buy_name + ".buy"), &buy), BUY_OK);
    return buy;
}

}  // namespace

TEST(SampleBuys, HeaderAndStationsComeFromTheLatestBook) {
    for (const SampleMarket& m : sample_markets()) {
        SCOPED_TRACE(m.code);
        BuyFile buy = read_buy(m);
        EXPECT_GE(buy.buy_code, 1u);
        EXPECT_LE(buy.buy_code, 999999u);
        EXPECT_GE(buy.revision, 1u);
        EXPECT_EQ(buy.hdr.market, m.code);
        int latest = static_cast<int>(m.books.size()) - 1;
        // The last book in the market's list is the latest. The false asks for the market-area
        // figures, not the station totals.
        BookFile book = sample_book(m, latest, false);
        EXPECT_EQ(buy.hdr.hh_universe, book.univ[16]);
        EXPECT_EQ(buy.hdr.hundreds_mode, m.precision == 2 ? 1 : 0);
        // Slots past the market's own books must hold 0, so a market with two books has two
        // indexes followed by zeros.
        for (size_t b = 0; b < BUY_BOOKS; ++b)
            EXPECT_EQ(buy.hdr.book[b],
                      b < m.books.size() ? book_index(m.books[b].month0, SAMPLE_YEAR) : 0);
        EXPECT_EQ(buy.hdr.est_book, buy.hdr.book[latest]);
        EXPECT_EQ(buy.hdr.demo[0].text, "HH");
        EXPECT_EQ(buy.hdr.universe[0], static_cast<float>(book.univ[16]));
        // W25-54: women 25-34, 35-49 and 50-54.
        EXPECT_EQ(buy.hdr.universe[1], static_cast<float>(book.univ[17] + book.univ[18] + book.univ[19]));

        // The book has one station entry more than the buy: its entry 0 has no counterpart, so buy
        // station i is compared with book station i + 1. The counts must agree first, or that
        // index could run past the end.
        ASSERT_EQ(buy.stations.size() + 1, book.stations.size());
        for (size_t i = 0; i < buy.stations.size(); ++i) {
            const BookStation& st = book.stations[i + 1];
            EXPECT_EQ(static_cast<uint32_t>(buy.stations[i].code), st.code);
            const std::string& name = buy.stations[i].name.text;
            // A name is the book's five characters plus one for the affiliation, so "WAAA " and
            // "A" give "WAAA A", and "WDDD+" and "I" give "WDDD+I".
            ASSERT_EQ(name.size(), 6u);
            EXPECT_EQ(name.substr(0, 5), st.name);
        }
    }
    // The sixth character: the affiliation letter, or their count when several.
    BuyFile atl = read_buy(*sample_market(105));
    EXPECT_EQ(atl.stations[0].name.text, "WAAA A");
    EXPECT_EQ(atl.stations[3].name.text, "WDDD+I");
    EXPECT_EQ(atl.stations[5].name.text, "WFFF 2");
}

TEST(SampleBuys, DaypartsLinesAndTotalsAgree) {
    for (const SampleMarket& m : sample_markets()) {
        SCOPED_TRACE(m.code);
        BuyFile buy = read_buy(m);
        // The codes in the buy's station list; dayparts and lines may refer to no others.
        std::set<int> stations;
        for (const BuyStation& s : buy.stations) stations.insert(s.code);
        ASSERT_GE(buy.dayparts.size(), 2u);
        for (const BuyDaypart& d : buy.dayparts) {
            // Times are quarter-hour numbers. A day has 96 of them, so 97 can stand only as an
            // end, just past the last quarter hour.
            EXPECT_GE(d.start, 1);
            EXPECT_LE(d.end, 97);
            EXPECT_LT(d.start, d.end);
            EXPECT_TRUE(d.code.present);
            EXPECT_LE(d.code.text.size(), 3u);
            // Just the low seven bits may be set, one for each day of the week.
            EXPECT_EQ(d.days & ~0x7F, 0);
            for (int16_t s : d.stations) EXPECT_TRUE(stations.count(s)) << s;
        }
        ASSERT_GE(buy.lines.size(), 5u);
        // Each line's group is the first daypart line of its code.
        for (const BuyLine& l : buy.lines) {
            // The group is an index into the dayparts, so its range is checked before anything
            // relies on it.
            ASSERT_GE(l.group, 0);
            ASSERT_LT(static_cast<size_t>(l.group), buy.dayparts.size());
            EXPECT_TRUE(stations.count(l.station));
            int spots = 0;
            for (int w = 0; w < BUY_WEEKS; ++w) spots += l.week[w];
            EXPECT_EQ(spots, l.spots);
            EXPECT_FLOAT_EQ(l.line_cost, l.spot_cost * l.spots);
            EXPECT_GT(l.proj_rating[0], 0);
            EXPECT_LT(l.proj_rating[0], 100);
        }
        // Totals: one group per daypart code used, in the order of first use,
        // each station's sums those of its lines; no totals for a group
        // without spots.
        std::vector<int> order;
        // Lines with groups 3, 0, 3, 2 give the order 3, 0, 2: a repeated group keeps the place of
        // its first use.
        for (const BuyLine& l : buy.lines)
            if (std::find(order.begin(), order.end(), l.group) == order.end()) order.push_back(l.group);
        ASSERT_EQ(buy.groups.size(), order.size());
        for (size_t g = 0; g < order.size(); ++g) {
            const BuyGroup& grp = buy.groups[g];
            EXPECT_EQ(grp.head, order[g]);
            EXPECT_EQ(grp.code.text, buy.dayparts[grp.head].code.text);
            // Totals rest on the buy's own est figures, not on the proj ones. For example, two
            // lines of 3 spots at 500 with rating 10 and 2 spots at 300 with rating 5 give cost
            // 2100, 40 rating points and a cost per point of 52.5.
            for (const BuyTotal& t : grp.totals) {
                int spots = 0;
                double cost = 0, grp1 = 0, th1 = 0;
                for (const BuyLine& l : buy.lines) {
                    if (l.group != grp.head || l.station != t.station) continue;
                    spots += l.spots;
                    cost += l.spot_cost * l.spots;
                    grp1 += l.est_rating[0] * l.spots;
                    th1 += static_cast<double>(l.est_thousands[0]) * l.spots;
                }
                EXPECT_EQ(t.spots, spots);
                EXPECT_GT(t.spots, 0);
                EXPECT_FLOAT_EQ(t.cost, static_cast<float>(cost));
                EXPECT_NEAR(t.grp[0], grp1, 1e-3);
                // A line's thousands are stored in persons, but the total is in thousands: 20000
                // persons over 3 spots add up to 60.
                EXPECT_NEAR(t.thousands[0], th1 / 1000, 1e-2);
                EXPECT_NEAR(t.cpp[0], cost / grp1, 1e-2);
            }
        }
        // The weekend daypart has no spots, so no totals.
        for (const BuyGroup& grp : buy.groups) EXPECT_NE(grp.code.text, "WE");
    }
}

// A line's book rating worked out from the book's records by hand: Wednesday
// 8:00p-8:30p of the first station, households.
TEST(SampleBuys, LineRatingMatchesTheBook) {
    const SampleMarket& m = *sample_market(105);
    BuyFile buy = read_buy(m);
    const BuyLine* line = nullptr;
    // 0x04 is Wednesday alone, counting Monday as bit 0. Start 57 is 8:00p because quarter hour 1
    // begins at 6:00a and 56 quarter hours make 14 hours.
    for (const BuyLine& l : buy.lines)
        if (l.days == 0x04 && l.start == 57) line = &l;
    ASSERT_NE(line, nullptr);
    BookFile book;
    ASSERT_EQ(book_decode(pc_file("c/tvbkdata/105nov89.zrx"), &book), BOOK_OK);
    double sum = 0, weight = 0;
    for (const BookStation& st : book.stations) {
        if (static_cast<int>(st.code) != line->station) continue;
        // Slots 2 and 3 bound Wednesday's records, the upper one excluded. They are record numbers
        // within the file, so the number of the first quarter-hour record is taken off to get an
        // index into the vector.
        for (uint32_t r = st.slot[2]; r < st.slot[3]; ++r) {
            const BookQh& x = book.records[r - book_first_qh_record(book)];
            if (x.qh == 57 || x.qh == 58) {
                // A weighted mean over the two quarter hours: weights 4 and 2 with audiences 300
                // and 600 give 2400 / 6 = 400. In a universe of 8000 that is a rating of 5.
                sum += static_cast<double>(x.weight) * x.cell[0];
                weight += x.weight;
            }
        }
    }
    ASSERT_GT(weight, 0);
    double rating = sum / weight * 100 / book.univ[16];
    // The buy keeps ratings to one decimal, so 12.34 is expected as 12.3.
    EXPECT_NEAR(line->proj_rating[0], std::round(rating * 10) / 10, 1e-4);
    // This line's buy rating is set above the book's (an override).
    EXPECT_NEAR(line->est_rating[0], line->proj_rating[0] + 0.5f, 1e-4);
    // Thousands are persons, in hundreds for a book in hundreds.
    EXPECT_EQ(std::fmod(line->proj_thousands[0], 100.0f), 0.0f);
    // Rounding to hundreds moves the figure by up to 50. A rating of 12.3 in a universe of 10050
    // gives 1236, stored as 1200.
    EXPECT_NEAR(line->proj_thousands[0], line->proj_rating[0] * book.univ[16] / 100, 50);
}

TEST(SampleBuys, StationTotalsBuyAndArbBuy) {
    BuyFile bos = read_buy(*sample_market(217));
    EXPECT_EQ(bos.hdr.area, 1);
    EXPECT_EQ(bos.revision, 2u);
    // Whole thousands; station totals make the line's thousands larger than
    // the market-area audience of its rating.
    for (const BuyLine& l : bos.lines) {
        EXPECT_EQ(std::fmod(l.proj_thousands[0], 1000.0f), 0.0f);
        // The rating still refers to the market area, so turning it back into persons with the
        // household universe must give less than the stored station-total audience.
        EXPECT_GT(l.proj_thousands[0], l.proj_rating[0] * bos.hdr.universe[0] / 100);
    }
    // The header must keep the full four-digit market code, although this market's book files are
    // named with 212.
    BuyFile clt = read_buy(*sample_market(1212));
    EXPECT_EQ(clt.hdr.market, 1212);
}
