// The screens of the criteria grid: the criteria window, the daypart
// pickers, the grids and the menu.
#pragma once
#include <string>
#include <vector>

#include "radio/wdtcg/wdtcg.h"

// A key, Alt-F10 asking the quit question on the way.
int grid_key();

// The criteria window: 0 after Esc, else (left on) + 2 x (right on).
int CRITERIA(const GridBlock& g, const GridData& d);

// The vertical daypart picker: the chosen item 0..n-1, or -1 after Esc.
int pick_daypart(const GridBlock& g, const std::vector<std::string>& items, int current, int row, int col);

// A grid on the screen: its figures, row order and ranking column.
struct GridView {
    int grid = 1;              // 1 or 2
    bool location = false;     // grid 1 with the location data
    Grid1Dayparts dp;
    GridValues vals;
    std::vector<int> order;    // row numbers 1..n
    int rank = 1;              // the ranking column
    int view = 0;              // grid 2: 0 income/education, 1 education/occupation
    int top = 0, cur = 0;      // first row of the page and the cursor (0-based)
};

// The row text of grid 1 or 2 from its first column, and the ranked-on name.
std::string grid_row(const GridBlock& g, const GridData& d, const GridView& v, int row);
std::string ranked_name(const GridView& v);
// The columns that can be ranked on, in heading order.
std::vector<int> rank_columns(const GridBlock& g, const GridView& v);

// The grid until F10 (true) or Esc (false).
bool SHOWGRID(const GridBlock& g, const GridData& d, GridView* v);

// The menu: the items and the one chosen (Esc chooses " Modify ").
std::vector<std::string> menu_items(bool ranking, int screen);   // screen 1 only, 2 of two, 3 grid 2
std::string GRIDMENU(const GridBlock& g, const std::vector<std::string>& items);

// The report of the grid as shown: its first `rows` rows in the current
// order, all of them when `rows` is below 0.
void GRIDPRINT(const GridBlock& g, const GridData& d, const GridView& v, int rows = -1);
// A group's name of row 5 as the planner's report names it: "Men 25-54",
// "Adults 18+", "Persons 12+".
std::string group_title(const std::string& name);

// The daypart captions of grid 1.
extern const std::vector<std::string> kMetroDayparts, kLocationDayparts, kAwayDayparts;
