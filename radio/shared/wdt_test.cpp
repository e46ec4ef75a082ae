/*
 * Checks the screen module by comparing console cells with a painted background, and adds two
 * small numeric groups for delay_ms and rround. Each Wdt test starts with a fresh common block,
 * binds the window stack to it and then paints, so the tests can read depth, edges and saved rows
 * straight from BUYCOMMON. same_as_painted shows whether closed windows gave back what they
 * covered. The message tests look at the screen through wdt_delay_hook, since the text is gone
 * again when MESSAGE returns.
 */
#include "radio/shared/wdt.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "radio/shared/buychain.h"
#include "radio/shared/rround.h"
#include "radio/shared/userlib.h"
#include "radio/shared/screen_testing.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

std::string trimmed(int row)
{
    std::string s = row_text(row, 1, 80);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

void paint()
{
    // Each row is offset by 7 letters from the one above, so a text restored one row off is
    // noticed; the mask keeps the attribute below 0x80.
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c)
            con_put(r, c, static_cast<uint8_t>('a' + (r * 7 + c) % 26), static_cast<uint8_t>((r + c) & 0x7f));
}

// What paint() left at a 1-based place, for len characters.
std::string painted(int row, int col, int len)
{
    std::string s;
    for (int c = col - 1; c < col - 1 + len; ++c)
        s += static_cast<char>('a' + ((row - 1) * 7 + c) % 26);
    return s;
}

bool same_as_painted()
{
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c) {
            const ConCell cell = con_get(r, c);
            if (cell.ch != 'a' + (r * 7 + c) % 26 || cell.attr != ((r + c) & 0x7f))
                return false;
        }
    return true;
}

class Wdt : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override
    {
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", harness_env()));
        // Reset before each test, so that windows left open by an earlier one do not count.
        BUYCOMMON = BuyCommon{};
        wdt_bind(buy_winstack(BUYCOMMON), nullptr);
        paint();
    }
};

TEST_F(Wdt, TheKeyLegendOfEachMode)
{
    KEYLINE(0);
    // 15 + 18 + 14 + 18 + 15 characters fill the 80 columns.
    EXPECT_EQ(row_text(24, 1, 80), "[F10]: Process " + std::string(18, ' ') + "[Esc]: Back Up" + std::string(18, ' ') +
                                       "[Alt-F10]: Quit");
    EXPECT_EQ(con_get(23, 0).attr, 7);
    KEYLINE(1);
    EXPECT_EQ(trimmed(24), "[F10]: Process       [Ctrl-Home]: Clear      [Esc]: Back Up      [Alt-F10]: Quit");
    KEYLINE(2);
    EXPECT_EQ(row_text(23, 1, 80), "[F2]: Next Daypart   [F3]: Station Combos  [F4]: Demos   [F5]: Re-rank Statistic");
    // Painted again so that row 23 no longer shows mode 2's text when mode 3 is checked.
    paint();
    KEYLINE(3);
    EXPECT_EQ(row_text(24, 1, 78), " [F10]: Process     [F3]: Station Combos    [Esc]: Back Up     [Alt-F10]: Quit");
    EXPECT_EQ(row_text(24, 79, 2), painted(24, 79, 2));   // the legend is 78 long: the rest stays
    EXPECT_EQ(row_text(23, 1, 3), painted(23, 1, 3));    // only mode 2 writes row 23
    KEYLINE(2);
    // Wipes both rows, so what KEYLINE(9) shows must have been written by that call.
    paint();
    KEYLINE(9);   // the legend built last, both rows
    EXPECT_EQ(row_text(23, 1, 4), "[F2]");
    EXPECT_EQ(row_text(24, 1, 5), "[F10]");
}

TEST_F(Wdt, ThePromptIsCentredOrCutOnRow22)
{
    PROMPT("Enter a name");   // 12 characters: column round(34 + 1) = 35
    EXPECT_EQ(row_text(22, 1, 1), painted(22, 1, 1));   // column 1 is not blanked
    EXPECT_EQ(row_text(22, 2, 33), std::string(33, ' '));
    EXPECT_EQ(row_text(22, 35, 12), "Enter a name");
    EXPECT_EQ(con_get(21, 34).attr, 15);
    EXPECT_EQ(con_get(21, 1).attr, 7);

    // Digits show where the cut falls: 78 of the 80 characters fit, in columns 2 to 79.
    std::string eighty;
    for (int i = 0; i < 80; ++i)
        eighty += static_cast<char>('0' + i % 10);
    PROMPT(eighty);
    EXPECT_EQ(row_text(22, 2, 78), eighty.substr(0, 78));
    EXPECT_EQ(row_text(22, 80, 1), painted(22, 80, 1));   // column 80 stays

    PROMPT("abc");   // (80 - 3) / 2 + 1 = 39.5: the even neighbour, 40
    EXPECT_EQ(row_text(22, 40, 3), "abc");
    PROMPT("");
    EXPECT_EQ(row_text(22, 2, 78), std::string(78, ' '));
}

