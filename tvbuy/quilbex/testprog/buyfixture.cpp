/*
 * Fills a new session with a made-up buy whose ratings, audiences, costs and texts follow from the
 * spot record number. buy_fixture sets the header, stations and daypart lines, has make_stg create
 * the spot records, finds the record behind each schedule line and writes its figures there.
 * compute then adds up the same lines into the schedule, the station images and the head lines
 * without reading the records back, so both places must round alike. The third demographic is
 * unnamed: its estimates are -1 and the totals leave it out.
 */
#include "tvbuy/quilbex/testprog/buyfixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "formats/le.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// Goals belong to a group's head line only. Another line of the same code gets an empty name and
// -1 in all six goals.
Daypart line_of(const char* code, const char* def, int start, int end, int days, uint32_t stations, bool head) {
    Daypart d = daypart_next({});
    d.code = code;
    d.def = head ? def : "";
    d.start = int16_t(start);
    d.end = int16_t(end);
    d.days = int16_t(days);
    d.stations = stations;
    d.head = head ? 1 : 0;
    if (head) {
        d.grp_goal = 40;
        d.grp_pct = 25;
        d.cost_goal = 5000;
        d.cost_pct = 30;
        d.cpp_goal = 125;
        d.cpm_goal = 9.5f;
    } else {
        d.grp_goal = d.grp_pct = d.cost_goal = d.cost_pct = d.cpp_goal = d.cpm_goal = -1;
    }
    return d;
}

void put(SpotRecord* r, int at, float v) { le_putf32(&r->b[size_t(at)], v); }

// Rounds half up to a whole number or to one decimal: 3.26 gives 3 when rounded, else 3.3. This
// holds for positive ratings only, so callers must leave out the -1 of an unnamed demographic.
double rounded_rating(double v, bool rounded) {
    return rounded ? std::trunc(v + 0.5) : std::trunc(v * 10 + 0.5) / 10;
}

void put_image(StationEntry* e, int at, float v) { le_putf32(&e->image[size_t(at)], v); }

