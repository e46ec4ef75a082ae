/*
 * Checks the layout, the cursor and the rank texts against small tables. Each layout is walked
 * through count() and entry(), so the two are tested together. The cursor cases all start from one
 * grid with a short last column.
 */
#include "radio/shared/rankgrid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RankGrid, EveryEntryIsShownOnceHoweverShortTheList)
{
    // 65 and 73 are the first lengths with a top row of 3 and of 2. For 73 the rows are int(19.15)
    // = 19, which leaves 73 - 57 = 16 entries for column 4.
    struct Case {
        int n, rows, columns, top;
        std::vector<int> counts;
    } cases[] = {
        {1, 1, 1, 5, {1}},          {2, 1, 2, 5, {1, 1}},       {3, 1, 3, 5, {1, 1, 1}},
        {5, 2, 3, 5, {2, 2, 1}},    {6, 2, 3, 5, {2, 2, 2}},    {7, 2, 4, 5, {2, 2, 2, 1}},
        {64, 16, 4, 5, {16, 16, 16, 16}}, {65, 17, 4, 3, {17, 17, 17, 14}}, {73, 19, 4, 2, {19, 19, 19, 16}},
        {80, 20, 4, 2, {20, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        const RankGrid g = rank_grid(c.n);
        EXPECT_EQ(g.rows, c.rows) << c.n;
        EXPECT_EQ(g.columns, c.columns) << c.n;
        EXPECT_EQ(g.top, c.top) << c.n;
        std::set<int> seen;
        for (int col = 1; col <= g.columns; ++col) {
            EXPECT_EQ(g.count(col), c.counts[static_cast<size_t>(col - 1)]) << c.n << " column " << col;
            for (int row = 1; row <= g.count(col); ++row)
                seen.insert(g.entry(col, row));
        }
        // The set drops repeats, so an entry shown twice makes it smaller than n. Together with a
        // largest number of n this shows that none of 1 to n is left out.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.n)) << c.n;
        EXPECT_EQ(*seen.rbegin(), c.n) << c.n;
    }
}

TEST(RankGrid, TheCursorWrapsAndStaysOnEntries)
{
    const RankGrid g = rank_grid(7);   // columns of 2, 2, 2, 1
    struct Case {
        RankCursor from;
        int move;
        int column, row;
        bool stays;
    } cases[] = {
        {{1, 1}, RK_UP, 1, 1, false},  // into the all-stations switch
        {{2, 1}, RK_UP, 1, 2, true},   {{1, 2}, RK_DOWN, 2, 1, true},  {{4, 1}, RK_DOWN, 1, 1, true},
        {{3, 2}, RK_RIGHT, 4, 1, true},   // the last column holds one
        {{4, 1}, RK_RIGHT, 1, 2, true},   {{1, 2}, RK_LEFT, 4, 1, true},  {{1, 1}, RK_LEFT, 4, 1, true},
        {{3, 2}, RK_HOME, 1, 1, true},    {{1, 1}, RK_END, 4, 1, true},
    };
    for (const Case& c : cases) {
        RankCursor k = c.from;
        EXPECT_EQ(rank_move(g, &k, c.move), c.stays) << c.move;
        // When a move leaves the list, the column and row in the table are not compared.
        if (c.stays) {
            EXPECT_EQ(k.column, c.column) << c.from.column << "," << c.from.row << " move " << c.move;
            EXPECT_EQ(k.row, c.row) << c.from.column << "," << c.from.row << " move " << c.move;
        }
    }
}

TEST(RankGrid, TiedEntriesShareTheFirstRankOfTheirRun)
{
    // The three 7s at positions 2 to 4 share rank 2, and the next audience takes its own position,
    // 5, so ranks are skipped after a tie.
    EXPECT_EQ(rank_texts({9, 7, 7, 7, 3, 3, 1}),
              (std::vector<std::string>{"   1. ", "   2T ", "   2T ", "   2T ", "   5T ", "   5T ", "   7. "}));
    EXPECT_EQ(rank_texts({}), std::vector<std::string>{});
}

}  // namespace
