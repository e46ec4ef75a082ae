/*
 * Puts variants of client.ctl on the sample machine, reads them with read_client_control and
 * checks what arrives in the global qb_ctl. The data path is followed further, into the book file
 * names, the station list and the market list built from it. Each read starts again from the
 * defaults, so one test can read several records in turn without values carried over. The first
 * test reads nothing in its own body and relies on qb_ctl being filled before it starts.
 */
#include "tvbuy/quilbex/clientctl.h"

#include <gtest/gtest.h>

#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/markets.h"
#include "tvbuy/quilbex/stations.h"
#include "tvbuy/quilbex/qbtestpc.h"

namespace {

class ClientControl : public SamplePc {
protected:
    // Puts a variant of the sample in place of client.ctl and reads it.
    int start_with(const std::string& variant) {
        std::ifstream in(m.root + "/variants/" + variant, std::ios::binary);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns an int.
        EXPECT_TRUE(in) << variant;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", bytes));
        return read_client_control();
    }
};

TEST_F(ClientControl, NormalLayoutGivesTheCodesAndTheDataPath) {
    EXPECT_EQ(qb_ctl.page_lines, 60);
    EXPECT_EQ(qb_ctl.cpi, "\x0f");
    EXPECT_EQ(qb_ctl.ffeed, "\x0c");
    EXPECT_EQ(qb_ctl.lpi, "\x1b" "0");
    EXPECT_EQ(qb_ctl.datapath, "C:\\TVBKDATA\\");
    // The book number counts months with January 1980 as 1: 119 is 9 x 12 + 11, so November 1989,
    // and 110 below is 9 x 12 + 2, February 1989.
    EXPECT_EQ(tv_book_file(105, 119, BOOK_AREA), "C:\\TVBKDATA\\105nov89.zrx");
}

TEST_F(ClientControl, OpticalLayoutCutsThePathAtTheFirstBlank) {
    ASSERT_EQ(start_with("client-optical.ctl"), 0);
    EXPECT_EQ(qb_ctl.datapath, "C:\\");
    EXPECT_EQ(qb_ctl.cpi, "\x0f");
    EXPECT_EQ(tv_book_file(1212, 110, BOOK_NAMES), "C:\\arb\\212feb89.anm");
}

// The books are looked for under the data path of the record read.
TEST_F(ClientControl, BooksAreReadUnderTheOpticalDataPath) {
    // Only the first book is set; the rest of the array is zero.
    const int16_t books[HEAD_BOOKS] = {119};
    std::vector<TvStation> list;
    station_list(105, books, false, &list);
    EXPECT_EQ(list.size(), 7u);
    ASSERT_EQ(start_with("client-optical.ctl"), 0);
    station_list(105, books, false, &list);
    // The list still held seven stations from the call before, so this also checks that
    // station_list empties it when no book is found.
    EXPECT_TRUE(list.empty());
    // The same book copied to the root, where the optical record's path points, brings the seven
    // stations back.
    ASSERT_TRUE(machine_write(m, "C:\\105NOV89.ZRX", machine_read(m, "C:\\TVBKDATA\\105NOV89.ZRX")));
    station_list(105, books, false, &list);
    EXPECT_EQ(list.size(), 7u);
}

// A blank, short or empty record gives 66 lines (60 body lines), not -6.
TEST_F(ClientControl, ShortBlankAndEmptyRecordsKeepTheDefaults) {
    // The blank record keeps its data path although its page length and codes are blank: one field
    // without a value does not discard the others.
    const struct { const char* variant; const char* datapath; } cases[] = {
        {"client-short.ctl", ""},
        {"client-empty.ctl", ""},
        {"client-blank.ctl", "C:\\TVBKDATA\\"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(start_with(c.variant), 0) << c.variant;
        EXPECT_EQ(qb_ctl.page_lines, 60) << c.variant;
        EXPECT_EQ(qb_ctl.cpi, "") << c.variant;
        EXPECT_EQ(qb_ctl.ffeed, "") << c.variant;
        EXPECT_EQ(qb_ctl.lpi, "") << c.variant;
        EXPECT_EQ(qb_ctl.datapath, c.datapath) << c.variant;
    }
    // The current directory: the books of a path-less record are looked for there.
    ASSERT_EQ(start_with("client-short.ctl"), 0);
    EXPECT_EQ(tv_book_file(105, 119, BOOK_TOTALS), "105nov89.tot");
}

TEST_F(ClientControl, PageLengthOfNoBodyLineIsTheDefault) {
    // 88 gives 88 - 6 = 82 and 07 gives the smallest page, 1 line. 06 would leave no line, so it
    // falls back to 66 - 6 = 60, as do the unreadable ones.
    const struct { const char* line; int body; } cases[] = {
        {"88", 82}, {"07", 1}, {"06", 60}, {"00", 60}, {"x5", 60}, {"-9", 60},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", std::string(c.line) + "\r\n"));
        ASSERT_EQ(read_client_control(), 0);
        EXPECT_EQ(qb_ctl.page_lines, c.body) << c.line;
    }
}

TEST_F(ClientControl, MissingFileShows472AndLeavesTheDefaults) {
    remove("C:\\KVRMENU\\CLIENT.CTL");
    // The values are reset before the file is opened, so a failed read leaves the defaults and not
    // those of an earlier record.
    EXPECT_EQ(read_client_control(), MSG_CANT_OPEN);
    EXPECT_EQ(message_line(), "Can't open \\KVRMENU\\CLIENT.CTL (error 2) -- press any key");
    EXPECT_EQ(qb_ctl.page_lines, 60);
    EXPECT_EQ(qb_ctl.cpi, "");
    EXPECT_EQ(qb_ctl.lpi, "");
    EXPECT_EQ(qb_ctl.datapath, "");
}

// The data path stays inside the drive's folder: ".." goes no higher than
// the root, and what lies outside the drive is never read.
TEST_F(ClientControl, DataPathResolvesInsideTheDrive) {
    ASSERT_TRUE(machine_write(m, "C:\\ZRXNAME.MKT", "T105INSIDE\r\n"));
    ASSERT_TRUE(machine_write(m, "C:\\NW\\README", ""));
    std::ofstream(m.root + "/zrxname.mkt") << "T105OUTSIDE\r\n";
    std::vector<TvMarket> markets;

    // The path field is twelve columns wide: nine characters of path and three blanks, so COLO
    // lies beyond it.
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "6615122748A:C:\\NW\\..\\   COLO\r\n"));
    ASSERT_EQ(read_client_control(), 0);
    EXPECT_EQ(qb_ctl.datapath, "C:\\NW\\..\\");
    read_markets(&markets);
    ASSERT_FALSE(markets.empty());
    EXPECT_EQ(markets[0].name, "INSIDE - KVR");

    // Here the path fills all twelve columns, so the field's width ends it and not a blank.
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "6615122748A:C:\\..\\..\\..\\COLO\r\n"));
    ASSERT_EQ(read_client_control(), 0);
    EXPECT_EQ(read_markets(&markets), MSG_NO_MARKET_LIST);
    // The markets of the first read must be gone after the failed one.
    EXPECT_TRUE(markets.empty());
}

}  // namespace
