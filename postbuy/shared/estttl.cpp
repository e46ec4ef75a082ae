/*
 * Adds up the estimates file station by station and appends one total record for each. Records
 * come in index order, so Walk only has to notice when the station code changes; it keeps the
 * finished sums in memory, and write_total stores them once the walk is over. est_ttl reads each
 * record from the file and retires old totals on the way, while est_ttl_held follows the same
 * index but takes figures from the caller's vector where it can. Both expect pbest and pbestx to
 * be open and rewind the index before walking it.
 */
#include "postbuy/shared/estttl.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/forms/fldchk.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/rnddbl.h"
#include "postbuy/shared/thsnds.h"

namespace {

// Puts a text into a field as printf's "%W.Ws" would: right-aligned, cut to W.
void put_fmt(char* field, int width, const char* text) {
    const size_t w = static_cast<size_t>(width);
    const size_t n = strnlen(text, w);
    std::memset(field, ' ', w - n);
    std::memcpy(field + (w - n), text, n);
}

struct Sums {
    char stncode[5];
    double spots = 0, cost = 0;
    double grps[3] = {}, thsnds[3] = {};
};

void whole_number(char* field, int width, double v, const char* message) {
    char text[16];
    // The cast drops the fraction, so 1.5 spots are written as 1, whereas cost goes through
    // rnd_dbl and 100.50 becomes 101.
    if (ltostr(static_cast<int32_t>(v), text, 12, 10) == 0) {
        debuglog(message, 0);
        std::memset(field, ' ', width);
        return;
    }
    put_fmt(field, width, text);
}

void write_total(const Sums& s, int32_t recno) {
    pbest_rec t;
    blank_pbest(&t);
    std::memcpy(t.stncode, s.stncode, 5);
    t.stn_day = 'S';
    char text[RND_DBL_LEN];
    whole_number(t.nospots, 4, s.spots, "error converting no. spots to string, rc = ");
    // A zero cost stays blank, as do the ratios below when a sum they need is zero, which also
    // keeps the divisions off zero.
    if (s.cost != 0) {
        rnd_dbl(s.cost, 0, text);
        put_fmt(t.cost, 7, text);
    }
    for (int d = 0; d < 3; d++) {
        whole_number(t.grps[d], 4, s.grps[d], "error converting ttl grps to string, rc = ");
        thsnds_put(s.thsnds[d], t.thsnds[d]);
        if (s.grps[d] != 0 && s.spots != 0) {
            rnd_dbl(s.grps[d] / s.spots, 1, text);
            put_fmt(t.avgrtg[d], 3, text);
        }
        if (s.cost != 0 && s.grps[d] != 0) {
            // The text has its decimals implied: 2000 over 50 GRPs is 40.00 and is stored as 4000.
            rnd_dbl(s.cost / s.grps[d], 2, text);
            put_fmt(t.cpp[d], 7, text);
        }
        if (s.cost != 0 && s.thsnds[d] != 0) {
            rnd_dbl(s.cost / s.thsnds[d], 2, text);
            put_fmt(t.cpm[d], 6, text);
        }
    }
    uint8_t rec[EST_RECLEN];
    put_pbest(t, rec);
    int rc = dbputr(pbest, recno, rec);
    if (rc != 0) log_fatal("error in adding ttl rec to dbc est's file, rc = ", rc);
}

// The sums of each station's records as the walk meets them.
struct Walk {
    std::vector<Sums> totals;
    Sums cur;
    bool current = false;

