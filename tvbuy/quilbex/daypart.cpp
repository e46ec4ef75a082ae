/*
 * Keeps the lines of a daypart set consistent when codes, stations or combinations change, and
 * turns the set into bytes and back. Headship of a code is a mark on one line that moves as lines
 * change code or are deleted; goals do not move with it. Combination sets refer to lines by their
 * position in the vector, so they belong to the number and order of lines they were built for.
 * Writer and reader make the same two passes, fixed records first and then texts and combination
 * bits, and must change together.
 */
#include "tvbuy/quilbex/daypart.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "formats/countstr.h"

namespace {

// An empty text goes out as countstr_none(), which agrees with the 0 flag its record holds for it.
void wr_text(ByteWriter* w, const std::string& s) { wr_countstr(w, s.empty() ? countstr_none() : countstr(s)); }

void wr_reals(ByteWriter* w, const std::array<float, 3>& v) {
    for (float x : v) wr_f32(w, x);
}

void rd_reals(ByteReader* r, std::array<float, 3>* v) {
    for (float& x : *v) x = rd_f32(r);
}

void no_goals(Daypart* d) { d->grp_goal = d->grp_pct = d->cost_goal = d->cost_pct = d->cpp_goal = d->cpm_goal = -1; }

// An empty set passes too, so daypart_combine tests has_comb first.
bool stands_alone(const Daypart& d, size_t self) {
    for (size_t k = 0; k < d.comb.size(); k++)
        if (d.comb[k] && k != self) return false;
    return true;
}

// The text and the spots available of line i's combination.
void combination_totals(std::vector<Daypart>* set, size_t i) {
    Daypart& d = (*set)[i];
    std::string text;
    int avail = 0;
    // The set can be sized for another number of lines than the vector has, so both bounds are
    // tested. Bits 0 and 2 give the text "1,3".
    for (size_t k = 0; k < d.comb.size() && k < set->size(); k++) {
        if (!d.comb[k]) continue;
        if (!text.empty()) text += ",";
        text += std::to_string(k + 1);
        // end_spot is the first spot after the line's own, so 1 and 4 make 3 spots.
        avail += (*set)[k].end_spot - (*set)[k].first_spot;
    }
    d.comb_text = text;
    d.spots_avail = int16_t(avail);
}

}  // namespace

Daypart daypart_next(const std::vector<Daypart>& set) {
    Daypart d;
    d.marker = ' ';
    if (set.empty()) {
        d.days = DAYS_MON_FRI;
        return d;
    }
    const Daypart& above = set.back();
    d.days = above.days;
    d.by_day = above.by_day;
    d.by_half_hour = above.by_half_hour;
    d.stations = above.stations;
    return d;
}

std::vector<Daypart> daypart_set_new() { return {daypart_next({})}; }

void dayparts_write(ByteWriter* w, const std::vector<Daypart>& set) {
    for (const Daypart& d : set) {
        // The writes of this pass add up to 155 bytes a record, with head on byte 148 and marker
        // on byte 154. A field added, dropped or resized shifts what follows it and needs the same
        // change in dayparts_read.
        wr_i16(w, d.start);
        wr_i16(w, d.end);
        // The flags tell only that a text is present; the reader skips them and takes the texts
        // from the second pass.
        wr_u32(w, d.code.empty() ? 0 : 1);
        wr_u32(w, d.def.empty() ? 0 : 1);
        wr_i16(w, d.days);
        wr_i16(w, d.by_day);
        wr_i16(w, d.by_half_hour);
        wr_u32(w, d.stations);
        wr_i16(w, d.first_spot);
        wr_u32(w, d.comb_text.empty() ? 0 : 1);
        wr_i16(w, d.spots_avail);
        wr_i16(w, d.spots_rank);
        wr_i16(w, d.line);
        wr_i16(w, d.end_spot);
        wr_u32(w, d.has_comb ? 1 : 0);
        wr_f32(w, d.sched_cost);
        wr_f32(w, d.cost_share);
        wr_u16(w, 0);
        wr_reals(w, d.sched_grp);
        wr_reals(w, d.sched_cpp);
        wr_reals(w, d.sched_cpm);
        wr_reals(w, d.grp_share);
        wr_reals(w, d.sched_aud);
        wr_i16(w, d.changed);
        wr_i16(w, d.adj_start);
        wr_u16(w, 0);
        wr_i16(w, d.adj_books);
        wr_i16(w, d.start2);
        wr_i16(w, d.end2);
        wr_i16(w, d.days2);
        for (float g : {d.grp_goal, d.grp_pct, d.cost_goal, d.cost_pct, d.cpp_goal, d.cpm_goal}) wr_f32(w, g);
        wr_u8(w, d.head);
        wr_u8(w, d.second_avg);
        wr_i16(w, d.first_group);
        wr_i16(w, d.end_group);
        wr_u8(w, d.marker);
    }
    for (const Daypart& d : set) {
        wr_text(w, d.code);
        wr_text(w, d.def);
        wr_text(w, d.comb_text);
        if (!d.has_comb) {
            // -1 stands where the bit count would be, and must agree with the record's has_comb or
            // the reader refuses the section.
            wr_i16(w, -1);
            continue;
        }
        wr_u16(w, uint16_t(d.comb.size()));
        std::vector<uint8_t> bytes((d.comb.size() + 7) / 8, 0);
        for (size_t k = 0; k < d.comb.size(); k++)
            if (d.comb[k]) bytes[k / 8] = uint8_t(bytes[k / 8] | 1 << (k % 8));
        wr_bytes(w, bytes.data(), bytes.size());
    }
}

