// OPTSETUP: the flight test of the cells (their durations are set to 0 only
// when the optimisation rewrites the schedule), the active cells of each station,
// the station figures the estimates start from.
#include <algorithm>

#include "radio/shared/periods.h"
#include "radio/shared/rtgsum.h"
#include "radio/shared/schedtotals.h"
#include "radio/wdtco/work.h"

namespace {

int dayparts(const BuyCommon& b) { return std::clamp<int>(b.daypart_defs(0, 0), 0, BUY_MAXDAYPARTS); }
int stations(const BuyCommon& b) { return std::clamp<int>(b.n_selected, 0, BUY_MAXSEL); }
// selection holds three things: the number of cells at (s, 0), the daypart of cell d at (d, s) and
// the station's number at (0, s). The clamp keeps the loops over cells within BUY_MAXDAYPARTS.
int cells(const BuyCommon& b, int s) { return std::clamp<int>(b.selection(s, 0), 0, BUY_MAXDAYPARTS); }

// Which dayparts air in which period: a day of the flight, or a week with a
// day of the flight that takes the daypart. A flight with a bad month airs
// every daypart in every week.
void flight(OptWork* w)
{
    const BuyCommon& b = *w->b;
    Periods per;
    int bad = 0;
    const bool dated = make_periods(b, &per, &bad);
    w->periods = dated ? per.count : std::max<int>(b.n_weeks, 0);
    // An undated flight starts with every entry true and is done; a dated one starts false and is
    // filled in below. Entry 0 is a filler, as dayparts count from 1.
    w->airs.assign(static_cast<size_t>(dayparts(b) + 1), std::vector<bool>(static_cast<size_t>(w->periods), !dated));
    if (!dated)
        return;
    const long start = date_serial(b.flight_start[1], b.flight_start[2], b.flight_start[3]);
    const long end = date_serial(b.flight_end[1], b.flight_end[2], b.flight_end[3]);
    for (int p = 1; p <= dayparts(b); ++p)
        for (int k = 1; k <= w->periods; ++k) {
            const long first = start + (per.days ? k - 1 : 7L * (k - 1));
            // The last week is cut at the end of the flight: for days 100 to 110, week 2 covers
            // 107 to 110. The inner max still lets the first day be tested when it lies past the
            // end.
            const long last = per.days ? first : std::min(first + 6, std::max(end, first));
            bool on = false;
            for (long day = first; day <= last && !on; ++day)
                on = day_takes_spots(b, p, static_cast<int>(day % 7));
            w->airs[static_cast<size_t>(p)][static_cast<size_t>(k - 1)] = on;
        }
}

// A cell that continues the combined daypart of the cell before it.
bool continues(const BuyCommon& b, int d, int s)
{
    // Tags fall through a combined daypart: with 2, 1, 0 the second and third cells continue the
    // first, and the cell after the 0 starts anew.
    if (d <= 1)
        return false;
    const int prev = b.selection(d - 1, s), p = b.selection(d, s);
    if (prev < 1 || prev > BUY_MAXDAYPARTS || p < 1 || p > BUY_MAXDAYPARTS)
        return false;
    return b.daypart_tag[static_cast<size_t>(prev)] > 0 && b.daypart_tag[static_cast<size_t>(p)] < b.daypart_tag[static_cast<size_t>(prev)];
}

// The union of the cells' slots, so that time shared by two dayparts counts once.
SlotSet station_slots(const BuyCommon& b, const OptStation& st)
{
    SlotSet slots{};
    for (const OptCell& c : st.cells) {
        const SlotSet own = daypart_slots(b, c.p);
        for (size_t j = 1; j < slots.size(); ++j)
            slots[j] = slots[j] || own[j];
    }
    return slots;
}

}  // namespace

// One airing period is enough; a daypart number outside the table gives false.
bool opt_airs(const OptWork& w, int p)
{
    if (p < 1 || p >= static_cast<int>(w.airs.size()))
        return false;
    const std::vector<bool>& a = w.airs[static_cast<size_t>(p)];
    return std::find(a.begin(), a.end(), true) != a.end();
}

