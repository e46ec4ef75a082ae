/*
 * Adds up a book's quarter-hour records for a station and turns the market total into a group's
 * HUT ratings. read_group_hut gets the group's reads from group_reads, passes them to
 * read_station_sums under the market-total code and divides the sums with book_hut_rating. A
 * nonzero code from a demographic lookup ends the whole chain at once.
 */
#include "tvbuy/quilbex/stgread.h"

#include "tvbuy/quilbex/demosum.h"
#include "tvbuy/quilbex/stgroups.h"

namespace {

int add_record(WmbDirectory* demos, const char* const names[3], const uint8_t rec[BOOK_REC],
               BookSums* out) {
    // Counted once per record, before the demographics, which all share this weight sum.
    const int w = rec[2];
    out->weights += w;
    for (int d = 0; d < 3; ++d) {
        if (!names[d] || !names[d][0]) continue;
        int64_t s = 0;
        if (int rc = demo_sum_record(demos, names[d], rec, &s); rc != 0) return rc;
        out->sum[d] += double(w) * double(s);
    }
    return 0;
}

}  // namespace

// Adds to `out` without clearing it, so the caller must start with an empty BookSums. After a
// nonzero return the sums are partial.
int read_station_sums(TvBookFile* f, const BookHead& h, WmbDirectory* demos,
                      const char* const names[3], int station, const DayRead* reads, int n,
                      BookSums* out, RecordSeen seen) {
    for (int r = 0; r < n; ++r) {
        const DayRead& rd = reads[r];
        uint8_t rec[BOOK_REC];
        QhPos pos;
        bool found = false;
        for (int q = rd.start; q < rd.end && !found; ++q)
            found = find_qh(f, h, station, rd.slot, q, &pos, rec);
        if (!found) continue;
        do {
            if (int rc = add_record(demos, names, rec, out); rc != 0) return rc;
            if (seen.fn) seen.fn(seen.context, rec);
        } while (next_qh(f, &pos, rd.end, rec));
    }
    return 0;
}

int group_reads(const StGroup& g, int slot, DayRead out[32], bool* skipped) {
    // A slot's bit counts only with a nonzero adjusted start; otherwise the group's own range is
    // used.
    const bool adj = (g.adj_books & (1 << slot)) && g.adj_start;
    // day_reads resets the flag it is given, so the second range needs its own or it would wipe
    // out the first's.
    bool skip2 = false;
    int n = day_reads(g.days, adj ? g.adj_start : g.start, adj ? g.adj_end : g.end, out, skipped);
    if (g.start2) {
        const bool adj2 = adj && g.adj_start2;
        n += day_reads(g.days2, adj2 ? g.adj_start2 : g.start2, adj2 ? g.adj_end2 : g.end2,
                       out + n, &skip2);
    }
    *skipped = *skipped || skip2;
    return n;
}

int read_group_hut(TvBookFile* f, const BookHead& h, WmbDirectory* demos,
                   const char* const names[3], const double universe[3], int slot, StGroup* g,
                   bool* skipped) {
    DayRead reads[32];
    const int n = group_reads(*g, slot, reads, skipped);
    BookSums s;
    if (int rc = read_station_sums(f, h, demos, names, BOOK_MARKET_STATION, reads, n, &s); rc != 0)
        return rc;
    g->weights[slot] = int16_t(s.weights);
    // An unnamed demographic's entry is left as it was, not set to EST_NONE.
    for (int d = 0; d < 3; ++d)
        if (names[d] && names[d][0])
            g->hut[slot * 3 + d] = book_hut_rating(s.sum[d], s.weights, universe[d]);
    return 0;
}
