// TOTALS of the schedule programs: ratings, impressions, costs, GRPs, CPP
// and CPM of every cell, station and the schedule, the period cost, the CPM
// goal and the rules of spots. Where the universe is 0 the ratings, GRPs
// and CPP hold the no-data value SCHED_NODATA and are shown as blanks.
#pragma once
#include <array>

#include "radio/shared/buycommon.h"
#include "radio/shared/reach.h"

constexpr float SCHED_NODATA = -1.0f;

// The figures the schedule programs keep beside ReachState.
struct SchedFigures {
    CellReals cpp;
    std::array<float, 26> cpm{};           // (s); (0) the schedule
    std::array<float, 26> period_cost{};   // (s); (0) the schedule
};

void TOTALS(BuyCommon* b, ReachState* st, SchedFigures* f, int periods);

// budget / (grp_goal x U) x 1000, 0 unless both are above 0.
float cpm_goal(const BuyCommon& b);

// Total spots spread equally over n periods: the spots of each, the total
// they make, and whether it had to be raised.
struct Spread {
    int per = 0;
    int total = 0;
    bool adjusted = false;
};
Spread spread_total(int total, int n);

// Whether daypart p covers an hour of the day group of a weekday (0 Mon ..
// 6 Sun): Monday-Friday, Saturday or Sunday.
bool day_takes_spots(const BuyCommon& b, int p, int weekday);
