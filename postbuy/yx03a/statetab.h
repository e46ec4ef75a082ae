// The state machine of the post-buy main program: the screen states 0 to 10,
// the final states (99 and above) and the table that joins them.
#pragma once
#include <cstdint>

constexpr int STATE_ROWS = 16;
constexpr int STATE_COLS = 11;

enum : int16_t {
    ST_TITLE = 0, ST_MENU = 1, ST_CHOICE = 2, ST_HEADER = 3, ST_BOOKS = 4,
    ST_DATAFILES = 5, ST_STATIONS = 6, ST_DAYPARTS = 7, ST_SPOTS = 8,
    ST_SAVEAS = 9, ST_OVERRIDES = 10,
    ST_QUIT = 99, ST_REPORTS = 100, ST_SAVEQUIT = 105, ST_ESTIMATES = 110,
    ST_MATCH = 115, ST_UNDEFINED = 999,
};

// Rows that the screens choose.
enum : int16_t {
    ROW_SAME = 0, ROW_QUIT = 1, ROW_SAVE = 2, ROW_SAVE2 = 3, ROW_NEXT = 4,
    ROW_SECOND = 5, ROW_RESUME = 6, ROW_THIRD = 7, ROW_CMDMENU = 8, ROW_VIEW = 9,
    ROW_REPORTS = 10, ROW_MATCH = 11, ROW_NEW = 12, ROW_IMPORTED = 13,
    ROW_EXISTING = 14, ROW_STAY = 15,
    ROW_ESC_MARK = 95,
};

extern const int16_t state_table[STATE_ROWS][STATE_COLS];

// The state after a screen returned `result` having chosen `row`. A pending
// jump (`*jumpflag` set) is taken when the data files screen returns and is
// cleared; the estimates editor's progress values 41-43 lead to it (110).
int16_t next_state(int16_t row, int16_t result, int16_t* jumpflag, int16_t jumpto);
