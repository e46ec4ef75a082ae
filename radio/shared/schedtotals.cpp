/*
 * Works out the figures of a schedule from the bottom up: cells first, then station sums, then the
 * sums of the whole schedule. Index 0 holds the sums, so (0, s) is station s and (0, 0) the
 * schedule. Ratings, GRPs and CPP depend on the area's universe and become the no-data value
 * without one, while costs, impressions and CPM do not need it. The remaining functions give the
 * CPM goal and the rules for spreading spots and for the days a daypart covers.
 */
#include "radio/shared/schedtotals.h"

#include "radio/shared/rround.h"

namespace {

float ratio(float a, float b) { return b > 0 ? a / b : 0.0f; }

}  // namespace

// Reads the cell totals in spots(d, s, 0), so these must be current before the call. It writes to
// the block as well: the cost totals go into row 0 of unit_cost.
void TOTALS(BuyCommon* b, ReachState* st, SchedFigures* f, int periods)
{
    const float u = area_universe(*b);
    const bool data = u > 0;
    // Sums run in double and are narrowed to float only when stored, so rounding does not build up
    // over the cells.
    double all_imp = 0, all_cost = 0, all_grp = 0;
    for (int s = 1; s <= b->n_selected; ++s) {
        double imp = 0, cost = 0, grp = 0;
        for (int d = 1; d <= b->selection(s, 0); ++d) {
            const int spots = b->spots(d, s, 0);
            const float aqh = b->audience(d, s) > 0 ? b->audience(d, s) : 0.0f;   // no data: no audience
            const float rating = data ? aqh / u * 100.0f : SCHED_NODATA;
            st->rating(d, s) = rating;
            st->grp(d, s) = data ? rating * static_cast<float>(spots) : SCHED_NODATA;
            f->cpp(d, s) = !data ? SCHED_NODATA : rating > 0 ? b->unit_cost(d, s) / rating : 0.0f;
            imp += static_cast<double>(aqh) * spots;
            cost += static_cast<double>(b->unit_cost(d, s)) * spots;
            if (data)
                grp += static_cast<double>(rating) * spots;
        }
        st->gross_impressions[static_cast<size_t>(s)] = static_cast<float>(imp);
        b->unit_cost(0, s) = static_cast<float>(cost);
        st->grp(0, s) = data ? static_cast<float>(grp) : SCHED_NODATA;
        f->cpp(0, s) = data ? ratio(static_cast<float>(cost), static_cast<float>(grp)) : SCHED_NODATA;
        // 580 of cost over 720 impressions gives 580 / 720 x 10 = 8.06.
        f->cpm[static_cast<size_t>(s)] = ratio(static_cast<float>(cost), static_cast<float>(imp)) * 10.0f;
        f->period_cost[static_cast<size_t>(s)] = periods > 0 ? static_cast<float>(cost / periods) : 0.0f;
        all_imp += imp;
        all_cost += cost;
        all_grp += grp;
    }
    st->gross_impressions[0] = static_cast<float>(all_imp);
    b->unit_cost(0, 0) = static_cast<float>(all_cost);
    st->grp(0, 0) = data ? static_cast<float>(all_grp) : SCHED_NODATA;
    f->cpp(0, 0) = data ? ratio(static_cast<float>(all_cost), static_cast<float>(all_grp)) : SCHED_NODATA;
    f->cpm[0] = ratio(static_cast<float>(all_cost), static_cast<float>(all_imp)) * 10.0f;
    f->period_cost[0] = periods > 0 ? static_cast<float>(all_cost / periods) : 0.0f;
}

float cpm_goal(const BuyCommon& b)
{
    const float u = area_universe(b);
    if (b.budget <= 0 || b.grp_goal <= 0 || u <= 0)
        return 0.0f;
    // The 1000 is the factor 10 of CPM times 100, as GRPs are percentages: 50 GRPs of 6000 are
    // 3000 impressions, and 10000 / 3000 x 10 = 33.33, the same as 10000 / (50 x 6000) x 1000.
    return static_cast<float>(b.budget / (static_cast<double>(b.grp_goal) * u) * 1000.0);
}

Spread spread_total(int total, int n)
{
    Spread sp;
    if (n <= 0)
        return sp;
    if (total % n == 0) {
        sp.per = total / n;
    } else {
        // Adding a half before rounding to the nearest raises any remainder to the next whole
        // spot: 10 over 3 is 3.33, then 3.83, so 4 each and 12 in all.
        sp.per = rround(static_cast<double>(total) / n + 0.5);
        sp.adjusted = true;
    }
    sp.total = sp.per * n;
    return sp;
}

bool day_takes_spots(const BuyCommon& b, int p, int weekday)
{
    // Slots 1-21 are Monday-Friday, 22-42 Saturday and 43-63 Sunday; one slot that is not 0 is
    // enough.
    const int first = weekday <= 4 ? 1 : weekday == 5 ? 22 : 43;
    const int last = weekday <= 4 ? 21 : weekday == 5 ? 42 : 63;
    for (int j = first; j <= last; ++j)
        if (b.daypart_defs(p, j) != 0)
            return true;
    return false;
}