bool dayparts_read(ByteReader* r, size_t count, std::vector<Daypart>* out) {
    if (count > size_t(MAX_DAYPARTS)) return false;
    // Reading fills a local set, so *out keeps its old lines when the read fails.
    std::vector<Daypart> set(count);
    for (Daypart& d : set) {
        d.start = rd_i16(r);
        d.end = rd_i16(r);
        rd_skip(r, 8);
        d.days = rd_i16(r);
        d.by_day = rd_i16(r);
        d.by_half_hour = rd_i16(r);
        d.stations = rd_u32(r);
        d.first_spot = rd_i16(r);
        rd_skip(r, 4);
        d.spots_avail = rd_i16(r);
        d.spots_rank = rd_i16(r);
        d.line = rd_i16(r);
        d.end_spot = rd_i16(r);
        d.has_comb = rd_u32(r) != 0;
        d.sched_cost = rd_f32(r);
        d.cost_share = rd_f32(r);
        rd_skip(r, 2);
        rd_reals(r, &d.sched_grp);
        rd_reals(r, &d.sched_cpp);
        rd_reals(r, &d.sched_cpm);
        rd_reals(r, &d.grp_share);
        rd_reals(r, &d.sched_aud);
        d.changed = rd_i16(r);
        d.adj_start = rd_i16(r);
        rd_skip(r, 2);
        d.adj_books = rd_i16(r);
        d.start2 = rd_i16(r);
        d.end2 = rd_i16(r);
        d.days2 = rd_i16(r);
        for (float* g : {&d.grp_goal, &d.grp_pct, &d.cost_goal, &d.cost_pct, &d.cpp_goal, &d.cpm_goal}) *g = rd_f32(r);
        d.head = rd_u8(r);
        d.second_avg = rd_u8(r);
        d.first_group = rd_i16(r);
        d.end_group = rd_i16(r);
        d.marker = rd_u8(r);
        if (d.days < 0 || d.days > 0x7F || d.by_day < 0 || d.by_day > 1 || d.by_half_hour < 0 || d.by_half_hour > 1)
            return false;
    }
    for (Daypart& d : set) {
        d.code = rd_countstr(r).text;
        d.def = rd_countstr(r).text;
        d.comb_text = rd_countstr(r).text;
        if (d.code.size() > DP_CODE_CHARS || d.def.size() > DP_DEF_CHARS) return false;
        int16_t n = rd_i16(r);
        if (n == -1) {
            if (d.has_comb) return false;
            continue;
        }
        // n may differ from count: combination_totals stops at the shorter of the two, and
        // daypart_combine starts such a set over.
        if (!d.has_comb || n < 0 || n > MAX_DAYPARTS) return false;
        std::vector<uint8_t> bytes(size_t(n + 7) / 8);
        if (!rd_bytes(r, bytes.data(), bytes.size())) return false;
        d.comb.assign(size_t(n), false);
        for (int k = 0; k < n; k++) d.comb[size_t(k)] = bytes[size_t(k / 8)] >> (k % 8) & 1;
    }
    if (r->short_read) return false;
    *out = std::move(set);
    return true;
}

void daypart_second_marks(Daypart* d) {
    bool second = d->start2 || d->end2;
    // The averaged mark needs a second range and days that are not broken out; '+' needs the range
    // alone.
    d->second_avg = second && d->by_day == 0 ? 1 : 0;
    d->marker = second ? '+' : ' ';
}

int daypart_groups(const Daypart& d) {
    int days = d.by_day ? std::popcount(unsigned(d.days & 0x7F)) : 1;
    // The + 1 rounds an odd number of quarter hours up: 38 to 43 is 5 quarters and makes 3 half
    // hours.
    int halves = d.by_half_hour ? (d.end - d.start + 1) / 2 : 1;
    return days * halves;
}

