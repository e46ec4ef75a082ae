/*
 * Keeps a spot record's counts, costs and estimates in step when one of them is edited, and keeps
 * the station lists and the schedule in step when a line is added or deleted. The setters work on
 * a record in memory and mark it changed; except for st_new_line and st_delete_line, which go
 * through the spot store, saving it is left to the caller. Station totals are kept by difference:
 * a line is taken out as it stood and added back as it has become.
 */
#include "tvbuy/quilbex/stlines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "tvbuy/quilbex/costper.h"
#include "tvbuy/quilbex/stgcalc.h"

namespace {

// A record has 14 weekly counts, so longer schedules are cut to 14 and negative ones to 0.
int weeks_of(int weeks) { return std::clamp(weeks, 0, 14); }

int32_t week_sum(const SpotRecord& r) {
    int32_t sum = 0;
    for (int w = 0; w < 14; w++) sum += r.i16(SPOT_WEEKS + 2 * w);
    return sum;
}

// Total, spots per week and the scheduled mark change together here. With no weeks the average is
// 0 rather than a division by zero.
void set_total(SpotRecord* r, int total, int weeks) {
    r->set16(SPOT_TOTAL, int16_t(total));
    spot_setf32(r, SPOT_PER_WEEK, weeks > 0 ? float(total) / float(weeks) : 0.0f);
    r->b[SPOT_MARK] = total >= 1 ? SPOT_SCHEDULED : 0;
}

// The line cost and the costs per point and per thousand follow the unit cost.
void follow_cost(SpotRecord* r, bool hundreds) {
    float cost = spot_f32(*r, SPOT_COST);
    spot_setf32(r, SPOT_LINE_COST, float(double(cost) * r->i16(SPOT_TOTAL)));
    // Reads rating and thousands from the record, so they must be stored before this runs.
    for (int d = 0; d < 3; d++) {
        spot_setf32(r, SPOT_CPP + 4 * d, float(cost_per_point(cost, spot_f32(*r, SPOT_RATING + 4 * d))));
        spot_setf32(r, SPOT_CPM + 4 * d,
                    float(cost_per_thousand(cost, spot_f32(*r, SPOT_THOUSANDS + 4 * d), hundreds)));
    }
}

void changed(SpotRecord* r) { r->b[SPOT_FLAGS] |= SPOT_CHANGED; }

std::string key5(const std::string& name) {
    std::string k = name.substr(0, std::min<size_t>(5, name.size()));
    // Padding makes "kc4" equal to "KC4  " and keeps "WAA" from matching "WAAA".
    k.resize(5, ' ');
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : k) c = char(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

std::vector<uint16_t>* list_of(Session* s, int station) {
    if (!s->stations || station < 0 || size_t(station) >= s->stations->size()) return nullptr;
    return &(*s->stations)[size_t(station)].sorted;
}

int16_t start_of(Session* s, uint16_t n) {
    SpotRecord r;
    // A record that cannot be read counts as start 0.
    return spot_read(s, n, &r) ? r.i16(SPOT_START) : 0;
}

}  // namespace

std::string st_station_name(const StationEntry& e) {
    std::string n = e.name.substr(0, std::min<size_t>(5, e.name.size()));
    // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    n.erase(n.find_last_not_of(' ') + 1);
    return n;
}

int st_find_station(const Session& s, const std::string& typed, int* index) {
    if (!s.stations) return MSG_ST_UNKNOWN;
    std::string want = key5(typed);
    for (size_t i = 0; i < s.stations->size(); i++) {
        if (key5((*s.stations)[i].name) != want) continue;
        *index = int(i);
        // The index is set for a station without spots too, but left untouched when the name is
        // unknown.
        return (*s.stations)[i].sorted.empty() ? MSG_ST_NO_SPOTS : 0;
    }
    return MSG_ST_UNKNOWN;
}

StEstimateBase st_estimate_base(const Session& s, const SpotRecord& r, int demo) {
    StEstimateBase b;
    if (s.head) b.universe = s.head->universes[size_t(demo)];
    if (s.estimates)
        for (const StGroup& g : s.estimates->groups)
            if (std::find(g.spots.begin(), g.spots.end(), uint16_t(r.number())) != g.spots.end())
                b.hut = g.hut_est[size_t(demo)];
    // Thousands are the audience times the spot's factor; the ratio holds it.
    float aud = spot_f32(r, SPOT_AUDIENCE + 4 * demo), th = spot_f32(r, SPOT_THOUSANDS + 4 * demo);
    // For example 60000 / 40000 gives 1.5. Without a positive audience there is no ratio and the
    // factor stays 1.
    if (aud > 0 && th >= 0) b.factor = th / aud;
    return b;
}

void st_set_rating(SpotRecord* r, int demo, float rating, const StEstimateBase& base, bool hundreds) {
    SpotEst e;
    e.rating = rating;
    // Derives the other three from the rating: with HUT 50, universe 1000000 and factor 1.5, a
    // rating of 4 gives share 8, audience 40000 and thousands 60000.
    est_by_rating(base.hut, base.universe, base.factor, &e);
    spot_setf32(r, SPOT_SHARE + 4 * demo, e.share);
    spot_setf32(r, SPOT_RATING + 4 * demo, e.rating);
    spot_setf32(r, SPOT_AUDIENCE + 4 * demo, e.audience);
    spot_setf32(r, SPOT_THOUSANDS + 4 * demo, e.thousands);
    r->b[SPOT_EDITED] = 1;   // edited by hand
    follow_cost(r, hundreds);
    changed(r);
}

void st_set_unit_cost(SpotRecord* r, float cost, bool hundreds) {
    spot_setf32(r, SPOT_COST, cost);
    follow_cost(r, hundreds);
    changed(r);
}

void st_set_total_cost(SpotRecord* r, float total, bool hundreds) {
    int spots = r->i16(SPOT_TOTAL);
    // The total is not stored as typed: 1000 over 4 spots sets a unit cost of 250, and follow_cost
    // works the line cost out from that. Without spots the unit cost stays.
    if (spots > 0) spot_setf32(r, SPOT_COST, float(double(total) / spots));
    follow_cost(r, hundreds);
    changed(r);
}

bool st_set_week(SpotRecord* r, int week, int count, int weeks) {
    if (week < 1 || week > weeks_of(weeks) || count < 0) return false;
    // The new total comes from the weekly counts, not from SPOT_TOTAL. If 33 spots over 13 weeks
    // left the weeks at 0, setting week 1 to 5 makes the total 5.
    int32_t total = week_sum(*r) - r->i16(SPOT_WEEKS + 2 * (week - 1)) + count;
    if (total > SPOTS_MAX) return false;
    r->set16(SPOT_WEEKS + 2 * (week - 1), int16_t(count));
    set_total(r, int(total), weeks_of(weeks));
    spot_setf32(r, SPOT_LINE_COST, float(double(spot_f32(*r, SPOT_COST)) * total));
    changed(r);
    return true;
}

bool st_set_total_spots(SpotRecord* r, int total, int weeks) {
    if (total < 0 || total > SPOTS_MAX) return false;
    int n = weeks_of(weeks);
    set_total(r, total, n);
    float per = spot_f32(*r, SPOT_PER_WEEK);
    // 39 spots over 13 weeks put 3 in each. 33 do not divide evenly, so the weeks become 0 and
    // just the total and the average hold the figure.
    int whole = n > 0 && total % n == 0 ? int(per) : 0;
    for (int w = 0; w < n; w++) r->set16(SPOT_WEEKS + 2 * w, int16_t(whole));
    spot_setf32(r, SPOT_LINE_COST, float(double(spot_f32(*r, SPOT_COST)) * total));
    changed(r);
    return true;
}

double st_line_cost(const SpotRecord& r) { return double(spot_f32(r, SPOT_COST)) * r.i16(SPOT_TOTAL); }

// Call this before the record is edited, since it subtracts whatever the record holds now;
// st_add_back then adds the edited figures.
void st_take_out(StTotals* t, const SpotRecord& r) {
    t->cost -= st_line_cost(r);
    t->spots -= r.i16(SPOT_TOTAL);
    for (int w = 0; w < 14; w++) t->weeks[size_t(w)] -= r.i16(SPOT_WEEKS + 2 * w);
}

void st_add_back(StTotals* t, const SpotRecord& r) {
    t->cost += st_line_cost(r);
    t->spots += r.i16(SPOT_TOTAL);
    for (int w = 0; w < 14; w++) t->weeks[size_t(w)] += r.i16(SPOT_WEEKS + 2 * w);
}

int st_group_of_code(const Session& s, const std::string& code, int* group) {
    std::string want;
    for (char c : code)
        if (c != ' ') want += char(std::toupper(static_cast<unsigned char>(c)));
    *group = -1;
    if (want.empty()) return 0;
    if (s.dayparts)
        for (size_t i = 0; i < s.dayparts->size(); i++) {
            const Daypart& d = (*s.dayparts)[i];
            // Lines that are not heads are passed over, and the first head with the code wins.
            // Blanks and case in the typed code do not matter, but d.code is compared as stored.
            if (d.head && d.code == want) {
                *group = int(i);
                return 0;
            }
        }
    return MSG_ST_NO_GROUP;
}

int st_new_line(Session* s, int station, int group, int16_t start, int16_t end, int16_t days, SpotRecord* r) {
    *r = spot_blank();
    r->set16(SPOT_STATION, int16_t(station));
    r->set16(SPOT_GROUP, int16_t(group));
    r->set16(SPOT_START, start);
    r->set16(SPOT_END, end);
    r->set16(SPOT_DAYS, days);
    r->b[SPOT_SECOND] = ' ';
    for (int d = 0; d < 3; d++) {
        // -1 means no estimate, as distinct from a real 0.
        for (int at : {SPOT_SHARE, SPOT_RATING, SPOT_AUDIENCE, SPOT_THOUSANDS}) spot_setf32(r, at + 4 * d, -1);
    }
    return spot_new(s, r);
}

void st_drop_new_line(Session* s, int number) {
    // Just the latest number can be given back; lowering the counter for an earlier one would hand
    // out a number still in use.
    if (number == s->block.spot_next - 1) s->block.spot_next--;
}

void st_keep_new_line(Session* s, int station, const SpotRecord& r) {
    if (std::vector<uint16_t>* list = list_of(s, station)) {
        int16_t start = r.i16(SPOT_START);
        auto at = list->begin();
        while (at != list->end() && start_of(s, *at) <= start) ++at;
        // Goes after lines with the same start, so equal starts keep the order they were added in.
        list->insert(at, uint16_t(r.number()));
    }
    if (s->schedule) s->schedule->lines.push_back(r.number());
}

bool st_delete_line(Session* s, int station, SpotRecord* r, StTotals* t) {
    // Has to come first, because the figures it subtracts are cleared just below.
    st_take_out(t, *r);
    r->b[SPOT_MARK] = 0;
    r->set16(SPOT_TOTAL, 0);
    spot_setf32(r, SPOT_PER_WEEK, 0);
    // 14 weekly counts of two bytes each.
    std::memset(&r->b[SPOT_WEEKS], 0, 28);
    spot_setf32(r, SPOT_LINE_COST, 0);
    r->b[SPOT_FLAGS] &= uint8_t(~SPOT_CHANGED);
    // The lists are updated whether or not this write succeeds; the result is just passed on to
    // the caller.
    bool ok = spot_write(s, r->number(), *r);
    int16_t n = r->number();
    if (s->schedule) {
        std::vector<int16_t>& lines = s->schedule->lines;
        lines.erase(std::remove(lines.begin(), lines.end(), n), lines.end());
    }
    if (std::vector<uint16_t>* list = list_of(s, station))
        list->erase(std::remove(list->begin(), list->end(), uint16_t(n)), list->end());
    return ok;
}
