/*
 * Keeps the goals of a daypart line consistent when one of them is typed. Each goal_ setter stores
 * its value, derives the partner figure from the GoalBase, and lets the cost per point and per
 * thousand follow or, for those two, works back to a GRP or cost goal. The set-wide functions redo
 * this from the header or after a new universe, and total the lines. A figure of 0 or below counts
 * as not set.
 */
#include "tvbuy/quilbex/dpgoals.h"

namespace {

// cost / (GRP x universe / 100000), no value without a universe or GRP.
double per_thousand(double cost, double grp, double universe) {
    // GRP 100 on a universe of 2000000 is 2000 thousand contacts, so a cost of 10000 gives 5 per
    // thousand.
    double div = grp * universe / 100000;
    return universe > 0 && div > 0 ? cost / div : -1;
}

void pct_of_grp(Daypart* d, const GoalBase& b) {
    if (b.grp != 0) d->grp_pct = float(d->grp_goal / b.grp * 100);
}

void pct_of_cost(Daypart* d, const GoalBase& b) {
    if (b.budget != 0) d->cost_pct = float(d->cost_goal / b.budget * 100);
}

// Both goals set: cost per point and cost per thousand follow.
void follow(Daypart* d, const GoalBase& b) {
    // With one goal missing, the cost per point and per thousand keep what they held.
    if (d->grp_goal <= 0 || d->cost_goal <= 0) return;
    d->cpp_goal = float(d->cost_goal / d->grp_goal);
    if (b.area_zrx) d->cpm_goal = float(per_thousand(d->cost_goal, d->grp_goal, b.universe));
}

// A new cost per point: the goal not set, or the one the option names,
// computed from the other.
void from_cpp(Daypart* d, const GoalBase& b) {
    bool grp = d->grp_goal > 0, cost = d->cost_goal > 0;
    if (!grp && !cost) return;
    if (d->cpp_goal <= 0) return;
    // With cost 1000 and a new cost per point of 50, the GRP goal becomes 20. When both goals are
    // set, opt_fix decides which is recomputed; its share of the header follows.
    if (!grp || (cost && b.opt_fix == 0)) {
        d->grp_goal = float(d->cost_goal / d->cpp_goal);
        pct_of_grp(d, b);
    } else {
        d->cost_goal = float(d->grp_goal * d->cpp_goal);
        pct_of_cost(d, b);
    }
}

}  // namespace

GoalBase goal_base(const Header& h, int opt_fix) {
    GoalBase b;
    b.grp = h.grp;
    b.budget = h.budget;
    b.area_zrx = h.area == AREA_ZRX;
    b.universe = h.universes[0];
    b.opt_fix = opt_fix;
    return b;
}

void goal_grp(Daypart* d, const GoalBase& b, double v) {
    d->grp_goal = float(v);
    pct_of_grp(d, b);
    follow(d, b);
}

void goal_grp_pct(Daypart* d, const GoalBase& b, double v) {
    d->grp_pct = float(v);
    // The reverse of pct_of_grp: 25 percent of 200 is 50. The typed percentage is left as entered.
    d->grp_goal = float(v * b.grp / 100);
    follow(d, b);
}

void goal_cost(Daypart* d, const GoalBase& b, double v) {
    d->cost_goal = float(v);
    pct_of_cost(d, b);
    follow(d, b);
}

void goal_cost_pct(Daypart* d, const GoalBase& b, double v) {
    d->cost_pct = float(v);
    d->cost_goal = float(v * b.budget / 100);
    follow(d, b);
}

void goal_cpp(Daypart* d, const GoalBase& b, double v) {
    d->cpp_goal = float(v);
    if (b.area_zrx) d->cpm_goal = b.universe > 0 ? float(v / (b.universe / 100000)) : -1.0f;
    from_cpp(d, b);
}

void goal_cpm(Daypart* d, const GoalBase& b, double v) {
    if (!b.area_zrx) return;
    d->cpm_goal = float(v);
    // Without a universe no cost per point can be derived, so the GRP and cost goals stay
    // untouched.
    if (b.universe <= 0) {
        d->cpp_goal = -1;
        return;
    }
    // 5 per thousand on 2000000 persons is 100 per point. goal_cpp divides by the same factor and
    // so arrives back at the typed figure, apart from rounding.
    goal_cpp(d, b, v * b.universe / 100000);
}

void goals_distribute(std::vector<Daypart>* set, const GoalBase& b) {
    for (Daypart& d : *set) {
        if (!d.head) continue;
        d.grp_goal = float(b.grp * d.grp_pct / 100);
        d.cost_goal = float(d.cost_pct * b.budget / 100);
        follow(&d, b);
    }
}

void goals_new_universe(std::vector<Daypart>* set, const GoalBase& b) {
    if (!b.area_zrx) return;
    for (Daypart& d : *set)
        if (d.head && d.grp_goal > 0 && d.cost_goal > 0)
            d.cpm_goal = float(per_thousand(d.cost_goal, d.grp_goal, b.universe));
}

GoalTotals goal_totals(const std::vector<Daypart>& set, const GoalBase& b, bool heads_only) {
    GoalTotals t;
    for (const Daypart& d : set) {
        if (heads_only && !d.head) continue;
        // Values of -1 mean no goal and would pull the totals down if added.
        if (d.grp_goal > 0) t.grp += d.grp_goal;
        if (d.grp_pct > 0) t.grp_pct += d.grp_pct;
        if (d.cost_goal > 0) t.cost += d.cost_goal;
        if (d.cost_pct > 0) t.cost_pct += d.cost_pct;
    }
    // The ratio of the totals, not a mean of the lines: 1000 for 100 points and 9000 for 300
    // points give 25, not 20.
    if (t.grp > 0) t.cpp = t.cost / t.grp;
    if (b.area_zrx) t.cpm = per_thousand(t.cost, t.grp, b.universe);
    return t;
}
