// The iteration: the schedule lowered or raised one cell at a time until the
// goals are met, and a station dropped or the reserve station added at most
// once in an optimisation.
#include <algorithm>

#include "radio/wdtco/iterate.h"
#include "radio/wdtco/work.h"

namespace {

float figure(const OptTotals& t, int bit)
{
    switch (bit) {
    case GOAL_FREQ: return t.freq;
    case GOAL_REACH: return t.reach;
    case GOAL_GRPS: return t.grps;
    default: return t.cost;
    }
}

float goal(const OptTargets& g, int bit)
{
    switch (bit) {
    case GOAL_FREQ: return g.freq;
    case GOAL_REACH: return g.reach;
    case GOAL_GRPS: return g.grps;
    default: return g.budget;
    }
}

// The running cost as the bounds see it: K with a budget goal, else a value
// that always passes (1 when lowering, 0 when raising).
float cost_figure(const OptWork& w, const OptTotals& t, bool lowering)
{
    if (w.typed.bits & GOAL_BUDGET)
        return t.cost;
    return lowering ? 1.0f : 0.0f;
}

void sort_by_cume(OptWork* w)
{
    std::vector<float> key(w->st.size(), 0.0f);
    for (size_t s = 1; s < w->st.size(); ++s)
        key[s] = w->b->cume_audience(0, static_cast<int>(s));
    CUMESORT(&w->order, key);
}

int step_for(const OptWork& w, int lead, const OptTotals& t, int s)
{
    StepIn in;
    in.goal = lead;
    // The ratio uses the derived reach in aim, while the other goals are the typed ones. With
    // frequency as the single goal saturation is 0, and so is the ratio.
    in.reach_ratio = w.saturation > 0 ? w.aim.reach / w.saturation : 0.0f;
    in.freq = t.freq;
    in.freq_goal = w.typed.freq;
    in.grps = t.grps;
    in.grps_goal = w.typed.grps;
    in.universe = w.u;
    in.aud_sum = w.b->audience(0, 0);
    in.cost = t.cost;
    in.budget = w.typed.budget;
    in.total_spots = w.b->spots(0, 0, 0);
    in.cells = static_cast<int>(w.st[static_cast<size_t>(s)].cells.size());
    in.active = opt_active_stations(w);
    return step_size(in);
}

void shown(OptWork* w, int s)
{
    ++w->steps;
    if (!w->draw)
        return;
    opt_grid_station(*w, s, -1);
    opt_total_row(*w);
}

// The cell OPTREDUCE lowers: the highest cell frequency among cells with more
// than one spot; -1 when there is none.
int highest_cell(const OptWork& w, int s)
{
    const OptStation& st = w.st[static_cast<size_t>(s)];
    int best = -1;
    // The strict comparison keeps the earlier cell on equal frequencies. Asking for more than one
    // spot means that OPTREDUCE, which stops at 1, can still lower the cell it gets.
    for (size_t c = 0; c < st.cells.size(); ++c)
        if (w.b->spots(st.cells[c].d, s, 0) > 1 &&
            (best < 0 || st.cells[c].freq > st.cells[static_cast<size_t>(best)].freq))
            best = static_cast<int>(c);
    return best;
}

// The cell OPTRAISE raises: the lowest cell frequency among cells with an
// audience that have fewer spots than quarter-hours (past them a cell gains
// nothing); -1 when there is none.
int lowest_cell(const OptWork& w, int s)
{
    const OptStation& st = w.st[static_cast<size_t>(s)];
    int best = -1;
    for (size_t c = 0; c < st.cells.size(); ++c) {
        const OptCell& cell = st.cells[c];
        // The limit is the one OPTRAISE caps at, so a cell returned here has room for at least one
        // more spot. 32767 is the most a 16-bit spot count holds.
        if (cell.in.aqh <= 0 || cell.rating <= 0 || w.b->spots(cell.d, s, 0) >= std::min(cell.in.qh, 32767))
            continue;
        if (best < 0 || cell.freq < st.cells[static_cast<size_t>(best)].freq)
            best = static_cast<int>(c);
    }
    return best;
}

// A goal that was not typed gets 0, so it does not stop the lowering while its figure is positive.
// OPTREDUCE ends at the first bound reached: with reach 40 and GRPs 150 typed, whichever of the
// two comes first.
OptTotals lower_bounds(const OptWork& w)
{
    const int bits = w.typed.bits;
    OptTotals b;
    b.reach = bits & GOAL_REACH ? w.typed.reach : 0.0f;
    b.freq = bits & GOAL_FREQ ? w.typed.freq : 0.0f;
    b.grps = bits & GOAL_GRPS ? w.typed.grps : 0.0f;
    b.cost = bits & GOAL_BUDGET ? w.typed.budget : 0.0f;
    return b;
}

OptTotals raise_bounds(const OptWork& w)
{
    const int bits = w.typed.bits;
    OptTotals b;
    b.reach = bits & GOAL_REACH ? w.typed.reach : 999.0f;
    b.freq = bits & GOAL_FREQ ? w.typed.freq : 999.0f;
    b.grps = bits & GOAL_GRPS ? w.typed.grps : 1000000.0f;
    b.cost = bits & GOAL_BUDGET ? w.typed.budget : 10000000.0f;
    return b;
}

void single(OptWork* w, int bit)
{
    const OptTotals t = opt_totals(*w);
    const float g = goal(w->typed, bit);
    if (figure(t, bit) > g) {
        OPTREDUCE(w, bit, lower_bounds(*w));
        // Lowering may step past the goal. With a reach goal of 30, a result of 29.7 is under 29.8
        // and is raised again, while 29.9 is kept.
        if ((bit == GOAL_REACH || bit == GOAL_FREQ) && figure(opt_totals(*w), bit) < g - 0.2f)
            OPTRAISE(w, bit, raise_bounds(*w));
    } else if (figure(t, bit) < g) {
        OPTRAISE(w, bit, raise_bounds(*w));
    }
}

// A goal pair of the table: the first goal and the one steered by. True
// when a station was dropped or added and the iteration starts again.
bool pair(OptWork* w, int first, int second)
{
    const OptTotals t = opt_totals(*w);
    const float f1 = figure(t, first), g1 = goal(w->typed, first);
    const float f2 = figure(t, second), g2 = goal(w->typed, second);
    // Figures on the same side of their goals are moved together, led by the second goal. On
    // opposite sides a change of spots would help one and harm the other, so the stations change
    // instead: with reach 33 over 30 and frequency 3 under 4 a station is dropped. A figure equal
    // to its goal ends the iteration.
    if (f1 > g1) {
        if (f2 > g2)
            OPTREDUCE(w, second, lower_bounds(*w));
        else if (f2 < g2)
            return !w->changed_once && STNDROP(w);
    } else if (f1 < g1) {
        if (f2 < g2)
            OPTRAISE(w, second, raise_bounds(*w));
        else if (f2 > g2)
            return !w->changed_once && RESERVEADD(w);
    }
    return false;
}

// Budget and GRPs: raised while both are below; otherwise lowered unless
// either meets its goal exactly, a figure already below its goal unbounded.
void budget_and_grps(OptWork* w)
{
    const OptTotals t = opt_totals(*w);
    const OptTargets& g = w->typed;
    if (t.grps < g.grps && t.cost < g.budget) {
        OptTotals bound = raise_bounds(*w);
        OPTRAISE(w, GOAL_GRPS, bound);
    } else if (t.grps != g.grps && t.cost != g.budget) {
        OptTotals bound = lower_bounds(*w);
        // A figure already under its goal would end OPTREDUCE before its first step, so its bound
        // is opened. With GRPs 120 of 100 and cost 4000 of 5000, the cost bound becomes 0 and the
        // lowering runs on GRPs down to 100.
        if (t.grps < g.grps)
            bound.grps = 0;
        if (t.cost < g.budget)
            bound.cost = 0;
        OPTREDUCE(w, t.cost > g.budget ? GOAL_BUDGET : GOAL_GRPS, bound);
    }
}

}  // namespace

