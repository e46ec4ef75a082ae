/*
 * Checks the three estimates against a separate working in doubles, then the refusals and the
 * choice by goal bits. The same inputs feed the library and the reference, and the results are
 * compared within a tolerance. For MIXEST both sides also carry their own level sums through the
 * same sequence of calls, so a sum cleared at the wrong moment shows up as a difference.
 */
#include "radio/wdtco/estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "radio/shared/reach.h"
#include "radio/wdtco/handworking.h"

namespace {

void near(double want, float got)
{
    EXPECT_NEAR(want, got, 1e-3 * std::max(1.0, std::fabs(want)));
}

// Fixed inputs across bands, rows and sizes of audience.
const EstInput kInputs[] = {
    {0.30f, 8.0f, 80, 1, 1, 25.0f, 3.0f},   // band 1
    {0.45f, 12.0f, 120, 2, 2, 35.0f, 4.0f},
    {0.60f, 20.0f, 200, 3, 3, 40.0f, 2.5f},  // band 3
    {0.80f, 4.0f, 60, 3, 2, 55.0f, 6.0f},
    {0.15f, 2.0f, 40, 2, 1, 10.0f, 1.5f},
    {0.80f, 0.5f, 20, 2, 2, 50.0f, 6.0f},   // more passes than quarter-hours
};

TEST(Estimates, ReachAndFrequencyMatchTheHandWorking)
{
    for (const EstInput& in : kInputs) {
        EstResult got;
        ASSERT_EQ(0, REACHEST(in, &got));
        EstRef want = ref_reach(in);
        near(want.v1, got.v1);
        near(want.v2, got.v2);
        ASSERT_EQ(0, FREQEST(in, &got));
        want = ref_freq(in);
        near(want.v1, got.v1);
        near(want.v2, got.v2);
    }
}

// The second round starts from the sums the first one left. The last input gives 300 GRPs, so even
// level 10 asks for 300 / (10 x 0.5) = 60 passes against 20 quarter-hours, which forces the class
// loop.
TEST(Estimates, MixMatchesTheHandWorkingWithLevelSumsKeptAcrossARun)
{
    LevelSums sums{};
    std::vector<double> ref(11, 0.0);
    // One run: the estimates one after another share the level sums.
    for (int round = 0; round < 2; ++round)
        for (const EstInput& in : kInputs) {
            EstResult got;
            ASSERT_EQ(0, MIXEST(in, &sums, &got));
            const EstRef want = ref_mix(in, &ref);
            near(want.v1, got.v1);
            near(want.v2, got.v2);
            for (size_t k = 0; k < 11; ++k)
                EXPECT_NEAR(ref[k], sums[k], 1e-5);
        }
}

TEST(Estimates, MixWithoutALevelAimsAtTheWholeCume)
{
    // A combined cume of 5 % cannot give 60 % reach at any level.
    const EstInput in{0.05f, 3.0f, 100, 3, 2, 60.0f, 3.0f};
    LevelSums sums{};
    EstResult got;
    ASSERT_EQ(0, MIXEST(in, &sums, &got));
    // The reach of 60 is cut to about 4.9, yet the target cume is the full 5 percent.
    EXPECT_NEAR(100.0f * in.x, got.v1, 1e-4);
    const float reach = 100.0f * (1.0f - std::pow(1.0f - in.x / 3.0f, 3.0f));
    EXPECT_NEAR(reach * in.freq * 504.0f / got.v1, got.v2, 1e-2);
}

TEST(Estimates, NothingToDivideByIsRefused)
{
    const EstInput none[] = {
        {0.0f, 8.0f, 80, 2, 1, 25.0f, 3.0f},   // no combined cume
        {0.30f, 0.0f, 80, 2, 1, 25.0f, 3.0f},  // no rating sum
        {0.30f, 8.0f, 0, 2, 1, 25.0f, 3.0f},   // no quarter-hours
    };
    for (const EstInput& in : none) {
        EstResult got;
        LevelSums sums{};
        EXPECT_EQ(1, REACHEST(in, &got));
        EXPECT_EQ(1, FREQEST(in, &got));
        EXPECT_EQ(1, MIXEST(in, &sums, &got));
    }
}

TEST(Estimates, TheGoalBitsChooseTheEstimate)
{
    const EstInput& in = kInputs[1];
    LevelSums sums{};
    EstResult a, b;
    estimate(1, in, &sums, &a);
    FREQEST(in, &b);
    EXPECT_EQ(b.v1, a.v1);
    estimate(2, in, &sums, &a);
    REACHEST(in, &b);
    EXPECT_EQ(b.v1, a.v1);
    // MIXEST changes its sums, so the direct call needs its own zeroed set; sums is still zero
    // here because bits 1 and 2 do not touch it.
    LevelSums other{};
    estimate(6, in, &sums, &a);
    MIXEST(in, &other, &b);
    EXPECT_EQ(b.v1, a.v1);
}

}  // namespace
