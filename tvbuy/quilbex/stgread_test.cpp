/*
 * Checks the sums read from book files against figures taken straight from the sample generator. A
 * test opens a book, reads its head, makes the reads and calls read_station_sums or
 * read_group_hut; sample_sums then walks the same quarter hours without the file. Both sides must
 * agree on weights and sums before the ratings and shares built from them are compared.
 */
#include "tvbuy/quilbex/stgread.h"

#include <gtest/gtest.h>

#include "tools/sampledata/sampledata.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/demosum.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/stgroups.h"

namespace {

class BookSumsRead : public SamplePc {
protected:
    TvBookFile f;
    BookHead h;
    void TearDown() override {
        // Runs even when an ASSERT ended the test early, so the book is closed before the base
        // class takes the sample PC down.
        close_book(&f);
        SamplePc::TearDown();
    }
};

// The sample's own figures for a station over the reads: weights and
// weight x cells, cells first to last of the demographic.
BookSums sample_sums(const SampleMarket& mk, int book, int st, const DayRead* reads, int n,
                     const int cells[3][2]) {
    BookSums s;
    for (int r = 0; r < n; ++r)
        for (int q = reads[r].start; q < reads[r].end; ++q) {
            // One quarter hour can consist of several parts, each with its own weight and
            // audiences.
            SamplePart parts[4];
            const int np = sample_parts(st, reads[r].slot, q, parts);
            for (int p = 0; p < np; ++p) {
                s.weights += parts[p].weight;
                // Both ends count, so {0, 0} is one cell, while {1, 0} is an empty range for an
                // unused demographic.
                for (int d = 0; d < 3; ++d)
                    for (int c = cells[d][0]; c <= cells[d][1]; ++c)
                        s.sum[d] += double(parts[p].weight) *
                                    sample_audience(mk, book, st, reads[r].slot, q, c, p, false);
            }
        }
    return s;
}

TEST_F(BookSumsRead, HutRatingAndShareAgainstTheSample) {
    const char* const names[3] = {"HH", "W25-54", "A18+"};
    const int cells[3][2] = {{0, 0}, {4, 9}, {1, 17}};
    struct Case { const char* what; int days, start, end; };
    // The second case runs past code 41 and so mixes the average slot with the five day slots.
    // None is a partial weekday range ending by code 36, so no case may be skipped.
    const Case cases[] = {
        {"Mon-Fri 9a-10a", 0x1F, 13, 17},
        {"Mon-Fri 2p-4p", 0x1F, 33, 41 + 2},
        {"Tue-Thu from code 38", 0x0E, 38, 42},
        {"Sat-Sun", 0x60, 5, 9},
    };
    const SampleMarket& mk = *sample_market(105);
    ASSERT_EQ(open_book(105, book_index(mk.books[2].month0, SAMPLE_YEAR), BOOK_AREA, &f), 0);
    ASSERT_EQ(read_book_head(&f, &h), 0);
    for (const Case& c : cases) {
        DayRead reads[16];
        // Starts as true to show that day_reads clears it.
        bool skipped = true;
        const int n = day_reads(c.days, c.start, c.end, reads, &skipped);
        ASSERT_FALSE(skipped);
        BookSums hut, spot;
        ASSERT_EQ(read_station_sums(&f, h, &demos, names, BOOK_MARKET_STATION, reads, n, &hut), 0);
        ASSERT_EQ(read_station_sums(&f, h, &demos, names, mk.stations[1].code, reads, n, &spot), 0);
        const BookSums want_hut = sample_sums(mk, 2, 0, reads, n, cells);
        // The generator counts stations from 1, with 0 as the market total, so stations[1] is its
        // station 2.
        const BookSums want_spot = sample_sums(mk, 2, 2, reads, n, cells);
        // Without weights the comparisons below would agree on nothing but zeros, and
        // want_hut.weights is a divisor further down.
        ASSERT_GT(want_hut.weights, 0) << c.what;
        EXPECT_EQ(hut.weights, want_hut.weights) << c.what;
        EXPECT_EQ(spot.weights, want_spot.weights) << c.what;
        for (int d = 0; d < 3; ++d) {
            EXPECT_DOUBLE_EQ(hut.sum[d], want_hut.sum[d]) << c.what << " " << names[d];
            EXPECT_DOUBLE_EQ(spot.sum[d], want_spot.sum[d]) << c.what << " " << names[d];
            // A demographic's universe is the sum over its cells, each looked up through
            // book_cell_univ.
            double univ = 0;
            for (int k = cells[d][0]; k <= cells[d][1]; ++k)
                univ += sample_universe(mk, 2, book_cell_univ[k]);
            const float hr = book_hut_rating(hut.sum[d], hut.weights, univ);
            EXPECT_FLOAT_EQ(hr, float(want_hut.sum[d] * 100 / want_hut.weights / univ)) << c.what;
            const float rating = book_rating(book_audience(spot.sum[d], spot.weights), univ);
            const double want_rating = want_spot.sum[d] / want_spot.weights * 100 / univ;
            EXPECT_FLOAT_EQ(rating, float(want_rating)) << c.what;
            EXPECT_FLOAT_EQ(book_share(rating, hr), float(rating * 100.0 / hr)) << c.what;
        }
    }
    EXPECT_EQ(message_line(), "");
}

TEST_F(BookSumsRead, AStationNotInTheBookGivesNoWeights) {
    const char* const names[3] = {"HH", "", ""};
    const SampleMarket& mk = *sample_market(105);
    ASSERT_EQ(open_book(105, book_index(mk.books[2].month0, SAMPLE_YEAR), BOOK_AREA, &f), 0);
    ASSERT_EQ(read_book_head(&f, &h), 0);
    const DayRead reads[1] = {{7, 13, 17}};
    BookSums s;
    // A station missing from the book is no error: the call returns 0 and adds nothing, and the
    // missing rating shows up only in book_hut_rating.
    ASSERT_EQ(read_station_sums(&f, h, &demos, names, 4999, reads, 1, &s), 0);
    EXPECT_EQ(s.weights, 0);
    EXPECT_FLOAT_EQ(book_hut_rating(s.sum[0], s.weights, 1000), EST_NONE);
    // Names are looked up as records are added, so this needs a station that has records, here the
    // market total. With 4999 the bad name would go unnoticed.
    const char* const bad[3] = {"M18-34", "", ""};
    EXPECT_EQ(read_station_sums(&f, h, &demos, bad, BOOK_MARKET_STATION, reads, 1, &s),
              MSG_NO_DEMO);
}

}  // namespace

