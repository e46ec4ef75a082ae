// The figures of the cells, the stations and the schedule as the optimiser
// changes the spots: only the station that changed is worked out again.
#include <algorithm>

#include "radio/wdtco/work.h"

namespace {

// A universe of 0 gives 0 percent, not a division by zero.
float percent(float persons, float u) { return u > 0 ? persons / u * 100.0f : 0.0f; }

// Reads the spots from the buy, so put_spots must have run first. The frequency is GRPs over
// reach: rating 2, 5 spots and reach 4 give 2.5.
void cell_figures(OptWork* w, int s, OptCell* c)
{
    const int n = w->b->spots(c->d, s, 0);
    c->reach = percent(CELLDIST(c->in, n), w->u);
    c->freq = c->reach > 0 ? c->rating * static_cast<float>(n) / c->reach : 0.0f;
    w->b->reach(c->d, s) = c->reach;
}

// Spots of one cell, with the station's and the schedule's totals and K.
void put_spots(OptWork* w, int s, const OptCell& c, int spots)
{
    BuyCommon& b = *w->b;
    const int old = b.spots(c.d, s, 0);
    // The totals move by the difference and are not summed again, so they hold only while changes
    // to a cell's spots pass through here. Going from 5 spots to 3 at a cost of 40 takes 2 off
    // both totals and 80 off the cost.
    const int delta = spots - old;
    b.spots(c.d, s, 0) = static_cast<int16_t>(spots);
    b.spots(0, s, 0) = static_cast<int16_t>(b.spots(0, s, 0) + delta);
    b.spots(0, 0, 0) = static_cast<int16_t>(b.spots(0, 0, 0) + delta);
    w->cost += static_cast<double>(delta) * c.in.cost;
}

}  // namespace

int opt_active_stations(const OptWork& w)
{
    // Entry 0 stands for the whole schedule, so stations count from 1.
    int n = 0;
    for (size_t s = 1; s < w.st.size(); ++s)
        n += w.st[s].active ? 1 : 0;
    return n;
}

void opt_clear_spots(OptWork* w)
{
    BuyCommon& b = *w->b;
    for (int s = 0; s < static_cast<int>(w->st.size()); ++s)
        for (int d = 0; d <= BUY_MAXDAYPARTS; ++d) {
            // The schedule's row has a total in daypart 0 only.
            if (s == 0 && d > 0)
                break;
            for (int k = 0; k <= BUY_MAXWEEKS; ++k)
                b.spots(d, s, k) = 0;
            b.reach(d, s) = 0;
        }
    // The cost must restart with the spots, since put_spots adds differences to it.
    w->cost = 0;
}

void opt_set_cell(OptWork* w, int s, size_t c, int spots)
{
    OptCell& cell = w->st[static_cast<size_t>(s)].cells[c];
    put_spots(w, s, cell, spots);
    cell_figures(w, s, &cell);
    opt_station_reach(w, s);
}

// Needs the station's spot total in daypart 0 to be current, because SCHDIST takes it along with
// the impressions. The schedule's own reach is left to opt_totals.
void opt_station_reach(OptWork* w, int s)
{
    BuyCommon& b = *w->b;
    OptStation& st = w->st[static_cast<size_t>(s)];
    float impressions = 0, grps = 0;
    for (const OptCell& c : st.cells) {
        impressions += c.in.aqh * static_cast<float>(b.spots(c.d, s, 0));
        grps += c.rating * static_cast<float>(b.spots(c.d, s, 0));
    }
    const float persons = SCHDIST(b, w->rs, impressions, b.cume_audience(0, s), st.qh, b.spots(0, s, 0), s);
    b.reach(0, s) = percent(persons, w->u);
    st.grps = grps;
    st.freq = b.reach(0, s) > 0 ? grps / b.reach(0, s) : 0.0f;
}

void opt_station_alloc(OptWork* w, int s, int total)
{
    OptStation& st = w->st[static_cast<size_t>(s)];
    std::vector<CellIn> in;
    for (const OptCell& c : st.cells)
        in.push_back(c.in);
    const std::vector<int> spots = STNALLOC(in, total, (w->typed.bits & GOAL_BUDGET) != 0);
    for (size_t c = 0; c < st.cells.size(); ++c) {
        put_spots(w, s, st.cells[c], spots[c]);
        cell_figures(w, s, &st.cells[c]);
    }
    // Worked out once after the loop, as it sums over all the cells and would mix old and new
    // spots if run earlier.
    opt_station_reach(w, s);
}

OptTotals opt_totals(const OptWork& w)
{
    float grps = 0;
    // Uses the GRPs stored by opt_station_reach, so a changed station must have gone through it
    // first.
    for (size_t s = 1; s < w.st.size(); ++s)
        grps += w.st[s].grps;
    return SCHTOTALS(*w.b, grps, static_cast<float>(w.cost));
}
