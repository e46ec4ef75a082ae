// The schedule's lines as the buyer types them: a new schedule and its
// goals, the spot number of a line, its spot counts and cost, and the
// running cost and GRP of demographic 1 that follow each change.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tvbuy/quilbex/schedule.h"

struct Session;

enum : int {
    MSG_NO_SPOTS = 450, MSG_SCHEDULED = 486, MSG_NOT_ON_LINE = 487, MSG_BAD_SPOT = 513, MSG_ON_OTHER_LINE = 520,
};

// The schedule of the session, made from the header when there is none:
// budget, GRP goal, weeks and demographic names copied, one empty line.
Schedule& schedule_ensure(Session* s);
// Budget and GRP goal from the header again, what remains of them, and the
// cost per point and per thousand goals (-1 when there is no universe).
void schedule_goals(Session* s);

// The line made current: its spot record fetched and the base of the
// running totals taken (the schedule's and its group's figures without it).
void line_enter(Session* s, size_t i);
// Message 486 for a spot already scheduled: 0 to duplicate (d), 1 to
// clear the line (r).
int ask_duplicate(int spot);
// A spot number typed on line i (the current line): false when refused
// (message 513) or when the line was cleared.
bool line_set_spot(Session* s, size_t i, int n, int (*ask)(int) = ask_duplicate);
// The spot counts and the cost of the current line; false, with the bell
// and the old value kept, when refused.
bool line_set_week(Session* s, int week, int count);   // week 0 to 13
bool line_set_per_week(Session* s, double per_week);
bool line_set_total(Session* s, int total);
bool line_set_cost(Session* s, double cost);
// The weekly counts of n weeks at a rate: week k gets
// round(k x rate) - round((k - 1) x rate), so they add up to the total.
void spread_weeks(double per_week, int weeks, int16_t out[14]);
// Line i emptied: its contributions leave the totals, its spot is reset.
void line_clear(Session* s, size_t i);
// Empty lines removed (the current one kept in view when it has a number).
void schedule_drop_empty(Session* s);
// Line i (0-based) holds the first empty line's spot, or a new line: the
// line it went to, or -1 when refused.
int schedule_add_spot(Session* s, int n, int (*ask)(int) = ask_duplicate);

// The running totals of the current line's daypart group (for its window).
struct GroupRun {
    bool present = false;
    float cost = 0, cost_goal = 0, grp = 0, grp_goal = 0;
};
GroupRun line_group_run(Session* s);
