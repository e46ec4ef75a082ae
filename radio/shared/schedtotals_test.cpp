/*
 * Checks the schedule figures on a small block whose results can be worked out by hand, once with
 * a universe and once without. The expected values are computed in the test from the same inputs,
 * not taken from the functions under test. A table of cases covers the spreading of spots, and
 * three dayparts, one for each day group, cover the weekday rule.
 */
#include "radio/shared/schedtotals.h"

#include <gtest/gtest.h>

namespace {

// Two stations: three cells and one; the test works every figure out itself.
BuyCommon two_stations(float universe)
{
    BuyCommon b;
    // Area 2 goes with book_universe[1]: areas count from 1, the array from 0.
    b.primary_area = 2;
    b.book_universe[1] = universe;
    b.n_selected = 2;
    b.selection(1, 0) = 3;
    b.selection(2, 0) = 1;
    // Element 0 is padding, so that d indexes directly. Cell 1 has audience and spots, cell 2
    // costs money but has no audience, and cell 3 has audience but no spots.
    const float aud[] = {0, 120, 0, 45};
    const float cost[] = {0, 80, 25, 60};
    const int spots[] = {0, 6, 4, 0};
    for (int d = 1; d <= 3; ++d) {
        b.audience(d, 1) = aud[d];
        b.unit_cost(d, 1) = cost[d];
        b.spots(d, 1, 0) = static_cast<int16_t>(spots[d]);
    }
    b.audience(1, 2) = 300;
    b.unit_cost(1, 2) = 150;
    b.spots(1, 2, 0) = 2;
    b.budget = 10000;
    b.grp_goal = 50;
    return b;
}

TEST(Totals, CellsStationsAndTheScheduleAsTheirDefinitions)
{
    BuyCommon b = two_stations(6000);
    ReachState st;
    SchedFigures f;
    TOTALS(&b, &st, &f, 3);
    // These are 2, 0.75 and 5 percent of the universe.
    const float r1 = 120.0f / 6000 * 100, r3 = 45.0f / 6000 * 100, r21 = 300.0f / 6000 * 100;
    EXPECT_FLOAT_EQ(st.rating(1, 1), r1);
    EXPECT_FLOAT_EQ(st.rating(2, 1), 0);
    EXPECT_FLOAT_EQ(st.grp(1, 1), r1 * 6);
    EXPECT_FLOAT_EQ(st.grp(3, 1), 0);
    EXPECT_FLOAT_EQ(f.cpp(1, 1), 80 / r1);
    EXPECT_FLOAT_EQ(f.cpp(2, 1), 0);   // no audience
    EXPECT_FLOAT_EQ(f.cpp(3, 1), 60 / r3);
    // 580 of cost and 720 impressions: cell 2 adds 100 to the cost and nothing to the impressions,
    // cell 3 adds nothing to either.
    const float cost1 = 80 * 6 + 25 * 4, imp1 = 120 * 6;
    EXPECT_FLOAT_EQ(b.unit_cost(0, 1), cost1);
    EXPECT_FLOAT_EQ(st.gross_impressions[1], imp1);
    EXPECT_FLOAT_EQ(st.grp(0, 1), r1 * 6);
    EXPECT_FLOAT_EQ(f.cpp(0, 1), cost1 / (r1 * 6));
    EXPECT_FLOAT_EQ(f.cpm[1], cost1 / imp1 * 10);
    EXPECT_FLOAT_EQ(f.period_cost[1], cost1 / 3);
    // The schedule comes to 880 of cost, 1320 impressions and 12 + 10 = 22 GRPs, so its CPP is 40.
    // It is the ratio of the sums, not a mean of the stations' CPPs.
    const float cost = cost1 + 300, imp = imp1 + 600, grp = r1 * 6 + r21 * 2;
    EXPECT_FLOAT_EQ(b.unit_cost(0, 0), cost);
    EXPECT_FLOAT_EQ(st.gross_impressions[0], imp);
    EXPECT_FLOAT_EQ(st.grp(0, 0), grp);
    EXPECT_FLOAT_EQ(f.cpp(0, 0), cost / grp);
    EXPECT_FLOAT_EQ(f.cpm[0], cost / imp * 10);
    EXPECT_FLOAT_EQ(f.period_cost[0], cost / 3);
    EXPECT_FLOAT_EQ(cpm_goal(b), 10000.0f / (50 * 6000) * 1000);
}

TEST(Totals, AUniverseOfZeroGivesNoDataAndACpmGoalOfZero)
{
    BuyCommon b = two_stations(0);
    ReachState st;
    SchedFigures f;
    TOTALS(&b, &st, &f, 3);
    // Includes s = 0, so the schedule's own totals must show no data too, not a sum of -1 values.
    for (int s = 0; s <= 2; ++s) {
        EXPECT_EQ(st.grp(0, s), SCHED_NODATA);
        EXPECT_EQ(f.cpp(0, s), SCHED_NODATA);
    }
    EXPECT_EQ(st.rating(1, 1), SCHED_NODATA);
    EXPECT_EQ(st.grp(1, 1), SCHED_NODATA);
    EXPECT_EQ(f.cpp(1, 1), SCHED_NODATA);
    EXPECT_FLOAT_EQ(b.unit_cost(0, 0), 80 * 6 + 25 * 4 + 300);   // costs and CPM need no universe
    EXPECT_FLOAT_EQ(f.cpm[2], 300.0f / 600 * 10);
    EXPECT_EQ(cpm_goal(b), 0.0f);
    // Restores the universe, so the 0 expected next can come only from the missing GRP goal.
    b.book_universe[1] = 6000;
    b.grp_goal = 0;
    EXPECT_EQ(cpm_goal(b), 0.0f);
}

TEST(Totals, TotalSpotsSpreadEquallyAndDaysTheDaypartCovers)
{
    // 1 over 5 becomes 1 each and 5 in all, as a remainder is raised and not dropped; 0 over 4
    // divides evenly and so is not marked as adjusted.
    struct Case {
        int total, n, per, made;
        bool adjusted;
    } cases[] = {{10, 3, 4, 12, true}, {12, 3, 4, 12, false}, {1, 5, 1, 5, true}, {0, 4, 0, 0, false},
                 {7, 2, 4, 8, true},   {15, 1, 15, 15, false}};
    for (const Case& c : cases) {
        const Spread sp = spread_total(c.total, c.n);
        EXPECT_EQ(sp.per, c.per) << c.total << "/" << c.n;
        EXPECT_EQ(sp.total, c.made);
        EXPECT_EQ(sp.adjusted, c.adjusted);
    }
    BuyCommon b;
    // Slots 42 and 63 are the last of their blocks, so a bound that is one too low would miss
    // them.
    b.daypart_defs(1, 3) = 1;    // Monday-Friday only
    b.daypart_defs(2, 42) = 1;   // the Saturday block
    b.daypart_defs(3, 63) = 1;   // the Sunday block
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(day_takes_spots(b, 1, day), day <= 4) << day;
        EXPECT_EQ(day_takes_spots(b, 2, day), day == 5) << day;
        EXPECT_EQ(day_takes_spots(b, 3, day), day == 6) << day;
    }
}

}  // namespace