// Takes spots from one cell per pass and works the totals out again before the next. It ends when
// a figure reaches its bound, when no station has a cell over one spot, or when step_size gives 0,
// as it does for GRPs without an audience.
void OPTREDUCE(OptWork* w, int lead, const OptTotals& bound)
{
    for (;;) {
        const OptTotals t = opt_totals(*w);
        if (!(t.reach > bound.reach && t.freq > bound.freq && t.grps > bound.grps &&
              cost_figure(*w, t, true) > bound.cost))
            return;
        sort_by_cume(w);
        int s = 0, c = -1;
        for (int x : w->order) {
            if (w->st[static_cast<size_t>(x)].freq <= 0)
                continue;
            c = highest_cell(*w, x);
            if (c >= 0) {
                s = x;
                break;
            }
            // Its cells are all down to one spot or none; the freq test above then skips the
            // station in later passes.
            w->st[static_cast<size_t>(x)].freq = 0;   // done with
        }
        if (s == 0)
            return;
        const int step = step_for(*w, lead, t, s);
        if (step == 0)
            return;
        const OptCell& cell = w->st[static_cast<size_t>(s)].cells[static_cast<size_t>(c)];
        // 3 spots with a step of 5 end at 1, not at -2, so lowering does not empty a cell.
        opt_set_cell(w, s, static_cast<size_t>(c), std::max(1, w->b->spots(cell.d, s, 0) - step));
        shown(w, s);
    }
}

