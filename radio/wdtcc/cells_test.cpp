/*
 * Checks the cost arithmetic in both directions and the grouping of dayparts by name, on blocks
 * filled by hand with a single station.
 */
#include <gtest/gtest.h>

#include "radio/wdtcc/wdtcc.h"

namespace {

// One cell of audience a (hundreds) and cost c in a universe of u.
BuyCommon cell(float a, float c, float u)
{
    BuyCommon b;
    // The cost per point depends on area_universe, which the tests count on to give u for this
    // area and book.
    b.primary_area = 1;
    b.book_universe[0] = u;
    b.n_selected = 1;
    b.selection(1, 0) = 1;
    b.selection(1, 1) = 1;
    b.audience(1, 1) = a;
    b.unit_cost(1, 1) = c;
    return b;
}

TEST(CostCells, CostPerPointAndPerThousand)
{
    struct Case {
        float a, c, cpp, cpm;
    } cases[] = {
        {50, 25, 50, 5},    // 25 x 10000 / 5000, 25 / 50 x 10
        {50, 0, 0, 0},      // no cost
        {0, 25, 0, 0},      // no audience
    };
    // The universe of 10000 makes one point 100 persons, or 1 in the audience's hundreds.
    for (const Case& k : cases) {
        const BuyCommon b = cell(k.a, k.c, 10000);
        EXPECT_FLOAT_EQ(cost_cpp(b, 1, 1), k.cpp) << k.a << " " << k.c;
        EXPECT_FLOAT_EQ(cost_cpm(b, 1, 1), k.cpm) << k.a << " " << k.c;
    }
}

TEST(CostCells, ATypedFigureGivesTheUnitCost)
{
    struct Case {
        int column;
        double value;
        float a, want;
    } cases[] = {
        {2, 31.5, 50, 31.5f},
        {3, 40, 50, 20},     // CPP 40 on audience 50 of 10000
        {4, 10, 50, 50},     // CPM 10
        {3, 40, 0, 25},      // no audience: the cost stays
        {4, 10, 0, 25},
    };
    // The old cost is 25 throughout, so a result of 25 shows that the typed figure was ignored.
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(cost_typed(k.column, k.value, k.a, 10000, 25), k.want) << k.column << " " << k.a;
}

TEST(CostCells, GroupsFollowTheNamesThatEndInPlus)
{
    BuyCommon b;
    b.n_selected = 1;
    b.selection(1, 0) = 5;
    // Names 2 and 4 end in '+', so cells 3 and 5 join them and the heads are 1, 2 and 4.
    const char* names[] = {"", "MF 6-10A", "SA 6A-7P+", "SU 6A-7P", "MF 3-7P+", "MF 7P-12M"};
    for (int p = 1; p <= 5; ++p) {
        b.daypart_names[static_cast<size_t>(p)] = names[p];
        b.selection(p, 1) = static_cast<int16_t>(p);
    }
    const std::vector<CostPos> heads = cost_heads(b);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[1].k, 2);
    EXPECT_EQ(heads[2].k, 4);
    EXPECT_TRUE(cost_continues(b, 1, 3));
    EXPECT_FALSE(cost_continues(b, 1, 4));
    // The first station has none before it, so the record number equals the cell number.
    EXPECT_EQ(cost_record(b, 1, 5), 5);
}

}  // namespace