    void add(const pbest_rec& r) {
        // current is tested first because cur.stncode holds nothing until the first record. The
        // index must bring a station's records together, or the station would end up with more
        // than one total.
        if (!current || std::memcmp(r.stncode, cur.stncode, 5) != 0) {
            if (current) totals.push_back(cur);
            cur = Sums{};
            std::memcpy(cur.stncode, r.stncode, 5);
            current = true;
        }
        cur.spots += field_to_double(r.nospots, 4);
        cur.cost += field_to_double(r.cost, 7);
        for (int d = 0; d < 3; d++) {
            cur.grps[d] += field_to_double(r.grps[d], 4);
            // a field that holds no thousands adds nothing
            double th;
            thsnds_get(r.thsnds[d], &th);
            cur.thsnds[d] += th;
        }
    }
    // the totals are appended after the walk, in station order
    void write(int32_t next) {
        // The last station is still open when the walk ends; after an empty walk there is none and
        // nothing is written.
        if (current) totals.push_back(cur);
        for (const Sums& t : totals) write_total(t, ++next);
    }
};

int32_t records_of(dbcfile* file) {
    int32_t n;
    int rc = dbsize(file, &n);
    if (rc != 0) log_fatal("error getting size of dbc est's file, rc = ", _dbcerr);
    return n;
}

void rewind_index() {
    int rc = dbrewind(pbestx);
    if (rc != 0) log_fatal("error rewinding estimate's index file, rc = ", rc);
}

// The buffer still holds records that a read elsewhere in the file would
// write back first.
bool waiting(const dbcfile* h) {
    return h->inbuf > 0 && (h->state == DBC_APPEND || h->state == DBC_INSERT || h->state == DBC_CHANGE);
}

}  // namespace

int16_t est_ttl() {
    set_rtn("est_ttl 1.00");
    rewind_index();
    // Taken before anything is appended: with 4 records the totals become 5, 6 and on. Marking old
    // totals deleted leaves the count as it is.
    const int32_t next = records_of(pbest);
    Walk walk;
    for (;;) {
        uint8_t rec[EST_RECLEN];
        uint8_t deleted = 0;
        int rc = dbgetnr(pbest, pbestx, rec, &deleted);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) log_fatal("error reading estimate's index file, rc = ", rc);
        if (deleted) continue;
        pbest_rec r;
        get_pbest(rec, &r);
        if (r.stn_day == 'S') {
            // dbgetnr hands back the record but not its number, which dbdelete needs, so the
            // number is asked from the index's current key.
            char key[PEX_KEYLEN];
            int32_t recno;
            rc = dbckey(pbestx, key, &recno);
            if (rc != 0) {
                debuglog("error getting current recno, rc = ", static_cast<int16_t>(rc));
                log_fatal("_dbcerr = ", _dbcerr);
            }
            rc = dbdelete(pbest, recno);
            if (rc != 0) log_fatal("error deleting old total rec, rc = ", rc);
            continue;
        }
        walk.add(r);
    }
    walk.write(next);
    return 0;
}

int16_t est_ttl_held(const std::vector<pbest_rec>& records) {
    set_rtn("est_ttl 1.00");
    const int32_t next = records_of(pbest);
    // Only the count and the stn_day marks are compared, so the caller must answer for the figures
    // being the file's own.
    bool plain = static_cast<size_t>(next) == records.size();
    for (size_t i = 0; plain && i < records.size(); i++) plain = records[i].stn_day != 'S';
    if (!plain) return est_ttl();
    rewind_index();
    Walk walk;
    for (;;) {
        uint8_t key[PEX_KEYLEN];
        int32_t recno = 0;
        int rc = dbnkey(pbestx, key, &recno);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) log_fatal("error reading estimate's index file, rc = ", rc);
        // next equals records.size() here, so this range keeps recno - 1 inside the vector.
        if (recno < 1 || recno > next) log_fatal("error reading estimate's index file, rc = ", DBC_NORECORD);
        if (waiting(pbest)) {
            // read as the walk over the file reads it, for what it writes back
            uint8_t rec[EST_RECLEN];
            uint8_t deleted = 0;
            rc = dbgetr(pbest, recno, rec, &deleted);
            if (rc != 0) log_fatal("error reading estimate's index file, rc = ", rc == DBC_RANGE ? DBC_NORECORD : rc);
            if (deleted) continue;
            pbest_rec r;
            get_pbest(rec, &r);
            walk.add(r);
            continue;
        }
        walk.add(records[static_cast<size_t>(recno - 1)]);
    }
    walk.write(next);
    return 0;
}
