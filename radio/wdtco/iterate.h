// The pieces of the iteration: the station order, the budget's GRPs, the
// size of a step and when a station is dropped or the reserve added.
#pragma once
#include <vector>

#include "radio/wdtco/goals.h"
#include "radio/wdtco/totals.h"

// Bubble sort of the order by decreasing key (swap when the later key is larger).
void CPPSORT(std::vector<int>* order, const std::vector<float>& key);
inline void CUMESORT(std::vector<int>* order, const std::vector<float>& cume) { CPPSORT(order, cume); }

// A station's active cells for the budget: unit cost and rating (percent).
struct CostCell {
    float cost = 0;
    float rating = 0;
};

// BUDGETGRP: the cost per point of each station (*cpp) and the GRPs the
// budget buys (*grps). Returns 1 when no station has a cost.
int BUDGETGRP(const std::vector<std::vector<CostCell>>& stations, float budget, std::vector<float>* cpp,
              float* grps);

// The size of one step (positive) of OPTREDUCE or OPTRAISE for the goal bit
// that leads: reach by R*/M, frequency by the distance to F*, GRPs and
// budget by the audience or the cost per spot.
struct StepIn {
    int goal = 0;             // the leading goal bit
    float reach_ratio = 0;    // R* / M
    float freq = 0, freq_goal = 0;
    float grps = 0, grps_goal = 0, universe = 0, aud_sum = 0;
    float cost = 0, budget = 0;
    int total_spots = 0, cells = 0, active = 0;
};
int step_size(const StepIn& in);

// STNDROP's and RESERVEADD's tests for the goal bits.
bool drop_wanted(int bits, const OptTotals& t, const OptTargets& g, int stations_with_spots);
bool reserve_wanted(int bits, const OptTotals& t, const OptTargets& g);
// The station STNDROP takes: the first with spots in the order with a
// budget goal, else the last; -1 when none has spots.
int drop_choice(int bits, const std::vector<int>& order, const std::vector<int>& spots);

// The GRP target G: with budget and GRP goals the smaller of the GRP goal
// and what the budget buys, with a budget alone what it buys.
float grp_target(int bits, float grp_goal, float budget_grps);
