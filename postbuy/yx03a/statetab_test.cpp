/*
 * Checks next_state against expectations written out by hand: single table entries, undefined
 * pairs, the pending jump and numbers outside the table. The loops set the jump flag afresh for
 * each case, because next_state may clear it through the pointer; at 0 the table alone gives the
 * answer. The last test reads the table directly.
 */
#include "postbuy/yx03a/statetab.h"

#include <gtest/gtest.h>

namespace {

// The row comes first, then the screen that returned: ROW_NEXT with ST_SPOTS is row 4, column 8,
// which holds 105.
TEST(StateTable, RowsThatTheScreensChoose) {
    struct Case { int16_t row, result, want; };
    const Case cases[] = {
        {ROW_NEXT, ST_TITLE, ST_MENU},           // title to the command menu
        {ROW_NEXT, ST_MENU, ST_HEADER},          // ENTER to the header
        {ROW_SECOND, ST_MENU, ST_CHOICE},        // other commands to the schedule choice
        {ROW_THIRD, ST_CHOICE, ST_REPORTS},      // REPORT
        {ROW_RESUME, ST_CHOICE, ST_DATAFILES},   // a resume through the data files
        {ROW_CMDMENU, ST_CHOICE, ST_MENU},
        {ROW_QUIT, ST_CHOICE, ST_QUIT},
        {ROW_NEW, ST_TITLE, ST_QUIT},            // Esc on the title quits
        {ROW_EXISTING, ST_MENU, ST_TITLE},       // Esc on the menu
        {ROW_EXISTING, ST_CHOICE, ST_MENU},      // Esc on the choice
        {ROW_NEXT, ST_SPOTS, ST_SAVEQUIT},
        {ROW_NEXT, ST_DAYPARTS, ST_ESTIMATES},
        {ROW_SECOND, ST_SAVEAS, ST_SAVEQUIT},
        {ROW_REPORTS, ST_SPOTS, ST_REPORTS},
        {ROW_MATCH, ST_OVERRIDES, ST_MATCH},
        {ROW_STAY, ST_SPOTS, ST_SPOTS},
        {ROW_VIEW, ST_DAYPARTS, ST_ESTIMATES},
        {ROW_IMPORTED, ST_SPOTS, ST_BOOKS},
    };
    for (const Case& c : cases) {
        int16_t jump = 0;
        EXPECT_EQ(next_state(c.row, c.result, &jump, 0), c.want) << c.row << "/" << c.result;
    }
}

// These four screens are columns 0, 1, 2 and 9, the ones that hold 999 in rows 2 and 3.
TEST(StateTable, SaveRowsAreUndefinedFromTheFirstScreensAndSaveAs) {
    for (int16_t row : {ROW_SAVE, ROW_SAVE2})
        for (int16_t st : {ST_TITLE, ST_MENU, ST_CHOICE, ST_SAVEAS}) {
            int16_t jump = 0;
            EXPECT_EQ(next_state(row, st, &jump, 0), ST_UNDEFINED) << row << "/" << st;
        }
}

// By the table, ROW_NEXT from the data files gives 6. None of the jump targets is 6, so a jump
// that was not taken shows up.
TEST(StateTable, PendingJumpTakenOnlyWhenTheDataFilesScreenReturns) {
    struct Case { int16_t result, jumpto, want, flag_after; };
    const Case cases[] = {
        {ST_DATAFILES, 42, ST_ESTIMATES, 0},
        {ST_DATAFILES, 41, ST_ESTIMATES, 0},
        {ST_DATAFILES, 43, ST_ESTIMATES, 0},
        {ST_DATAFILES, 7, ST_DAYPARTS, 0},
        {ST_DATAFILES, 9, ST_SAVEAS, 0},
        {ST_HEADER, 7, ST_BOOKS, 1},   // row 4 from the header; the jump stays pending
    };
    for (const Case& c : cases) {
        int16_t jump = 1;
        EXPECT_EQ(next_state(ROW_NEXT, c.result, &jump, c.jumpto), c.want) << c.jumpto;
        EXPECT_EQ(jump, c.flag_after);
    }
}

// 16 and 11 are one past the last row and column; ROW_ESC_MARK is 95, far beyond the rows.
TEST(StateTable, RowOrResultOutsideTheTableIsUndefined) {
    int16_t jump = 0;
    EXPECT_EQ(next_state(16, 0, &jump, 0), ST_UNDEFINED);
    EXPECT_EQ(next_state(ROW_ESC_MARK, 0, &jump, 0), ST_UNDEFINED);
    EXPECT_EQ(next_state(0, 11, &jump, 0), ST_UNDEFINED);
    EXPECT_EQ(next_state(-1, 0, &jump, 0), ST_UNDEFINED);
}

// Catches a mistyped number, but not a valid state in the wrong place.
TEST(StateTable, EveryEntryIsAStateOrAFinalState) {
    for (const auto& row : state_table)
        for (int16_t v : row)
            EXPECT_TRUE((v >= 0 && v <= 10) || v == 99 || v == 100 || v == 105 || v == 110 ||
                        v == 115 || v == 999) << v;
}

}  // namespace
