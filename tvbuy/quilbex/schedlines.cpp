/*
 * Keeps a session's spot schedule: its lines, the counts and cost of the spot on each, and the
 * running totals. Editing works on one current line, whose record is the current spot; line_enter
 * loads it and records in g_base what the totals are without it. The setters then change the
 * record, and the totals become the base plus the line as it now stands. A setter therefore needs
 * its line entered first, and a spot must leave the totals before another takes its line.
 */
#include "tvbuy/quilbex/schedlines.h"

#include <algorithm>
#include <cmath>

#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotsched.h"

namespace {

// The current line's base: the figures of demographic 1 without it.
struct RunBase {
    int16_t spot = 0;
    double grp = 0, cost = 0;
    // An index into the dayparts, checked against their number again at each use.
    int group = -1;              // the group head, -1 none
    double group_grp = 0, group_cost = 0;
} g_base;

// Goes from the spot's own daypart to the one leading its combination, which carries the group's
// totals. Null when there are no dayparts or the index is out of range.
Daypart* group_head(Session* s, const SpotRecord& r) {
    int gi = r.i16(SPOT_GROUP);
    if (!s->dayparts || gi < 0 || size_t(gi) >= s->dayparts->size()) return nullptr;
    return &(*s->dayparts)[daypart_head_of(*s->dayparts, size_t(gi))];
}

// Must run while the totals still include this record as it stands. With a total cost of 1200 and
// a line of 200, the base is 1000; changing the line to 300 then gives 1300.
void take_base(Session* s, const SpotRecord& r) {
    Schedule& sc = *s->schedule;
    const BuyRounding br = buy_rounding(*s);
    const double lg = line_grp(r, 0, br), lc = line_cost(r);
    g_base = RunBase{};
    g_base.spot = r.number();
    g_base.grp = sc.grp[0] - lg;
    g_base.cost = sc.cost - lc;
    if (Daypart* g = group_head(s, r)) {
        g_base.group = int(g - s->dayparts->data());
        g_base.group_grp = g->sched_grp[0] - lg;
        g_base.group_cost = g->sched_cost - lc;
    }
}

// The totals from the base and the line as it now stands.
void run_totals(Session* s, const SpotRecord& r) {
    Schedule& sc = *s->schedule;
    const BuyRounding br = buy_rounding(*s);
    const double lg = line_grp(r, 0, br), lc = line_cost(r);
    // Each result is worked out from the base and not from the last total, so repeated edits of a
    // line do not add up rounding errors.
    sc.grp[0] = float(g_base.grp + lg);
    sc.cost = float(g_base.cost + lc);
    sc.budget_left = float(sc.budget - double(sc.cost));
    sc.grp_left = float(sc.grp_goal - double(sc.grp[0]));
    if (g_base.group >= 0 && s->dayparts && size_t(g_base.group) < s->dayparts->size()) {
        Daypart& g = (*s->dayparts)[size_t(g_base.group)];
        g.sched_grp[0] = float(g_base.group_grp + lg);
        g.sched_cost = float(g_base.group_cost + lc);
        // Only this group's share is renewed here, and at a total cost of 0 it stays as it was, as
        // there is nothing to divide by.
        if (sc.cost > 0) g.cost_share = float(double(g.sched_cost) / double(sc.cost) * 100);
    }
    s->block.change_flags |= CHG_BUY | CHG_LISTS;
}

// After a count or the cost: the line's figures, its mark, the totals.
void line_changed(Session* s) {
    // The figures come first, then the mark, and the totals last, because they are read from the
    // finished record.
    SpotRecord* r = spot_current();
    spot_price_figures(r, s->hundreds_mode != 0);
    spot_mark(r);
    r->b[SPOT_FLAGS] |= SPOT_CHANGED;
    run_totals(s, *r);
}

// Without a header the weeks come from the schedule, which must then exist.
int header_weeks(Session* s) { return s->head ? s->head->weeks : s->schedule->weeks; }

// Fills the weeks and the weekly rate but not the total, which the caller sets.
void set_counts_from_rate(SpotRecord* r, double per_week, int weeks) {
    int16_t w[14];
    spread_weeks(per_week, weeks, w);
    for (int k = 0; k < 14; k++) spot_set_week(r, k, w[k]);
    spot_setf32(r, SPOT_PER_WEEK, float(per_week));
}

// The spot of the current line leaves the totals and its schedule part is reset.
void take_out_current(Session* s) {
    // The record is reset first, so that the totals are worked out with the line as it is without
    // its schedule. The flush saves the reset before another record is fetched. Without a current
    // spot nothing happens.
    SpotRecord* r = spot_current();
    if (r->number() <= 0) return;
    spot_unschedule(r);
    run_totals(s, *r);
    spot_flush(s);
}

int line_of(const Schedule& sc, int n, size_t except) {
    for (size_t j = 0; j < sc.lines.size(); j++)
        if (j != except && sc.lines[j] == n) return int(j);
    return -1;
}

}  // namespace