TEST_F(Wdt, TheWaitFlagBlinksRedInTheTopCorner)
{
    WAITFLAG();
    EXPECT_EQ(row_text(1, 77, 4), "WAIT");
    for (int c = 76; c < 80; ++c)
        EXPECT_EQ(con_get(0, c).attr, 0x84);
}

TEST_F(Wdt, NestedWindowsRestoreWhatTheyCoveredAndKeepTheStackInTheBlock)
{
    OPENWIN(0x1e, 5, 10, 9, 30, 2, 0);
    EXPECT_EQ(BUYCOMMON.window_depth, 1);
    EXPECT_EQ(BUYCOMMON.win_top[1], 5);
    EXPECT_EQ(BUYCOMMON.win_left[1], 10);
    EXPECT_EQ(BUYCOMMON.win_bottom[1], 9);
    EXPECT_EQ(BUYCOMMON.win_attr[1], 0x1e);
    // Columns 10 to 30 are 21 cells of two bytes each, 42 in all.
    EXPECT_EQ(BUYCOMMON.win_save(1, 5).size(), 42u);
    EXPECT_EQ(row_text(5, 10, 21), "\xc9" + std::string(19, '\xcd') + "\xbb");
    EXPECT_EQ(row_text(7, 10, 21), "\xba" + std::string(19, ' ') + "\xba");
    EXPECT_EQ(row_text(9, 10, 21), "\xc8" + std::string(19, '\xcd') + "\xbc");
    EXPECT_EQ(con_get(6, 20).attr, 0x1e);

    // Overlaps the first window, so its saved rows hold part of that window and must go back
    // first.
    OPENWIN(0x70, 7, 20, 12, 40, 1, 0);
    EXPECT_EQ(row_text(7, 20, 1), "\xda");
    EXPECT_EQ(row_text(12, 40, 1), "\xd9");
    OPENWIN(0x4f, 3, 3, 3, 8, 3, 0);   // one row: only its bottom line
    EXPECT_EQ(row_text(3, 3, 6), std::string(6, '\xdb'));
    EXPECT_EQ(BUYCOMMON.window_depth, 3);

    CLOSEWIN();
    CLOSEWIN();
    EXPECT_EQ(BUYCOMMON.window_depth, 1);
    // Closing gives up the saved text of its level as well.
    EXPECT_TRUE(BUYCOMMON.win_save(2, 7).empty());
    CLOSEWIN();
    EXPECT_EQ(BUYCOMMON.window_depth, 0);
    EXPECT_TRUE(same_as_painted());
    CLOSEWIN();   // nothing open: nothing happens
    EXPECT_EQ(BUYCOMMON.window_depth, 0);
    EXPECT_TRUE(same_as_painted());
}

TEST_F(Wdt, AnUnsavedBlankWindowGoesOnlyWithTheWindowBelowIt)
{
    OPENWIN(7, 2, 2, 20, 70, 1, 0);
    OPENWIN(0, 4, 4, 8, 20, 0, 1);
    // With nosave set nothing is put on the stack, so the depth stays 1.
    EXPECT_EQ(BUYCOMMON.window_depth, 1);
    for (int r = 4; r <= 8; ++r) {
        EXPECT_EQ(row_text(r, 4, 17), std::string(17, ' ')) << r;
        EXPECT_EQ(con_get(r - 1, 3).attr, 0);
    }
    // One close is enough, because the first window's saved area, rows 2 to 20 and columns 2 to
    // 70, takes in the second.
    CLOSEWIN();
    EXPECT_EQ(BUYCOMMON.window_depth, 0);
    EXPECT_TRUE(same_as_painted());
}

TEST_F(Wdt, ASixthWindowIsRefused)
{
    for (int i = 0; i < 5; ++i)
        OPENWIN(7, 2 + i, 2 + i, 10 + i, 40 + i, 1, 0);
    EXPECT_EQ(BUYCOMMON.window_depth, 5);
    OPENWIN(0x4f, 20, 50, 22, 60, 2, 0);
    EXPECT_EQ(BUYCOMMON.window_depth, 5);
    // Row 20 lies below the five windows, the last of which ends on row 14, so a corner here could
    // come only from the refused one.
    EXPECT_NE(row_text(20, 50, 1), "\xc9");
    for (int i = 0; i < 5; ++i)
        CLOSEWIN();
    EXPECT_TRUE(same_as_painted());
}

