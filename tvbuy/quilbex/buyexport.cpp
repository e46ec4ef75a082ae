/*
 * Builds the exported buy from an open session. Header, stations and dayparts are translated field
 * by field; the spot records of the schedule's lines are then read once into a vector that feeds
 * both the totals and the line entries, so the two sections rest on the same figures. The session
 * refers to stations by list index and the export by station code, so dayparts, lines and totals
 * go through the station list to get the code.
 */
#include "tvbuy/quilbex/buyexport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/session.h"

namespace {

// Demographic d sits at byte at + 4 * d: BUY_DEMOS floats in a row, four bytes each.
void f3(const SpotRecord& r, int at, float out[BUY_DEMOS]) {
    for (int d = 0; d < BUY_DEMOS; d++) out[d] = spot_f32(r, at + 4 * d);
}

CountStr text(const std::string& s) { return countstr(s); }

// Dereferences the header unchecked, so buy_from_session has to test head before calling this.
void header_part(const Session& s, BuyFile* b) {
    const Header& h = *s.head;
    BuyHeader& o = b->hdr;
    o.agency = text(h.agency);
    o.client = text(h.client);
    o.brand = text(h.brand);
    o.market = h.market;
    o.hh_universe = s.block.hh_universe;
    o.area = h.area;
    o.budget = h.budget;
    o.grp_goal = h.grp;
    o.extra_text = text(h.text1);
    o.campaign = text(h.text2);
    for (int d = 0; d < BUY_DEMOS; d++) {
        o.demo[d] = text(h.demos[size_t(d)]);
        o.universe[d] = h.universes[size_t(d)];
    }
    o.hundreds_mode = s.hundreds_mode;
    o.weeks = h.weeks;
    for (int i = 0; i < BUY_BOOKS; i++) o.book[i] = h.books[size_t(i)];
    o.est_book = h.est_book;
}

void stations_part(const Session& s, BuyFile* b) {
    if (!s.stations) return;
    for (const StationEntry& e : *s.stations) b->stations.push_back({int16_t(e.code), text(e.name)});
}

void dayparts_part(const Session& s, BuyFile* b) {
    if (!s.dayparts) return;
    for (const Daypart& d : *s.dayparts) {
        BuyDaypart o;
        o.start = d.start;
        o.end = d.end;
        o.code = text(d.code);
        o.definition = text(d.def);
        o.days = d.days;
        // Bit k of the mask stands for the station at index k: a mask of 5 gives the codes of the
        // stations at 0 and 2. The stop at 32 keeps the shift within a 32-bit unsigned int.
        if (s.stations)
            for (size_t k = 0; k < s.stations->size() && k < 32; k++)
                if (d.stations & (1u << k)) o.stations.push_back(int16_t((*s.stations)[k].code));
        o.day_breakout = d.by_day;
        o.time_breakout = d.by_half_hour;
        o.cost_goal = d.cost_goal;
        o.grp_goal = d.grp_goal;
        o.cpp_goal = d.cpp_goal;
        o.cpm_goal = d.cpm_goal;
        b->dayparts.push_back(o);
    }
}

// Gives 0 for a missing list or an index outside it, so a line whose station cannot be found is
// still exported.
int16_t station_code(const Session& s, int index) {
    if (!s.stations || index < 0 || size_t(index) >= s.stations->size()) return 0;
    return int16_t((*s.stations)[size_t(index)].code);
}

BuyLine line_entry(const Session& s, const SpotRecord& r) {
    BuyLine l;
    l.spot_rec = r.number();
    l.days = r.i16(SPOT_DAYS);
    l.start = r.i16(SPOT_START);
    l.end = r.i16(SPOT_END);
    l.second_range = r.b[SPOT_SECOND] == '+' ? 1 : 0;
    l.station = station_code(s, r.i16(SPOT_STATION));
    l.group = r.i16(SPOT_GROUP);
    l.program = text(spot_text(r, SPOT_NAME, SPOT_NAME_CHARS));
    f3(r, SPOT_RATING_PROJ, l.proj_rating);
    f3(r, SPOT_SHARE_PROJ, l.proj_share);
    f3(r, SPOT_THOUSANDS_PROJ, l.proj_thousands);
    f3(r, SPOT_RATING, l.est_rating);
    f3(r, SPOT_SHARE, l.est_share);
    f3(r, SPOT_THOUSANDS, l.est_thousands);
    l.spot_cost = spot_f32(r, SPOT_COST);
    l.line_cost = spot_f32(r, SPOT_LINE_COST);
    f3(r, SPOT_CPP, l.cpp);
    f3(r, SPOT_CPM, l.cpm);
    l.spots = r.i16(SPOT_TOTAL);
    for (int w = 0; w < BUY_WEEKS; w++) l.week[w] = r.i16(SPOT_WEEKS + 2 * w);
    l.length = text(spot_text(r, SPOT_LENGTH, SPOT_LENGTH_CHARS + 1));
    l.film = text(spot_text(r));
    return l;
}

// What one group and station gather before the averages; sums in doubles.
struct Gather {
    // The thousands are summed as persons here; total_of divides them by 1000.
    double thousands[BUY_DEMOS] = {}, grp[BUY_DEMOS] = {}, cost = 0;
    int32_t spots = 0, week[BUY_WEEKS] = {};
};

// Sums are gathered in 32 bits but stored in 16: 40000 spots become 32767 instead of wrapping to a
// negative count.
int16_t clamp16(int32_t v) { return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

// Averages divide by the unclamped spot count, and a zero divisor gives 0. For 39 spots, a cost of
// 39000, 78 GRP and 3900000 persons: 3900 thousands, an average of 2 GRP, a cost per point of 500
// and a cost per thousand of 10. A demographic without a name keeps the values BuyTotal starts
// with.
BuyTotal total_of(int16_t code, const Gather& g, const bool named[BUY_DEMOS]) {
    BuyTotal t;
    t.station = code;
    t.spots = clamp16(g.spots);
    for (int w = 0; w < BUY_WEEKS; w++) t.week[w] = clamp16(g.week[w]);
    t.cost = float(g.cost);
    for (int d = 0; d < BUY_DEMOS; d++) {
        if (!named[d]) continue;
        double th = g.thousands[d] / 1000.0;
        t.thousands[d] = float(th);
        t.grp[d] = float(g.grp[d]);
        t.avg_grp[d] = g.spots > 0 ? float(g.grp[d] / g.spots) : 0.0f;
        t.cpp[d] = g.grp[d] != 0 ? float(g.cost / g.grp[d]) : 0.0f;
        t.cpm[d] = th != 0 ? float(g.cost / th) : 0.0f;
    }
    return t;
}

// The totals section: the groups in the order the lines first name them,
// each with the stations that have spots in it, in station-list order.
void totals_part(const Session& s, const std::vector<SpotRecord>& lines, BuyFile* b) {
    const Header& h = *s.head;
    size_t n_st = s.stations ? s.stations->size() : 0;
    size_t n_dp = s.dayparts ? s.dayparts->size() : 0;
    bool named[BUY_DEMOS];
    for (int d = 0; d < BUY_DEMOS; d++) named[d] = !h.demos[size_t(d)].empty();
    std::vector<int> order;
    std::vector<std::vector<Gather>> sums(n_dp, std::vector<Gather>(n_st));
    for (const SpotRecord& r : lines) {
        int g = r.i16(SPOT_GROUP), st = r.i16(SPOT_STATION);
        // Group and station index sums directly, so a line outside either list is left out of the
        // totals; it still gets its line entry.
        if (g < 0 || size_t(g) >= n_dp || st < 0 || size_t(st) >= n_st) continue;
        Gather& t = sums[size_t(g)][size_t(st)];
        // A group takes its place here even when the line has no spots; if none of its stations
        // ends up with spots, it is dropped below.
        if (std::find(order.begin(), order.end(), g) == order.end()) order.push_back(g);
        int spots = r.i16(SPOT_TOTAL);
        // The cost in the record is per spot and has to be multiplied; the line GRP further down
        // already covers the whole line and is added as it is.
        t.cost += double(spot_f32(r, SPOT_COST)) * spots;
        t.spots += spots;
        for (int w = 0; w < BUY_WEEKS; w++) t.week[w] += r.i16(SPOT_WEEKS + 2 * w);
        for (int d = 0; d < BUY_DEMOS; d++) {
            if (!named[d]) continue;
            // Rounded before the multiplication: 12345 persons and 3 spots count as 12000 * 3 =
            // 36000, or 12300 * 3 = 36900 in hundreds mode.
            t.thousands[d] += double(rounded_thousands(spot_f32(r, SPOT_THOUSANDS + 4 * d), s.hundreds_mode)) * spots;
            t.grp[d] += spot_f32(r, SPOT_LINE_GRP + 4 * d);
        }
    }
    std::vector<BuyGroup> groups;
    for (int g : order) {
        BuyGroup o;
        o.head = int16_t(g);
        o.code = text((*s.dayparts)[size_t(g)].code);
        for (size_t st = 0; st < n_st; st++) {
            const Gather& t = sums[size_t(g)][st];
            if (t.spots > 0) o.totals.push_back(total_of(int16_t((*s.stations)[st].code), t, named));
        }
        if (!o.totals.empty()) groups.push_back(o);
    }
    qb_trace("Pbuy3 dpcount = %d", int(groups.size()));
    for (const BuyGroup& g : groups)
        for (const BuyTotal& t : g.totals)
            qb_trace("Pbuy3 writing record for dp %d %s station %d", int(g.head), g.code.text.c_str(), int(t.station));
    b->groups = groups;
}

}  // namespace

// The result is still in persons, a multiple of the unit. Halves go up: 1500 gives 2000 and 1499
// gives 1000, while in hundreds mode 1450 gives 1500.
float rounded_thousands(float persons, bool hundreds_mode) {
    double unit = hundreds_mode ? 100.0 : 1000.0;
    return float(std::trunc(persons / unit + 0.5) * unit);
}

std::string spot_text(const SpotRecord& r) { return spot_text(r, SPOT_TEXT, SPOT_TEXT_END - SPOT_TEXT); }

// Also returns false without a header. The buy is assembled in a local and copied to out at the
// end, so a failure leaves out untouched.
bool buy_from_session(Session* s, BuyFile* out) {
    BuyFile b;
    if (!s->head) return false;
    header_part(*s, &b);
    stations_part(*s, &b);
    dayparts_part(*s, &b);
    std::vector<SpotRecord> lines;
    if (s->schedule) {
        // Flushed first, so that the reads below see the current records.
        spot_flush(s);
        for (int16_t n : s->schedule->lines) {
            if (n <= 0) continue;
            SpotRecord r;
            // One unreadable record gives up the whole export, where the summary screens just skip
            // the line.
            if (!spot_read(s, n, &r)) return false;
            lines.push_back(r);
        }
    }
    totals_part(*s, lines, &b);
    for (const SpotRecord& r : lines) b.lines.push_back(line_entry(*s, r));
    *out = b;
    return true;
}