// Makes the schedule on first use, with goals from the header if there is one, and returns an
// existing one unchanged. A new schedule has one line with number 0, which stands for an empty
// line.
Schedule& schedule_ensure(Session* s) {
    if (!s->schedule) {
        Schedule sc;
        if (s->head) {
            sc.budget = s->head->budget;
            sc.grp_goal = s->head->grp;
            sc.weeks = s->head->weeks;
            sc.demo = s->head->demos;
        }
        sc.budget_left = float(sc.budget);
        sc.grp_left = sc.grp_goal;
        sc.lines.assign(1, 0);
        s->schedule = std::move(sc);
        s->block.schedule = 1;
        g_base = RunBase{};
    }
    return *s->schedule;
}

// Takes the goals from the header again and works out what is left of them. Without a GRP goal
// above 0 it stops there, and the cost goals keep their former values.
void schedule_goals(Session* s) {
    Schedule& sc = schedule_ensure(s);
    if (!s->head) return;
    const Header& h = *s->head;
    sc.budget = h.budget;
    sc.grp_goal = h.grp;
    sc.budget_left = float(sc.budget - double(sc.cost));
    sc.grp_left = float(sc.grp_goal - double(sc.grp[0]));
    if (h.grp <= 0) return;
    double a = 0, b = 0;
    if (s->dayparts)
        for (const Daypart& d : *s->dayparts)
            if (d.head) {
                if (d.grp_pct > 0) a += d.grp_pct;
                if (d.cost_pct > 0) b += d.cost_pct;
            }
    // If no leading daypart has a share above 0, the whole goal counts. A budget of 10000 with
    // cost shares adding up to 50, and 200 points with no shares, give 5000 / 200 = 25 per point.
    if (a <= 0) a = 100;
    if (b <= 0) b = 100;
    const double cost = double(h.budget) / 100 * b, grp = double(h.grp) / 100 * a;
    sc.cpp_goal = float(cost / grp);
    if (h.area == AREA_ZRX) {
        const double u = h.universes[0];
        // The divisor is the audience in thousands: 200 points of a universe of 1000000 are 2000
        // thousand, so a cost of 10000 gives 5. Without a universe the goal is -1.
        sc.cpm_goal = u > 0 ? float(cost / (grp * u / 100000)) : -1.0f;
    }
}

// Makes line i the current one. The base is taken after the fetch, since it needs the new line's
// record; an index past the end changes nothing.
void line_enter(Session* s, size_t i) {
    Schedule& sc = schedule_ensure(s);
    if (i >= sc.lines.size()) return;
    sc.current = uint16_t(i);
    spot_fetch(s, sc.lines[i]);
    take_base(s, *spot_current());
}

// Rounds the running sum and gives each week the difference, so the weeks add up to the rounded
// whole. A rate of 2.5 over 4 weeks has the sums 3, 5, 8, 10 and gives 3, 2, 3, 2. Weeks past the
// schedule get 0.
void spread_weeks(double per_week, int weeks, int16_t out[14]) {
    const int n = std::clamp(weeks, 0, 14);
    auto rnd = [&](int k) { return int32_t(std::trunc(k * per_week + 0.5)); };
    for (int k = 0; k < 14; k++) out[k] = int16_t(k < n ? rnd(k + 1) - rnd(k) : 0);
}

int ask_duplicate(int spot) { return ask_two(MSG_SCHEDULED, 'd', 'r', spot); }

