/*
 * Checks the step from marked grid rows to the block's daypart definitions and the step back. A
 * grid is marked through grid_toggle, turned into a block by grid_to_block, and then the names,
 * tags, codes, quarter-hour totals and hour slots of the block are compared with worked values.
 * The last test sends a block through grid_from_block and converts it once more, so the two
 * directions are held to each other. Time ranges and the limits on marks are tested directly on
 * range_ok and grid_toggle.
 */
#include "radio/wdtcd/grid.h"

#include <gtest/gtest.h>

namespace {

// Grid columns as grid_toggle takes them; 1 and 2, Saturday and Sunday alone, have no name here.
constexpr int MF = 0, SASU = 3, MSA = 4, MSU = 5;

// Typed rows fill up from row 13 in the order given. Each row's text is set before its marks,
// because a "+" at the end of a text limits the marks that grid_toggle accepts.
DpGrid with(const std::vector<std::pair<std::string, std::vector<int>>>& typed,
            const std::vector<std::pair<int, int>>& fixed = {})
{
    DpGrid g = grid_empty();
    int row = DP_FIXED_ROWS;
    for (const auto& [text, columns] : typed) {
        g.text[++row] = text;
        for (int c : columns)
            EXPECT_EQ(grid_toggle(&g, row, c, false), DPX_DONE) << text;
    }
    for (const auto& [r, c] : fixed)
        EXPECT_EQ(grid_toggle(&g, r, c, false), DPX_DONE);
    return g;
}

BuyCommon built(const DpGrid& g, const char* service = "Birch   ")
{
    BuyCommon b;
    b.service = service;
    grid_to_block(g, &b);
    return b;
}

// The slots (1-21) set for a day (0 M-F, 1 SA, 2 SU).
std::vector<int> slots(const BuyCommon& b, int d, int day)
{
    // The three days lie one after another in a definition: 1-21, 22-42 and 43-63. Sunday's slot 2
    // is therefore index 21 * 2 + 2 = 44.
    std::vector<int> v;
    for (int s = 1; s <= 21; ++s)
        if (b.daypart_defs(d, 21 * day + s))
            v.push_back(s);
    return v;
}

}  // namespace

TEST(DaypartGrid, AFixedRowUnderMonToSun)
{
    const BuyCommon b = built(with({}, {{1, MSU}}));
    EXPECT_EQ(b.daypart_defs(0, 0), 1);
    EXPECT_EQ(b.daypart_names[1], "6a-10a  M-SU");
    EXPECT_EQ(b.daypart_tag[1], -1);
    EXPECT_EQ(b.daypart_defs(1, 0), 0);   // no M-SU code for it
    for (int day = 0; day < 3; ++day)
        EXPECT_EQ(slots(b, 1, day), (std::vector<int>{2, 3, 4, 5})) << day;
    // Four hours of four quarter hours on seven days: 4 * 4 * 7 = 112.
    EXPECT_EQ(b.daypart_qh[1], 112);
    EXPECT_EQ(b.daypart_defs(0, 1), 5);   // grid code: row 0, column 5
    EXPECT_EQ(b.current_daypart, 1);
    EXPECT_EQ(b.current_program, 3);
}

TEST(DaypartGrid, FiveToTenGetsItsCodeForArbitronOnly)
{
    // The code depends on row, column and service together: the same row gives 117 or 0 by
    // service, and 0 again under another column.
    EXPECT_EQ(built(with({}, {{2, MF}}), "Arbitron").daypart_defs(1, 0), 117);
    EXPECT_EQ(built(with({}, {{2, MF}})).daypart_defs(1, 0), 0);
    EXPECT_EQ(built(with({}, {{2, MSA}}), "Arbitron").daypart_defs(1, 0), 0);
    EXPECT_EQ(built(with({}, {{3, MF}})).daypart_defs(1, 0), 29);
}

TEST(DaypartGrid, TwoTypedRowsJoined)
{
    const BuyCommon b = built(with({{" 6a - 10a+", {MF}}, {" 3p -  7p ", {MF}}}));
    EXPECT_EQ(b.daypart_defs(0, 0), 2);
    // For joined rows the tag counts the parts still to come, so two rows give 1, 0 and three rows
    // give 2, 1, 0. The single fixed row above has -1.
    EXPECT_EQ(b.daypart_tag[1], 1);
    EXPECT_EQ(b.daypart_tag[2], 0);
    EXPECT_EQ(b.daypart_defs(1, 0), 31);
    EXPECT_EQ(b.daypart_names[1], "6a-10a  M-F +");
    EXPECT_EQ(b.daypart_names[2], "3p-7p   M-F");
    EXPECT_EQ(slots(b, 1, 0), (std::vector<int>{2, 3, 4, 5, 11, 12, 13, 14}));
    EXPECT_EQ(slots(b, 2, 0), (std::vector<int>{11, 12, 13, 14}));
    // The first part carries the total of the whole combination, 8 hours * 4 * 5 days = 160, and
    // the parts after it hold 0.
    EXPECT_EQ(b.daypart_qh[1], 160);
    EXPECT_EQ(b.daypart_qh[2], 0);
    EXPECT_EQ(b.daypart_defs(0, 1), 6 * 12);   // the first typed row
}

