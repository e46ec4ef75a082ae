/*
 * Adds up what the scheduled spots cost and deliver, for the schedule, its stations and its
 * daypart groups. The full pass zeroes the results, drops empty lines, reads the spot record of
 * each line, writes the line's own figures back into it, and then derives shares and unit costs
 * from the sums. Ratings and audiences go through the same rounding helpers throughout, so a
 * line's contribution worked out alone matches what the full pass adds. Change flags decide
 * whether totals and station lists are rebuilt.
 */
#include "tvbuy/quilbex/buycalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/costper.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotsched.h"
#include "tvbuy/quilbex/stationfig.h"

namespace {

// Saturates instead of wrapping: a sum of 40000 spots is stored as 32767.
int16_t clamp16(int64_t v) { return int16_t(std::clamp<int64_t>(v, -32768, 32767)); }

// a / b, 0 when the divisor is 0 or less.
float ratio(double a, double b) { return b > 0 ? float(a / b) : 0.0f; }

void zero_group_summary(Daypart* d) {
    d->sched_cost = d->cost_share = 0;
    d->sched_grp = d->sched_cpp = d->sched_cpm = d->grp_share = d->sched_aud = {};
}

void zero_schedule(Schedule* sc) {
    sc->grp = sc->cpp = sc->cpm = {};
    sc->cost = sc->spots_per_week = 0;
    sc->week_spots = {};
    sc->total_spots = 0;
    sc->week_grp = {};
}

// A line holding spot number 0 is empty. The current line index is pulled back when it falls off
// the end: with three lines, current 2 and one removed, it becomes 1.
void remove_empty_lines(Schedule* sc) {
    std::erase(sc->lines, int16_t(0));
    if (sc->current >= sc->lines.size()) sc->current = uint16_t(sc->lines.empty() ? 0 : sc->lines.size() - 1);
}

}  // namespace

BuyRounding buy_rounding(const Session& s) { return {qb_options.opt_rat == 1, s.hundreds_mode != 0}; }

// The negated test also sends a NaN to 0. Unrounded, 4.26 becomes 42.6 + 0.5, cut to 43, so 4.3;
// rounded, 4.76 is cut to 4.
double buy_rating(double rating, const BuyRounding& r) {
    if (!(rating > 0)) return 0;
    return r.rounded ? std::trunc(rating + 0.5) : std::trunc(rating * 10 + 0.5) / 10;
}

double buy_thousands(double persons, const BuyRounding& r) {
    if (!(persons > 0)) return 0;
    double unit = r.hundreds ? 100 : 1000;
    return std::trunc(persons / unit + 0.5) * unit;
}

double buy_cost(double cost) { return cost > 0 ? cost : 0; }

// Rounds the product to a whole number, so 4.3 x 3 = 12.9 counts as 13.
int32_t buy_grp(double counted_rating, int32_t count) {
    return int32_t(std::trunc(counted_rating * count + 0.5));
}

double line_cost(const SpotRecord& r) { return buy_cost(spot_cost(r)) * spot_total(r); }

int32_t line_grp(const SpotRecord& r, int d, const BuyRounding& br) {
    return buy_grp(buy_rating(spot_rating(r, d), br), spot_total(r));
}

void buy_compute(Session* s) {
    if (s->block.change_flags & CHG_BUY) buy_compute_now(s);
}

