/*
 * Turns the computed buy into rows of text keyed by column name, for the daypart summary, the
 * flowchart, the station list and the schedule's lines. The figures come ready from the dayparts,
 * the schedule, the station images and the spot records; apart from rounding, nothing is
 * calculated here, so the buy has to be computed first. The functions that read spot records flush
 * them beforehand. The demographic d counts from 0 and is used as an index unchecked, so the
 * caller has to keep it in range.
 */
#include "tvbuy/quilbex/buysumm.h"

#include <cstdio>

#include "formats/le.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

std::string tenths(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A figure the computation leaves 0 when its divisor was 0: blank.
std::string money(double v) { return v > 0 ? show_money(v) : v == 0 ? "0" : ""; }
std::string per(double v) { return v > 0 ? show_cpp(v) : ""; }
// A share of 0 is a real figure and shows as 0.0; a negative one gives empty text.
std::string pct(double v) { return v >= 0 ? tenths(v) : ""; }
// Unlike money, which shows a plain 0, a goal of 0 gives empty text.
std::string goal(double v) { return v > 0 ? show_money(v) : ""; }

float f32(const uint8_t* p, int at) { return le_getf32(p + at); }

// An index outside the station list gives an empty name, so the line is still listed.
std::string station_name(const Session& s, int index) {
    if (!s.stations || index < 0 || size_t(index) >= s.stations->size()) return "";
    return (*s.stations)[size_t(index)].name;
}

}  // namespace

// True also implies that head is set; flowchart_grps relies on this when it dereferences head.
bool demo_named(const Session& s, int d) { return s.head && !s.head->demos[size_t(d)].empty(); }

bool cost_column(const std::string& key) {
    for (const char* k : {"cost", "costp", "cpp", "cpm", "gcost", "gcostp", "gcpp", "gcpm", "tcost", "tcpp", "tcpm"})
        if (key == k) return true;
    // Accepts h2 to h8 exactly. The length test keeps out h11, the goals heading, and makes key[1]
    // valid to read.
    return key.rfind("h", 0) == 0 && key.size() == 2 && key[1] >= '2' && key[1] <= '8';
}

// Entries that do not head a group are passed over. Demographic 1 gets two rows per group, figures
// then goals, and the others one, so the row number is not the group number. Cost and cost share
// are the same whichever demographic is asked for.
std::vector<SumRow> daypart_rows(Session* s, int d) {
    std::vector<SumRow> rows;
    if (!s->dayparts) return rows;
    size_t k = size_t(d);
    for (const Daypart& p : *s->dayparts) {
        if (!p.head) continue;
        SumRow r;
        r["code"] = p.code;
        r["def"] = p.def;
        r["cost"] = money(p.sched_cost);
        r["costp"] = pct(p.cost_share);
        r["grp"] = tenths(p.sched_grp[k]);
        r["grpd"] = pct(p.grp_share[k]);
        r["cpp"] = per(p.sched_cpp[k]);
        r["cpm"] = per(p.sched_cpm[k]);
        rows.push_back(r);
        // The goals on the line under the figures, for demographic 1 only.
        if (d != 0) continue;
        SumRow g;
        g["glabel"] = "  goals";
        g["ggrp"] = goal(p.grp_goal);
        // Left empty at 0, unlike the shares above, which go through pct and show 0.0.
        g["ggrpd"] = p.grp_pct > 0 ? tenths(p.grp_pct) : "";
        g["gcost"] = goal(p.cost_goal);
        g["gcostp"] = p.cost_pct > 0 ? tenths(p.cost_pct) : "";
        g["gcpp"] = per(p.cpp_goal);
        g["gcpm"] = per(p.cpm_goal);
        rows.push_back(g);
    }
    return rows;
}

SumRow daypart_heading(int d) { return d == 0 ? SumRow{{"h11", "    Goals"}} : SumRow{}; }

// The shares are a fixed 100, the total being the whole. For demographic 1 the goals go into this
// same row under their own keys, not into a second row as in daypart_rows.
SumRow daypart_totals(const Session& s, int d) {
    SumRow r;
    if (!s.schedule) return r;
    const Schedule& c = *s.schedule;
    size_t k = size_t(d);
    r["cost"] = money(c.cost);
    r["costp"] = tenths(100);
    r["grp"] = tenths(c.grp[k]);
    r["grpd"] = tenths(100);
    r["cpp"] = per(c.cpp[k]);
    r["cpm"] = per(c.cpm[k]);
    if (d == 0) {
        r["glabel"] = "   Goals";
        r["ggrp"] = goal(c.grp_goal);
        // The 100 percent appears only beside a goal that is set; the cost goal below follows the
        // budget in the same way.
        r["ggrpd"] = c.grp_goal > 0 ? tenths(100) : "";
        r["gcost"] = goal(c.budget);
        r["gcostp"] = c.budget > 0 ? tenths(100) : "";
        r["gcpp"] = per(c.cpp_goal);
        r["gcpm"] = per(c.cpm_goal);
    }
    return r;
}

