// The console's one screen and its cursor, shared by the screen services,
// the renderer and the harness.
#pragma once
#include "platform/console/console.h"

struct ConScreen {
    ConCell cells[CON_ROWS][CON_COLS];
    int cur_row = 0, cur_col = 0;
    int shape_start = 6, shape_end = 7;
    bool cursor_on = true;
    bool dirty = true;        // changed since the terminal last showed it
};

ConScreen& con_screen();

// What the cursor looks like: shown at all, and as a block rather than a line.
bool con_cursor_shown(const ConScreen& s);
bool con_cursor_block(const ConScreen& s);
