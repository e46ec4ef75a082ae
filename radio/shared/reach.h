// Reach and frequency of every cell, station and the whole schedule: the
// listeners split into five classes of listening intensity (FREQTAB), the
// spots laid one after another on the quarter-hours of the week.
#pragma once
#include <array>
#include <cstdint>

#include "radio/shared/buycommon.h"
#include "radio/shared/cume.h"

// FREQTAB(row, class), rows 1..6, classes 1..5.
int FREQTAB(int row, int k);

// The schedule program's working arrays of the model.
struct ReachState {
    Arr2<int16_t, 21, 21> station_cells;   // (0,s) count, (a,s) the cell positions d
    Arr2<int16_t, 21, 64> station_slots;   // (s, j)
    std::array<int16_t, 21> station_qh{};
    std::array<float, 26> gross_impressions{};
    CellReals rating, grp, frequency;
};

// The daypart's class: 1 above 503 quarter-hours, 3 at most 280 with any
// hour of 6a-10a Monday-Friday, else 2.
int daypart_class(const BuyCommon& b, int p);
// The area universe of the current demographic.
float area_universe(const BuyCommon& b);

// Reach in persons of one cell.
float FREQDIST(float aqh, float cume, int qh, int spots, int klass);
// Reach in persons of station s over its cells with spots.
float SCHDIST(const BuyCommon& b, const ReachState& st, float impressions, float cume, int qh, int spots, int s);
// The schedule's reach in percent from the stations' reaches; never above 100.
float TOTREACH(const BuyCommon& b);
// Station s's hour slots of its cells with spots, their quarter-hours, and
// its cume over them (never below the cume of one of those cells).
void STATSLOTS(BuyCommon* b, ReachState* st, const Ratings& rt, int s);
// Every cell, station and the schedule.
void CELLRF(BuyCommon* b, ReachState* st, const Ratings& rt);
// After the spots of cell (d, s) changed from old_spots.
void CELLUPD(BuyCommon* b, ReachState* st, const Ratings& rt, int d, int s, int old_spots);
