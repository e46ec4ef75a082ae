// The demographic picker on the planning block.
#pragma once
#include "planner/shared/plancommon.h"

// `current_demo` chosen (`report_status` 1 after Esc, the demographic kept,
// else 0) and `demo_universe` summed over its cells.
void PICKDEMO(PlanCommon& c);

// The sex group of the current demographic: bit 1 when a men's cell is in
// it, bit 2 when a women's cell is.
int sex_mask(const PlanCommon& c);
