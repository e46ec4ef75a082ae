/*
 * Ranks the spots of daypart combinations by rating, thousands or a cost figure, and stores the
 * result with the session. A list is made for each daypart line that leads a combination and asks
 * for a ranking, with its values still zero; computing then reads each spot record, fills in the
 * values, sorts, and cuts the list to the ranks wanted. Since the cut drops entries, each
 * computation first gathers the combination's spots again. The write and read functions share one
 * layout: the heads of all lists, then their entries.
 */
#include "tvbuy/quilbex/ranking.h"

#include <algorithm>

#include "tvbuy/quilbex/arrayhead.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// A line leads a combination when its own flag is set in its own comb array; a comb too short to
// reach the line counts as not set.
bool leads(const std::vector<Daypart>& set, size_t i) {
    const Daypart& d = set[i];
    return d.has_comb && i < d.comb.size() && d.comb[i];
}

// The spot record numbers of line i's combination, its lines in order.
std::vector<RankEntry> combination_spots(const std::vector<Daypart>& set, size_t i, bool trace) {
    std::vector<RankEntry> out;
    const Daypart& d = set[i];
    for (size_t j = 0; j < set.size() && j < d.comb.size(); j++) {
        if (!d.comb[j]) continue;
        const Daypart& l = set[j];
        // first_spot itself is not included: counters 4 and 6 give records 5 and 6, and equal
        // counters give none.
        if (trace) qb_trace("   Daypart %d first %d last %d", int(j), l.first_spot, l.end_spot);
        // The counters before and after the line's records were made.
        for (int n = l.first_spot + 1; n <= l.end_spot; n++) out.push_back(RankEntry{uint16_t(n), 0, 0});
    }
    return out;
}

bool highest_first(int type) { return type == RANK_RATING || type == RANK_THOUSANDS; }

}  // namespace

const char* rank_heading(int type) {
    static const char* const headings[RANK_TYPES] = {
        "RANKING OF RATINGS", "RANKING OF THOUSANDS", "RANKING OF COST", "RANKING OF COST PER POINT",
        "RANKING OF COST PER THOUSAND",
    };
    return type >= 0 && type < RANK_TYPES ? headings[type] : "";
}

std::vector<RankList> rank_make(const std::vector<Daypart>& set) {
    std::vector<RankList> lists;
    int count = 0;
    for (size_t i = 0; i < set.size(); i++)
        if (leads(set, i) && set[i].spots_rank > 0) count++;
    qb_trace("Ra_make count %d", count);
    for (size_t i = 0; i < set.size(); i++) {
        if (!leads(set, i) || set[i].spots_rank <= 0) continue;
        RankList l;
        l.entries = combination_spots(set, i, true);
        // The number of ranks wanted, not of entries: ties can leave more entries than this.
        l.keep = set[i].spots_rank;
        l.avail = int16_t(l.entries.size());
        // Counted from 1, so rank_compute takes 1 off to find the line again.
        l.pos = int16_t(i + 1);
        qb_trace("Daypart index %d pos %d", int(i), l.pos);
        lists.push_back(std::move(l));
    }
    return lists;
}

float rank_value(const SpotRecord& r, int type, int demo, bool unrounded) {
    switch (type) {
    case RANK_RATING: {
        float v = spot_demo(r, SPOT_RATING, demo);
        // Keys are rounded to whole numbers, so the factor of 10 makes tenths count: 4.26 ranks as
        // 43 instead of 4.
        return unrounded ? v * 10.0f : v;
    }
    case RANK_THOUSANDS: return spot_demo(r, SPOT_THOUSANDS, demo);
    case RANK_COST: return spot_f32(r, SPOT_COST);
    // Times 100 so that the whole-number key still tells hundredths apart: 12.34 ranks as 1234.
    case RANK_CPP: return spot_demo(r, SPOT_CPP, demo) * 100.0f;
    case RANK_CPM: return spot_demo(r, SPOT_CPM, demo) * 100.0f;
    default: return 0;
    }
}

// Adds a half and drops the fraction, so 12.5 gives 13 and 12.4 gives 12. Sorting and tie checks
// both use this key, so values that round alike share a rank.
long rank_key(float value) { return long(double(value) + 0.5); }

