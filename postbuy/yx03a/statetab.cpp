/*
 * Picks the screen that follows the one just ended. The row is what that screen chose and the
 * column is the state it returned, so ROW_NEXT (4) from the stations screen (6) gives 7, the
 * dayparts. Row 0 leads back to the same state, and 999 marks a pair with no next state. A pending
 * jump goes before the table.
 */
#include "postbuy/yx03a/statetab.h"

// clang-format off
const int16_t state_table[STATE_ROWS][STATE_COLS] = {
    /*  0 */ {  0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10},
    /*  1 */ { 99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99},
    /*  2 */ {999, 999, 999,   9,   9,   9,   9,   9,   9, 999,   9},
    /*  3 */ {999, 999, 999,   9,   9,   9,   9,   9,   9, 999,   9},
    /*  4 */ {  1,   3,   3,   4,   5,   6,   7, 110, 105,   1, 105},
    /*  5 */ {999,   2,   4,   5,   7, 110, 999,   6,   7, 105, 110},
    /*  6 */ {999, 999,   5, 999, 999,   8, 999, 999, 999, 999, 999},
    /*  7 */ {999, 999, 100, 999, 999, 999, 999,   8,  10, 999, 999},
    /*  8 */ {999, 999,   1,   1,   1, 999,   1,   1, 999, 999, 999},
    /*  9 */ {  1,   2,   3,   4,   6, 999,   7, 110,   1, 999,   1},
    /* 10 */ {999, 999, 999, 999, 999, 999, 999, 999, 100, 999, 100},
    /* 11 */ {999, 999, 999, 999, 999, 999, 999, 999, 115, 999, 115},
    /* 12 */ { 99,   0, 999,   1,   3,   4,   4,   6, 110, 999,   8},
    /* 13 */ { 99,   0, 999,   1,   3,   4, 999,   4,   4, 999,   8},
    /* 14 */ { 99,   0,   1,   2,   3,   4,   4,   6, 110, 999,   8},
    /* 15 */ {999, 999, 999, 999, 999, 999, 999, 999,   8, 999, 999},
};
// clang-format on

int16_t next_state(int16_t row, int16_t result, int16_t* jumpflag, int16_t jumpto) {
    // Comes before the range check, so the chosen row does not matter when a jump is taken.
    if (*jumpflag && result == ST_DATAFILES) {
        *jumpflag = 0;
        if (jumpto >= 41 && jumpto <= 43) return ST_ESTIMATES;
        return jumpto;
    }
    // a screen that names no row or state of the table ends as an undefined transition
    if (row < 0 || row >= STATE_ROWS || result < 0 || result >= STATE_COLS) return ST_UNDEFINED;
    return state_table[row][result];
}
