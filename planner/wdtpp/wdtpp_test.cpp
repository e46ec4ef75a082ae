#include "planner/wdtpp/wdtpp.h"

#include <gtest/gtest.h>

namespace {

// One station in one category: base, AQH and cume by class, and the market.
Usage one(float base, std::array<float, 3> aqh, std::array<float, 3> cume, std::array<float, 3> shares,
          std::array<float, 3> totals)
{
    Usage u;
    u.stations = 1;
    u.categories = 1;
    u.demo = 3;
    u.qdf.assign(3, QdfRecord{});
    for (size_t k = 0; k < 3; ++k) {
        u.qdf[0][14 + 1 + k] = aqh[k];
        u.qdf[0][14 + 4 + k] = cume[k];
        u.qdf[1][14 + 4 + k] = shares[k];
        u.qdf[2][14 + 4 + k] = totals[k];
    }
    u.qdf[0][14] = base;
    usage_figures(&u);
    return u;
}

TEST(ProductUsage, IndexesPenetrationsAndCompositions)
{
    const Usage u = one(40, {10, 0, 30}, {30, 30, 40}, {20, 30, 50}, {300, 0, 800});
    EXPECT_EQ(usage_index(u, 1, 1), "150");
    EXPECT_EQ(usage_index(u, 1, 2), "100");
    EXPECT_EQ(usage_index(u, 1, 3), " 80");
    EXPECT_EQ(usage_pen(u, 1, 1), "10.0");
    EXPECT_EQ(usage_pen(u, 1, 2), "    ");   // the market's class total is 0
    EXPECT_EQ(usage_comp(u, 1, 1, false), "25.0");
    EXPECT_EQ(usage_comp(u, 1, 2, false), "    ");
    EXPECT_EQ(usage_comp(u, 1, 3, true), "40.0");
    // Not in the control file: no audience, asterisks.
    EXPECT_EQ(usage_index(u, 0, 1), "  *");
    EXPECT_EQ(usage_pen(u, 0, 1), "   *");
    EXPECT_EQ(usage_comp(u, 0, 1, true), "   *");
}

TEST(ProductUsage, BasesAndWholeClasses)
{
    // A base of 0 in the group takes the persons' base; under 10 gives asterisks.
    Usage small = one(0, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    small.qdf[0][0] = 9;
    usage_figures(&small);
    EXPECT_EQ(small.figs[1].base, 9);
    EXPECT_EQ(usage_index(small, 1, 1), "  *");
    small.qdf[0][0] = 10;
    usage_figures(&small);
    EXPECT_EQ(usage_index(small, 1, 1), "100");
    // A whole class: " 100"; a market of no class share: no index.
    const Usage whole = one(50, {0, 0, 7}, {0, 0, 9}, {0, 0, 5}, {0, 0, 9});
    EXPECT_EQ(usage_comp(whole, 1, 3, false), " 100");
    EXPECT_EQ(usage_index(whole, 1, 1), "   ");
    EXPECT_EQ(usage_pen(whole, 1, 3), "****");   // too wide for "##.#"
}

TEST(ProductUsage, DemographicsOfACategory)
{
    QcnCategory q;
    q.data = {false, true, false, true};
    EXPECT_EQ(usage_demos(q), (std::vector<int>{2, 4}));
    EXPECT_EQ(usage_demo_item(4), " Women 18+   ");
    EXPECT_EQ(usage_demo_name(1), "Persons 12+");
    q.data = {};
    EXPECT_TRUE(usage_demos(q).empty());
}

}  // namespace