TEST_F(Wdt, AMessageShowsForTwoSecondsAndGivesRow25Back)
{
    ul_printat("Status text on the message line", 25, 1, 0x1f);
    ConCell before[80];
    for (int c = 0; c < 80; ++c)
        before[c] = con_get(24, c);
    // Static because the hook is a plain function pointer, so its lambda can capture nothing.
    static std::string shown;
    static int shown_attr;
    static double asked;
    wdt_delay_hook = [](double s) {
        asked = s;
        std::string t;
        for (int c = 0; c < 80; ++c)
            t += static_cast<char>(con_get(24, c).ch);
        shown = t;
        shown_attr = con_get(24, 0).attr;
    };
    MESSAGE("Program file missing.");
    // The hook is global and would otherwise be called by delays in later tests.
    wdt_delay_hook = nullptr;
    EXPECT_EQ(asked, 2.0);
    EXPECT_EQ(shown, "Program file missing." + std::string(59, ' '));
    EXPECT_EQ(shown_attr, 4);
    EXPECT_EQ(BUYCOMMON.window_depth, 0);
    for (int c = 0; c < 80; ++c) {
        EXPECT_EQ(con_get(24, c).ch, before[c].ch);
        EXPECT_EQ(con_get(24, c).attr, before[c].attr);
    }
}

TEST_F(Wdt, AMessageOverFiveOpenWindowsLeavesEveryWindowOfTheCaller)
{
    // Five nested windows, the last one over row 25, each in its own colour.
    for (int i = 0; i < 5; ++i)
        OPENWIN(0x10 * (i + 1) + 0x0e, 3 + 4 * i, 5 + 6 * i, 9 + 4 * i, 40 + 6 * i, 1 + i % 3, 0);
    // The stack is full: MESSAGE has no level left for a window of its own, yet must show its text
    // and restore row 25.
    ASSERT_EQ(BUYCOMMON.window_depth, 5);
    ConCell before[CON_ROWS][CON_COLS];
    con_save(before);
    static std::string shown;
    wdt_delay_hook = [](double) { shown = row_text(25, 1, 21); };
    MESSAGE("Program file missing.");
    wdt_delay_hook = nullptr;
    EXPECT_EQ(shown, "Program file missing.");
    EXPECT_EQ(BUYCOMMON.window_depth, 5);
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c) {
            ASSERT_EQ(con_get(r, c).ch, before[r][c].ch) << r << "," << c;
            ASSERT_EQ(con_get(r, c).attr, before[r][c].attr) << r << "," << c;
        }
    // The caller's windows close one by one down to what lay under them.
    CLOSEWIN();
    EXPECT_EQ(BUYCOMMON.window_depth, 4);
    // The fifth window covers columns 29 to 64 of row 25, so columns 1 to 4 were changed just by
    // the message and must show the paint again.
    EXPECT_EQ(row_text(25, 1, 4), painted(25, 1, 4));
    EXPECT_EQ(con_get(24, 0).attr, (24 + 0) & 0x7f);
    for (int i = 0; i < 4; ++i)
        CLOSEWIN();
    EXPECT_TRUE(same_as_painted());
}

TEST(WdtDelay, TheWaitEndsAtMidnight)
{
    EXPECT_EQ(delay_ms(3600, 2), 2000);
    EXPECT_EQ(delay_ms(3600, 0.25), 250);
    // Half a second is left of the day's 86400, so the wait is 500 ms instead of 2000.
    EXPECT_EQ(delay_ms(86399.5, 2), 500);
    EXPECT_EQ(delay_ms(86400, 2), 0);
    EXPECT_EQ(delay_ms(100, -1), 0);
}

TEST(RadioRound, HalvesGoAwayFromZeroAndTheRangeIsKept)
{
    EXPECT_EQ(rround(2.5), 3);
    EXPECT_EQ(rround(3.5), 4);
    EXPECT_EQ(rround(-2.5), -3);
    EXPECT_EQ(rround(0.5), 1);
    EXPECT_EQ(rround(2.49), 2);
    EXPECT_EQ(rround(2.51), 3);
    EXPECT_EQ(rround(-0.4), 0);
    // Results are held to the range of a 16-bit integer; 32767.5 would round up to 32768 and is
    // kept at 32767.
    EXPECT_EQ(rround(40000.0), 32767);
    EXPECT_EQ(rround(-40000.0), -32768);
    EXPECT_EQ(rround(32767.5), 32767);
}

}  // namespace
