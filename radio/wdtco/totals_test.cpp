#include "radio/wdtco/totals.h"

#include <gtest/gtest.h>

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
        double want;
    } cases[] = {
        {{}, 0},
        {{0, 0}, 0},
        {{23.44f}, 23.4},
        {{20, 0, 30}, 100 * (1 - 0.8 * 0.7)},
        {{20, 30, 40}, 100 * (1 - std::pow(1 - 90 / 300.0, 3))},
        {{90, 95, 99, 98}, 100},   // past 300: never above 100
    };
    for (const Case& c : cases) {
        const OptTotals t = SCHTOTALS(with_reaches(c.r), 150, 4000);
        EXPECT_NEAR(std::floor(c.want * 10 + 0.5) / 10, t.reach, 1e-4);
        EXPECT_LE(t.reach, 100.0f);
        EXPECT_NEAR(t.reach > 0 ? std::floor(150 / t.reach * 10 + 0.5) / 10 : 0, t.freq, 1e-4);
        EXPECT_EQ(4000, t.cost);
    }
}

}  // namespace
