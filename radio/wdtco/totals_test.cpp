/*
 * Runs SCHTOTALS over a table of station reaches and GRPs, each schedule built by with_reaches,
 * and checks the results against figures worked out in double. The table holds the wanted reach
 * unrounded, so it can be rounded for the reach check and divide the GRPs for the frequency.
 */
#include "radio/wdtco/totals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

BuyCommon with_reaches(std::initializer_list<float> r)
{
    BuyCommon b;
    b.n_selected = static_cast<int16_t>(r.size());
    int s = 1;
    for (float x : r) {
        b.selection(s, 0) = 1;
        b.reach(0, s++) = x;
    }
    return b;
}

TEST(Totals, ReachFromTheStations)
{
    struct Case {
        std::initializer_list<float> r;
        float grps;
        double want;
    } cases[] = {
        {{}, 150, 0},
        {{0, 0}, 150, 0},
        {{23.44f}, 150, 23.4},
        {{20, 0, 30}, 150, 100 * (1 - 0.8 * 0.7)},
        {{20, 30, 40}, 150, 100 * (1 - std::pow(1 - 90 / 300.0, 3))},
        {{90, 95, 99, 98}, 150, 100},   // past 300: never above 100
        // 147.3 / 60.14 is 2.449..., over the rounded 60.1 it would be 2.450...
        {{60.14f}, 147.3f, 60.14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        const OptTotals t = SCHTOTALS(with_reaches(c.r), c.grps, 4000);
        EXPECT_NEAR(std::floor(c.want * 10 + 0.5) / 10, t.reach, 1e-4);
        EXPECT_LE(t.reach, 100.0f);
        // With no reach the wanted frequency is 0, not a division by zero.
        EXPECT_NEAR(c.want > 0 ? std::floor(c.grps / std::min(c.want, 100.0) * 10 + 0.5) / 10 : 0, t.freq, 1e-4);
        EXPECT_EQ(4000, t.cost);
    }
}

}  // namespace