// The buy computation over the lines: the schedule's, the stations' and the
// group heads' totals.
void compute(Session* s, Schedule* sch, const std::vector<FixLine>& lines, const std::vector<int>& numbers,
             const BuyShape& shape) {
    // Needs the header, stations and dayparts set, and numbers in step with lines. The sums are
    // added to what is already there, so the schedule, the head lines and the stations' sorted
    // lists must start fresh.
    const Header& h = *s->head;
    std::vector<StationEntry>& st = *s->stations;
    std::vector<Daypart>& dp = *s->dayparts;
    double aud[3] = {};
    std::vector<std::array<double, 3>> st_grp(st.size()), st_aud(st.size()), g_aud(dp.size());
    std::vector<double> st_cost(st.size());
    std::vector<int> st_spots(st.size());
    std::vector<std::array<int, 14>> st_weeks(st.size());
    std::vector<std::vector<std::pair<int, int>>> by_start(st.size());
    for (size_t i = 0; i < lines.size(); i++) {
        const FixLine& f = lines[i];
        int n = numbers[i], total = 0;
        for (int w = 0; w < 14; w++) total += f.weeks[w];
        double cost = double(fix_cost(n)) * total;
        sch->cost += float(cost);
        sch->total_spots += total;
        sch->spots_per_week += float(total) / float(h.weeks);
        st_cost[size_t(f.station)] += cost;
        st_spots[size_t(f.station)] += total;
        dp[size_t(f.group)].sched_cost += float(cost);
        for (int w = 0; w < 14; w++) {
            sch->week_spots[size_t(w)] = int16_t(sch->week_spots[size_t(w)] + f.weeks[w]);
            st_weeks[size_t(f.station)][size_t(w)] += f.weeks[w];
        }
        for (int d = 0; d < 3; d++) {
            if (h.demos[size_t(d)].empty()) continue;
            double rat = rounded_rating(fix_rating(n, d), shape.rounded);
            double th = std::trunc(fix_thousands(n, d) / 1000.0 + 0.5) * 1000;
            // Each line's GRP is rounded before it is summed, so the schedule's total is a sum of
            // whole numbers.
            double grp = std::trunc(rat * total + 0.5);
            sch->grp[size_t(d)] += float(grp);
            st_grp[size_t(f.station)][size_t(d)] += grp;
            dp[size_t(f.group)].sched_grp[size_t(d)] += float(grp);
            aud[d] += th * total;
            st_aud[size_t(f.station)][size_t(d)] += th * total;
            g_aud[size_t(f.group)][size_t(d)] += th * total;
            // Weeks are rounded one by one and need not add up to the line's GRP: a rating of 3.3
            // with one spot in each of four weeks gives 3 + 3 + 3 + 3 = 12 here, but 13 for the
            // line.
            for (int w = 0; w < 14; w++)
                sch->week_grp[size_t(w)][size_t(d)] += float(std::trunc(rat * f.weeks[w] + 0.5));
        }
        // A line without spots stays out of its station's list. The pair sorts by start time
        // first, then by record number.
        if (total > 0) by_start[size_t(f.station)].push_back({dp[size_t(f.daypart)].start, n});
    }
    for (size_t g = 0; g < dp.size(); g++) {
        Daypart& p = dp[g];
        if (!p.head) continue;
        // The tests against zero here and below leave a figure as it was when there is nothing to
        // divide by, as for the LN group without spots.
        if (sch->cost > 0) p.cost_share = p.sched_cost / sch->cost * 100;
        for (size_t d = 0; d < 3; d++) {
            if (sch->grp[d] > 0) p.grp_share[d] = p.sched_grp[d] / sch->grp[d] * 100;
            if (p.sched_grp[d] > 0) p.sched_cpp[d] = p.sched_cost / p.sched_grp[d];
            if (g_aud[g][d] > 0) p.sched_cpm[d] = float(p.sched_cost / (g_aud[g][d] / 1000));
        }
    }
    for (size_t d = 0; d < 3; d++) {
        if (sch->grp[d] > 0) sch->cpp[d] = sch->cost / sch->grp[d];
        if (aud[d] > 0) sch->cpm[d] = float(sch->cost / (aud[d] / 1000));
    }
    // Only head lines carry percentages; the others hold -1 and would spoil the sums. Three heads
    // give a = 75 and b = 90.
    double a = 0, b = 0;
    for (const Daypart& p : dp)
        if (p.head) a += p.grp_pct, b += p.cost_pct;
    // With the fixture's header this is 250000 * 0.9 over 400 * 0.75, so 225000 / 300 = 750.
    sch->cpp_goal = float((h.budget / 100.0 * b) / (h.grp / 100.0 * a));
    // The GRP goal times the first universe over 100000 is the audience in thousands: 300 * 610000
    // / 100000 = 1830, and 225000 / 1830 is about 122.95.
    sch->cpm_goal = float((h.budget / 100.0 * b) / ((h.grp / 100.0 * a) * h.universes[0] / 100000));
    sch->budget_left = float(h.budget - sch->cost);
    sch->grp_left = float(h.grp - sch->grp[0]);
    for (size_t k = 0; k < st.size(); k++) {
        StationEntry& e = st[k];
        std::sort(by_start[k].begin(), by_start[k].end());
        for (const auto& [start, n] : by_start[k]) e.sorted.push_back(uint16_t(n));
        // The station's totals go to fixed byte offsets of its image: spots at 28, cost at 34,
        // then three floats each for GRP, CPM and CPP from 62, 74 and 86, the share of cost at 98
        // and fourteen 16-bit week counts from 102.
        le_put16(&e.image[28], uint16_t(st_spots[k]));
        put_image(&e, 34, float(st_cost[k]));
        for (size_t d = 0; d < 3; d++) {
            put_image(&e, 62 + 4 * int(d), float(st_grp[k][d]));
            put_image(&e, 74 + 4 * int(d), st_aud[k][d] > 0 ? float(st_cost[k] / (st_aud[k][d] / 1000)) : 0.0f);
            put_image(&e, 86 + 4 * int(d), st_grp[k][d] > 0 ? float(st_cost[k] / st_grp[k][d]) : 0.0f);
        }
        put_image(&e, 98, sch->cost > 0 ? float(st_cost[k] / sch->cost * 100) : 0.0f);
        for (int w = 0; w < 14; w++) le_put16(&e.image[size_t(102 + 2 * w)], uint16_t(st_weeks[k][size_t(w)]));
    }
}

}  // namespace

