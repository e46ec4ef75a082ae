/*
 * Turns a Schedule into the bytes of the state file and back. The fixed record holds the figures
 * and the number of lines; the demographic names and then the line numbers follow it.
 * schedule_read lets schedule_decode size the list from the record, then fills in names and lines.
 * Both build a temporary, so the caller's schedule changes only on success.
 */
#include "tvbuy/quilbex/schedule.h"

#include "formats/countstr.h"
#include "formats/le.h"

namespace {

// Byte offsets in the record; each block must end where the next begins. AT_WEEK_GRP, for one,
// takes 14 weeks x 3 demographics x 4 bytes = 168, from 122 up to AT_CPP_GOAL at 290.
constexpr int AT_LINES = 16, AT_SHARES = 26, AT_GRP = 34, AT_COST = 46, AT_DEMOS = 50, AT_PER_WEEK = 62,
              AT_CPP = 66, AT_CPM = 78, AT_WEEKS = 90, AT_TOTAL = 118, AT_WEEK_GRP = 122, AT_CPP_GOAL = 290,
              AT_CPM_GOAL = 294;
constexpr size_t LINES_MAX = 32767;

}  // namespace

std::vector<uint8_t> schedule_encode(const Schedule& sc) {
    std::vector<uint8_t> b(SCHEDULE_LEN, 0);
    uint8_t* p = b.data();
    le_put32(p, uint32_t(sc.budget));
    le_put16(p + 4, uint16_t(sc.grp_goal));
    le_put16(p + 6, uint16_t(sc.weeks));
    le_putf32(p + 8, sc.budget_left);
    le_putf32(p + 12, sc.grp_left);
    le_put16(p + AT_LINES, uint16_t(sc.lines.size()));
    le_put16(p + AT_LINES + 2, sc.current);
    // schedule_decode refuses any other value here once there are lines.
    le_put16(p + AT_LINES + 4, 2);
    le_put32(p + AT_LINES + 6, sc.lines.empty() ? 0 : 1);
    le_putf32(p + AT_SHARES, sc.grp_share);
    le_putf32(p + AT_SHARES + 4, sc.cost_share);
    le_putf32(p + AT_COST, sc.cost);
    le_putf32(p + AT_PER_WEEK, sc.spots_per_week);
    for (int d = 0; d < SCHED_DEMOS; d++) {
        const size_t k = size_t(d);
        le_putf32(p + AT_GRP + 4 * d, sc.grp[k]);
        // The record tells only whether there is a name; schedule_write puts the text after it.
        le_put32(p + AT_DEMOS + 4 * d, sc.demo[k].empty() ? 0 : 1);
        le_putf32(p + AT_CPP + 4 * d, sc.cpp[k]);
        le_putf32(p + AT_CPM + 4 * d, sc.cpm[k]);
    }
    for (int w = 0; w < SCHED_WEEKS; w++) {
        le_put16(p + AT_WEEKS + 2 * w, uint16_t(sc.week_spots[size_t(w)]));
        for (int d = 0; d < SCHED_DEMOS; d++)
            le_putf32(p + AT_WEEK_GRP + 12 * w + 4 * d, sc.week_grp[size_t(w)][size_t(d)]);
    }
    le_put32(p + AT_TOTAL, uint32_t(sc.total_spots));
    le_putf32(p + AT_CPP_GOAL, sc.cpp_goal);
    le_putf32(p + AT_CPM_GOAL, sc.cpm_goal);
    return b;
}

bool schedule_decode(const uint8_t* p, Schedule* sc) {
    Schedule t;
    t.budget = le_geti32(p);
    t.grp_goal = le_geti16(p + 4);
    t.weeks = le_geti16(p + 6);
    t.budget_left = le_getf32(p + 8);
    t.grp_left = le_getf32(p + 12);
    const size_t count = le_get16(p + AT_LINES);
    if (count > LINES_MAX || (count && le_get16(p + AT_LINES + 4) != 2)) return false;
    // Zeros for now: the numbers come after the record, and schedule_read fills them in.
    t.lines.assign(count, 0);
    // Not checked against the count here; view_make sets it to 0 when it lies past the lines.
    t.current = le_get16(p + AT_LINES + 2);
    t.grp_share = le_getf32(p + AT_SHARES);
    t.cost_share = le_getf32(p + AT_SHARES + 4);
    t.cost = le_getf32(p + AT_COST);
    t.spots_per_week = le_getf32(p + AT_PER_WEEK);
    for (int d = 0; d < SCHED_DEMOS; d++) {
        const size_t k = size_t(d);
        t.grp[k] = le_getf32(p + AT_GRP + 4 * d);
        t.cpp[k] = le_getf32(p + AT_CPP + 4 * d);
        t.cpm[k] = le_getf32(p + AT_CPM + 4 * d);
    }
    for (int w = 0; w < SCHED_WEEKS; w++) {
        t.week_spots[size_t(w)] = le_geti16(p + AT_WEEKS + 2 * w);
        for (int d = 0; d < SCHED_DEMOS; d++)
            t.week_grp[size_t(w)][size_t(d)] = le_getf32(p + AT_WEEK_GRP + 12 * w + 4 * d);
    }
    t.total_spots = le_geti32(p + AT_TOTAL);
    t.cpp_goal = le_getf32(p + AT_CPP_GOAL);
    t.cpm_goal = le_getf32(p + AT_CPM_GOAL);
    *sc = std::move(t);
    return true;
}

void schedule_write(ByteWriter* w, const Schedule& sc) {
    std::vector<uint8_t> b = schedule_encode(sc);
    wr_bytes(w, b.data(), b.size());
    for (const std::string& d : sc.demo) wr_countstr(w, d.empty() ? countstr_none() : countstr(d));
    for (int16_t n : sc.lines) wr_i16(w, n);
}

bool schedule_read(ByteReader* r, Schedule* sc) {
    uint8_t b[SCHEDULE_LEN];
    if (!rd_bytes(r, b, sizeof b)) return false;
    Schedule t;
    if (!schedule_decode(b, &t)) return false;
    for (std::string& d : t.demo) {
        CountStr c = rd_countstr(r);
        d = c.present ? c.text : std::string();
    }
    for (int16_t& n : t.lines) {
        n = rd_i16(r);
        // 0 is a valid entry, an empty line; a number below 0 refuses the whole section.
        if (n < 0) return false;
    }
    // One check covers all the names and lines read above, before the result is handed over.
    if (r->short_read) return false;
    *sc = std::move(t);
    return true;
}
