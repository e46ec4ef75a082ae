/*
 * Checks the composition report's figures on plan blocks, masks and rows built by hand, so no
 * screen, printer or rating file is needed. The tests follow the way of a figure: from demographic
 * cells to sex mask and heading, from mask to column flags, and from audiences to the formatted
 * line. Exact strings are compared because the widths matter as much as the numbers.
 */
#include "planner/wdtpc/wdtpc.h"

#include <gtest/gtest.h>

namespace {

// Sets the given cells of demographic 1 and makes it current. Another flag than 1 gives cells that
// are filled but belong to no sex group.
PlanCommon with_cells(const std::vector<int>& cells, int16_t flag = 1)
{
    PlanCommon c;
    c.current_demo = 1;
    for (int cell : cells)
        c.demo_cells(1, cell) = flag;
    return c;
}

TEST(Composition, SexGroupsAndHeadings)
{
    EXPECT_EQ(sex_mask(with_cells({10, 11, 12, 13})), 2);
    EXPECT_EQ(sex_mask(with_cells({3, 4})), 1);
    EXPECT_EQ(sex_mask(with_cells({1, 9})), 3);
    EXPECT_EQ(sex_mask(with_cells({1, 9}, 2)), 0);   // no cell flagged 1: no sex group
    EXPECT_EQ(sex_letter(1), "M");
    EXPECT_EQ(sex_letter(2), "W");
    EXPECT_EQ(sex_letter(3), "P");
    EXPECT_EQ(sex_letter(0), "");
    EXPECT_EQ(age_text("WOMEN 25-54"), "25-54");
    EXPECT_EQ(age_text("ADULTS 18+"), "18+");
    EXPECT_EQ(age_text("TEENS"), "");
    EXPECT_EQ(age_text("MEN 65+"), "65+");
}

TEST(Composition, ColumnFlagsOfEachGroup)
{
    const ColumnFlags women = column_flags(2);
    for (int cell = 0; cell < 16; ++cell)
        EXPECT_EQ(women[0][static_cast<size_t>(cell)], cell >= 8 ? 1 : 0) << cell;
    // 35-49 is 35-44 and 45-49.
    EXPECT_EQ(women[4][11], 1);
    EXPECT_EQ(women[4][12], 1);
    EXPECT_EQ(women[4][3], 0);
    EXPECT_EQ(women[1][8], 1);
    EXPECT_EQ(women[7][15], 1);
    const ColumnFlags persons = column_flags(3);
    EXPECT_EQ(persons[5][5], 1);
    EXPECT_EQ(persons[5][13], 1);
    const ColumnFlags none = column_flags(0);
    for (const CellFlags& f : none)
        for (int16_t flag : f)
            EXPECT_EQ(flag, 0);
}

TEST(Composition, FiguresOfARow)
{
    CompRow r;
    r.t = 150;
    // v[0] is the total, and the seven groups add up to its 600.
    r.v = {600, 60, 90, 120, 150, 60, 60, 60};
    EXPECT_EQ(comp_rating(r, 10000), "   1.5");
    // 150 of 400000 is 0.0375 percent.
    EXPECT_EQ(comp_rating(r, 400000), "      ");   // below 0.05
    EXPECT_EQ(comp_rating(r, 0), "      ");
    EXPECT_EQ(comp_share(r, 0), "  25.0%");
    EXPECT_EQ(comp_share(r, 4), "  25.0%");
    EXPECT_EQ(comp_line("WAAA", r, 10000, " |"),
              "WAAA        1.5  25.0% |  10.0%  15.0%  20.0%  25.0%  10.0%  10.0%  10.0%");
    const CompRow none{};
    // The tenth character is cut off, and zero audiences leave blanks of full width.
    EXPECT_EQ(comp_line("KLV25-FMXX", none, 10000, "  "), "KLV25-FMX" + std::string(6 + 7 + 2 + 49, ' '));
}

}  // namespace
