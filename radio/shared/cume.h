// The audience and cume engine: for every cell of a radio schedule (one
// daypart bought on one selected station) the average quarter-hour audience
// and the cume of the current demographic, from the survey's rating records.
// One pass reads every record the dayparts need once, for all selected
// stations; the figures are then worked out from what the pass kept.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/rtgsource.h"
#include "radio/shared/rtgsum.h"

using CellVals = std::array<float, 16>;
using SlotSet = std::array<bool, 64>;   // hour slots 1..63

// What a pass read.
struct Ratings {
    int stations = 0;                                  // selected stations, 1..n
    CellFlags cells{};                                 // the union of the demographics' cells
    std::vector<std::vector<CellVals>> records;        // [record][selected station s]; empty when not read
    std::array<int16_t, 21> daypart_class{};           // 1 long, 2 ordinary, 3 short with morning hours
    bool birch = false;
    CellVals universe{};                               // hundreds per cell, primary area
    std::vector<std::array<CellVals, 64>> hour_cumes;  // [s][slot]: the estimate's hour cumes
};

// ---- the survey's record numbers and the hour slots ----
bool is_cume_record(int r);
// The average quarter-hour record of a daypart cume record; 0 when it has none.
int aqh_record(int cume_record);
int slot_record(int slot);
int slot_weight(int slot);   // quarter-hours per week
int slot_group(int slot);    // 3..14, for the group cumes
int group_record(int group);
// The Monday-Friday combination record of a mask of groups (1 first .. 8 fourth).
int mask_record(int mask);

// The hour slots of daypart p, and their quarter-hours.
SlotSet daypart_slots(const BuyCommon& b, int p);
int slots_qh(const SlotSet& slots);
// The quarter-hours a daypart's audience is divided by: `daypart_qh`, or the
// quarter-hours of its own hours where that is 0 (the later parts of a
// combined daypart).
int daypart_quarters(const BuyCommon& b, int p);

// Duplication within a base: round(Z x (1 - (1 - X/Z)(1 - Y/Z))), 0 when Z is 0.
float combine(float x, float y, float z);

// The pass: 0, or the number of a record the rating file lacks.
int read_ratings(const BuyCommon& b, RecordSource* src, Ratings* rt);

// Figures of station s (1..n_selected) for the current demographic; -1 when
// there is no divisor (no data).
float cell_aqh(const BuyCommon& b, const Ratings& rt, int s, int p);
// The same before it is rounded (the cost analysis keeps it so).
float cell_aqh_unrounded(const BuyCommon& b, const Ratings& rt, int s, int p);
float cell_cume(const BuyCommon& b, const Ratings& rt, int s, int p);
// The estimated cume of station s over a set of hour slots of `qh` quarter-hours.
float cume_estimate(const Ratings& rt, int s, const SlotSet& cov, int qh, const CellFlags& demo);
// `audience` and `cume_audience` of every cell of the schedule.
void cell_audiences(BuyCommon* b, const Ratings& rt);
