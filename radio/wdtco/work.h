// The optimiser's working data beside BUYCOMMON: the active cells of each
// selected station, the station figures, the station order and the goals,
// all rebuilt on every run.
#pragma once
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/cume.h"
#include "radio/shared/reach.h"
#include "radio/wdtco/alloc.h"
#include "radio/wdtco/estimate.h"
#include "radio/wdtco/goals.h"
#include "radio/wdtco/totals.h"

// An active cell: its place d in the station's list and its figures.
struct OptCell {
    int d = 0;
    int p = 0;            // daypart
    CellIn in;            // audience, cume, quarter-hours, class, unit cost
    float rating = 0;     // R(s, p), percent
    float reach = 0;      // percent
    float freq = 0;       // F(p, s)
};

struct OptStation {
    std::vector<OptCell> cells;   // H(s) = cells.size()
    bool active = false;          // has active cells (and a cost with a budget goal)
    int qh = 0;                   // Q(s)
    float cume = 0;               // I(0, s) as set up, before an allocation clears it
    float cpp = 0;
    float grps = 0;               // G(s)
    float freq = 0;               // F(s); 0 once the lowering has done with it
    int alloc_spots = 0;          // what the allocation gave it
};

struct OptWork {
    BuyCommon* b = nullptr;
    bool draw = false;                  // redraw the grid as the figures change
    bool from_cost = false;             // started from the cost analysis
    std::vector<OptStation> st;         // [s], s = 1..n_selected; [0] unused
    std::vector<int> order;             // L: station numbers
    std::vector<std::vector<bool>> airs;   // [daypart][period-1]: the daypart airs in that week or day
    int periods = 0;                    // weeks (or days) of the flight
    float u = 0;                        // the area universe
    ReachState rs;                      // the cell lists SCHDIST walks
    LevelSums sums{};                   // kept from one estimate to the next
    OptTargets typed;                   // the goals as entered: G*, R*, F*, B
    OptTargets aim;                     // the working targets G, R*, F*
    float saturation = 0;               // M
    double cost = 0;                    // K
    int reserve = 0;                    // the reserve station, 0 when none
    int reserve_spots = 0;              // with the spots and cume it would have had
    float reserve_cume = 0;
    bool changed_once = false;          // a station dropped or the reserve added
    int steps = 0;                      // cell changes made by the iteration
};

// ---- set-up ----
// The flight's periods and the cells that air in them: cells that air in no
// period get duration 0; each station's active cells, the first of each
// combined group.
void OPTSETUP(OptWork* w);
// Whether daypart p airs in any period of the flight.
bool opt_airs(const OptWork& w, int p);
// Whether the cell audiences must be read: the schedule's totals are not up
// to date, or its cells with spots are not exactly the active cells.
bool opt_needs_ratings(const OptWork& w);
// The station cumes I(0, s) over the active cells, from what the pass read.
void opt_station_cumes(OptWork* w, const Ratings& rt);
// A(0, s), A(0, 0), the cell ratings and Q(s) from the cell audiences.
void opt_station_figures(OptWork* w);

// ---- figures ----
int opt_active_stations(const OptWork& w);
// Every spot of the selected stations cleared (the optimiser rewrites them).
void opt_clear_spots(OptWork* w);
// Sets a cell's spots and works the cell, its station and K out again.
void opt_set_cell(OptWork* w, int s, size_t c, int spots);
// The station's reach, GRPs and frequency from its cells (SCHDIST).
void opt_station_reach(OptWork* w, int s);
// The station's spots over its cells (STNALLOC) and its figures.
void opt_station_alloc(OptWork* w, int s, int total);
// SCHTOTALS of the schedule as it stands.
OptTotals opt_totals(const OptWork& w);

// ---- the optimisation ----
enum OptResult : int {
    OPT_DONE = 0,
    OPT_NO_COSTS,       // a budget goal with no station costed
    OPT_NO_STATIONS,    // no station can carry spots
    OPT_SATURATION,     // the reach target passes the saturation
    OPT_TOO_HIGH,       // the stations cannot carry the spots asked
};
// Steps 4 to 13 for the goals in w->typed: the estimate, the allocation, the
// iteration and the weekly spread.
OptResult optimise(OptWork* w);
// The iteration table (step 12) on an allocated schedule.
void opt_iterate(OptWork* w);
void OPTREDUCE(OptWork* w, int lead, const OptTotals& bound);
void OPTRAISE(OptWork* w, int lead, const OptTotals& bound);
// Both return whether they changed the schedule.
bool RESERVEADD(OptWork* w);
bool STNDROP(OptWork* w);
// The spots of every active cell spread over the flight's periods.
void opt_spread(OptWork* w);

// ---- screen ----
// The goal box; false when it was left with Esc (the goals cleared).
bool OPTGOALS(OptWork* w);
void opt_grid(const OptWork& w);
void opt_grid_station(const OptWork& w, int s, int colour);
void opt_goal_row(const OptWork& w);
void opt_total_row(const OptWork& w);
// The WAIT mark on, or the corner back as it was.
void WAITMARK(const OptWork& w, bool on);
