// The spot entry grid: the checks of its nine columns, the movement from
// line to line and the screen's own typing rules, over the queue form.
#pragma once
#include <cstdint>

#include "common/forms/qform.h"

// The column checks in column order.
extern const MQPROC spot_procs[9];

// Set when the grid is to give way to the header (Up on its top line).
extern int16_t grid_to_header;

// The carry-forward line := the current line (day of the date, DAY, TIME,
// DP and OV emptied; state 3, no record).
void bringfwd(MQUE* h);
// To the date of the line below, `n` columns back; at the last line a new
// line from the carry-forward line.
void go_mdy(MQUE* h, int16_t n);
// The cursor's place in MMDDYY kept off the slashes: mode 0 steps right,
// 1 left; 2 (typing) switches insert off and returns 4 at a slash.
int16_t getpos(int16_t mode);

// Hooks of the queue form: Alt-D deletes the spot of a saved line; a line
// entered puts a cursor in MMDDYY on the day digits; printable keys.
int16_t spot_delete(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t* running);
int16_t pb09_fix(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t* running);
void spot_type(MQUE* h, const MQFLD* flds, int16_t ncols, int key);
