// A row of the estimates grid: texts ended by a NUL, each in a slot one byte
// longer than its longest text, and the conversion between a row and an
// estimates record for one demographic.
#pragma once
#include <cstdint>

#include "postbuy/shared/pbworkrec.h"

// The value columns, in grid order.
enum EstCol : int { COL_SPOTS, COL_COST, COL_GRPS, COL_RATING, COL_THSNDS, COL_CPP, COL_CPM, EST_COLS };

struct estrow {
    char label[7];      // call letters, "   " + daypart code, or "TOTALS"
    char spots[5];
    char cost[8];
    char grps[5];
    char rating[5];     // "12.5"
    char thsnds[7];     // "123456" or "1234.5"
    char cpp[9];        // "12345.67"
    char cpm[8];        // "1234.56"
    char stncode[6];
    char type;          // 's' station, 'd' daypart, 't' totals
};
static_assert(sizeof(estrow) == 61, "a grid row is 61 bytes");

// Size of a column's figures: integer digits and decimals.
struct ColSize {
    int w, d;
};
// Size of a value column (thousands by the schedule's precision: 1 decimal
// or whole).
ColSize col_size(int col, int th_dec);
// Text length of a figure of that size: w + d, and one for the point.
inline int fig_len(ColSize s) { return s.w + s.d + (s.d > 0 ? 1 : 0); }
// Text length of a column as the grid holds it (thousands always 6).
int col_len(int col);

char* col_text(estrow* r, int col);
const char* col_text(const estrow* r, int col);

// A row with every value blank (each text its full length of blanks).
void blank_values(estrow* r);

// The row's values from a record for demographic n (0-2).
void row_from_rec(estrow* r, const pbest_rec& e, int n, int th_dec);
// The row's values into a record for demographic n; the count of the row's
// blank fields (0-7) is returned. The thousands go in only when `th_new` (the
// grid typed or calculated them); otherwise the stored figure stays.
int row_to_rec(const estrow& r, pbest_rec* e, int n, int th_dec, bool th_new);

// True when the text holds nothing but blanks (or nothing).
bool fig_blank(const char* text);