int daypart_set_groups(const std::vector<Daypart>& set) {
    int n = 0;
    for (const Daypart& d : set) n += daypart_groups(d);
    return n;
}

// The search covers the whole set because a line can join a head that stands below it.
size_t daypart_head_of(const std::vector<Daypart>& set, size_t i) {
    for (size_t k = 0; k < set.size(); k++)
        if (set[k].head && set[k].code == set[i].code) return k;
    return i;
}

namespace {

// Line i gives up the headship of its code: the next line of that code takes it.
void hand_over(std::vector<Daypart>* set, size_t i) {
    Daypart& d = (*set)[i];
    if (!d.head) return;
    d.head = 0;
    for (size_t k = i + 1; k < set->size(); k++)
        if ((*set)[k].code == d.code) {
            (*set)[k].head = 1;
            return;
        }
}

}  // namespace

void daypart_set_code(std::vector<Daypart>* set, size_t i, const std::string& code) {
    Daypart& d = (*set)[i];
    // This must come before the new code is stored, because hand_over finds the heir by the old
    // one. An unchanged code keeps its headship.
    if (d.code != code) hand_over(set, i);
    d.code = code;
    for (size_t k = 0; k < set->size(); k++)
        if (k != i && (*set)[k].head && (*set)[k].code == code) {
            d.def.clear();
            no_goals(&d);
            d.head = 0;
            return;
        }
    d.head = 1;
}

void daypart_delete(std::vector<Daypart>* set, size_t i) {
    Daypart& d = (*set)[i];
    d.def.clear();
    d.comb_text.clear();
    no_goals(&d);
    // The headship passes on while line i is still in place, since hand_over reads its code and
    // searches from i + 1.
    hand_over(set, i);
    set->erase(set->begin() + long(i));
}

void daypart_refresh_masks(std::vector<Daypart>* set, const std::vector<uint16_t>& old_codes,
                           const std::vector<uint16_t>& new_codes) {
    for (Daypart& d : *set) {
        // The new mask is built apart because old and new bit positions overlap. With old list
        // 100, 200, 300, 400 and new list 400, 150, 100, mask 0b1011 becomes 0b101.
        uint32_t mask = 0;
        for (size_t k = 0; k < old_codes.size() && k < 32; k++) {
            if (!(d.stations >> k & 1)) continue;
            auto it = std::find(new_codes.begin(), new_codes.end(), old_codes[k]);
            // A station placed 32nd or later, counting from 0, has no bit in the mask and drops
            // out.
            if (it != new_codes.end() && it - new_codes.begin() < 32) mask |= uint32_t(1) << (it - new_codes.begin());
        }
        d.stations = mask;
    }
}

// Needs first_spot and end_spot set beforehand, as the totals come from them; spots_rank is left
// as it was.
void daypart_rebuild_combinations(std::vector<Daypart>* set) {
    for (size_t i = 0; i < set->size(); i++) {
        Daypart& d = (*set)[i];
        d.has_comb = true;
        d.comb.assign(set->size(), false);
        d.comb[i] = true;
        combination_totals(set, i);
    }
}

void daypart_combine(std::vector<Daypart>* set, size_t i, const std::vector<int>& lines) {
    Daypart& d = (*set)[i];
    if (!d.has_comb || d.comb.size() != set->size()) {
        d.has_comb = true;
        d.comb.assign(set->size(), false);
        d.comb[i] = true;
    }
    // Kept to tell later whether the rank stood at the full number of spots.
    int16_t was_avail = d.spots_avail;
    for (int n : lines) {
        size_t k = size_t(n - 1);
        // For n = 0 the index wraps to a huge value, but the test on n skips it before use.
        if (n < 1 || k >= set->size() || k == i) continue;
        Daypart& o = (*set)[k];
        // A line already taken has no set, and one that combines others does not stand alone; both
        // are passed over silently.
        if (!o.has_comb || !stands_alone(o, k)) continue;
        d.comb[k] = true;
        o.comb.assign(set->size(), false);
        o.has_comb = false;
        o.comb_text.clear();
        o.spots_avail = o.spots_rank = 0;
    }
    combination_totals(set, i);
    Daypart& e = (*set)[i];
    // A rank equal to the former number available follows the new one: 3 of 3 becomes 6 of 6,
    // while 2 of 3 stays 2. A rank above the new number is cut to it.
    if (e.spots_rank > e.spots_avail || e.spots_rank == was_avail) e.spots_rank = e.spots_avail;
}

int daypart_spots_to_rank_ok(const Daypart& d, int value) {
    if (value < 0) return MSG_RANK_BELOW;
    if (value > d.spots_avail) return MSG_RANK_ABOVE;
    return 0;
}
