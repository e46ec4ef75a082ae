// The demographic picker on the planning block.
#pragma once
#include "planner/shared/plancommon.h"

// `current_demo` chosen (`report_status` 1 after Esc, the demographic kept,
// else 0) and `demo_universe` summed over its cells.
void PICKDEMO(PlanCommon& c);
