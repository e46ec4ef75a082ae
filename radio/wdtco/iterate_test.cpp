/*
 * Checks the small decisions that steer the iteration, on literal inputs and with no schedule
 * behind them: how stations are ordered, what a budget buys, how large a step is, and when a
 * station is dropped or the reserve added. Goal bits are often written as plain numbers, where
 * frequency is 1, reach 2, GRPs 4 and budget 8. OptTotals literals run cost, GRPs, reach,
 * frequency; OptTargets literals run bits, GRPs, reach, frequency, budget.
 */
#include "radio/wdtco/iterate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Order, BubbleSortByDecreasingKey)
{
    std::vector<int> l = {0, 1, 2, 3, 4};
    // The key is indexed by the value in the list, not by its position: 1 and 3 both have key 9.
    CPPSORT(&l, {3, 9, 1, 9, 5});
    EXPECT_EQ((std::vector<int>{1, 3, 4, 0, 2}), l);   // equal keys keep their order
    CUMESORT(&l, {1, 2, 3, 4, 5});
    EXPECT_EQ((std::vector<int>{4, 3, 2, 1, 0}), l);
}

TEST(Budget, CostPerPointAndTheGrpsItBuys)
{
    // Station 1: (100/5 + 60/0) / 2 = 10; station 2: 90/3 = 30; station 3 none.
    const std::vector<std::vector<CostCell>> st = {{{100, 5}, {60, 0}}, {{90, 3}}, {}};
    std::vector<float> cpp;
    float grps = 0;
    ASSERT_EQ(0, BUDGETGRP(st, 4000, &cpp, &grps));
    EXPECT_FLOAT_EQ(10, cpp[0]);
    EXPECT_FLOAT_EQ(30, cpp[1]);
    EXPECT_FLOAT_EQ(0, cpp[2]);
    // Station 3 has no cost and stays out of the mean: (10 + 30) / 2 = 20, not 40 / 3.
    EXPECT_FLOAT_EQ(4000 / 20.0f, grps);
    // No costs at all: the budget cannot be goaled.
    EXPECT_EQ(1, BUDGETGRP({{{0, 5}}, {}}, 4000, &cpp, &grps));
}

TEST(Steps, SizesByTheLeadingGoal)
{
    struct Case {
        StepIn in;
        int want;
    } cases[] = {
        {{GOAL_REACH, 0.99f}, 5}, {{GOAL_REACH, 0.97f}, 4}, {{GOAL_REACH, 0.95f}, 3},
        {{GOAL_REACH, 0.93f}, 2}, {{GOAL_REACH, 0.5f}, 1},
        {{GOAL_FREQ, 0, 5.2f, 3.0f}, 3},                      // |round(2.2 + 0.5)|
        {{GOAL_GRPS, 0, 0, 0, 180, 150, 1000, 40, 0, 0, 0, 0, 3}, 3},   // round(round(7.5)/3 + .5)
        {{GOAL_BUDGET, 0, 0, 0, 0, 0, 0, 0, 6000, 5000, 60, 4, 2}, 2},   // round(round(10)/8 + .5)
        {{GOAL_GRPS, 0, 0, 0, 180, 150, 1000, 0, 0, 0, 0, 0, 3}, 0},    // no audience: no step
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, step_size(c.in)) << c.in.goal;
}

TEST(Drop, OnlyWithFourStationsCarryingSpots)
{
    const OptTargets g{3, 0, 30, 4, 0};
    const OptTotals t{0, 100, 33, 3.0f};   // reach above, frequency under 0.96 of the goal
    EXPECT_TRUE(drop_wanted(3, t, g, 4));
    EXPECT_FALSE(drop_wanted(3, t, g, 3));
    // 3.9 lies above 0.96 * 4 = 3.84, so even six stations do not bring a drop.
    const OptTotals near{0, 100, 30.5f, 3.9f};
    EXPECT_FALSE(drop_wanted(3, near, g, 6));
    // Reach and budget: the cost is compared with the budget.
    const OptTargets rb{10, 0, 30, 0, 5000};
    EXPECT_TRUE(drop_wanted(10, OptTotals{4000, 0, 30, 0}, rb, 5));
    EXPECT_FALSE(drop_wanted(10, OptTotals{4900, 0, 30, 0}, rb, 5));
    EXPECT_FALSE(drop_wanted(12, t, g, 6));
}

TEST(Drop, LastStationWithSpotsOrFirstWithABudget)
{
    const std::vector<int> order = {2, 0, 3, 1};
    const std::vector<int> spots = {5, 0, 4, 7};
    // From the end of the order, station 1 has no spots, so 3 is taken; with a budget the search
    // starts at the front and finds 2.
    EXPECT_EQ(3, drop_choice(3, order, spots));
    EXPECT_EQ(2, drop_choice(9, order, spots));
    EXPECT_EQ(-1, drop_choice(3, order, {0, 0, 0, 0}));
}

TEST(Reserve, AddedWhenTheSecondGoalIsFarOff)
{
    const OptTargets g{6, 100, 30, 0, 0};
    EXPECT_TRUE(reserve_wanted(6, OptTotals{0, 110, 30, 0}, g));
    // 28 of 30 is about 7% short, while 29.5 of 30 below is near enough.
    EXPECT_TRUE(reserve_wanted(6, OptTotals{0, 100, 28, 0}, g));
    EXPECT_FALSE(reserve_wanted(6, OptTotals{0, 104, 29.5f, 0}, g));
    EXPECT_FALSE(reserve_wanted(4, OptTotals{0, 500, 1, 0}, g));
    const OptTargets bf{9, 0, 0, 4, 5000};
    EXPECT_TRUE(reserve_wanted(9, OptTotals{4000, 0, 0, 4}, bf));
}

}  // namespace

namespace {

TEST(Budget, WithGrpsTheSmallerTarget)
{
    EXPECT_FLOAT_EQ(150, grp_target(GOAL_BUDGET | GOAL_GRPS, 150, 200));
    EXPECT_FLOAT_EQ(120, grp_target(GOAL_BUDGET | GOAL_GRPS, 150, 120));
    EXPECT_FLOAT_EQ(120, grp_target(GOAL_BUDGET | GOAL_REACH, 0, 120));
    EXPECT_FLOAT_EQ(150, grp_target(GOAL_GRPS | GOAL_FREQ, 150, 120));
}

}  // namespace
