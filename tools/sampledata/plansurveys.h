// The planner's trend surveys, under variants/planner/wdtdata/ for tests to
// copy into \wdtdata\: LAKEVIEW (file code 033), Arbitron 2-book averages of
// four periods, 26 stations, so that a list, a print-out and its pages fill.
// Spring 88, Fall 88 (lacking WDDD) and Winter 89 have universes of 1000 a
// cell; Summer 89 has none for men 35-49 (cells 3 and 4) and 1 a cell for
// women 25-54 (cells 10 to 13). On Monday-Friday 6a-10a (record 4) WAAA has
// 20, 15, 18 and 12 a cell in the four books, WBBB 0, 12, 10 and 9, WCCC
// none.
#pragma once
#include <string>
#include <vector>

#include "formats/radiosurvey.h"

struct PlanSurvey {
    std::string base;   // upper case
    int book;           // 0 Spring 88, 1 Fall 88, 2 Winter 89, 3 Summer 89
};
const std::vector<PlanSurvey>& plan_surveys();
ArbSurvey plan_arb(const PlanSurvey& s);
RtgFile plan_rtg(const PlanSurvey& s);

bool write_plan_surveys(const std::string& root);
