// wdtcc, the cost analysis: every cell of the schedule priced by its unit
// cost, or by a cost per point or per thousand, with a comment.
#pragma once
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

// A place in the grid: station s, cell k of its list.
struct CostPos {
    int s = 1;
    int k = 1;
    bool operator==(const CostPos& o) const { return s == o.s && k == o.k; }
};

struct CostGrid {
    BuyCommon* b = nullptr;
    std::string comments;       // the comments file's DOS path
    CostPos top, cur;
    int row = 10;
    int column = 2;             // 1 DUR, 2 COST, 3 CPP, 4 CPM, 5 COMMENT
    int last_value = 2;         // the value column last changed
};

// ---- the cells ----
int cost_cells(const BuyCommon& b, int s);   // n(s)
// Whether cell k of station s continues the group of the cell before it.
bool cost_continues(const BuyCommon& b, int s, int k);
// The group heads in layout order.
std::vector<CostPos> cost_heads(const BuyCommon& b);
// The comments file record of a cell: n(1) + ... + n(s - 1) + k.
int cost_record(const BuyCommon& b, int s, int k);
float cost_cpp(const BuyCommon& b, int s, int k);
float cost_cpm(const BuyCommon& b, int s, int k);
// The unit cost a typed value gives in column 2 (COST), 3 (CPP) or 4 (CPM)
// for a cell of audience a in the universe u; a CPP or CPM on a cell
// without audience leaves the cost as it was.
float cost_typed(int column, double value, float a, float u, float old);

// ---- start ----
void COSTINIT(BuyCommon* b);
// The cell audiences of the current demographic; false when the rating
// file is missing.
bool COSTREAD(BuyCommon* b);

// ---- screen and grid ----
// Opens (or creates, one blank record a cell) the comments file and draws
// the fixed screen; false when the file could not be made.
bool COSTSCREEN(CostGrid* g);
void SHOWPAGE(CostGrid* g);
void SHOWROW(const CostGrid& g, const CostPos& p, int row);
// The row of a position on the page from the top; rows past 20 are not shown.
int cost_row(const BuyCommon& b, const CostPos& top, const CostPos& p);
// The grid until F10 (true) or Esc (false).
bool COSTGRID(CostGrid* g);
// Ins: the current group duplicated below itself.
void cost_duplicate(CostGrid* g);

// ---- the bar and the print ----
int COSTBAR(const BuyCommon& b, int choice);
void COSTPRINT(const BuyCommon& b);

int wdtcc_run();
