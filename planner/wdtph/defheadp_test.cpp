/*
 * Pins the exact text of the header defaults file and the refusal of damaged ones. One sample
 * header with two books is encoded, compared with its expected lines and read back. The refusal
 * cases are then made by altering that same good text in one place each, so a case fails for its
 * own reason.
 */
#include "planner/wdtph/defheadp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PlanCommon two_books()
{
    PlanCommon c;
    c.service = "Arbitron";
    c.market_name = "RIVERTON";
    c.market_number = 761;
    c.avail_books = 7;
    c.book_count = 2;
    c.book_names[1] = "SPRING 1988";
    c.book_names[2] = "FALL 1987";
    c.book_files[1] = "040SP88M";
    c.book_files[2] = "040FA87M";
    c.stat_choice = {1, 1};
    c.demo_names[1] = "Women 25+    ";
    c.demo_cells(0, 0) = 1;
    // Cells 10 to 15 belong to demographic 1, the only one named here.
    for (int cell = 10; cell < 16; ++cell)
        c.demo_cells(1, cell) = 1;
    return c;
}

std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(DefHeadP, TheLinesOfTheFile)
{
    const std::string t = text(defheadp_encode(two_books()));
    std::string cells;
    // Each cell is a line of four numbers, row 0 first. Cell 0 gives 1,0,0,0 and cell 10 gives
    // 0,1,0,0.
    for (int c = 0; c < 16; ++c)
        cells += std::string(c == 0 ? "1" : "0") + "," + (c >= 10 ? "1" : "0") + ",0,0\r\n";
    EXPECT_EQ(t, "\"Arbitron\"\r\n\"RIVERTON\"\r\n761\r\n7\r\n2\r\n\"SPRING 1988\"\r\n\"FALL 1987\"\r\n"
                 "\"040SP88M\"\r\n\"040FA87M\"\r\n1,1\r\n\"Women 25+    \",\"\",\"\"\r\n" + cells);
    // Reading back is checked on the last book, a cell in the middle of the table and the
    // statistics pair.
    PlanCommon back;
    ASSERT_TRUE(defheadp_decode(defheadp_encode(two_books()), &back));
    EXPECT_EQ(back.book_files[2], "040FA87M");
    EXPECT_EQ(back.demo_cells(1, 12), 1);
    EXPECT_EQ(back.stat_choice, (std::array<int16_t, 2>{1, 1}));
}

TEST(DefHeadP, AFileOfAnotherFormIsRefusedAndChangesNothing)
{
    // The replacements keep the text's length. The first line holding just 2 is the book count,
    // and the last 0,0,0,0 is cell 9, as cells 10 to 15 have a 1. The bad book name has eight
    // characters, so it is the character check that refuses it, not the length.
    const std::string good = text(defheadp_encode(two_books()));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"more after the cells", good + "1\r\n"},
        {"six books", std::string(good).replace(good.find("\r\n2\r\n"), 5, "\r\n6\r\n")},
        {"a book file that is no survey name", std::string(good).replace(good.find("040FA87M"), 8, "..\\..\\x1")},
        {"a cell not 0 or 1", std::string(good).replace(good.rfind("0,0,0,0"), 7, "0,2,0,0")},
    };
    for (const Case& c : cases) {
        PlanCommon got;
        // The altered files all carry RIVERTON ahead of their fault, so KEPT surviving shows that
        // nothing is copied before the whole file has passed.
        got.market_name = "KEPT";
        EXPECT_FALSE(defheadp_decode(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), &got)) << c.what;
        EXPECT_EQ(got.market_name, "KEPT") << c.what;
    }
}

}  // namespace
