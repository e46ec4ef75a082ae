// The arithmetic of the estimates grid. Figures are texts; blank means no
// figure and a run of '*' a figure too large for its column.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "postbuy/yx03e/estrow.h"

// The operations of calc.
enum : int { CALC_MUL = 0, CALC_DIV = 1, CALC_ADD = 2 };

// P x Q, P / Q or P + Q - R into out as a text of the size's length (out
// holds at least that and a NUL). Q and R may be null.
void calc(const char* p, const char* q, int op, ColSize size, char* out, const char* r = nullptr);

// Checks a typed figure against its column's size: blanks are accepted as
// they are; otherwise digits and at most one point, a value no larger than
// the size allows. An accepted figure is written into out with the size's
// decimals, without leading blanks. False when refused.
bool fig_check(const char* text, ColSize size, char* out);

// What a change of one figure recalculates.
struct GridCalc {
    LLSTHEAD* list;       // the grid's rows
    LLSTNODE* node;       // the current row's node
    estrow* tot;          // the station's totals row (daypart estimates), or null
    estrow old;           // the current row as it was when the cursor came to it
    double universe;      // of the current demographic, persons
    bool station_imps;    // imptype 'S': thousands and GRPs stand apart
    int th_dec;           // 1: thousands keep one decimal
};

estrow* calc_row(const GridCalc& g);

// The sum of a column over the daypart rows of the current row's station,
// through calc's size rule.
void column_sum(const GridCalc& g, int col, char* out);
// Brings a totals figure up to date after the row's figure went from old to new.
void totals_rule(const GridCalc& g, int col);
// Recalculates what depends on the column that was typed into.
void recalc(const GridCalc& g, int col);
