// The audience of a spot's quarter hour(s) per demographic: the four-week
// average and the pure projection (the record of the spot's survey week),
// the weighted average, the rating, and the program names seen.
#pragma once
#include <cstdint>

#include "postbuy/shared/editdemo.h"
#include "postbuy/yx03b/lookup.h"

constexpr int DEMOS = 3;
constexpr int WEEK_SLOTS = 4;

// The schedule's demographics: valid when the code decodes; the rating cells
// and universe cells of each (ended by 99), and its universe in the open book.
extern bool demo_valid[DEMOS];
extern int16_t demo_rcells[DEMOS][DEMO_CELLS];
extern int16_t demo_ucells[DEMOS][DEMO_CELLS];
extern uint64_t universe[DEMOS];
// Universes of the valid demographics from the open book's universe cells.
void set_universes();

// Audience sums and weights of one data file, per quarter-hour slot,
// demographic and week slot. `overrun`: a quarter hour held more records than
// there are week slots, so no average can be made from it.
struct accum {
    uint64_t sum[2][DEMOS][WEEK_SLOTS];
    uint16_t weight[2][DEMOS][WEEK_SLOTS];
    bool overrun;
};
extern accum acc_area, acc_tot;

// Averages per demographic; ok is false when there is no figure (no weights,
// or an overrun quarter hour).
struct projres {
    double avg[DEMOS];
    bool ok[DEMOS];
};
extern projres res_area, res_tot;

// Spot-wide: week bits of every record used, the first and second program
// names (blanks when none) and the various-programs flag.
extern uint16_t spot_weeks;
extern char pgm1[PGM_LEN + 1], pgm2[PGM_LEN + 1];
extern bool various;
// The pure projection runs (set by pureproj for the rest of the run), the
// quarter-hour slot in use, and the spot's air date (julian) that it needs.
extern bool pure_running;
extern int qh_slot;
extern int32_t spot_julian;

// Clears the accumulators, results, week bits and program names for a spot.
void clear_spot();

// Results. 0; 2 read error; 3 conversion error; 5 retreat error; 6 error of
// the four-week fallback; 7 a program name could not be read.
enum : int { PROJ_OK = 0, PROJ_READ = 2, PROJ_CONV = 3, PROJ_RETREAT = 5, PROJ_FALLBACK = 6,
             PROJ_NAME = 7 };

// The file stands at the first record of the spot's (first) quarter hour,
// converted. names is the program names file, -1 for none (station totals).
int proj_4wk(int count, bookfile* f, int16_t names, accum* a, projres* r);
int pureproj(bookfile* f, int16_t names, accum* a, projres* r);
// Adds a record's cells into week slot 0 of a quarter-hour slot. 0.
int acc_rec(int slot, accum* a, const cellrec& c);
// Weighted average over `count` quarter-hour slots and the four week slots. 0.
int wk_avg(const accum& a, int count, projres* r);
// Files a program name among the spot's names. 0.
int pgm_merge(const char* name);
// Rating in tenths of a market-area average, -1 when the universe is 0.
int32_t rating_tenths(double avg, uint64_t univ);