void rank_order(RankList* list, int type) {
    std::vector<RankEntry>& e = list->entries;
    const bool high = highest_first(type);
    std::stable_sort(e.begin(), e.end(), [high](const RankEntry& a, const RankEntry& b) {
        const long ka = rank_key(a.value), kb = rank_key(b.value);
        if (high) return ka > kb;
        // Lowest first, the unpriced (0 or less) after every priced one.
        if ((ka <= 0) != (kb <= 0)) return kb <= 0;
        return ka < kb;
    });
    // Equal keys share the rank of the first, and the next rank skips ahead: keys 50, 40, 40, 30
    // rank 1, 2, 2, 4. With keep at 2 the first three stay, since a tie at the last wanted rank is
    // kept whole.
    size_t kept = 0;
    for (size_t i = 0; i < e.size(); i++) {
        const bool tie = i > 0 && rank_key(e[i].value) == rank_key(e[i - 1].value);
        e[i].rank = tie ? e[i - 1].rank : uint16_t(i + 1);
        if (e[i].rank > list->keep) break;
        kept = i + 1;
    }
    e.resize(kept);
}

bool rank_compute(Session* s, int type, int demo, bool unrounded) {
    if (!s->ranking) return true;
    std::vector<RankList>& lists = *s->ranking;
    const std::vector<Daypart> none;
    const std::vector<Daypart>& set = s->dayparts ? *s->dayparts : none;
    bool ok = true;
    for (size_t k = 0; k < lists.size(); k++) {
        RankList& l = lists[k];
        // The count back at the spots available: every spot of the combination.
        const size_t line = size_t(l.pos - 1);
        // If the line is gone or no longer leads, the list's present entries are ranked again as
        // they stand.
        if (line < set.size() && leads(set, line)) l.entries = combination_spots(set, line, false);
        l.avail = int16_t(l.entries.size());
        for (RankEntry& e : l.entries) {
            SpotRecord r;
            // An unreadable spot keeps the value it had, 0 in a list just gathered; the others are
            // still ranked, and the caller gets false.
            if (!spot_read(s, e.spot, &r)) {
                ok = false;
                continue;
            }
            e.value = rank_value(r, type, demo, unrounded);
        }
        rank_order(&l, type);
    }
    s->block.rank_stale = 0;
    return ok;
}

ArrayHead rank_head(const std::vector<RankList>* lists) {
    ArrayHead h;
    if (!lists) return h;
    h.size = RANK_LIST_LEN;
    h.count = uint16_t(lists->size());
    // Set to 1 even when there are no lists; it is not an address.
    h.ptr = 1;
    return h;
}

void ranking_write(ByteWriter* w, const std::vector<RankList>& lists) {
    for (const RankList& l : lists) {
        wr_head(w, array_head(l.entries.size(), RANK_ENTRY_LEN));
        wr_i16(w, l.keep);
        wr_i16(w, l.avail);
        wr_i16(w, l.pos);
    }
    for (const RankList& l : lists)
        for (const RankEntry& e : l.entries) {
            wr_u16(w, e.spot);
            wr_f32(w, e.value);
            wr_u16(w, e.rank);
        }
}

bool ranking_read(ByteReader* r, size_t count, std::vector<RankList>* lists) {
    // Filled apart from the caller's lists, which are replaced only once everything has been read.
    std::vector<RankList> t(count);
    std::vector<uint16_t> counts(count);
    for (size_t i = 0; i < count; i++) {
        const ArrayHead h = rd_head(r);
        counts[i] = h.count;
        const uint16_t size = h.size;
        t[i].keep = rd_i16(r);
        t[i].avail = rd_i16(r);
        t[i].pos = rd_i16(r);
        // The entry count is checked against avail, not keep, because ties may carry it past keep.
        if (r->short_read || size != RANK_ENTRY_LEN || t[i].avail < 0 || counts[i] > t[i].avail || t[i].pos < 1 ||
            t[i].pos > MAX_DAYPARTS)
            return false;
    }
    for (size_t i = 0; i < count; i++) {
        // Checked before the resize, so a count larger than the bytes left is refused without
        // making room for it.
        if (r->pos + size_t(counts[i]) * RANK_ENTRY_LEN > r->size) return false;
        t[i].entries.resize(counts[i]);
        for (RankEntry& e : t[i].entries) {
            e.spot = rd_u16(r);
            e.value = rd_f32(r);
            e.rank = rd_u16(r);
        }
    }
    if (r->short_read) return false;
    *lists = std::move(t);
    return true;
}