// Builds st with index 0 as a filler, and order with every station, even one without active cells.
// flight comes first because opt_airs reads its table.
void OPTSETUP(OptWork* w)
{
    BuyCommon& b = *w->b;
    flight(w);
    w->u = area_universe(b);
    w->st.assign(static_cast<size_t>(stations(b) + 1), {});
    w->order.clear();
    for (int s = 1; s <= stations(b); ++s) {
        OptStation& st = w->st[static_cast<size_t>(s)];
        w->rs.station_cells(0, s) = static_cast<int16_t>(cells(b, s));
        for (int d = 1; d <= cells(b, s); ++d) {
            w->rs.station_cells(d, s) = static_cast<int16_t>(d);
            const int p = b.selection(d, s);
            if (p < 1 || p > dayparts(b))
                continue;
            if (opt_airs(*w, p) && b.duration(d, s) > 0 && !continues(b, d, s)) {
                // d is the cell's place in the schedule and p its daypart. Skipped cells make d
                // differ from the index in cells: with cell 2 left out, cells[1].d is 3.
                OptCell c;
                c.d = d;
                c.p = p;
                st.cells.push_back(c);
            }
        }
        st.active = !st.cells.empty();
        w->order.push_back(s);
    }
}

bool opt_needs_ratings(const OptWork& w)
{
    if (w.b->totals_ready == 0)
        return true;
    // The station cumes of the schedule are those of its cells with spots:
    // they serve only when these are the active cells.
    for (size_t s = 1; s < w.st.size(); ++s) {
        const int n = std::clamp<int>(w.b->selection(static_cast<int>(s), 0), 0, BUY_MAXDAYPARTS);
        size_t with_spots = 0;
        for (int d = 1; d <= n; ++d)
            with_spots += w.b->spots(d, static_cast<int>(s), 0) > 0 && w.b->duration(d, static_cast<int>(s)) > 0 ? 1 : 0;
        for (const OptCell& c : w.st[s].cells)
            if (w.b->spots(c.d, static_cast<int>(s), 0) <= 0)
                return true;
        // The active cells all have spots by now, so an equal count proves the two sets the same:
        // four cells with spots against three active ones still need the ratings.
        if (with_spots != w.st[s].cells.size())
            return true;
    }
    return false;
}

void opt_station_cumes(OptWork* w, const Ratings& rt)
{
    BuyCommon& b = *w->b;
    const CellFlags demo = demo_flags(b, b.current_demo);
    for (int s = 1; s < static_cast<int>(w->st.size()); ++s) {
        const OptStation& st = w->st[static_cast<size_t>(s)];
        float largest = 0;
        for (const OptCell& c : st.cells)
            largest = std::max(largest, b.cume_audience(c.d, s));
        const SlotSet slots = station_slots(b, st);
        const int qh = slots_qh(slots);
        const float estimate = qh > 0 && s <= rt.stations ? cume_estimate(rt, s, slots, qh, demo) : 0.0f;
        // A station's cume cannot be smaller than that of one of its cells, so the largest is the
        // floor, and the whole answer where the estimate is 0.
        b.cume_audience(0, s) = st.cells.empty() ? 0.0f : std::max(estimate, largest);
    }
}

// Must run after the station cumes are set, since it clamps them and keeps a copy in st.cume.
// optimise restores from that copy, because allocation overwrites the shared figure.
void opt_station_figures(OptWork* w)
{
    BuyCommon& b = *w->b;
    float sum = 0;
    for (int s = 1; s < static_cast<int>(w->st.size()); ++s) {
        OptStation& st = w->st[static_cast<size_t>(s)];
        float aud = 0;
        for (OptCell& c : st.cells) {
            c.in.aqh = std::max(0.0f, b.audience(c.d, s));
            c.in.cume = std::max(0.0f, b.cume_audience(c.d, s));
            c.in.qh = daypart_quarters(b, c.p);
            c.in.klass = daypart_class(b, c.p);
            c.in.cost = b.unit_cost(c.d, s);
            // A percentage of the universe: 50 of 1000 gives 5.0. Without a universe it is 0, and
            // lowest_cell passes such a cell over.
            c.rating = w->u > 0 ? c.in.aqh / w->u * 100.0f : 0.0f;
            aud += c.in.aqh;
        }
        // The average over the cells, not their sum; the figure at (0, 0) then adds up these
        // averages.
        b.audience(0, s) = st.cells.empty() ? 0.0f : aud / static_cast<float>(st.cells.size());
        b.cume_audience(0, s) = std::max(0.0f, b.cume_audience(0, s));
        st.cume = b.cume_audience(0, s);
        st.qh = slots_qh(station_slots(b, st));
        sum += b.audience(0, s);
    }
    b.audience(0, 0) = sum;
}