// The mirror of OPTREDUCE: it walks order backwards, so the station with the smallest cume gains
// spots first, where OPTREDUCE takes from the largest.
void OPTRAISE(OptWork* w, int lead, const OptTotals& bound)
{
    for (;;) {
        const OptTotals t = opt_totals(*w);
        if (!(t.reach < bound.reach && t.freq < bound.freq && t.grps < bound.grps &&
              cost_figure(*w, t, false) < bound.cost))
            return;
        sort_by_cume(w);
        int s = 0, c = -1;
        for (auto it = w->order.rbegin(); it != w->order.rend(); ++it) {
            if (w->st[static_cast<size_t>(*it)].freq <= 0)
                continue;
            c = lowest_cell(*w, *it);
            if (c >= 0) {
                s = *it;
                break;
            }
            w->st[static_cast<size_t>(*it)].freq = 0;
        }
        if (s == 0)
            return;
        const int step = step_for(*w, lead, t, s);
        if (step == 0)
            return;
        const OptCell& cell = w->st[static_cast<size_t>(s)].cells[static_cast<size_t>(c)];
        // 10 spots with a step of 5 and 12 quarter-hours give 12.
        const int spots = std::min(w->b->spots(cell.d, s, 0) + step, std::min(cell.in.qh, 32767));
        opt_set_cell(w, s, static_cast<size_t>(c), spots);
        shown(w, s);
    }
}

// Gives the station set aside by allocation the spots and cume kept for it. Clearing reserve and
// setting changed_once leaves one such change per optimisation; true sends opt_iterate round
// again.
bool RESERVEADD(OptWork* w)
{
    if (w->reserve <= 0 || !reserve_wanted(w->typed.bits, opt_totals(*w), w->typed))
        return false;
    const int s = w->reserve;
    w->b->cume_audience(0, s) = w->reserve_cume;
    opt_station_alloc(w, s, w->reserve_spots);
    w->changed_once = true;
    w->reserve = 0;
    if (w->draw) {
        opt_grid_station(*w, s, 3);
        opt_total_row(*w);
    }
    return true;
}

bool STNDROP(OptWork* w)
{
    std::vector<int> spots(w->st.size(), 0);
    int carrying = 0;
    for (size_t s = 1; s < w->st.size(); ++s) {
        spots[s] = w->b->spots(0, static_cast<int>(s), 0);
        carrying += spots[s] > 0 ? 1 : 0;
    }
    if (!drop_wanted(w->typed.bits, opt_totals(*w), w->typed, carrying))
        return false;
    // pair gets here before either loop has re-sorted the stations, so order is still as optimise
    // left it: by falling cost per point with a budget goal, else by falling cume. drop_choice
    // takes the first station with spots in the former case and the last in the latter.
    const int s = drop_choice(w->typed.bits, w->order, spots);
    if (s <= 0)
        return false;
    w->b->cume_audience(0, s) = 0;
    opt_station_alloc(w, s, 0);
    w->changed_once = true;
    if (w->draw) {
        opt_grid_station(*w, s, 3);
        opt_total_row(*w);
    }
    return true;
}

// A second round comes only after a station was dropped or added, and changed_once keeps it to
// one. In each pair the first goal is tested first and the second leads the steps. No goal, or
// more than two, matches no case and leaves the schedule as allocated.
void opt_iterate(OptWork* w)
{
    const int bits = w->typed.bits;
    for (;;) {
        bool again = false;
        switch (bits) {
        case GOAL_FREQ:
        case GOAL_REACH:
        case GOAL_GRPS:
        case GOAL_BUDGET: single(w, bits); break;
        case GOAL_REACH | GOAL_FREQ: again = pair(w, GOAL_REACH, GOAL_FREQ); break;
        case GOAL_GRPS | GOAL_FREQ: again = pair(w, GOAL_GRPS, GOAL_FREQ); break;
        case GOAL_REACH | GOAL_GRPS: again = pair(w, GOAL_REACH, GOAL_GRPS); break;
        case GOAL_BUDGET | GOAL_FREQ: again = pair(w, GOAL_BUDGET, GOAL_FREQ); break;
        case GOAL_REACH | GOAL_BUDGET: again = pair(w, GOAL_REACH, GOAL_BUDGET); break;
        case GOAL_BUDGET | GOAL_GRPS: budget_and_grps(w); break;
        default: break;
        }
        if (!again)
            return;
    }
}
