// The goals of the header form two triangles, budget = GRP x CPP and
// GRP = reach x frequency: a goal typed into a complete triangle makes the
// buyer choose which other goal gives way, and a goal left at 0 is derived
// where the two others of its triangle are set.
#pragma once
#include <functional>
#include <string>

enum : int { GOAL_BUDGET = 0, GOAL_FREQ = 1, GOAL_REACH = 2, GOAL_GRP = 3, GOAL_CPP = 4 };

struct Goals {
    double v[5] = {0, 0, 0, 0, 0};
};

// "budget", "frequency", "reach", "gross rating points", "cost-per-point".
const char* goal_name(int goal);

// Asks which of two goals changes after `changed` was typed; the window's
// number (0 the first, 1 the second) places it. Returns a or b.
using GoalChooser = std::function<int(int changed, int a, int b, int window)>;

// A goal typed: when it changed, is above 0 and its triangle's other two
// are above 0, the chosen one of them is recomputed (a recomputed GRP
// passing the question on to the other triangle).
void goal_typed(Goals* g, int goal, double old_value, const GoalChooser& choose);
// Goals at 0 derived from the two others of their triangle, twice over.
void goal_derive(Goals* g);
