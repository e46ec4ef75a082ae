/*
 * Makes the decisions for the iteration: it ranks stations, turns a budget into GRPs, sizes a step
 * and tells when a station should go or the reserve come in. The functions work on the figures and
 * targets passed to them and leave the schedule itself alone. Station orders hold indexes, so the
 * key and spot vectors must cover every index in the order.
 */
#include "radio/wdtco/iterate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int round_half(float x)
{
    return static_cast<int>(std::floor(x + 0.5f));
}

}  // namespace

void CPPSORT(std::vector<int>* order, const std::vector<float>& key)
{
    std::vector<int>& l = *order;
    // Equal keys are not swapped, so ties keep their earlier order; the i + 1 form also lets an
    // empty order pass.
    for (size_t i = 0; i + 1 < l.size(); ++i)
        for (size_t j = 0; j + 1 < l.size() - i; ++j)
            if (key[static_cast<size_t>(l[j + 1])] > key[static_cast<size_t>(l[j])])
                std::swap(l[j], l[j + 1]);
}

// A station's cost per point is the mean over its cells, where a cell without a rating counts as
// 0. Stations that come to 0 stay out of the overall mean: costs of 20 and 30 average 25, so a
// budget of 1000 buys 40 GRPs.
int BUDGETGRP(const std::vector<std::vector<CostCell>>& stations, float budget, std::vector<float>* cpp,
              float* grps)
{
    cpp->assign(stations.size(), 0.0f);
    float sum = 0;
    int costed = 0;
    for (size_t s = 0; s < stations.size(); ++s) {
        const std::vector<CostCell>& cells = stations[s];
        if (cells.empty())
            continue;
        float c = 0;
        for (const CostCell& cell : cells)
            c += cell.rating > 0 ? cell.cost / cell.rating : 0.0f;
        (*cpp)[s] = c / static_cast<float>(cells.size());
        if ((*cpp)[s] > 0) {
            sum += (*cpp)[s];
            ++costed;
        }
    }
    *grps = 0;
    if (costed == 0)
        return 1;
    *grps = budget / (sum / static_cast<float>(costed));
    return 0;
}

int step_size(const StepIn& in)
{
    switch (in.goal) {
    case GOAL_REACH:
        if (in.reach_ratio > 0.98f)
            return 5;
        if (in.reach_ratio > 0.96f)
            return 4;
        if (in.reach_ratio > 0.94f)
            return 3;
        return in.reach_ratio > 0.92f ? 2 : 1;
    case GOAL_FREQ:
        // The added half lifts an excess to the next whole step: 0.4 above the goal gives 1.
        return std::abs(round_half(in.freq - in.freq_goal + 0.5f));
    case GOAL_GRPS: {
        if (in.aud_sum <= 0 || in.active <= 0)
            return 0;
        // Spots needed to close the gap: 10 GRPs, a universe of 1000 and an audience sum of 20
        // give 5, and two active stations then make the step 3.
        const int pts = round_half(std::fabs(in.grps - in.grps_goal) * in.universe / (in.aud_sum * 100.0f));
        return std::abs(round_half(static_cast<float>(pts) / static_cast<float>(in.active) + 0.5f));
    }
    case GOAL_BUDGET: {
        if (in.cost <= 0 || in.total_spots <= 0 || in.cells <= 0 || in.active <= 0)
            return 0;
        const int n = round_half(std::fabs(in.cost - in.budget) / (in.cost / static_cast<float>(in.total_spots)));
        return std::abs(round_half(static_cast<float>(n) / static_cast<float>(in.cells * in.active) + 0.5f));
    }
    default:
        return 0;
    }
}

bool drop_wanted(int bits, const OptTotals& t, const OptTargets& g, int stations_with_spots)
{
    // A drop from four stations still leaves three with spots.
    if (stations_with_spots < 4)
        return false;
    switch (bits) {
    case 3:
        // The margins are 4 percent for frequency and reach, 5 percent for GRPs and cost. With
        // goals of 3 and 50, a frequency below 2.88 or a reach above about 52.1 asks for a drop.
        return t.freq < 0.96f * g.freq || t.reach > g.reach / 0.96f;
    case 5:
        return t.freq < 0.96f * g.freq || t.grps > g.grps / 0.95f;
    case 6:
        return t.grps < 0.95f * g.grps || t.reach > g.reach / 0.96f;
    case 9:
        return t.freq < 0.96f * g.freq || t.cost > g.budget / 0.95f;
    case 10:
        return t.cost < 0.95f * g.budget || t.reach > g.reach / 0.96f;
    default:
        return false;
    }
}

// Tests the opposite side of drop_wanted's margins, so with both figures inside them neither
// function asks for a change.
bool reserve_wanted(int bits, const OptTotals& t, const OptTargets& g)
{
    switch (bits) {
    case 3:
        return t.freq > g.freq / 0.96f || t.reach < 0.96f * g.reach;
    case 5:
        return t.freq > g.freq / 0.96f || t.grps < 0.95f * g.grps;
    case 6:
        return t.grps > g.grps / 0.95f || t.reach < 0.96f * g.reach;
    case 9:
        return t.freq > g.freq / 0.96f || t.cost < 0.95f * g.budget;
    case 10:
        return t.cost > g.budget / 0.95f || t.reach < 0.96f * g.reach;
    default:
        return false;
    }
}

int drop_choice(int bits, const std::vector<int>& order, const std::vector<int>& spots)
{
    int pick = -1;
    for (int s : order) {
        if (spots[static_cast<size_t>(s)] <= 0)
            continue;
        // In an order from CPPSORT the first station has the largest key; without a budget goal
        // the loop runs on to the smallest.
        if (bits & GOAL_BUDGET)
            return s;
        pick = s;
    }
    return pick;
}

float grp_target(int bits, float grp_goal, float budget_grps)
{
    if (!(bits & GOAL_BUDGET))
        return grp_goal;
    return bits & GOAL_GRPS ? std::min(grp_goal, budget_grps) : budget_grps;
}