// Puts spot n on line i and returns true when the line holds it. A bad number is refused before
// anything changes, but a later refusal leaves the line empty, as its old spot has been taken out
// by then. The caller passes the question to ask about a spot already scheduled.
bool line_set_spot(Session* s, size_t i, int n, int (*ask)(int)) {
    Schedule& sc = schedule_ensure(s);
    if (i >= sc.lines.size()) return false;
    // The base must belong to line i before its old spot can be taken out of the totals.
    if (sc.current != i || spot_current()->number() != sc.lines[i]) line_enter(s, i);
    if (n <= 0 || n >= s->block.spot_next) {
        wk_message(MSG_BAD_SPOT, n);
        return false;
    }
    if (n == sc.lines[i]) return true;
    take_out_current(s);
    sc.lines[i] = 0;
    SpotRecord r;
    spot_fetch(s, n);
    r = *spot_current();
    bool clear = false;
    if (r.b[SPOT_MARK] == SPOT_SCHEDULED) {
        if (ask(n) == 1) {
            clear = true;
        } else {
            // The spot is scheduled and is to be kept twice, so the line that holds it has to be
            // found; if there is none, this line is cleared.
            int j = line_of(sc, n, i);
            if (j < 0) {
                wk_message(MSG_NOT_ON_LINE);
                clear = true;
            } else {
                // The other line keeps its spots under a new number; this
                // number comes free for this line.
                SpotRecord copy = r;
                int m = spot_new(s, &copy);
                sc.lines[size_t(j)] = int16_t(m);
                // The counts now live on in the copy, so number n is reset and written. The
                // current record is dropped and fetched again, so that it shows the reset one.
                spot_unschedule(&r);
                spot_write(s, n, r);
                spot_forget();
                spot_fetch(s, n);
            }
        }
    } else if (line_of(sc, n, i) >= 0) {
        wk_message(MSG_ON_OTHER_LINE, n);
        clear = true;
    }
    if (clear) {
        // With the line empty, record 0 becomes the current spot and the base is taken for it, so
        // no figures of the refused spot remain in the base.
        spot_fetch(s, 0);
        take_base(s, *spot_current());
        s->block.change_flags |= CHG_BUY | CHG_LISTS;
        return false;
    }
    sc.lines[i] = int16_t(n);
    s->block.change_flags |= CHG_BUY | CHG_LISTS;
    take_base(s, *spot_current());
    return true;
}

// Sets one week's count, and from it the total and the weekly average: weeks adding up to 10 over
// 4 weeks make 2.5. Without a spot, for a week outside the schedule or a count below 0, it sounds
// the bell and changes nothing.
bool line_set_week(Session* s, int week, int count) {
    SpotRecord* r = spot_current();
    const int weeks = header_weeks(s);
    if (r->number() <= 0 || week < 0 || week >= std::min(weeks, 14) || count < 0) {
        qb_bell();
        return false;
    }
    // Added up in 64 bits and checked against the limit before anything is stored, so a very large
    // count is refused and does not wrap around.
    int64_t total = 0;
    for (int k = 0; k < 14; k++) total += k == week ? count : spot_week(*r, k);
    if (total > SPOTS_MAX) {
        qb_bell();
        return false;
    }
    spot_set_week(r, week, int16_t(count));
    r->set16(SPOT_TOTAL, int16_t(total));
    spot_setf32(r, SPOT_PER_WEEK, weeks > 0 ? float(double(total) / weeks) : 0.0f);
    line_changed(s);
    return true;
}

bool line_set_per_week(Session* s, double per_week) {
    SpotRecord* r = spot_current();
    const int weeks = header_weeks(s);
    if (r->number() <= 0) {
        qb_bell();
        return false;
    }
    // Written as a negated test so that a value that is not a number is refused too. On refusal
    // the rate is set back to the one that follows from the total, and the record is marked as
    // changed.
    if (!(per_week >= 0) || per_week * weeks + 0.5 > SPOTS_MAX) {
        spot_setf32(r, SPOT_PER_WEEK, weeks > 0 ? float(double(spot_total(*r)) / weeks) : 0.0f);
        r->b[SPOT_FLAGS] |= SPOT_CHANGED;
        qb_bell();
        return false;
    }
    set_counts_from_rate(r, per_week, weeks);
    r->set16(SPOT_TOTAL, int16_t(std::trunc(per_week * std::max(weeks, 0) + 0.5)));
    line_changed(s);
    return true;
}

