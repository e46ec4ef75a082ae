// The optimisation: the GRP target, the estimate of the cume and the spots it
// needs, the allocation to stations and cells, the iteration and the spread
// over the flight.
#include <algorithm>
#include <cmath>

#include "radio/wdtco/iterate.h"
#include "radio/wdtco/work.h"

namespace {

// The list counts from 0: station s sits at s - 1, the same shift that allocation gives to visit.
std::vector<StationIn> station_inputs(const OptWork& w)
{
    std::vector<StationIn> in;
    for (int s = 1; s < static_cast<int>(w.st.size()); ++s) {
        const OptStation& st = w.st[static_cast<size_t>(s)];
        StationIn x;
        x.aud = w.b->audience(0, s);
        x.cume = w.b->cume_audience(0, s);
        x.cells = static_cast<int>(st.cells.size());
        x.active = st.active;
        in.push_back(x);
    }
    return in;
}

std::vector<float> cumes(const OptWork& w)
{
    std::vector<float> k(w.st.size(), 0.0f);
    for (size_t s = 1; s < w.st.size(); ++s)
        k[s] = w.b->cume_audience(0, static_cast<int>(s));
    return k;
}

// Step 4 with a budget goal: the cost per point of each station, the
// stations without one left out, L by decreasing CPP.
int budget_target(OptWork* w)
{
    std::vector<std::vector<CostCell>> cells;
    // Stations without cells still get an empty entry, so that cpp[s - 1] belongs to station s.
    for (size_t s = 1; s < w->st.size(); ++s) {
        cells.emplace_back();
        for (const OptCell& c : w->st[s].cells)
            cells.back().push_back({c.in.cost, c.rating});
    }
    std::vector<float> cpp;
    float grps = 0;
    if (BUDGETGRP(cells, w->typed.budget, &cpp, &grps) != 0)
        return 1;
    std::vector<float> key(w->st.size(), 0.0f);
    for (size_t s = 1; s < w->st.size(); ++s) {
        w->st[s].cpp = cpp[s - 1];
        key[s] = cpp[s - 1];
        // Once switched off here, the station is skipped by table_row and mean_quarters.
        if (cpp[s - 1] <= 0)
            w->st[s].active = false;
    }
    w->aim.grps = grp_target(w->typed.bits, w->typed.grps, grps);
    CPPSORT(&w->order, key);
    return 0;
}

int table_row(const OptWork& w)
{
    // The lowest class among the active cells wins; 3 stands when there are none or all are
    // higher.
    int row = 3;
    for (size_t s = 1; s < w.st.size(); ++s)
        if (w.st[s].active)
            for (const OptCell& c : w.st[s].cells)
                row = std::min(row, c.in.klass);
    return row;
}

int mean_quarters(const OptWork& w)
{
    long sum = 0;
    int n = 0;
    for (size_t s = 1; s < w.st.size(); ++s)
        if (w.st[s].active) {
            sum += w.st[s].qh;
            ++n;
        }
    // Rounds halves up: 10 and 15 quarter-hours average 12.5, and floor(13.0) is 13.
    return n > 0 ? static_cast<int>(std::floor(static_cast<double>(sum) / n + 0.5)) : 0;
}

// Step 9: the spots of each station in visiting order; the reserve station
// remembered with what it would have had.
void allocation(OptWork* w, const EstResult& est)
{
    BuyCommon& b = *w->b;
    const std::vector<StationIn> in = station_inputs(*w);
    std::vector<int> visit;
    for (int s : w->order)
        visit.push_back(s - 1);
    // order runs by falling cost per point here. A station without costs has key 0 and so comes to
    // the front, but its input is marked inactive.
    if (w->typed.bits & GOAL_BUDGET)
        std::reverse(visit.begin(), visit.end());   // the cheapest first
    const Allocation a = allocate(w->typed.bits, est.v1, est.v2, w->u, in, visit);
    for (size_t i = 0; i < a.spots.size(); ++i) {
        const int s = static_cast<int>(i) + 1;
        OptStation& st = w->st[static_cast<size_t>(s)];
        st.alloc_spots = a.spots[i];
        // Overwrites the cume from the set-up; optimise restores it from st.cume at the start of
        // the next run.
        b.cume_audience(0, s) = a.cume[i];
    }
    // An index of -1 becomes 0, which RESERVEADD reads as no reserve.
    w->reserve = a.reserve + 1;
    w->reserve_spots = a.reserve_spots;
    w->reserve_cume = a.reserve_cume;
}

}  // namespace

