/*
 * Checks both costs at their limits, and that a cost of 0 gives 0.
 */
#include "tvbuy/quilbex/costper.h"

#include <gtest/gtest.h>

TEST(CostPer, PointAndThousandAtTheirLimits) {
    struct Case { double cost, rating, persons; bool hundreds; double cpp, cpm; };
    // 0.45 as a float lies slightly below the double 0.45, yet both must pass the limit; 0.4499
    // must not.
    const Case cases[] = {
        {500, 0.45, 500, false, 500 / 0.45, 1000},
        {500, 0.44, 499, false, 0, 0},
        {500, 0.4, 50, true, 0, 10000},
        {500, 2.5, 49, true, 200, 0},
        {0, 5, 1000, false, 0, 0},
        {500, double(0.45f), 500, false, 500 / double(0.45f), 1000},   // 0.45 as a spot record holds it
        {500, double(0.4499f), 500, false, 0, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(cost_per_point(c.cost, c.rating), c.cpp) << c.rating;
        EXPECT_DOUBLE_EQ(cost_per_thousand(c.cost, c.persons, c.hundreds), c.cpm) << c.persons;
    }
}
