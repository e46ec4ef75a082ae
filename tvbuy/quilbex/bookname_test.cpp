/*
 * Checks how a typed month and year become a book index from 1 to 240, and how that index turns
 * back into long and short names and into data file paths. Most cases hinge on one reference
 * index, NOV89, which the typed forms must yield and the file names are built from. A refused
 * entry must leave the caller's index as it was and put up a message.
 */
#include "tvbuy/quilbex/bookname.h"

#include <gtest/gtest.h>

#include "tvbuy/quilbex/qbtestpc.h"

namespace {

// The month counts from 0 here, so January 1980 is 0 + 960 - 959 = 1 and December 1999 is 11 +
// 1188 - 959 = 240, the two ends of the range.
constexpr int NOV89 = 10 + 12 * 89 - 959;

TEST(BookIndex, NamesOfTheBook) {
    EXPECT_EQ(NOV89, 119);
    EXPECT_EQ(book_name(NOV89), "November, 1989");
    EXPECT_EQ(book_short(NOV89), "Nov89");
    EXPECT_EQ(book_name(1), "January, 1980");
    EXPECT_EQ(book_name(240), "December, 1999");
    EXPECT_EQ(book_name(0), "");
    EXPECT_EQ(book_name(241), "");
    EXPECT_EQ(book_short(-1), "");
}

using BookEntry = SamplePc;

TEST_F(BookEntry, EveryFormOfOneBookGivesOneIndex) {
    const char* same[] = {"Nov89", "nov 89", "NOVEMBER 89", "November, 1989", "  11/1989",
                          "11 89", "11-89", "novxx 1989  "};
    for (const char* t : same) {
        // Starts at a value that is no index, so a match can only come from the call.
        int16_t idx = -5;
        EXPECT_EQ(book_entry(t, &idx), 0) << t;
        EXPECT_EQ(idx, NOV89) << t;
    }
    int16_t idx = -5;
    EXPECT_EQ(book_entry("jan80", &idx), 0);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(book_entry("Dec 1999", &idx), 0);
    EXPECT_EQ(idx, 240);
    EXPECT_EQ(book_entry("   ", &idx), 0);
    EXPECT_EQ(idx, 0);   // no book
}

TEST_F(BookEntry, OtherEntriesAreRefusedWith419) {
    const char* bad[] = {"Nov 2001", "Nov 2089", "Nov 79", "Nov 1979", "Nov 1899", "13/89", "0/89",
                         "Nov", "89", "Nov 089", "Nov 89x", "xyz 89", "11/19890"};
    for (const char* t : bad) {
        wk_message_off();
        int16_t idx = 77;
        EXPECT_EQ(book_entry(t, &idx), MSG_BAD_BOOK) << t;
        EXPECT_EQ(idx, 77) << t;
        EXPECT_EQ(message_line().substr(0, 13), "Invalid book:") << t;
    }
}

TEST_F(BookEntry, FileNamesOfKvrAndArbBooks) {
    // Market 1212 loses its thousand in the name and goes under arb, while 0, 1000 and 2000 give
    // no name.
    const struct { int market; BookFileKind kind; const char* name; } cases[] = {
        {105, BOOK_AREA, "C:\\TVBKDATA\\105nov89.zrx"},
        {105, BOOK_NAMES, "C:\\TVBKDATA\\105nov89.dnm"},
        {105, BOOK_TOTALS, "C:\\TVBKDATA\\105nov89.tot"},
        {7, BOOK_AREA, "C:\\TVBKDATA\\007nov89.zrx"},
        {1212, BOOK_AREA, "C:\\TVBKDATA\\arb\\212nov89.adi"},
        {1212, BOOK_NAMES, "C:\\TVBKDATA\\arb\\212nov89.anm"},
        {1212, BOOK_TOTALS, "C:\\TVBKDATA\\arb\\212nov89.tsa"},
        {0, BOOK_AREA, ""},
        {1000, BOOK_AREA, ""},
        {2000, BOOK_AREA, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tv_book_file(c.market, NOV89, c.kind), c.name) << c.market;
    EXPECT_EQ(tv_book_file(105, 0, BOOK_AREA), "");
    EXPECT_EQ(tv_book_file(105, 241, BOOK_AREA), "");
}

}  // namespace
