/*
 * Checks the column counts, the record order and the rounding of the rating grids without a screen
 * or a rating file. The specs are read directly, and each audience goes through the screen format
 * and both print formats.
 */
#include "planner/shared/ratinggrid.h"

#include <gtest/gtest.h>

namespace {

TEST(RatingGrid, ColumnsOfEachServiceAndTheirRecords)
{
    EXPECT_EQ(grid_columns(HOUR_GRID, "Birch   "), 19);
    EXPECT_EQ(grid_columns(HOUR_GRID, "Arbitron"), 20);
    EXPECT_EQ(grid_max_first(HOUR_GRID, "Birch   "), 7);
    EXPECT_EQ(grid_max_first(HOUR_GRID, "Arbitron"), 8);
    // The service makes no difference to the daypart grid: nine columns, all in view.
    EXPECT_EQ(grid_columns(DAYPART_GRID, "Birch   "), 9);
    EXPECT_EQ(grid_max_first(DAYPART_GRID, "Arbitron"), 1);
    // Hour k is record 55 + k; the 20th, midnight, record 55.
    for (int k = 1; k <= 19; ++k)
        EXPECT_EQ(HOUR_GRID.records[static_cast<size_t>(k - 1)], 55 + k);
    EXPECT_EQ(HOUR_GRID.records[19], 55);
    EXPECT_EQ(HOUR_GRID.headings[18], " 11p");
    EXPECT_EQ(DAYPART_GRID.records, (std::vector<int>{4, 6, 7, 3, 5, 8, 2, 9, 14}));
}

TEST(RatingGrid, RatingsShownAndPrinted)
{
    // The same rating in three widths: 4 characters on the screen, 5 in the hour print and 7 in
    // the daypart print.
    struct Case {
        float audience, universe;
        const char* cell;
        const char* hour_print;
        const char* daypart_print;
    } cases[] = {
        {150, 10000, " 1.5", "  1.5", "    1.5"},
        {4, 10000, "    ", "     ", "       "},      // below 0.05: blank
        {5, 10000, " 0.1", "  0.1", "    0.1"},      // 0.05 shows
        {12000, 10000, "****", "120.0", "  120.0"},   // too wide for the screen's column
        {150, 0, "    ", "     ", "       "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid_cell(c.audience, c.universe), c.cell) << c.audience;
        EXPECT_EQ(grid_print_cell(HOUR_GRID, c.audience, c.universe), c.hour_print) << c.audience;
        EXPECT_EQ(grid_print_cell(DAYPART_GRID, c.audience, c.universe), c.daypart_print) << c.audience;
    }
}

}  // namespace
