/*
 * Lays a list out in at most four columns, moves a cursor over them and makes the rank texts.
 * rank_grid fixes the shape, and rank_move then asks count() for a column's length, so the cursor
 * lands on entries only. rank_texts needs no grid, just the ordered audiences.
 */
#include "radio/shared/rankgrid.h"

#include <algorithm>
#include <cstdio>

int RankGrid::count(int column) const
{
    if (column < 1 || column > columns)
        return 0;
    // With 7 entries in 2 rows, column 4 gets min(2, 7 - 6) = 1.
    return std::min(rows, n - (column - 1) * rows);
}

RankGrid rank_grid(int n)
{
    RankGrid g;
    g.n = std::max(0, n);
    // Adding 0.9 rounds a quarter of n up: 7 gives 2.65, so 2 rows and then 4 columns.
    g.rows = static_cast<int>(g.n * 0.25 + 0.9);
    g.columns = g.rows > 0 ? (g.n + g.rows - 1) / g.rows : 0;
    g.top = g.n <= 64 ? 5 : g.n <= 72 ? 3 : 2;
    return g;
}

bool rank_move(const RankGrid& g, RankCursor* c, int move)
{
    if (g.n == 0)
        return move != RK_UP;
    switch (move) {
    case RK_UP:
        if (c->row > 1) {
            --c->row;
        } else if (c->column == 1) {
            return false;
        } else {
            --c->column;
            c->row = g.count(c->column);
        }
        break;
    case RK_DOWN:
        if (c->row < g.count(c->column)) {
            ++c->row;
        } else {
            c->row = 1;
            c->column = c->column == g.columns ? 1 : c->column + 1;
        }
        break;
    case RK_RIGHT:
        // Past the last column the cursor goes on to the next row of column 1, or from the bottom
        // row back to row 1.
        if (++c->column > g.columns) {
            c->column = 1;
            c->row = c->row >= g.rows ? 1 : c->row + 1;
        }
        // The new column may be shorter than the one left.
        c->row = std::min(c->row, g.count(c->column));
        break;
    case RK_LEFT:
        if (--c->column < 1) {
            c->column = g.columns;
            c->row = c->row == 1 ? g.count(g.columns) : std::min(c->row - 1, g.count(g.columns));
        }
        c->row = std::min(c->row, g.count(c->column));
        break;
    case RK_HOME: c->column = 1, c->row = 1; break;
    default: c->column = g.columns, c->row = g.count(g.columns); break;
    }
    return true;
}

std::vector<std::string> rank_texts(const std::vector<float>& a)
{
    std::vector<std::string> out;
    int rank = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only neighbours are compared, so equal audiences must stand together; rank keeps the
        // position of the run's first entry.
        const bool before = i > 0 && a[i] == a[i - 1];
        const bool after = i + 1 < a.size() && a[i] == a[i + 1];
        if (!before)
            rank = static_cast<int>(i) + 1;
        char b[16];
        std::snprintf(b, sizeof b, "%4d%c ", rank, before || after ? 'T' : '.');
        out.emplace_back(b);
    }
    return out;
}