bool line_set_total(Session* s, int total) {
    SpotRecord* r = spot_current();
    const int weeks = header_weeks(s);
    if (r->number() <= 0 || total < 0 || total > SPOTS_MAX) {
        qb_bell();
        return false;
    }
    // A total of 10 over 3 weeks spreads as 3, 4, 3. The total itself is stored as entered, not
    // worked back from the rate.
    set_counts_from_rate(r, weeks > 0 ? double(total) / weeks : 0.0, weeks);
    r->set16(SPOT_TOTAL, int16_t(total));
    line_changed(s);
    return true;
}

bool line_set_cost(Session* s, double cost) {
    SpotRecord* r = spot_current();
    if (r->number() <= 0) {
        qb_bell();
        return false;
    }
    spot_setf32(r, SPOT_COST, float(cost));
    s->block.change_flags |= CHG_BUY;
    line_changed(s);
    return true;
}

// Empties the line but leaves it in place with number 0, so the other lines keep their positions.
// A spot on it first leaves the totals, which needs its line to be the current one.
void line_clear(Session* s, size_t i) {
    Schedule& sc = schedule_ensure(s);
    if (i >= sc.lines.size()) return;
    if (sc.lines[i] > 0) {
        if (sc.current != i || spot_current()->number() != sc.lines[i]) line_enter(s, i);
        take_out_current(s);
    }
    sc.lines[i] = 0;
    s->block.change_flags |= CHG_BUY | CHG_LISTS;
}

void schedule_drop_empty(Session* s) {
    if (!s->schedule) return;
    Schedule& sc = *s->schedule;
    const int16_t cur = sc.current < sc.lines.size() ? sc.lines[sc.current] : 0;
    std::erase(sc.lines, int16_t(0));
    sc.current = 0;
    for (size_t j = 0; j < sc.lines.size(); j++)
        if (cur && sc.lines[j] == cur) sc.current = uint16_t(j);
}

// Uses the first empty line, or adds one at the end, and returns its index, or -1 when the spot is
// refused. After a refusal an empty last line is removed again unless it is the only one.
int schedule_add_spot(Session* s, int n, int (*ask)(int)) {
    Schedule& sc = schedule_ensure(s);
    size_t i = 0;
    while (i < sc.lines.size() && sc.lines[i] != 0) i++;
    if (i == sc.lines.size()) sc.lines.push_back(0);
    if (!line_set_spot(s, i, n, ask)) {
        if (sc.lines.size() > 1 && sc.lines[i] == 0 && i + 1 == sc.lines.size()) sc.lines.pop_back();
        return -1;
    }
    return int(i);
}

// The cost and points of the current line's group beside its goals. They come from the group head
// that take_base found, so the line must have been entered; otherwise present keeps its default.
GroupRun line_group_run(Session* s) {
    GroupRun g;
    if (!s->dayparts || g_base.group < 0 || size_t(g_base.group) >= s->dayparts->size()) return g;
    const Daypart& d = (*s->dayparts)[size_t(g_base.group)];
    g.present = true;
    g.cost = d.sched_cost;
    g.cost_goal = d.cost_goal;
    g.grp = d.sched_grp[0];
    g.grp_goal = d.grp_goal;
    return g;
}

void end_sch(Session* s) {
    if (s->schedule) {
        // Pending changes to the current spot are saved before the records are read and reset one
        // by one.
        spot_flush(s);
        for (int16_t n : s->schedule->lines) {
            SpotRecord r;
            if (n <= 0 || !spot_read(s, n, &r)) continue;
            spot_unschedule(&r);
            spot_write(s, n, r);
        }
        // The current record still has its state from before the reset, so it is dropped and
        // fetched again by number; a later flush could otherwise write the old schedule back.
        const int cur = spot_current()->number();
        spot_forget();
        if (cur > 0) spot_fetch(s, cur);
    }
    buy_clear_groups(s);
    s->schedule.reset();
    s->block.schedule = 0;
    s->block.change_flags &= uint8_t(~CHG_HEADINGS);
    s->headings_asked[0] = s->headings_asked[1] = false;
    if (s->head) {
        s->head->week1 = {};
        s->head->week2 = {};
    }
    // The totals the base was taken from are gone, so it must not serve a later schedule.
    g_base = RunBase{};
}
