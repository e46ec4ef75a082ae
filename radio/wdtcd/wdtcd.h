// wdtcd, the daypart selection: the grid, the definitions it makes, the
// command bar and the printout.
#pragma once
#include "radio/shared/buycommon.h"
#include "radio/wdtcd/grid.h"
#include "radio/wdtcd/screen.h"

// The grid until F10 or Esc (the key returned).
int dp_grid(BuyCommon* b, DpGrid* g, DpCursor* c);
// The time entry of a typed row shown on screen line `line`; the key that
// ended it.
int dp_type_time(const BuyCommon& b, DpGrid* g, int row, int line);

// The command bar's choice: 0 Stations or Ranking, 1 Station Combos,
// 2 Print, 3 Modify, 4 Save.
int dp_bar(const BuyCommon& b);
int dp_bar_move(int choice, int key, bool ranking);
// The daypart printout's lines (without the printer's codes).
void dp_print(const BuyCommon& b);
// The combinations module's bar after its menu.
extern const struct ComboExit DP_COMBOS;

int wdtcd_run();
