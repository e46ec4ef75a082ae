/*
 * Builds spot records in memory and checks the cost arithmetic from each of the three entries,
 * then the spreading of a value over a group. The expected figures are worked out by hand from the
 * cost, the ratings and the persons. Several cases sit on either side of the limits, where a
 * figure turns to 0. The changed mark is checked too, since it tells which records an entry
 * touched.
 */
#include "tvbuy/quilbex/costcalc.h"

#include <gtest/gtest.h>

#include <vector>

#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// A spot with ratings and thousands (in persons) of the three demographics.
SpotRecord spot(int n, float r1, float r2, float r3, float t1, float t2, float t3) {
    // The record starts unpriced: the cost and the six derived figures are -1, so a figure found
    // later was put there by the call under test.
    SpotRecord r = spot_blank();
    r.set16(SPOT_NUMBER, int16_t(n));
    const float rat[3] = {r1, r2, r3}, th[3] = {t1, t2, t3};
    for (int d = 0; d < 3; d++) {
        spot_set_demo(&r, SPOT_RATING, d, rat[d]);
        spot_set_demo(&r, SPOT_THOUSANDS, d, th[d]);
        spot_set_demo(&r, SPOT_CPP, d, -1);
        spot_set_demo(&r, SPOT_CPM, d, -1);
    }
    spot_setf32(&r, SPOT_COST, -1);
    return r;
}

TEST(CostArithmetic, FromTheCostWithTheLimitsOfRatingAndThousands) {
    struct Case { const char* what; float rating, thousands; bool hundreds; float cpp, cpm; };
    // The rows pair values just below and at each limit: 0.44 and 0.45 for the rating, 400 and 500
    // persons, and 49 and 50 in hundreds mode. A cost of 1000 over 12000 persons is 83.33 per
    // thousand. Missing ratings and thousands (-1) give 0, not -1, because there is a cost.
    const Case cases[] = {
        {"rating 0.4 and 400 persons", 0.4f, 400, false, 0, 0},
        {"rating 0.44", 0.44f, 600, false, 0, 1000.0f / 600 * 1000},
        {"rating 0.45, 500 persons", 0.45f, 500, false, 1000.0f / 0.45f, 2000},
        {"rating 8, 12000 persons", 8, 12000, false, 125, 1000.0f / 12000 * 1000},
        {"hundreds: 50 counts", 5, 50, true, 200, 20000},
        {"hundreds: 49 does not", 5, 49, true, 200, 0},
        {"no rating, no thousands", -1, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SpotRecord r = spot(1, c.rating, c.rating, c.rating, c.thousands, c.thousands, c.thousands);
        costs_set_cost(&r, 1000, c.hundreds);
        EXPECT_FLOAT_EQ(spot_f32(r, SPOT_COST), 1000) << c.what;
        for (int d = 0; d < 3; d++) {
            EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, d), c.cpp) << c.what;
            EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, d), c.cpm) << c.what;
        }
        EXPECT_TRUE(r.changed()) << c.what;
    }
}

TEST(CostArithmetic, CostPerPointOfDemographic2DrivesTheOthersButKeepsItsOwn) {
    SpotRecord r = spot(1, 5, 0.4f, 2, 20000, 8000, 400);
    costs_from_cpp(&r, 1, 300, false);
    // the cost from demographic 2: 300 x 0.4
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_COST), 120);
    // The other figures follow from the cost of 120: 120 / 2 = 60 per point for demographic 3, and
    // 120 / 8000 x 1000 = 15 per thousand for demographic 2.
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, 0), 120.0f / 5);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, 1), 300);   // as entered, though 0.4 would give 0
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, 2), 60);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, 0), 6);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, 1), 15);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, 2), 0);     // 400 persons
}

TEST(CostArithmetic, CostPerThousandOfDemographic3DrivesTheOthersButKeepsItsOwn) {
    SpotRecord r = spot(1, 5, 2, 1, 20000, 8000, 4000);
    costs_from_cpm(&r, 2, 25, false);
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_COST), 100);     // 4000 / 1000 x 25
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, 0), 20);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, 1), 50);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, 2), 100);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, 0), 5);
    // 100 / 8000 x 1000 = 12.5.
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, 1), 12.5f);
    EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, 2), 25);
}

TEST(CostArithmetic, ByDaypartTheUnpricedOfTheGroupTakeTheValueByStationOnlyTheSpot) {
    struct Case { CostField what; int demo; bool by_daypart; std::vector<size_t> took; };
    // Index 0 is the entered spot and index 3 is priced, which leaves 1 and 2 to take the value.
    const Case cases[] = {
        {CostField::cost, 0, true, {1, 2}},
        {CostField::cost, 0, false, {}},
        {CostField::cpp, 0, true, {1, 2}},
        {CostField::cpm, 1, true, {1, 2}},
    };
    for (const Case& c : cases) {
        SpotRecord first = spot(1, 5, 5, 5, 9000, 9000, 9000);
        std::vector<SpotRecord> group = {first, spot(2, 4, 4, 4, 8000, 8000, 8000),
                                         spot(3, 6, 6, 6, 7000, 7000, 7000), spot(4, 3, 3, 3, 6000, 6000, 6000)};
        // The changed marks are cleared so that those found afterwards come from costs_enter
        // alone.
        group[2].b[SPOT_FLAGS] = 0;
        // At 777 its cost per point is 259 and its cost per thousand 129.5, so it counts as priced
        // whichever of the three is entered.
        costs_set_cost(&group[3], 777, false);   // already priced
        group[3].b[SPOT_FLAGS] = 0;
        spot_setf32(&group[2], SPOT_COST, 0);  // a cost of 0 is no price
        // The spot is passed both as the entered one and as part of the group, which exercises the
        // skip by number.
        std::vector<size_t> took = costs_enter(&group[0], &group, c.what, c.demo, 500, c.by_daypart, false);
        EXPECT_EQ(took, c.took);
        EXPECT_FLOAT_EQ(spot_f32(group[3], SPOT_COST), 777);
        EXPECT_FALSE(group[3].changed());
        for (size_t i : took) {
            EXPECT_TRUE(group[i].changed());
            // The field entered must hold exactly 500; the other two are derived from it and
            // differ by record.
            const float got = c.what == CostField::cost  ? spot_f32(group[i], SPOT_COST)
                              : c.what == CostField::cpp ? spot_demo(group[i], SPOT_CPP, c.demo)
                                                         : spot_demo(group[i], SPOT_CPM, c.demo);
            EXPECT_FLOAT_EQ(got, 500);
        }
        EXPECT_FLOAT_EQ(spot_f32(group[1], SPOT_COST), c.by_daypart ? spot_f32(group[1], SPOT_COST) : -1);
    }
}

}  // namespace
