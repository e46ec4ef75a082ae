/*
 * Checks station_list against the book files of a sample PC. Each test fills the book slots, calls
 * station_list and looks at the stations, names, codes and books it leaves in the list. Where the
 * stock sample does not serve, a test builds or alters a SampleMarket and writes it over the book
 * file with put, which must come before the call that is to read it. The slots are a fixture
 * member, so a value set for one call stays for the next until the test clears it.
 */
#include "tvbuy/quilbex/stations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "tools/sampledata/sampledata.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/qbtestpc.h"

namespace {

int index_of(const SampleMarket& mk, int book) { return book_index(mk.books[book].month0, SAMPLE_YEAR); }

class Stations : public SamplePc {
protected:
    std::vector<TvStation> list;
    // 0 stands for a slot without a book.
    int16_t books[HEAD_BOOKS] = {};
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (const TvStation& s : list) v.push_back(s.name);
        return v;
    }
    // A market of the sample's model with `n` stations from code `first` on.
    static SampleMarket made(int n, int first) {
        SampleMarket mk = *sample_market(105);
        mk.code = 300;
        mk.stations.clear();
        // The station entries are handed c_str() pointers, so the strings must stay put and
        // outlive the returned market. A deque does not move its elements on push_back, and being
        // static it keeps the names of earlier calls too.
        static std::deque<std::string> names;
        for (int i = 0; i < n; ++i) {
            char text[8];
            std::snprintf(text, sizeof text, "K%03d ", first + i);
            names.push_back(text);
            // The code follows the number in the name (K001 has 6001), so made(20, 1) and made(20,
            // 21) share no station.
            mk.stations.push_back({uint16_t(6000 + first + i), names.back().c_str(), "A----", 50, 0, 0});
        }
        return mk;
    }
    void put(const SampleMarket& mk, int book) {
        replace("C:\\TVBKDATA\\" + sample_book_file(mk, book, BOOK_AREA),
                book_encode(make_sample_book(mk, book, false)));
    }
};

TEST_F(Stations, BooksOfAMarketListEachStationOnceWithTheLatestBook) {
    const SampleMarket& mk = *sample_market(105);
    books[0] = int16_t(index_of(mk, 0));
    books[1] = int16_t(index_of(mk, 3));
    station_list(105, books, false, &list);
    const std::vector<std::string> want = {"WAAA A", "WBBB C", "WCCC N", "WDDD+I",
                                           "WEEE F", "WFFF 2", "WGGG I"};
    EXPECT_EQ(names(), want);
    // Book 3 lists all seven stations, so each entry must carry its index, even those already read
    // from slot 0.
    for (const TvStation& s : list) {
        EXPECT_EQ(s.book, books[1]) << s.name;
        EXPECT_NE(s.code, BOOK_MARKET_STATION);
    }
    EXPECT_EQ(list[0].code, 5011);
    EXPECT_EQ(list[6].code, 5071);   // only in the later book
    // Only the February book: WGGG is not in it.
    books[1] = 0;
    station_list(105, books, false, &list);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].book, books[0]);
}

TEST_F(Stations, AStationInSeveralBooksTakesTheLaterBooksName) {
    // Only book 3 is rewritten; book 1 on the disk still gives station 5011 its old name.
    SampleMarket renamed = *sample_market(105);
    renamed.stations[0].name = "WZZZ ";
    renamed.stations[0].text = "XY---";
    put(renamed, 3);
    // Order 0 puts the later book in slot 0, order 1 puts it in slot 1. Both must end alike: the
    // later book wins by its index, not by its slot.
    for (int order = 0; order < 2; ++order) {
        books[order] = int16_t(index_of(renamed, 3));
        books[1 - order] = int16_t(index_of(renamed, 1));
        station_list(105, books, false, &list);
        ASSERT_EQ(list.size(), 7u);
        auto it = std::find_if(list.begin(), list.end(), [](const TvStation& s) { return s.code == 5011; });
        ASSERT_NE(it, list.end());
        EXPECT_STREQ(it->name, "WZZZ 2") << order;
        EXPECT_EQ(it->book, index_of(renamed, 3));
        EXPECT_EQ(list.back().code, 5011);   // sorted by the new name
    }
}

TEST_F(Stations, SeventhSlotAndEmptySlotsGiveNoStations) {
    // A book that is on the disk, but in the one slot past STATION_BOOKS.
    books[6] = int16_t(index_of(*sample_market(105), 3));
    station_list(105, books, false, &list);
    EXPECT_TRUE(list.empty());
    books[6] = 0;
    books[2] = 239;   // a book not on the disk
    station_list(105, books, false, &list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Stations, StationTotalsFilesWhenTheHeaderAsksForThem) {
    const SampleMarket& mk = *sample_market(217);
    books[0] = int16_t(index_of(mk, 1));
    station_list(217, books, false, &list);
    EXPECT_EQ(list.size(), 6u);
    // Same slots with only the flag changed, so the drop from six to five comes from the file
    // chosen.
    station_list(217, books, true, &list);
    EXPECT_EQ(list.size(), 5u);   // WKFF is missing from the May station totals
}

TEST_F(Stations, ThirtyStationsAtMost) {
    // Twenty in each of two books: the first thirty read are kept.
    SampleMarket a = made(20, 1), b = made(20, 21);
    put(a, 0);
    put(b, 1);
    books[0] = int16_t(index_of(a, 0));
    books[1] = int16_t(index_of(b, 1));
    station_list(300, books, false, &list);
    // All 20 of the first book and K021 to K030 of the second.
    ASSERT_EQ(list.size(), size_t(MAX_STATIONS));
    EXPECT_STREQ(list.front().name, "K001 A");
    EXPECT_STREQ(list.back().name, "K030 A");
    // A book of 35 stations: its index holds 30 records, the market total among them.
    SampleMarket big = made(35, 41);
    put(big, 2);
    books[0] = int16_t(index_of(big, 2));
    books[1] = 0;
    station_list(300, books, false, &list);
    // 30 index records less the skipped market total leave 29 stations, K041 to K069.
    ASSERT_EQ(list.size(), 29u);
    EXPECT_STREQ(list.back().name, "K069 A");
    EXPECT_EQ(message_line(), "");   // the notice is gone when the list stands
}

}  // namespace
