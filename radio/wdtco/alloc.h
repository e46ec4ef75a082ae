// The allocation: the weekly spots each station needs for the target cume,
// the feasibility test, and the spots of a station spread over its cells.
#pragma once
#include <vector>

#include "radio/wdtco/estimate.h"

struct StationIn {
    float aud = 0;    // A(0, s)
    float cume = 0;   // I(0, s)
    int cells = 0;    // H(s), active cells
    bool active = false;
};

struct Allocation {
    std::vector<int> spots;     // per station in the input's order
    std::vector<float> cume;    // I(0, s) after the allocation (0 where no spots)
    int reserve = -1;           // the reserve station, -1 when none
    int reserve_spots = 0;      // what it would have been given
    float reserve_cume = 0;
};

// The spots the weight v2 asks of a station (without the cells' minimum).
float station_need(float v2, const StationIn& st);
// Whether the goals ask more than the stations can carry.
bool goals_too_high(float v2, const std::vector<StationIn>& st);
// Step through the stations in `order` (indexes into st) with the target cume
// v1 (percent) of the universe u.
Allocation allocate(int bits, float v1, float v2, float u, const std::vector<StationIn>& st,
                    const std::vector<int>& order);

// One active cell for the spread of a station's spots.
struct CellIn {
    float aqh = 0;
    float cume = 0;
    int qh = 0;
    int klass = 2;
    float cost = 0;
};

// STNALLOC: `total` spots over the cells, each keeping at least one; the
// chunks go where the reach (per unit cost with a budget goal) gains most.
std::vector<int> STNALLOC(const std::vector<CellIn>& cells, int total, bool budget);
// CELLDIST: the reach in persons of a cell with `spots` spots.
float CELLDIST(const CellIn& c, int spots);

// OPTSPREAD of one cell: the spots per week (weeks 1..n in [0..n-1]) and the
// total they come to; airs[w] tells whether the daypart airs in week w.
std::vector<int> OPTSPREAD(int total, const std::vector<bool>& airs, int* new_total);

// Step 5's figures: the combined cume X (fraction of universe u) over the
// active stations with an audience and a cume, the band and the rating sum
// P0 from the audience sum a00. Returns 1 when X or u is 0: no station can
// carry spots and nothing could be divided by.
int combined_cume(const std::vector<StationIn>& st, float u, float a00, EstInput* in);
