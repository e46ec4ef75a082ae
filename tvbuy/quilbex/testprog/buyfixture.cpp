#include "tvbuy/quilbex/testprog/buyfixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "formats/le.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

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

double rounded_rating(double v, bool rounded) {
    return rounded ? std::trunc(v + 0.5) : std::trunc(v * 10 + 0.5) / 10;
}

}  // namespace

float fix_rating(int n, int d) { return d == 1 ? -1.0f : float(n) + 2.26f + float(d); }
float fix_share(int n, int d) { return d == 1 ? -1.0f : float(n) * 1.5f + 10.0f; }
float fix_thousands(int n, int d) { return d == 1 ? -1.0f : float(12345 + 1000 * n + 2150 * d); }
float fix_proj_rating(int n, int d) { return d == 1 ? -1.0f : float(n) + 2.0f + float(d); }
float fix_proj_share(int n, int d) { return d == 1 ? -1.0f : float(n) + 11.0f; }
float fix_proj_thousands(int n, int d) { return d == 1 ? -1.0f : float(12000 + 1000 * n + 2000 * d); }
float fix_cost(int n) { return float(100 * n + 50); }
std::string fix_program(int n) { return "PROGRAM " + std::to_string(n); }

std::string fix_text(int n, bool unbounded) {
    if (!unbounded) return "F" + std::to_string(n) + "     COMMENT " + std::to_string(n);
    std::string t;
    while (t.size() < 70) t += char('A' + t.size() % 26);
    return t;
}

std::vector<FixLine> fixture_lines(const FixSpec& spec) {
    std::vector<FixLine> l = {
        {0, 1, 1, 1, {2, 1, 0, 3}},   // PR on the second station
        {1, 0, 0, 0, {1, 1, 1, 1}},   // EM on the first
        {2, 0, 1, 1, {0, 4}},         // PR on the first
        {3, 1, 2, 0, {1, 0, 2}},      // the second EM line, its own station
        {4, 0, 3, 3, {}},             // LN without spots
        {5, 2, 0, 0, {3, 3}},         // EM on the third, a text without a zero byte
    };
    if (spec.weeks > 14)
        for (FixLine& f : l)
            if (f.line != 4) f.weeks[13] = 1;
    return l;
}

bool buy_fixture(Session* s, const FixSpec& spec, std::vector<int>* numbers) {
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
    h.weeks = spec.weeks;
    h.books[0] = 110;
    h.books[1] = 113;
    h.est_book = 119;
    h.demos = {"W25-54", "", "HH"};
    h.universes = {610000, -1, 1450000};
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
                                       line_of("LN", "LATE NEWS", 89, 93, 0x1F, 0x1, true)};
    if (!make_stg(s)) return false;
    s->block.estimates = 1;
    const std::vector<FixLine> lines = fixture_lines(spec);
    Schedule sch;
    sch.budget = h.budget;
    sch.grp_goal = h.grp;
    sch.weeks = h.weeks;
    for (int d = 0; d < 3; d++) sch.demo[size_t(d)] = h.demos[size_t(d)];
    numbers->clear();
    // The record of each line's daypart and station.
    for (const FixLine& f : lines) {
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
            double rat = rounded_rating(fix_rating(n, d), spec.rounded);
            double th = std::trunc(fix_thousands(n, d) / 1000.0 + 0.5) * 1000;
            put(&r, 558 + 4 * d, named ? float(std::trunc(rat * total + 0.5)) : 0.0f);
            put(&r, 498 + 4 * d, named && rat > 0 ? float(fix_cost(n) / rat) : 0.0f);
            put(&r, 510 + 4 * d, named && th > 0 ? float(fix_cost(n) / (th / 1000)) : 0.0f);
        }
        if (!spot_write(s, n, r)) return false;
    }
    s->schedule = sch;
    s->block.schedule = 1;
    return true;
}
