/*
 * Runs the screen and directory services on a test machine and compares console cells and file
 * names with the expected ones. Each fixture test starts in C:\WDTDATA with a painted screen,
 * where a cell's value follows from its row and column, so moved and untouched cells can both be
 * checked. con_get counts from 0 while the ul_ calls count from 1, so row 3, column 5 is read back
 * as (2, 4).
 */
#include "radio/shared/userlib.h"
#include "radio/shared/screen_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

void paint()
{
    // Neighbouring cells get different characters and attributes, so a shift by one place shows.
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c)
            con_put(r, c, static_cast<uint8_t>('A' + (r + c) % 26), static_cast<uint8_t>(r * 3 + c));
}

class UserLib : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override
    {
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", harness_env()));
        paint();
    }
};

TEST_F(UserLib, PrintAtWritesWithTheAttributeCutsAtColumn80AndLeavesTheCursor)
{
    con_setcursor(3, 4);
    ul_printat("WAIT", 1, 77, 0x84);
    // Columns 78 to 80 take ABC; D would fall on column 81.
    ul_printat("ABCDEF", 2, 78, 0x1f);
    EXPECT_EQ(row_text(1, 77, 4), "WAIT");
    EXPECT_EQ(con_get(0, 76).attr, 0x84);
    EXPECT_EQ(row_text(2, 78, 3), "ABC");
    // Row 3, column 1 still has its paint, 'A' + 2.
    EXPECT_EQ(row_text(3, 1, 1), "C");   // nothing wrapped onto the next row
    int r, c;
    con_getcursor(&r, &c);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c, 4);
}

TEST_F(UserLib, SavingAndRestoringARowLeavesTheScreenExactlyAsBefore)
{
    // Two bytes a cell, so 160 bytes hold the whole row.
    std::string buffer(2 * 80, ' ');
    ul_saverow(buffer, 7, 1, 7);
    ConCell before[80];
    for (int c = 0; c < 80; ++c)
        before[c] = con_get(6, c);
    ul_printat(std::string(80, '#'), 7, 1, 0x4e);
    ul_restrow(buffer, 7, 1, 7);
    for (int c = 0; c < 80; ++c) {
        EXPECT_EQ(con_get(6, c).ch, before[c].ch) << c;
        EXPECT_EQ(con_get(6, c).attr, before[c].attr) << c;
    }
    // A part of a row: as many cells as the buffer holds, from the column on.
    std::string part(2 * 3, ' ');
    ul_saverow(part, 7, 10, 7);
    EXPECT_EQ(part[0], static_cast<char>(con_get(6, 9).ch));
    // Byte 5 is the attribute of the third cell, in column 12.
    EXPECT_EQ(part[5], static_cast<char>(con_get(6, 11).attr));
}

TEST_F(UserLib, ScrollsMoveTheRectangleOnly)
{
    const ConCell above = con_get(1, 4), r3 = con_get(2, 4), r4 = con_get(3, 4);
    ul_scrollup(3, 5, 6, 10, 1);   // rows 3..6, columns 5..10
    // Row 4 has moved up to row 3, and row 6 has become blank in attribute 7.
    EXPECT_EQ(con_get(2, 4).ch, r4.ch);
    EXPECT_EQ(con_get(5, 4).ch, ' ');
    EXPECT_EQ(con_get(5, 4).attr, 7);
    EXPECT_EQ(con_get(1, 4).ch, above.ch);
    EXPECT_EQ(con_get(2, 10).ch, static_cast<uint8_t>('A' + (2 + 10) % 26));   // column 11 untouched
    ul_scrolldown(3, 5, 6, 10, 1);
    // Scrolling down again brings row 4's text back to its place, but row 3's was lost and stays
    // blank.
    EXPECT_EQ(con_get(2, 4).ch, ' ');
    EXPECT_EQ(con_get(3, 4).ch, r4.ch);
    (void)r3;

    paint();
    const ConCell c7 = con_get(9, 6);
    ul_scrollleft(10, 5, 10, 10, 2);
    // Column 7 lands in column 5, and columns 9 and 10 are blanked.
    EXPECT_EQ(con_get(9, 4).ch, c7.ch);
    EXPECT_EQ(con_get(9, 9).ch, ' ');
    EXPECT_EQ(con_get(9, 10).ch, static_cast<uint8_t>('A' + (9 + 10) % 26));
    ul_scrollright(10, 5, 10, 10, 2);
    // The way back returns that cell, while the two that went out at the left edge are blank now.
    EXPECT_EQ(con_get(9, 6).ch, c7.ch);
    EXPECT_EQ(con_get(9, 4).ch, ' ');

    ul_scrollup(1, 1, 25, 80, 0);   // clears the screen
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c)
            ASSERT_EQ(con_get(r, c).ch, ' ');
}