TEST(DaypartGrid, ThreeTypedRowsMakeTheCombinationOf124)
{
    const BuyCommon b = built(with({{" 6a - 10a+", {MF}}, {" 3p -  7p+", {MF}}, {" 6a - 12m ", {SASU}}}));
    EXPECT_EQ(b.daypart_tag[1], 2);
    EXPECT_EQ(b.daypart_tag[2], 1);
    EXPECT_EQ(b.daypart_tag[3], 0);
    EXPECT_EQ(b.daypart_defs(1, 0), 124);
    EXPECT_EQ(b.daypart_defs(2, 0), 0);   // its next row's X is in another column
    // Monday-Friday gives 8 * 4 * 5 = 160 and the weekend 18 * 4 * 2 = 144, together 304.
    EXPECT_EQ(b.daypart_qh[1], 304);
    EXPECT_EQ(b.daypart_qh[2], 0);
    EXPECT_EQ(b.daypart_qh[3], 0);
    EXPECT_EQ(slots(b, 1, 0), (std::vector<int>{2, 3, 4, 5, 11, 12, 13, 14}));
    EXPECT_EQ(slots(b, 1, 1).size(), 18u);
    EXPECT_EQ(slots(b, 2, 1).size(), 18u);   // the middle part carries the last one's hours
    // The first row's X under M-SA: no code.
    EXPECT_EQ(built(with({{" 6a - 10a+", {MSA}}, {" 3p -  7p+", {MF}}, {" 6a - 12m ", {SASU}}})).daypart_defs(1, 0), 0);
}

TEST(DaypartGrid, RangesOverMidnightAndTheTimesTyped)
{
    // Slot 1 starts at 5 a.m. and slots 1-20 are one hour each, so 12m-1a is slot 20. Slot 21
    // covers the four hours 1a-5a, which is why one slot yields 4 * 4 * 5 = 80 quarter hours.
    BuyCommon b = built(with({{" 1a -  5a ", {MF}}, {"12m -  1a ", {MF}}, {" 6a -  6a ", {MF}}}));
    EXPECT_EQ(slots(b, 1, 0), std::vector<int>{21});
    EXPECT_EQ(slots(b, 2, 0), std::vector<int>{20});
    EXPECT_EQ(slots(b, 3, 0).size(), 21u);
    EXPECT_EQ(b.daypart_qh[1], 80);
    struct Case {
        int h1;
        char l1;
        int h2;
        char l2;
        bool ok;
    } cases[] = {
        {3, 'a', 5, 'p', false}, {12, 'n', 3, 'p', true}, {12, 'm', 1, 'a', true}, {4, 'p', 4, 'p', false},
        {6, 'a', 6, 'a', true},  {13, 'p', 5, 'p', false}, {4, 'a', 5, 'a', false}, {1, 'a', 7, 'a', false}, {1, 'a', 6, 'a', true},
        {5, 'a', 6, 'a', true},  {10, 'p', 5, 'a', true},  {5, 'm', 6, 'a', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(range_ok(c.h1, c.l1, c.h2, c.l2), c.ok) << c.h1 << c.l1 << "-" << c.h2 << c.l2;
}

TEST(DaypartGrid, TheLimitsOfMarks)
{
    DpGrid g = with({{" 6a - 10a+", {MF}}, {" 3p -  7p ", {}}});
    // A row ending with "+" and the row after it may hold one X each.
    EXPECT_EQ(grid_toggle(&g, 13, SASU, false), DPX_ONEX);
    EXPECT_EQ(grid_toggle(&g, 14, MF, false), DPX_DONE);
    EXPECT_EQ(grid_toggle(&g, 14, SASU, false), DPX_ONEX);   // the row after a "+"
    // Four rows of five columns reach DP_MAXMARKS exactly, so the next new mark is refused.
    DpGrid full = grid_empty();
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 5; ++c)
            grid_toggle(&full, r, c, false);
    EXPECT_EQ(full.marks, 20);
    EXPECT_EQ(grid_toggle(&full, 5, MF, false), DPX_LIMIT);
    EXPECT_EQ(grid_toggle(&full, 1, MF, false), DPX_DONE);   // clearing is always allowed
    EXPECT_EQ(full.marks, 19);
}

TEST(DaypartGrid, TheGridComesBackFromTheBlock)
{
    // The sample mixes a joined run of three, a typed row with two marks, and fixed rows, so the
    // way back has to regroup several definitions into one row.
    const DpGrid g = with({{" 6a - 10a+", {MF}}, {" 3p -  7p+", {MF}}, {" 6a - 12m ", {SASU}}, {"10a -  3p ", {MF, MSU}}},
                          {{1, MSU}, {8, SASU}});
    const BuyCommon b = built(g);
    const DpGrid back = grid_from_block(b);
    for (int r = 1; r <= DP_ROWS; ++r) {
        EXPECT_EQ(back.word[r], g.word[r]) << r;
        EXPECT_EQ(back.text[r], g.text[r]) << r;
    }
    EXPECT_EQ(back.marks, g.marks);
    // The second conversion writes over a block that already holds dayparts, unlike built(), which
    // starts from a new one.
    BuyCommon again = b;
    grid_to_block(back, &again);
    EXPECT_EQ(buy_encode(again).size(), buy_encode(b).size());
    for (int d = 1; d <= b.daypart_defs(0, 0); ++d) {
        EXPECT_EQ(again.daypart_names[static_cast<size_t>(d)], b.daypart_names[static_cast<size_t>(d)]);
        EXPECT_EQ(again.daypart_defs(0, d), b.daypart_defs(0, d));
    }
    EXPECT_EQ(again.progress, 3);                 // dayparts existed before
    // Bit 0 of selection(0, 0) reports a changed selection; wdtcd_run relies on it to decide on a
    // re-fit.
    EXPECT_EQ(again.selection(0, 0) & 1, 1);
}
