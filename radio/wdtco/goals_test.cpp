/*
 * Checks the goal rules on fixed numbers: the station bands and their saturation, the targets
 * derived from GRPs or a budget, and the limit of two goals. The cases stand alone and share no
 * state.
 */
#include "radio/wdtco/goals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Goals, BandsAndSaturation)
{
    EXPECT_EQ(1, station_band(1));
    EXPECT_EQ(2, station_band(2));
    EXPECT_EQ(2, station_band(5));
    EXPECT_EQ(3, station_band(6));
    EXPECT_EQ(3, station_band(20));
    // One station: M = 96.5 X.
    EXPECT_NEAR(96.5f * 0.4f, max_saturation(0.4f, 1), 1e-4);
    EXPECT_NEAR(96.5 * (1 - std::pow(1 - 0.9 / 3, 3)), max_saturation(0.9f, 3), 1e-3);
}

TEST(Goals, GrpOrBudgetGoalsFillInReachAndFrequency)
{
    const float x = 0.6f;
    // For two stations and x = 0.6 this is 96.5 x 0.51, about 49.2; the case with a reach of 80
    // passes it and returns 1, but still gets its frequency.
    const float m = 96.5f * (1.0f - (1.0f - x / 2) * (1.0f - x / 2));
    struct Case {
        int bits;
        float grps, reach, freq;
        float want_reach, want_freq;
        int rc;
    } cases[] = {
        {4 | 1, 120, 0, 4, 30, 4, 0},                      // GRPs + frequency
        {4 | 2, 120, 40, 0, 40, 3, 0},                     // GRPs + reach
        {8 | 2, 150, 40, 0, 40, 3.75f, 0},                 // budget + reach
        {4, 200, 0, 0, 0.98f * m, 200 / (0.98f * m), 0},   // GRPs alone
        {4, 30, 0, 0, 30, 1, 0},                           // frequency below 1
        {4 | 2, 120, 80, 0, 80, 1.5f, 1},                  // beyond saturation
        {2 | 1, 0, 30, 3, 30, 3, 0},                       // reach + frequency untouched
    };
    for (const Case& c : cases) {
        // The budget amount stays 0 even in the budget case, because derive_targets works from the
        // GRPs that the budget buys.
        OptTargets t{c.bits, c.grps, c.reach, c.freq};
        float got_m = 0;
        EXPECT_EQ(c.rc, derive_targets(&t, x, 2, &got_m)) << c.bits;
        EXPECT_NEAR(m, got_m, 1e-3);
        EXPECT_NEAR(c.want_reach, t.reach, 1e-3) << c.bits;
        EXPECT_NEAR(c.want_freq, t.freq, 1e-3) << c.bits;
    }
}

TEST(Goals, FrequencyOnlyHasNoSaturationTest)
{
    OptTargets t{1, 0, 0, 12};
    // Starting at -1 shows that the saturation is really written as 0 when frequency is the sole
    // goal.
    float m = -1;
    EXPECT_EQ(0, derive_targets(&t, 0.01f, 1, &m));
    EXPECT_EQ(0, m);
}

TEST(Goals, AtMostTwoGoals)
{
    EXPECT_TRUE(goal_editable(0, GOAL_BUDGET));
    EXPECT_TRUE(goal_editable(GOAL_REACH, GOAL_BUDGET));
    EXPECT_FALSE(goal_editable(GOAL_REACH | GOAL_FREQ, GOAL_BUDGET));
    EXPECT_TRUE(goal_editable(GOAL_REACH | GOAL_FREQ, GOAL_FREQ));
    // A value leaving 0 sets its bit, a value returning to 0 clears it, and a change between two
    // nonzero values keeps the bits.
    EXPECT_EQ(GOAL_BUDGET | GOAL_REACH, goal_bits_after(GOAL_REACH, GOAL_BUDGET, 0, 5000));
    EXPECT_EQ(GOAL_REACH, goal_bits_after(GOAL_REACH | GOAL_BUDGET, GOAL_BUDGET, 5000, 0));
    EXPECT_EQ(GOAL_REACH | GOAL_BUDGET, goal_bits_after(GOAL_REACH | GOAL_BUDGET, GOAL_BUDGET, 5000, 6000));
}

}  // namespace
