// The daypart selection's screen: frame, headings and the grid rows shown.
#pragma once
#include "radio/shared/buycommon.h"
#include "radio/wdtcd/grid.h"

constexpr int DP_VISIBLE = 13;   // grid rows 8-20
extern const int DP_COLUMNS[DP_GROUPS];

struct DpCursor {
    int row = 1;
    int column = 0;   // -1: the time text of a typed row
    int top = 1;      // the row shown first
};

void dp_draw(const BuyCommon& b);
void dp_rows(const BuyCommon& b, const DpGrid& g, const DpCursor& c);