// The .26 makes the two rounding modes differ: record 1 has 3.26 for the first demographic, taken
// as 3.3 or 3.
float fix_rating(int n, int d) { return d == 2 ? -1.0f : float(n) + 2.26f + float(d); }
float fix_share(int n, int d) { return d == 2 ? -1.0f : float(n) * 1.5f + 10.0f; }
// Not a round thousand, so the rounding to thousands in the computation shows: record 1 has 13345,
// which counts as 13000.
float fix_thousands(int n, int d) { return d == 2 ? -1.0f : float(12345 + 1000 * n + 2150 * d); }
float fix_proj_rating(int n, int d) { return d == 2 ? -1.0f : float(n) + 2.0f + float(d); }
float fix_proj_share(int n, int d) { return d == 2 ? -1.0f : float(n) + 11.0f; }
float fix_proj_thousands(int n, int d) { return d == 2 ? -1.0f : float(12000 + 1000 * n + 2000 * d); }
float fix_cost(int n) { return float(100 * n + 50); }
std::string fix_program(int n) { return "PROGRAM " + std::to_string(n); }

// The unbounded text is 70 letters, A to Z over and over, ending in R. The other form is short,
// such as "F3     COMMENT 3".
std::string fix_text(int n, bool unbounded) {
    if (!unbounded) return "F" + std::to_string(n) + "     COMMENT " + std::to_string(n);
    std::string t;
    while (t.size() < 70) t += char('A' + t.size() % 26);
    return t;
}

// Weeks not listed are zero. Each line names a station whose bit is set in the mask of its daypart
// in buy_fixture; keep the two tables in step, as the record search there depends on it.
std::vector<FixLine> fixture_lines(const BuyShape& shape) {
    std::vector<FixLine> l = {
        {0, 1, 1, 1, {2, 1, 0, 3}},   // PR on the second station
        {1, 0, 0, 0, {1, 1, 1, 1}},   // EM on the first
        {2, 0, 1, 1, {0, 4}},         // PR on the first
        {3, 1, 2, 0, {1, 0, 2}},      // the second EM line, its own station
        {4, 0, 3, 3, {}},             // LN without spots
        {5, 2, 0, 0, {3, 3}},         // EM on the third, a text without a zero byte
    };
    if (shape.weeks > 14)
        for (FixLine& f : l)
            if (f.line != 4) f.weeks[13] = 1;
    return l;
}