// The flag goes down before the schedule is looked for, so a session without one doesn't stay
// marked as changed.
void buy_compute_now(Session* s) {
    s->block.change_flags &= uint8_t(~CHG_BUY);
    if (!s->schedule) return;
    Schedule& sc = *s->schedule;
    const BuyRounding br = buy_rounding(*s);
    std::vector<StationEntry> none_st;
    std::vector<Daypart> none_dp;
    std::vector<StationEntry>& st = s->stations ? *s->stations : none_st;
    std::vector<Daypart>& dp = s->dayparts ? *s->dayparts : none_dp;

    // 1. Everything to zero.
    zero_schedule(&sc);
    std::vector<StationFigures> sf(st.size());
    // Audience sums are kept in double and spot counts in 64 bits until the end, so narrowing
    // happens once, after the last line is added.
    std::vector<std::array<double, 3>> st_aud(st.size(), {0, 0, 0});
    std::vector<int64_t> st_spots(st.size(), 0);
    std::vector<std::array<int64_t, 14>> st_weeks(st.size(), std::array<int64_t, 14>{});
    std::array<int64_t, 14> weeks{};
    buy_clear_groups(s);
    std::array<double, 3> aud{0, 0, 0};
    double cost = 0, per_week = 0;
    std::array<double, 3> grp{0, 0, 0};
    std::vector<std::array<double, 3>> week_grp(14, {0, 0, 0});

    // 2. Empty lines go.
    remove_empty_lines(&sc);
    // With no lines left the stations still get their zeroed figures, so totals of removed spots
    // don't linger.
    if (sc.lines.empty()) {
        for (size_t i = 0; i < st.size(); i++) set_station_figures(&st[i], sf[i]);
        return;
    }
    spot_flush(s);
    int64_t total = 0;
    // 3. Each line into the schedule, its station and its daypart group.
    for (int16_t n : sc.lines) {
        SpotRecord r;
        // A record that can't be read adds nothing, but its line stays in the schedule.
        if (!spot_read(s, n, &r)) continue;
        const int16_t spots = spot_total(r);
        const double c = buy_cost(spot_cost(r));
        const double lc = line_cost(r);
        spot_setf32(&r, SPOT_LINE_COST, float(lc));
        int si = r.i16(SPOT_STATION);
        // A station or group index out of range leaves the pointer null: the spot then counts in
        // the schedule's totals but in no station or group.
        StationFigures* f = si >= 0 && size_t(si) < st.size() ? &sf[size_t(si)] : nullptr;
        int gi = r.i16(SPOT_GROUP);
        // A spot may point at any line of a daypart; its figures go to the group's head, the one
        // place where shares are worked out.
        Daypart* g = gi >= 0 && size_t(gi) < dp.size() ? &dp[daypart_head_of(dp, size_t(gi))] : nullptr;
        cost += lc;
        per_week += spot_per_week(r);
        total += spots;
        if (f) {
            st_spots[size_t(si)] += spots;
            f->cost += float(lc);
        }
        if (g) g->sched_cost += float(lc);
        for (int d = 0; d < 3; d++) {
            if (sc.demo[size_t(d)].empty()) continue;
            const double rr = buy_rating(spot_rating(r, d), br);
            const double rt = buy_thousands(spot_thousands(r, d), br);
            // GRP is rounded per line before it is summed, so the totals are sums of whole numbers
            // and a line can be added or taken out exactly.
            const int32_t lg = buy_grp(rr, spots);
            // The three demographics sit side by side as 4-byte reals, hence the step of 4.
            spot_setf32(&r, SPOT_LINE_GRP + 4 * d, float(lg));
            const double a = rt * spots;
            grp[size_t(d)] += lg;
            aud[size_t(d)] += a;
            if (f) {
                f->grp[size_t(d)] += float(lg);
                st_aud[size_t(si)][size_t(d)] += a;
            }
            if (g) {
                g->sched_grp[size_t(d)] += float(lg);
                g->sched_aud[size_t(d)] += float(a);
            }
            // A line's cost per point and per thousand use the price of one spot, not the line's
            // cost.
            spot_setf32(&r, SPOT_CPP + 4 * d, float(cost_per_point(c, rr)));
            spot_setf32(&r, SPOT_CPM + 4 * d, float(cost_per_thousand(c, rt, br.hundreds)));
            // Each week is rounded by itself, so the weeks needn't add up to the line: 3 spots at
            // 4.3 give 13 a week, 169 over 13 weeks, while 39 spots give 168.
            for (int w = 0; w < 14; w++) week_grp[size_t(w)][size_t(d)] += buy_grp(rr, spot_week(r, w));
        }
        for (int w = 0; w < 14; w++) {
            weeks[size_t(w)] += spot_week(r, w);
            if (f) st_weeks[size_t(si)][size_t(w)] += spot_week(r, w);
        }
        spot_write(s, n, r);
    }
    sc.cost = float(cost);
    sc.spots_per_week = float(per_week);
    sc.total_spots = int32_t(std::clamp<int64_t>(total, 0, INT32_MAX));
    for (int w = 0; w < 14; w++) {
        sc.week_spots[size_t(w)] = clamp16(weeks[size_t(w)]);
        for (int d = 0; d < 3; d++) sc.week_grp[size_t(w)][size_t(d)] = float(week_grp[size_t(w)][size_t(d)]);
    }
    // 4. The daypart groups.
    for (Daypart& g : dp) {
        if (!g.head) continue;
        // Without any cost the share keeps the 0 it was cleared to.
        if (cost > 0) g.cost_share = float(g.sched_cost / cost * 100);
        for (int d = 0; d < 3; d++) {
            if (sc.demo[size_t(d)].empty()) continue;
            const size_t k = size_t(d);
            g.grp_share[k] = ratio(g.sched_grp[k] * 100.0, grp[k]);
            g.sched_cpp[k] = ratio(g.sched_cost, g.sched_grp[k]);
            g.sched_cpm[k] = ratio(g.sched_cost, g.sched_aud[k] / 1000.0);
        }
    }
    // 5. The schedule.
    for (int d = 0; d < 3; d++) {
        const size_t k = size_t(d);
        sc.grp[k] = float(grp[k]);
        if (sc.demo[k].empty()) continue;
        sc.cpp[k] = ratio(cost, grp[k]);
        sc.cpm[k] = ratio(cost, aud[k] / 1000.0);
    }
    sc.budget_left = float(sc.budget - cost);
    // The GRP goal is measured against the first demographic alone; the result is negative once
    // the goal is passed.
    sc.grp_left = float(sc.grp_goal - grp[0]);
    // 6. The stations: no divisor of 0 or less.
    for (size_t i = 0; i < st.size(); i++) {
        StationFigures& f = sf[i];
        f.spots = clamp16(st_spots[i]);
        for (int w = 0; w < 14; w++) f.week_spots[size_t(w)] = clamp16(st_weeks[i][size_t(w)]);
        for (size_t k = 0; k < 3; k++) {
            f.cpp[k] = ratio(f.cost, f.grp[k]);
            f.cpm[k] = ratio(f.cost, st_aud[i][k] / 1000.0);
        }
        f.cost_share = ratio(f.cost * 100.0, cost);
        set_station_figures(&st[i], f);
    }
    // The record kept in memory follows what was written.
    SpotRecord* cur = spot_current();
    // The loop wrote new line figures to the stored records; without this read a later write of
    // the record in memory could put the old ones back.
    if (cur->number() > 0) spot_read(s, cur->number(), cur);
}