TEST_F(UserLib, FileExistsIgnoresCaseAndTakesNoDirectory)
{
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\ABC01F91.ARB", "x"));
    EXPECT_TRUE(FNEXIST("abc01f91.arb"));
    EXPECT_TRUE(FNEXIST("C:\\WDTDATA\\ABC01F91.ARB"));
    EXPECT_EQ(ul_exists("ABC01F91.ARB"), 0);
    EXPECT_FALSE(FNEXIST("abc01f91.rtg"));
    EXPECT_FALSE(FNEXIST("C:\\WDTDATA"));
    EXPECT_FALSE(FNEXIST(""));
    EXPECT_NE(ul_exists("nothere.dat"), 0);
}

TEST_F(UserLib, TheDirectorySearchGivesEachMatchInOrderAndItsCodes)
{
    // The names are written out of order and one has another extension, to test both order and
    // filter.
    for (const char* n : {"ZZZ01F91.ARB", "ABC01F91.ARB", "ABC01F91.RTG", "MMM02191.ARB"})
        ASSERT_TRUE(machine_write(m, std::string("C:\\WDTDATA\\") + n, "x"));
    std::vector<std::string> names;
    for (int rc = ul_findfirst("*.arb"); rc == 0; rc = ul_findnext())
        names.push_back(ul_foundname());
    EXPECT_EQ(names, (std::vector<std::string>{"ABC01F91.ARB", "MMM02191.ARB", "ZZZ01F91.ARB"}));
    // After the last match the search stays ended and has no name.
    EXPECT_NE(ul_findnext(), 0);
    EXPECT_EQ(ul_foundname(), "");

    // DOS patterns, matched without regard to case.
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    } patterns[] = {
        {"abc01f91.*", {"ABC01F91.ARB", "ABC01F91.RTG"}},
        {"?BC01F91.rtg", {"ABC01F91.RTG"}},
        {"C:\\wdtdata\\m*.ARB", {"MMM02191.ARB"}},
        {"*.*", {"ABC01F91.ARB", "ABC01F91.RTG", "MMM02191.ARB", "ZZZ01F91.ARB"}},
    };
    for (const Case& c : patterns) {
        std::vector<std::string> got;
        for (int rc = ul_findfirst(c.pattern); rc == 0; rc = ul_findnext())
            got.push_back(ul_foundname());
        // Sorted here because these cases check which names match, not their order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.names) << c.pattern;
    }
    EXPECT_TRUE(FNEXIST("Mmm02191.Arb"));

    EXPECT_EQ(ul_findfirst("*.xyz"), UL_NOFILES);
    EXPECT_EQ(ul_findfirst(""), UL_NOSEARCH);
    EXPECT_EQ(ul_findfirst("\\NODIR\\*.ARB"), UL_BADPATH);
    EXPECT_EQ(ul_findfirst("A:*.ARB"), UL_NOTREADY);   // no diskette
}

TEST(UserLibTexts, EachResultHasTheTextTheCallersShow)
{
    // The last case, 5, has no text of its own and falls to the default with its number.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {-88, "BAD TABLE"},
        {-99, "MISSING SEARCH STRING"},
        {2, "DRIVE NOT READY"},
        {3, "INVALID PATH OR DRIVE"},
        {18, "DIRECTORY EMPTY OR NO MATCHING FILES"},
        {5, "OS ERROR:   ERROR CODE = 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ul_errtext(c.code), c.text);
}

}  // namespace