// On false the session may be left partly built. The steps build on each other: records come from
// the stations and dayparts, and the schedule needs the record numbers.
bool buy_fixture(Session* s, const BuyShape& shape, std::vector<int>* numbers) {
    if (!session_new(s)) return false;
    Header h;
    h.agency = "AGENCY ONE";
    h.client = "CLIENT";
    h.brand = "BRAND";
    h.text1 = "EST1";
    h.text2 = "CMP2";
    h.market = 105;
    h.area = AREA_ZRX;
    h.budget = 250000;
    h.grp = 400;
    h.weeks = shape.weeks;
    h.books[0] = 110;
    h.books[1] = 113;
    h.est_book = 119;
    h.demos = {"W25-54", "HH", ""};
    // The -1 goes with the empty third name; the second value is the same household figure that
    // the block gets below.
    h.universes = {610000, 1450000, -1};
    s->head = h;
    s->market_name = "ATLANTA - KVR";
    s->has_market_name = true;
    s->block.hh_universe = 1450000;
    s->stations = std::vector<StationEntry>{StationEntry{"WAAA A", 5011, 113, {}, {}, {}},
                                            StationEntry{"WBBB C", 5023, 113, {}, {}, {}},
                                            StationEntry{"WCCC N", 5037, 113, {}, {}, {}}};
    s->dayparts = std::vector<Daypart>{line_of("EM", "EARLY MORNING", 1, 13, 0x1F, 0x5, true),
                                       line_of("PR", "PRIME", 57, 69, 0x7F, 0x7, true),
                                       line_of("EM", "", 29, 33, 0x1F, 0x2, false),
                                       line_of("LN", "LATE NEWS", 69, 73, 0x1F, 0x1, true)};
    if (!make_stg(s)) return false;
    s->block.estimates = 1;
    const std::vector<FixLine> lines = fixture_lines(shape);
    Schedule sch;
    sch.budget = h.budget;
    sch.grp_goal = h.grp;
    sch.weeks = h.weeks;
    for (int d = 0; d < 3; d++) sch.demo[size_t(d)] = h.demos[size_t(d)];
    numbers->clear();
    // The record of each line's daypart and station.
    for (const FixLine& f : lines) {
        // Record numbers start at 1, so 0 can mean not found. Station and start time are enough to
        // tell records apart, as the four daypart lines start at different times.
        int found = 0;
        for (int n = 1; n < s->block.spot_next && !found; n++) {
            SpotRecord r;
            if (!spot_read(s, n, &r)) return false;
            const Daypart& d = (*s->dayparts)[size_t(f.daypart)];
            if (r.i16(SPOT_STATION) == f.station && r.i16(26) == d.start) found = n;
        }
        if (!found) return false;
        numbers->push_back(found);
        sch.lines.push_back(int16_t(found));
    }
    // Estimates, costs, texts and spots; then what the buy computation
    // leaves in each record.
    for (size_t i = 0; i < lines.size(); i++) {
        int n = (*numbers)[i];
        SpotRecord r;
        if (!spot_read(s, n, &r)) return false;
        for (int d = 0; d < 3; d++) {
            put(&r, 30 + 4 * d, fix_share(n, d));
            put(&r, 42 + 4 * d, fix_rating(n, d));
            put(&r, 66 + 4 * d, fix_thousands(n, d));
            put(&r, 430 + 4 * d, fix_proj_share(n, d));
            put(&r, 442 + 4 * d, fix_proj_rating(n, d));
            put(&r, 466 + 4 * d, fix_proj_thousands(n, d));
        }
        std::string pgm = fix_program(n);
        // Only the characters are copied, without a closing zero; the bytes after them keep what
        // the record held.
        std::memcpy(&r.b[6], pgm.data(), pgm.size());
        put(&r, 486, fix_cost(n));
        std::string t = fix_text(n, lines[i].line == 5);
        std::memcpy(&r.b[578], t.data(), t.size());
        int total = 0;
        for (int w = 0; w < 14; w++) {
            r.set16(530 + 2 * w, lines[i].weeks[w]);
            total += lines[i].weeks[w];
        }
        r.set16(SPOT_TOTAL, int16_t(total));
        put(&r, 526, float(total) / float(h.weeks));
        r.b[570] = total > 0 ? '<' : 0;
        put(&r, 494, fix_cost(n) * float(total));
        for (int d = 0; d < 3; d++) {
            bool named = !h.demos[size_t(d)].empty();
            // Must match the rounding in compute, or the records would disagree with the totals.
            double rat = rounded_rating(fix_rating(n, d), shape.rounded);
            double th = std::trunc(fix_thousands(n, d) / 1000.0 + 0.5) * 1000;
            put(&r, 558 + 4 * d, named ? float(std::trunc(rat * total + 0.5)) : 0.0f);
            // Costs are divided by the rounded figures: record 1 costs 150, so its CPP is 150 /
            // 3.3, about 45.45, and its CPM 150 / 13, about 11.54.
            put(&r, 498 + 4 * d, named && rat > 0 ? float(fix_cost(n) / rat) : 0.0f);
            put(&r, 510 + 4 * d, named && th > 0 ? float(fix_cost(n) / (th / 1000)) : 0.0f);
        }
        if (!spot_write(s, n, r)) return false;
    }
    // Runs before the schedule is copied into the session; sums added to sch later would not reach
    // it.
    compute(s, &sch, lines, *numbers, shape);
    s->schedule = sch;
    s->block.schedule = 1;
    return true;
}
