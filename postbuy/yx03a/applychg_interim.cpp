// Interim: the work-file changes that the header screen's branch brings
// (applychg.cpp, header.cpp). Only what the stations and dayparts screens
// call, for this branch's own runs; it goes when that branch is merged.
#include <cstring>

#include "common/dbc.h"
#include "common/elog.h"
#include "common/fileio.h"
#include "common/linkrec.h"
#include "postbuy/shared/estttl.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/yx03a/header.h"

int16_t impchg = 0;

namespace {

// Visits the live records; visit returns 1 to write the record back, 2 to delete it.
template <typename Visit>
void each_record(dbcfile* file, Visit visit) {
    uint8_t rec[ACT_RECLEN];
    for (int32_t r = 1;; r++) {
        uint8_t deleted = 0;
        int rc = dbgetr(file, r, rec, &deleted);
        // Past the last record: the normal end of the loop.
        if (rc == DBC_RANGE) return;
        if (rc != 0) log_fatal("dbgetr error while dropping dptcode, rc  = ", rc);
        if (deleted) continue;
        int what = visit(rec);
        // rc is still 0 here unless one of these two calls fails, so a visitor that returns 0
        // passes the check below.
        if (what == 1) rc = dbupdr(file, r, rec);
        if (what == 2) rc = dbdelete(file, r);
        if (rc != 0) log_fatal("error deleting a dropped dpt/stn, rc = ", rc);
    }
}

// `s` still begins with its 'S', so the names start at index 1 and follow in steps of STATLEN.
bool station_in(const char* s, const char* stncode) {
    size_t len = std::strlen(s);
    for (size_t i = 1; i + STATLEN <= len + 1; i += STATLEN)
        for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
            const char* e = static_cast<const char*>(llst_rec(n));
            // Call letters and code must agree in the same station node, which does the work of
            // stn_code without a call to it.
            if (std::memcmp(e + 6, s + i, STATLEN) == 0 && std::memcmp(e + 1, stncode, 5) == 0) return true;
        }
    return false;
}

bool in_daypart(const char* dpt, const char* stncode) {
    for (LLSTNODE* n = dpthead->first; n != llst_end(dpthead); n = n->next) {
        const char* f = static_cast<const char*>(llst_rec(n));
        // Skips nodes of other kinds or other codes, and an F node with nothing behind it. The
        // search then goes on, since the code may occur again.
        if (f[0] != 'F' || std::memcmp(f + 1, dpt, 3) != 0 || n->next == llst_end(dpthead)) continue;
        const char* s = static_cast<const char*>(llst_rec(n->next));
        if (s[0] == 'S' && station_in(s, stncode)) return true;
    }
    return false;
}

}  // namespace

int32_t work_count(dbcfile* file) {
    int32_t n = 0;
    if (file == nullptr || dbsize(file, &n) != 0) return 0;
    return n;
}

void drop_est(int16_t mask) {
    set_rtn("drop_est 1.00");
    // Just the emptying of the file is done here; a mask that picks demographics ends the program.
    if (mask != 0) log_fatal("Invalid parameter passed to drop_est(). ", 33);
    // The index is closed before its file, and both handles are null until the new file is open.
    // No index is made again.
    if (pbestx != nullptr) dbiclose(pbestx);
    pbestx = nullptr;
    if (pbest != nullptr) dbclose(pbest);
    pbest = nullptr;
    int rc = dbcreate(WORK_PBE, EST_COUNT, pbfields + EST_FIRST);
    if (rc != 0) log_fatal("error creating dbc est file, rc = ", rc);
    rc = dbopen(WORK_PBE, &pbest);
    if (rc != 0) log_fatal("error opening dbc est work file, rc = ", rc);
    estdel = 1;
}

void drop_esp(LLSTHEAD* stations) {
    set_rtn("drop_esp 1.00");
    reca.updstat = 7;
    rtgflag = 0;
    int live = 0;
    for (LLSTNODE* n = stations->first; n != llst_end(stations); n = n->next) {
        const char* code = static_cast<const char*>(llst_rec(n)) + 7;
        // Walks the whole file once for each station of the list; the station code is the first
        // field of the record.
        each_record(pbest, [code](uint8_t* rec) { return std::memcmp(rec, code, 5) == 0 ? 2 : 0; });
    }
    // The comma expression counts the record and then returns 0, so nothing is written.
    each_record(pbest, [&live](uint8_t*) { return ++live, 0; });
    if (live == 0) {
        drop_est(0);
        recc.estkind = 'N';
    }
}

void dp_stn_e() {
    set_rtn("dp_stn_e 1.00");
    bool dropped = false;
    each_record(pbest, [&dropped](uint8_t* rec) {
        pbest_rec r;
        get_pbest(rec, &r);
        // Totals belong to no daypart, so they are kept here and rebuilt by est_ttl below.
        if (r.stn_day == 'S' || in_daypart(r.dptcode, r.stncode)) return 0;
        dropped = true;
        return 2;
    });
    if (!dropped) return;
    // Decided before the index is built: with no dayparts just totals can be left, and emptying
    // the file needs no index.
    if (dpthead->count == 0) {
        drop_est(0);
        recc.estkind = 'N';
        return;
    }
    if (pbestx != nullptr) dbiclose(pbestx);
    int rc = dbicreate(WORK_PEX, PEX_EXPR, PEX_KEYLEN, 'C');
    if (rc == 0) rc = dbiopen(WORK_PEX, &pbestx);
    if (rc != 0) log_fatal("error creating est's index file, rc = ", rc);
    // The index is filled from the live records, under the keys that pex_key forms from them,
    // before est_ttl is called.
    int32_t n = work_count(pbest);
    for (int32_t r = 1; r <= n; r++) {
        uint8_t rec[EST_RECLEN];
        uint8_t deleted = 0;
        if (dbgetr(pbest, r, rec, &deleted) != 0 || deleted) continue;
        pbest_rec e;
        get_pbest(rec, &e);
        char key[PEX_KEYLEN];
        pex_key(e, key);
        dbakey(pbestx, key, r);
    }
    dbrewind(pbestx);
    est_ttl();
    // The index serves this rebuild alone, so it is closed and then deleted.
    dbiclose(pbestx);
    pbestx = nullptr;
    osdelete(WORK_PEX);
}

void dp_stn_a() {
    set_rtn("dp_stn_a 1.00");
    bool none = dpthead->count == 0;
    each_record(pbact, [none](uint8_t* rec) {
        pbact_rec r;
        get_pbact(rec, &r);
        if (!none && in_daypart(r.dptcode, r.stncode)) return 0;
        // 7 when no daypart is left, 8 when the spot's station is not in its own one.
        reca.updstat = static_cast<int16_t>(none ? 7 : 8);
        rtgflag = 0;
        std::memset(r.dptcode, ' ', 3);
        put_pbact(r, rec);
        return 1;
    });
}
