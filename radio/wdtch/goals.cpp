/*
 * Keeps five campaign goals in step. They form two triangles that share the gross rating points:
 * GRP = budget / CPP and GRP = reach x frequency. When a goal is typed, the chooser names which
 * other goal gives way, and a recomputed GRP is carried into the other triangle. goal_derive
 * instead fills goals that are 0, without asking.
 */
#include "radio/wdtch/goals.h"

namespace {

void recompute(Goals* g, int goal)
{
    double* v = g->v;
    switch (goal) {
    case GOAL_BUDGET: v[GOAL_BUDGET] = v[GOAL_GRP] * v[GOAL_CPP]; break;
    case GOAL_CPP: v[GOAL_CPP] = v[GOAL_BUDGET] / v[GOAL_GRP]; break;
    case GOAL_REACH: v[GOAL_REACH] = v[GOAL_GRP] / v[GOAL_FREQ]; break;
    case GOAL_FREQ: v[GOAL_FREQ] = v[GOAL_GRP] / v[GOAL_REACH]; break;
    default: break;
    }
}

// Zero means not given. Requiring both above 0 also keeps the divisions from dividing by 0.
bool set(const Goals& g, int a, int b) { return g.v[a] > 0 && g.v[b] > 0; }

// The triangle other than GRP's partner pair: the money side or the reach side.
void grp_from(Goals* g, bool money)
{
    double* v = g->v;
    v[GOAL_GRP] = money ? v[GOAL_BUDGET] / v[GOAL_CPP] : v[GOAL_REACH] * v[GOAL_FREQ];
}

// The other triangle after a recomputed GRP.
void pass_on(Goals* g, bool money_done, int changed, const GoalChooser& choose)
{
    // The pair belongs to the side GRP was not computed from. Budget 2000 at CPP 20 gives GRP 100;
    // if reach then gives way at frequency 4, it becomes 25.
    const int a = money_done ? GOAL_FREQ : GOAL_BUDGET, b = money_done ? GOAL_REACH : GOAL_CPP;
    if (!set(*g, a, b))
        return;
    recompute(g, choose(changed, a, b, 1));
}

}  // namespace

const char* goal_name(int goal)
{
    static const char* const names[] = {"budget", "frequency", "reach", "gross rating points", "cost-per-point"};
    return goal >= 0 && goal <= 4 ? names[goal] : "";
}

void goal_typed(Goals* g, int goal, double old_value, const GoalChooser& choose)
{
    // An unchanged, cleared or negative value moves nothing.
    if (g->v[goal] == old_value || g->v[goal] <= 0)
        return;
    switch (goal) {
    case GOAL_BUDGET:
    case GOAL_CPP: {
        const int other = goal == GOAL_BUDGET ? GOAL_CPP : GOAL_BUDGET;
        if (!set(*g, GOAL_GRP, other))
            return;
        const int a = goal == GOAL_BUDGET ? GOAL_GRP : GOAL_BUDGET, b = goal == GOAL_BUDGET ? GOAL_CPP : GOAL_GRP;
        const int c = choose(goal, a, b, 0);
        if (c == GOAL_GRP) {
            grp_from(g, true);
            pass_on(g, true, goal, choose);
        } else {
            recompute(g, c);
        }
        return;
    }
    case GOAL_FREQ:
    case GOAL_REACH: {
        const int other = goal == GOAL_FREQ ? GOAL_REACH : GOAL_FREQ;
        if (!set(*g, GOAL_GRP, other))
            return;
        const int a = goal == GOAL_FREQ ? GOAL_GRP : GOAL_FREQ, b = goal == GOAL_FREQ ? GOAL_REACH : GOAL_GRP;
        const int c = choose(goal, a, b, 0);
        if (c == GOAL_GRP) {
            grp_from(g, false);
            pass_on(g, false, goal, choose);
        } else {
            recompute(g, c);
        }
        return;
    }
    default: {
        // Numbers the questions asked: the second pair gets 1 only if the first was asked, else 0.
        int window = 0;
        if (set(*g, GOAL_BUDGET, GOAL_CPP))
            recompute(g, choose(goal, GOAL_BUDGET, GOAL_CPP, window++));
        if (set(*g, GOAL_FREQ, GOAL_REACH))
            recompute(g, choose(goal, GOAL_FREQ, GOAL_REACH, window));
        return;
    }
    }
}

void goal_derive(Goals* g)
{
    double* v = g->v;
    // The second pass uses what the first found too late. Budget 1000, frequency 4 and reach 25
    // give GRP 100 after the CPP step has gone by; the next pass sets CPP to 10.
    for (int pass = 0; pass < 2; ++pass) {
        if (v[GOAL_GRP] == 0 && v[GOAL_BUDGET] > 0 && v[GOAL_CPP] > 0)
            v[GOAL_GRP] = v[GOAL_BUDGET] / v[GOAL_CPP];
        if (v[GOAL_CPP] == 0 && v[GOAL_BUDGET] > 0 && v[GOAL_GRP] > 0)
            v[GOAL_CPP] = v[GOAL_BUDGET] / v[GOAL_GRP];
        if (v[GOAL_GRP] == 0 && v[GOAL_FREQ] > 0 && v[GOAL_REACH] > 0)
            v[GOAL_GRP] = v[GOAL_REACH] * v[GOAL_FREQ];
        if (v[GOAL_REACH] == 0 && v[GOAL_GRP] > 0 && v[GOAL_FREQ] > 0)
            v[GOAL_REACH] = v[GOAL_GRP] / v[GOAL_FREQ];
        if (v[GOAL_FREQ] == 0 && v[GOAL_GRP] > 0 && v[GOAL_REACH] > 0)
            v[GOAL_FREQ] = v[GOAL_GRP] / v[GOAL_REACH];
        if (v[GOAL_BUDGET] == 0 && v[GOAL_GRP] > 0 && v[GOAL_CPP] > 0)
            v[GOAL_BUDGET] = v[GOAL_GRP] * v[GOAL_CPP];
    }
}
