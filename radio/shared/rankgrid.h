// The station rankers' list: the columns and rows a ranked list of up to 80
// entries is laid out in, the cursor's moves over it, and the rank texts of
// the STATION RANKER print.
#pragma once
#include <string>
#include <vector>

constexpr int RANK_SHOWN = 80;   // entries a list screen holds

// Rows R = INT(n x 0.25 + 0.9); the columns hold R entries each in list
// order, the last the rest, so that every entry is shown once (a list of 5
// takes three columns of 2, 2 and 1); the top row by the length.
struct RankGrid {
    int n = 0;
    int rows = 0;
    int columns = 0;   // columns holding entries
    int top = 5;
    int count(int column) const;   // entries in a column (1-based)
    int entry(int column, int row) const { return (column - 1) * rows + row; }
};
RankGrid rank_grid(int n);

// The cursor's move on a key: Up (false when it leaves the list from the
// first entry), Down, Right or Tab, Left or Shift-Tab, Home, End.
struct RankCursor {
    int column = 1, row = 1;
};
enum : int { RK_UP, RK_DOWN, RK_RIGHT, RK_LEFT, RK_HOME, RK_END };
bool rank_move(const RankGrid& g, RankCursor* c, int move);

// The rank text of each entry (6 characters: the rank right-aligned, "T"
// for a tie with the entry before or after, else ".", and a blank) for
// audiences in ranked order.
std::vector<std::string> rank_texts(const std::vector<float>& audiences);
