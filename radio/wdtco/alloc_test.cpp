#include "radio/wdtco/alloc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "radio/shared/reach.h"
#include "radio/wdtco/goals.h"

namespace {

const std::vector<StationIn> kStations = {
    {40, 300, 3, true},
    {25, 180, 2, true},
    {0, 100, 2, true},    // no audience
    {30, 200, 0, false},  // no active cell
    {10, 90, 4, true},
};

TEST(Allocation, SpotsFollowTheWeightWithAtLeastOnePerCell)
{
    const float v2 = 900;
    const Allocation a = allocate(GOAL_REACH, 30, v2, 1000, kStations, {0, 1, 2, 3, 4});
    const int want0 = static_cast<int>(std::floor(v2 * 300 / (504.0 * 40) + 0.5));
    EXPECT_EQ(std::max(want0, 3), a.spots[0]);
    EXPECT_EQ(std::max(static_cast<int>(std::floor(v2 * 180 / (504.0 * 25) + 0.5)), 2), a.spots[1]);
    EXPECT_EQ(0, a.spots[2]);
    EXPECT_EQ(0, a.cume[2]);
    EXPECT_EQ(0, a.spots[3]);
    // Station 5 needs INT(900 x 90 / 5040 + 0.5) = 16; its 4 cells ask no more.
    EXPECT_EQ(16, a.spots[4]);
    // Low weight: every active cell still gets its spot.
    const Allocation low = allocate(GOAL_REACH, 30, 1, 1000, kStations, {0, 1, 2, 3, 4});
    EXPECT_EQ(3, low.spots[0]);
    EXPECT_EQ(2, low.spots[1]);
    EXPECT_EQ(4, low.spots[4]);
    EXPECT_EQ(-1, low.reserve);
}

TEST(Allocation, MixedGoalsStopOnceTheCumeIsReachedAndKeepAReserve)
{
    // Target 20 % of 1000 = 200: station 1 brings 300, so station 2 is the reserve.
    const Allocation a = allocate(GOAL_REACH | GOAL_FREQ, 20, 900, 1000, kStations, {0, 1, 2, 3, 4});
    EXPECT_GT(a.spots[0], 0);
    EXPECT_EQ(0, a.spots[1]);
    EXPECT_EQ(0, a.cume[1]);
    EXPECT_EQ(1, a.reserve);
    EXPECT_EQ(static_cast<int>(std::floor(900 * 180 / (504.0 * 25) + 0.5)), a.reserve_spots);
    EXPECT_EQ(180, a.reserve_cume);
    EXPECT_EQ(0, a.spots[4]);
}

TEST(Allocation, GoalsTooHigh)
{
    // 25000 spots: 504 x 25000 x A / I.
    const std::vector<StationIn> one = {{50, 100, 1, true}};
    const float edge = 25000.0f * 504.0f * 50.0f / 100.0f;
    EXPECT_FALSE(goals_too_high(edge, one));
    EXPECT_TRUE(goals_too_high(edge * 1.01f, one));
}

TEST(StationAlloc, EveryCellKeepsASpotAndTheTotalHolds)
{
    const std::vector<CellIn> cells = {{20, 150, 80, 2, 40}, {8, 120, 40, 3, 25}, {15, 90, 60, 2, 0}};
    for (int total : {3, 4, 10, 37}) {
        for (bool budget : {false, true}) {
            const std::vector<int> s = STNALLOC(cells, total, budget);
            EXPECT_EQ(total, std::accumulate(s.begin(), s.end(), 0));
            for (int n : s)
                EXPECT_GE(n, 1);
            if (budget) {   // the cell without a cost gets no more than its one spot
                EXPECT_EQ(1, s[2]);
            }
        }
    }
    EXPECT_EQ(std::vector<int>{9}, STNALLOC({cells[0]}, 9, false));
}

TEST(StationAlloc, ChunksGoWhereTheReachGainsMost)
{
    // Worked by hand: r = 10 - 2 = 8, chunk = round(INT(8/2)/5 + 0.5) = 1.
    const std::vector<CellIn> cells = {{20, 150, 80, 2, 40}, {8, 120, 40, 3, 25}};
    std::vector<int> want = {1, 1};
    for (int r = 8; r > 0; --r) {
        const float g0 = CELLDIST(cells[0], want[0] + 1) - CELLDIST(cells[0], want[0]);
        const float g1 = CELLDIST(cells[1], want[1] + 1) - CELLDIST(cells[1], want[1]);
        ++want[g1 > g0 ? 1 : 0];
    }
    EXPECT_EQ(want, STNALLOC(cells, 10, false));
    EXPECT_FLOAT_EQ(FREQDIST(20, 150, 80, 3, 2), CELLDIST(cells[0], 3));
}

TEST(StationAlloc, NoGainSpreadsEvenly)
{
    // No audience anywhere: nothing gains, the rest is spread from the first cell.
    const std::vector<CellIn> cells(3);
    EXPECT_EQ((std::vector<int>{4, 3, 3}), STNALLOC(cells, 10, false));
}

TEST(Spread, WeeksOfTheFlight)
{
    int total = 0;
    // 15 weeks, 31 spots: 2 a week, 30 in all.
    std::vector<int> w = OPTSPREAD(31, std::vector<bool>(15, true), &total);
    EXPECT_EQ(2, w[0]);
    EXPECT_EQ(30, total);
    // 4 weeks, the daypart airs in weeks 1, 3, 4: 7 = 3 + 2 + 2.
    w = OPTSPREAD(7, {true, false, true, true}, &total);
    EXPECT_EQ((std::vector<int>{3, 0, 2, 2}), w);
    EXPECT_EQ(7, total);
}

}  // namespace

namespace {

TEST(Combined, CumeBandAndRatingSum)
{
    EstInput in;
    ASSERT_EQ(0, combined_cume(kStations, 1000, 105, &in));
    // Active: stations 1, 2, 3, 5 (band 2); cume of those with audience 300 + 180 + 90.
    EXPECT_EQ(2, in.band);
    EXPECT_FLOAT_EQ(0.57f, in.x);
    EXPECT_FLOAT_EQ(10.5f, in.p0);
    std::vector<StationIn> six(6, StationIn{10, 50, 1, true});
    ASSERT_EQ(0, combined_cume(six, 1000, 60, &in));
    EXPECT_EQ(3, in.band);
    ASSERT_EQ(0, combined_cume({six[0]}, 1000, 10, &in));
    EXPECT_EQ(1, in.band);
}

TEST(Combined, NothingToCarrySpotsIsRefused)
{
    EstInput in;
    // No station with both an audience and a cume.
    EXPECT_EQ(1, combined_cume({{0, 100, 2, true}, {20, 0, 1, true}, {30, 200, 0, false}}, 1000, 20, &in));
    // A demographic with a universe of 0.
    EXPECT_EQ(1, combined_cume(kStations, 0, 105, &in));
}

}  // namespace
