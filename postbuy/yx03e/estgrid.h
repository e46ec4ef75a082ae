// The estimates screen's state, shared by the screen and its column routines.
#pragma once
#include <cstdint>

#include "common/forms/entrylist.h"
#include "common/forms/qform.h"
#include "postbuy/yx03e/estcalc.h"

struct EstScreen {
    LLSTHEAD* rows = nullptr;   // the grid rows
    int demo = 0;               // current demographic, 0-2
    int32_t univ[3] = {};       // universes of the latest book month
    GridCalc g{};               // current row, its totals row and old values
    int16_t tot_known = 0;      // the totals row was found behind the current row
};
extern EstScreen scr;

constexpr int GRID_COLS = 8;    // BX0 (the label) and the seven value columns
extern const MQFLD grid_flds[GRID_COLS];
extern const MQPROC grid_procs[GRID_COLS];

// Makes a row the current row: its totals row, the old values.
void make_current(LLSTNODE* node);
// The daypart-estimates hooks of the form.
int16_t start_hook(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t* running);
int16_t move_hook(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t* running);
