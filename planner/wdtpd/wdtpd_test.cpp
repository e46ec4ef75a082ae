/*
 * Checks three parts of the duplication report that need no screen or data file: the choice of the
 * file block for a demographic, the text of a matrix cell and the split of a print-out into pages.
 * The block and page tests run tables of cases through one loop, with the failing case's name or
 * count added to the message. The cell test fills a small table by hand instead.
 */
#include "planner/wdtpd/wdtpd.h"

#include <gtest/gtest.h>

namespace {

// Builds a plan whose current demographic is number 2, with the given name and the listed cells
// set to 1. Both matter to dup_group, as the cases below vary each of them.
PlanCommon named(const std::string& name, const std::vector<int>& cells)
{
    PlanCommon c;
    c.current_demo = 2;
    c.demo_names[2] = name;
    for (int cell : cells)
        c.demo_cells(2, cell) = 1;
    return c;
}

// Cells 0 and 8 are in neither list; the teens cases use those two.
const std::vector<int> kMen = {1, 2, 3, 4, 5, 6, 7}, kWomen = {9, 10, 11, 12, 13, 14, 15};

TEST(CumeDup, TheBlockOfEachDemographic)
{
    std::vector<int> adults = kMen;
    adults.insert(adults.end(), kWomen.begin(), kWomen.end());
    struct Case {
        const char* name;
        std::vector<int> cells;
        int group;
        const char* label;
    } cases[] = {
        {"MEN 18+", kMen, 0, "Men 18+"},
        {"Men 35-64", kMen, 3, "Men 35-64"},
        {"WOMEN 25-54", {10, 11, 12, 13}, 6, "Women 25-54"},
        {"WOMEN 25-49", {10, 11, 12}, 4, "Women 18+"},          // no block of its own
        {"WOMEN 25-54 WORKING", {10, 11, 12, 13}, 4, "Women 18+"},
        {"ADULTS 18-49", adults, 9, "Adults 18-49"},
        {"Adults 25-54 ", {2, 3, 4, 5, 10, 11, 12, 13}, 10, "Adults 25-54"},   // as the header pads it
        {"ADULTS 35-64", {4, 5, 6, 12, 13, 14}, 8, "Adults 18+"},   // 11 becomes 8
        {"Teens 12-17", {0, 8}, 11, "Teens 12-17"},
        {"TEENS 12-17  ", {0, 8}, 11, "Teens 12-17"},
    };
    for (const Case& k : cases) {
        const int g = dup_group(named(k.name, k.cells));
        EXPECT_EQ(g, k.group) << k.name;
        EXPECT_EQ(dup_label(g), k.label) << k.name;
    }
}

TEST(CumeDup, CellsOfTheMatrix)
{
    CumeDup d;
    d.stations = 3;
    // Four by four for three stations, because the table is 1-based and index 0 stands for a
    // station not in the survey.
    d.dup.assign(4, std::vector<float>(4, 0.0f));
    d.dup[1][2] = 99.9f;
    d.dup[1][3] = 99.8f;
    d.dup[2][1] = 0.04f;
    d.dup[2][3] = 5.25f;
    d.dup[3][1] = 150.0f;
    EXPECT_EQ(dup_cell(d, 1, 1), "****");
    EXPECT_EQ(dup_cell(d, 0, 0), "    ");   // the same station, in no survey
    // 99.9 already prints as 100 while 99.8 keeps its decimal, and 150 further down is held at
    // 100.
    EXPECT_EQ(dup_cell(d, 1, 2), " 100");
    EXPECT_EQ(dup_cell(d, 1, 3), "99.8");
    // 0.04 would round to 0.0 and is left blank, like the untouched zero of cell 3, 2.
    EXPECT_EQ(dup_cell(d, 2, 1), "    ");
    EXPECT_EQ(dup_cell(d, 3, 2), "    ");
    // 5.25 is exact in a float, so this pins the half being rounded up.
    EXPECT_EQ(dup_cell(d, 2, 3), " 5.3");
    EXPECT_EQ(dup_cell(d, 3, 1), " 100");
    EXPECT_EQ(dup_cell(d, 0, 2), "    ");
    EXPECT_EQ(dup_cell(d, 2, 0), "    ");
}

// A page holds up to 24 columns and 50 rows. All column pages of the first 50 rows come before
// those of the next, so 51 stations make three pages and then three more for row 51 alone.
TEST(CumeDup, PagesOfThePrintOut)
{
    struct Case {
        int count;
        std::vector<std::vector<int>> pages;   // col_from, col_to, row_from, row_to
    } cases[] = {
        {1, {{1, 1, 1, 1}}},
        {24, {{1, 24, 1, 24}}},
        {30, {{1, 24, 1, 30}, {25, 30, 1, 30}}},
        {50, {{1, 24, 1, 50}, {25, 48, 1, 50}, {49, 50, 1, 50}}},
        {51, {{1, 24, 1, 50}, {25, 48, 1, 50}, {49, 51, 1, 50}, {1, 24, 51, 51}, {25, 48, 51, 51}, {49, 51, 51, 51}}},
        {80, {{1, 24, 1, 50}, {25, 48, 1, 50}, {49, 72, 1, 50}, {73, 80, 1, 50},
              {1, 24, 51, 80}, {25, 48, 51, 80}, {49, 72, 51, 80}, {73, 80, 51, 80}}},
    };
    for (const Case& k : cases) {
        std::vector<std::vector<int>> got;
        for (const DupPage& p : dup_pages(k.count))
            got.push_back({p.col_from, p.col_to, p.row_from, p.row_to});
        EXPECT_EQ(got, k.pages) << k.count;
    }
}

}  // namespace