namespace {

TEST_F(BookSumsRead, AGroupsMarketTotalOverItsAdjustedAndSecondRanges) {
    const char* const names[3] = {"HH", "", "W25-54"};
    // The second demographic has no name; its cell range is empty to match.
    const int cells[3][2] = {{0, 0}, {1, 0}, {4, 9}};
    const SampleMarket& mk = *sample_market(105);
    ASSERT_EQ(open_book(105, book_index(mk.books[2].month0, SAMPLE_YEAR), BOOK_AREA, &f), 0);
    ASSERT_EQ(read_book_head(&f, &h), 0);
    double univ[3] = {0, 0, 0};
    for (int d : {0, 2})
        for (int k = cells[d][0]; k <= cells[d][1]; ++k) univ[d] += sample_universe(mk, 2, book_cell_univ[k]);
    StGroup g;
    // Monday to Friday from 13 to 17, then Saturday from 5 to 9.
    g.days = 0x1F, g.start = 13, g.end = 17;
    g.days2 = 0x20, g.start2 = 5, g.end2 = 9;
    // Bit 0 alone is set, so slot 0 reads the adjusted ranges 15 to 19 and 7 to 11 while slot 1
    // keeps the group's own.
    g.adj_books = 0x01, g.adj_start = 15, g.adj_end = 19, g.adj_start2 = 7, g.adj_end2 = 11;
    // Needed for the check of demographic 2, whose entry read_group_hut does not touch.
    g.hut.fill(EST_NONE);
    struct Case { int slot; DayRead reads[2]; };
    // Both slots read the same open book: the slot number picks the ranges and the place of the
    // results in the group, not the file.
    const Case cases[] = {{0, {{7, 15, 19}, {5, 7, 11}}}, {1, {{7, 13, 17}, {5, 5, 9}}}};
    for (const Case& c : cases) {
        bool skipped = true;
        ASSERT_EQ(read_group_hut(&f, h, &demos, names, univ, c.slot, &g, &skipped), 0);
        EXPECT_FALSE(skipped);
        const BookSums want = sample_sums(mk, 2, 0, c.reads, 2, cells);
        EXPECT_EQ(g.weights[c.slot], want.weights) << c.slot;
        EXPECT_FLOAT_EQ(g.hut[c.slot * 3], float(want.sum[0] * 100 / want.weights / univ[0]));
        EXPECT_FLOAT_EQ(g.hut[c.slot * 3 + 1], EST_NONE);   // no demographic 2
        EXPECT_FLOAT_EQ(g.hut[c.slot * 3 + 2], float(want.sum[2] * 100 / want.weights / univ[2]));
    }
    // A universe of 0: no HUT rating.
    const double zero[3] = {0, 0, 0};
    bool skipped = false;
    ASSERT_EQ(read_group_hut(&f, h, &demos, names, zero, 2, &g, &skipped), 0);
    // The weights are stored even when no rating can be formed.
    EXPECT_GT(g.weights[2], 0);
    EXPECT_FLOAT_EQ(g.hut[6], EST_NONE);
}

}  // namespace
