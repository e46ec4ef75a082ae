// The goals of the daypart groups: GRP and cost goals with their shares of
// the header's GRP goal and budget, cost per point and per thousand, the
// distribution from the header and the totals. A universe of 0 (or none)
// gives no value (-1) to every figure that divides by it.
#pragma once
#include <vector>

#include "tvbuy/quilbex/daypart.h"
#include "tvbuy/quilbex/header.h"

struct GoalBase {
    double grp = 0, budget = 0;   // the header's GRP goal and budget
    bool area_zrx = true;         // cost per thousand only for the ZRX area
    double universe = -1;         // of demographic 1, persons
    int opt_fix = 0;              // 0: the GRP goal gives way, 1: the cost goal
};

GoalBase goal_base(const Header& h, int opt_fix);

// A field of the goals typed on line d.
void goal_grp(Daypart* d, const GoalBase& b, double v);
void goal_grp_pct(Daypart* d, const GoalBase& b, double v);
void goal_cost(Daypart* d, const GoalBase& b, double v);
void goal_cost_pct(Daypart* d, const GoalBase& b, double v);
void goal_cpp(Daypart* d, const GoalBase& b, double v);
void goal_cpm(Daypart* d, const GoalBase& b, double v);

// The header's goals handed to the group heads by their percentages.
void goals_distribute(std::vector<Daypart>* set, const GoalBase& b);
// The cost per thousand goals again with a new universe (area ZRX).
void goals_new_universe(std::vector<Daypart>* set, const GoalBase& b);

struct GoalTotals {
    double grp = 0, grp_pct = 0, cost = 0, cost_pct = 0, cpp = -1, cpm = -1;
};
// Over the lines shown (`heads_only`: the grouped view).
GoalTotals goal_totals(const std::vector<Daypart>& set, const GoalBase& b, bool heads_only);