// Works out the targets and the estimate first and rewrites the schedule only when these succeed:
// each early return comes before a spot or a duration is touched, so the goal box can open again
// on the same schedule. Station audiences and cumes feed the estimate, so opt_station_figures must
// have run before.
OptResult optimise(OptWork* w)
{
    BuyCommon& b = *w->b;
    const int bits = w->typed.bits;
    // aim takes the derived targets, while typed keeps what the user entered, from which the
    // iteration builds its bounds.
    w->aim = w->typed;
    w->reserve = 0;
    w->changed_once = false;
    w->steps = 0;
    for (size_t s = 1; s < w->st.size(); ++s) {
        w->st[s].active = !w->st[s].cells.empty();
        b.cume_audience(0, static_cast<int>(s)) = w->st[s].cume;   // as set up, for a second run
    }
    if (bits & GOAL_BUDGET) {
        if (budget_target(w) != 0)
            return OPT_NO_COSTS;
    } else {
        CUMESORT(&w->order, cumes(*w));
    }
    EstInput in;
    if (combined_cume(station_inputs(*w), w->u, b.audience(0, 0), &in) != 0)
        return OPT_NO_STATIONS;
    // Must follow budget_target, which can switch stations off.
    in.row = table_row(*w);
    w->saturation = 0;
    if (bits != GOAL_FREQ && derive_targets(&w->aim, in.x, in.band, &w->saturation) != 0)
        return OPT_SATURATION;
    in.n = mean_quarters(*w);
    in.reach = w->aim.reach;
    in.freq = w->aim.freq;
    EstResult est;
    if (estimate(bits, in, &w->sums, &est) != 0)
        return OPT_NO_STATIONS;
    if (goals_too_high(est.v2, station_inputs(*w)))
        return OPT_TOO_HIGH;

    // Dayparts that air in no period lose their duration; OPTSETUP has already left them out of
    // the active cells.
    for (size_t s = 1; s < w->st.size(); ++s)
        for (int d = 1; d <= b.selection(static_cast<int>(s), 0) && d <= BUY_MAXDAYPARTS; ++d) {
            if (!opt_airs(*w, b.selection(d, static_cast<int>(s))))
                b.duration(d, static_cast<int>(s)) = 0;
        }
    opt_clear_spots(w);
    allocation(w, est);
    if (w->draw) {
        opt_grid(*w);
        opt_goal_row(*w);
    }
    for (int s = 1; s < static_cast<int>(w->st.size()); ++s) {
        opt_station_alloc(w, s, w->st[static_cast<size_t>(s)].alloc_spots);
        if (w->draw)
            opt_grid_station(*w, s, -1);
    }
    if (w->draw)
        opt_total_row(*w);
    opt_iterate(w);
    // Spreading comes last because it needs the final count of each cell. It may cut that count,
    // hence the second total row.
    opt_spread(w);
    if (w->draw)
        opt_total_row(*w);
    return OPT_DONE;
}

void opt_spread(OptWork* w)
{
    BuyCommon& b = *w->b;
    for (int s = 1; s < static_cast<int>(w->st.size()); ++s) {
        OptStation& st = w->st[static_cast<size_t>(s)];
        bool changed = false;
        for (size_t c = 0; c < st.cells.size(); ++c) {
            const OptCell& cell = st.cells[c];
            const int total = b.spots(cell.d, s, 0);
            int kept = total;
            // A single figure for all periods goes into slot 1: 125 spots over 60 periods become 2
            // each, and kept is 120.
            if (w->periods > BUY_MAXWEEKS) {
                kept = total / w->periods * w->periods;
                b.spots(cell.d, s, 1) = static_cast<int16_t>(total / w->periods);
            } else {
                const std::vector<int> weeks = OPTSPREAD(total, w->airs[static_cast<size_t>(cell.p)], &kept);
                for (size_t k = 0; k < weeks.size(); ++k)
                    b.spots(cell.d, s, static_cast<int>(k) + 1) = static_cast<int16_t>(weeks[k]);
            }
            // Spots that found no place are taken off the cell, so its total agrees with its
            // periods.
            if (kept != total) {
                opt_set_cell(w, s, c, kept);
                changed = true;
            }
        }
        if (changed && w->draw)
            opt_grid_station(*w, s, -1);
    }
}
