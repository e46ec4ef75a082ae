// wdtpb, the planner's criteria grid: the criteria grid on PLANCOMMON,
// started from the planner menu and going back to it every way out.
#pragma once
#include "planner/shared/plancommon.h"
#include "radio/wdtcg/wdtcg.h"

// What the grids read of the planning block: the reference book's files,
// the selected stations, the current demographic (its name without trailing
// blanks) and its universe as the divisor of the rating columns.
GridBlock grid_from_plan(const PlanCommon& c);

// The menu bar of a screen (1 grid 1 only, 2 grid 1 of two, 3 grid 2): the
// item chosen, " Modify " after Esc.
std::string plan_grid_menu(int screen, int colour_set);

int wdtpb_run();