void buy_station_lists(Session* s) {
    if (!(s->block.change_flags & CHG_LISTS)) return;
    s->block.change_flags &= uint8_t(~CHG_LISTS);
    if (!s->stations) return;
    // The lists are emptied before the schedule is looked for, so a session whose schedule is gone
    // ends with empty lists.
    for (StationEntry& e : *s->stations) e.sorted.clear();
    if (!s->schedule) return;
    spot_flush(s);
    std::vector<std::vector<std::pair<int16_t, uint16_t>>> by(s->stations->size());
    for (int16_t n : s->schedule->lines) {
        SpotRecord r;
        if (n <= 0 || !spot_read(s, n, &r)) continue;
        int si = r.i16(SPOT_STATION);
        if (si < 0 || size_t(si) >= by.size()) continue;
        by[size_t(si)].push_back({r.i16(SPOT_START), uint16_t(n)});
    }
    for (size_t i = 0; i < by.size(); i++) {
        // The stable sort keeps schedule order among spots with the same start.
        std::stable_sort(by[i].begin(), by[i].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& p : by[i]) (*s->stations)[i].sorted.push_back(p.second);
    }
}

bool schedule_has_spots(Session* s) {
    if (!s->schedule) return false;
    spot_flush(s);
    for (int16_t n : s->schedule->lines) {
        SpotRecord r;
        if (n > 0 && spot_read(s, n, &r) && spot_total(r) > 0) return true;
    }
    return false;
}

bool summary_check(Session* s) {
    if (schedule_has_spots(s)) return true;
    wk_message(450);
    return false;
}

void buy_clear_groups(Session* s) {
    if (s->dayparts)
        for (Daypart& d : *s->dayparts) zero_group_summary(&d);
}
