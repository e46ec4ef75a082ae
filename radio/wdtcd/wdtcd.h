// wdtcd, the daypart selection: the grid, the definitions it makes, the
// command bar and the printout.
#pragma once
#include "radio/shared/buycommon.h"
#include "radio/wdtcd/grid.h"

int wdtcd_run();
