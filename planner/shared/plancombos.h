// The combos module on the planning block: the station list of 100 entries,
// the selected stations as a plain list, the market's file named by the
// first book.
#pragma once
#include "planner/shared/plancommon.h"
#include "radio/shared/combos.h"

ComboBlock plan_combo_block(PlanCommon& c);