// One row per spot record, stations in list order and records in the order of each station's
// sorted list. Weeks are keyed s1 upwards, the same keys flowchart_spots uses for its totals.
std::vector<SumRow> flowchart_rows(Session* s) {
    std::vector<SumRow> rows;
    if (!s->stations) return rows;
    spot_flush(s);
    for (const StationEntry& e : *s->stations) {
        for (uint16_t n : e.sorted) {
            SpotRecord sp;
            // An unreadable record loses its row and the rest are still shown.
            if (!spot_read(s, n, &sp)) continue;
            SumRow r;
            r["start"] = show_time(sp.i16(SPOT_START));
            r["days"] = show_days(sp.i16(SPOT_DAYS));
            r["stat"] = e.name;
            for (int w = 0; w < SCHED_WEEKS; w++) r["s" + std::to_string(w + 1)] = show_int(sp.i16(SPOT_WEEKS + 2 * w));
            rows.push_back(r);
        }
    }
    return rows;
}

// Takes the weekly sums kept in the schedule and does not add up the rows, so a record skipped in
// flowchart_rows is still counted here.
SumRow flowchart_spots(const Session& s) {
    SumRow r;
    if (!s.schedule) return r;
    for (int w = 0; w < SCHED_WEEKS; w++) r["s" + std::to_string(w + 1)] = show_int(s.schedule->week_spots[size_t(w)]);
    return r;
}

std::vector<SumRow> flowchart_grps(const Session& s) {
    std::vector<SumRow> rows;
    if (!s.schedule) return rows;
    for (int d = 0; d < SCHED_DEMOS; d++) {
        if (!demo_named(s, d)) continue;
        SumRow r;
        r["grp0"] = s.head->demos[size_t(d)];
        for (int w = 0; w < SCHED_WEEKS; w++) {
            float g = s.schedule->week_grp[size_t(w)][size_t(d)];
            // Rounded to the nearest whole point, 7.5 to 8. The test is on the unrounded value, so
            // 0.4 is passed on as 0 while a true 0 gives empty text.
            r["grp" + std::to_string(w + 1)] = g > 0 ? show_int(long(g + 0.5f)) : "";
        }
        rows.push_back(r);
    }
    return rows;
}

// Reads each station's totals from its stored image, with demographic d four bytes further on per
// step. Stations without spots get no row.
std::vector<SumRow> station_rows(const Session& s, int d) {
    std::vector<SumRow> rows;
    if (!s.stations) return rows;
    for (const StationEntry& e : *s.stations) {
        const uint8_t* p = e.image.data();
        if (le_geti16(p + STE_SPOTS) <= 0) continue;
        SumRow r;
        r["stat"] = e.name;
        r["spots"] = show_int(le_geti16(p + STE_SPOTS));
        r["cost"] = money(f32(p, STE_COST));
        r["grp"] = tenths(f32(p, STE_GRP + 4 * d));
        r["cpp"] = per(f32(p, STE_CPP + 4 * d));
        r["cpm"] = per(f32(p, STE_CPM + 4 * d));
        rows.push_back(r);
    }
    return rows;
}

SumRow schedule_totals(const Session& s, int d) {
    SumRow r;
    if (!s.schedule) return r;
    const Schedule& c = *s.schedule;
    r["tspots"] = show_int(c.total_spots);
    r["tcost"] = money(c.cost);
    r["tgrp"] = tenths(c.grp[size_t(d)]);
    r["tcpp"] = per(c.cpp[size_t(d)]);
    r["tcpm"] = per(c.cpm[size_t(d)]);
    return r;
}

// Follows the order of the schedule's lines, where flowchart_rows goes station by station.
std::vector<SumRow> line_rows(Session* s, int d) {
    std::vector<SumRow> rows;
    if (!s->schedule) return rows;
    spot_flush(s);
    // Affects the rating column alone; GRP and the cost figures are shown from the record whatever
    // the option.
    bool rounded = qb_options.opt_rat == 1;
    for (int16_t n : s->schedule->lines) {
        SpotRecord sp;
        // The number is tested before the read, so an entry of 0 or below never reaches spot_read.
        if (n <= 0 || !spot_read(s, n, &sp)) continue;
        const uint8_t* p = sp.b.data();
        SumRow r;
        r["start"] = show_time(sp.i16(SPOT_START));
        r["end"] = show_time(sp.i16(SPOT_END));
        r["days"] = show_days(sp.i16(SPOT_DAYS));
        r["stat"] = station_name(*s, sp.i16(SPOT_STATION));
        r["spots"] = show_int(sp.i16(SPOT_TOTAL));
        r["cost"] = money(f32(p, SPOT_COST));
        r["rat"] = show_rating(f32(p, SPOT_RATING + 4 * d), rounded);
        r["grp"] = tenths(f32(p, SPOT_LINE_GRP + 4 * d));
        r["cpp"] = per(f32(p, SPOT_CPP + 4 * d));
        r["cpm"] = per(f32(p, SPOT_CPM + 4 * d));
        rows.push_back(r);
    }
    return rows;
}
