/*
 * Checks the grid's text and ordering functions against literal results, without opening a window
 * or a survey file. A table of values pins rounding, blanks and widths, a small GridValues pins
 * the ranking order, and menus and group names are compared by text. Blanks inside the expected
 * strings are part of what is checked.
 */
#include <gtest/gtest.h>

#include "radio/wdtcg/screen.h"

namespace {

TEST(GridText, RatingsAndCompositionsAsShown)
{
    struct Case {
        float v;
        bool available;
        const char* rating;
        const char* comp;
    } cases[] = {
        {0.04f, true, "    ", " 0.0%   "},   // a rating below 0.05 is blank
        {0.05f, true, " 0.1", " 0.1%   "},
        {3.04f, true, " 3.0", " 3.0%   "},
        {12.35f, true, "12.4", "12.4%   "},
        {99.94f, true, "99.9", "99.9%   "},
        {99.95f, true, "99.9", " 100%   "},    // single precision: 99.94999
        {99.96f, true, "%100.0", " 100%   "},
        {0.0f, true, "    ", "        "},
        {45.0f, false, "45.0", "        "},   // no county of that type
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rating_text(c.v), c.rating) << c.v;
        EXPECT_EQ(comp_text(c.v, c.available), c.comp) << c.v;
    }
}

TEST(GridText, ReRankIsLargestFirstAndKeepsTies)
{
    GridValues vals;
    const float col2[] = {5, 7, 5, 9, 7, 5};
    for (float x : col2) {
        std::array<float, 13> row{};
        row[2] = x;
        vals.v.push_back(row);
    }
    // The reversed start shows that ties are not sorted by row number: rows 5 and 2 both hold 7
    // and stay in that order, as do 6, 3 and 1 with 5.
    std::vector<int> order = {6, 5, 4, 3, 2, 1};
    grid_rerank(vals, 2, &order);
    EXPECT_EQ(order, (std::vector<int>{4, 5, 2, 6, 3, 1}));
    // Ranked again on the same column: nothing moves.
    grid_rerank(vals, 2, &order);
    EXPECT_EQ(order, (std::vector<int>{4, 5, 2, 6, 3, 1}));
}

TEST(GridText, MenusByRouteAndScreen)
{
    EXPECT_EQ(menu_items(false, 2)[1], " Schdeule Selection ");
    EXPECT_EQ(menu_items(true, 2).size(), 8u);
    EXPECT_EQ(menu_items(true, 2)[6], " Daypart ");
    EXPECT_EQ(menu_items(false, 3).size(), 5u);
    EXPECT_EQ(menu_items(true, 1)[0], " Cost Analysis ");
}

TEST(GridText, ThePlannersReportNamesTheGroupsInWords)
{
    // The name with a leading blank is the one grid2_values() gives for persons 12+; it and the
    // empty name are expected back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"M25-54", "Men 25-54"}, {"W18+", "Women 18+"}, {"A35-64", "Adults 35-64"},
        {"P12+", "Persons 12+"}, {" Persons 12+ ", " Persons 12+ "}, {"", ""},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(group_title(name), title) << name;
}

}  // namespace
