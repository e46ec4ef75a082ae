/*
 * Brings the estimates and spots work files into line with an edited set-up, by blanking fields,
 * deleting estimates or starting a file anew. Changes to single records go through walk, which
 * hands live records to a visitor and writes or deletes them by its answer, so records deleted
 * earlier stay untouched. The open files and indexes, the station and daypart lists, reca, recc
 * and the save flags are shared globals. A routine that changes a file marks it in exits, and one
 * that empties it also sets estdel or actdel. The work files must be open before the routines that
 * change records are called.
 */
#include "postbuy/yx03a/applychg.h"

#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "postbuy/shared/estttl.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Takes the address of the handle so that the global itself becomes null. A null handle is
// accepted, and a second call does nothing.
void close_index(dbcindex** ix) {
    if (*ix != nullptr) dbiclose(*ix);
    *ix = nullptr;
}

// Shared by both work files: `first` and `count` pick the file's fields out of the pbfields table.
// The order matters: index and file are closed before the old file is deleted, and the file is
// created before it is opened. A failing step ends the program, so no half-made file is handed
// back.
void new_work(dbcfile** file, dbcindex** ix, bool index, const char* path, int first, int count,
              const char* ixpath, const char* expr, int keylen, const char* create_msg,
              const char* open_msg, const char* ixcreate_msg, const char* ixopen_msg) {
    close_index(ix);
    if (*file != nullptr) dbclose(*file);
    *file = nullptr;
    remove_old(path);
    int rc = dbcreate(path, static_cast<uint8_t>(count), pbfields + first);
    if (rc != 0) log_fatal(create_msg, rc);
    rc = pbopen(path, file, first, count);
    if (rc != 0) log_fatal(open_msg, rc);
    // Without an index the handle stays null. drop_est and drop_act read that later to decide
    // whether a remade file gets an index.
    if (!index) return;
    remove_old(ixpath);
    rc = dbicreate(ixpath, expr, static_cast<uint8_t>(keylen), 'C');
    if (rc != 0) log_fatal(ixcreate_msg, rc);
    rc = dbiopen(ixpath, ix);
    if (rc != 0) log_fatal(ixopen_msg, rc);
}

// Walks the live records of a work file from record 1; `visit` may change the
// record and returns 1 to write it back, 2 to delete it, 0 to leave it.
template <typename Visit>
void walk(dbcfile* file, const char* read_msg, const char* write_msg, Visit visit) {
    // One buffer serves both files, so it takes the longer of the two record lengths.
    uint8_t rec[ACT_RECLEN > EST_RECLEN ? ACT_RECLEN : EST_RECLEN];
    for (int32_t r = 1;; r++) {
        uint8_t deleted = 0;
        int rc = dbgetr(file, r, rec, &deleted);
        // A record number past the last one is the normal end of the walk, also for an empty file,
        // where record 1 is already out of range.
        if (rc == DBC_RANGE) return;
        if (rc != 0) log_fatal(read_msg, rc);
        if (deleted) continue;
        int what = visit(rec);
        // rc is 0 at this point and stays 0 when the visitor asks for nothing, so the one check
        // below covers both kinds of write.
        if (what == 1) rc = dbupdr(file, r, rec);
        if (what == 2) rc = dbdelete(file, r);
        if (rc != 0) log_fatal(write_msg, rc);
    }
}

// Three demographics give three bits, so 0 to 7 are the valid masks; 5, for example, means the
// first and the third.
void check_mask(int16_t mask, const char* message) {
    if (mask < 0 || mask > 7) log_fatal(message, 33);
}

// The S node after an F node of the daypart list lists `stncode`.
bool lists_station(LLSTNODE* f, const char* stncode) {
    LLSTNODE* s = f->next;
    // An F node at the very end of the list has no station list behind it.
    if (s == llst_end(dpthead)) return false;
    const char* text = static_cast<const char*>(llst_rec(s));
    if (text[0] != 'S') return false;
    size_t n = std::strlen(text + 1);
    // The names follow the S without separators, six characters each. In "SWAAA  WBBB +" n is 12
    // and i takes 0 and 6; an incomplete name at the end is not read.
    for (size_t i = 0; i + STATLEN <= n; i += STATLEN) {
        char code[5];
        // Records hold station codes and the list holds call letters, so each name is translated
        // first. A name unknown to the station list matches nothing.
        if (stn_code(text + 1 + i, code) == 0 && std::memcmp(code, stncode, 5) == 0) return true;
    }
    return false;
}

// Some daypart of the code lists the station.
bool in_daypart(const char* dptcode, const char* stncode) {
    // Several F nodes may carry the same code, so the search goes on until one of them lists the
    // station. The list must exist; the callers ask no_dayparts first.
    for (LLSTNODE* n = dpthead->first; n != llst_end(dpthead); n = n->next) {
        const char* f = static_cast<const char*>(llst_rec(n));
        if (f[0] == 'F' && std::memcmp(f + 1, dptcode, 3) == 0 && lists_station(n, stncode)) return true;
    }
    return false;
}

// A list that was not made and one without nodes count alike.
bool no_dayparts() { return dpthead == nullptr || dpthead->first == llst_end(dpthead); }

// A work file changed here: the next save and continue copies it, with the
// post-buy file that describes it.
void est_changed() { exits |= 1 | 4; }
// Bits are added and none is cleared, so changes to both files together leave 1, 2 and 4 set.
void act_changed() { exits |= 1 | 2; }

}  // namespace

// The result is dropped because the file need not exist yet.
void remove_old(const char* path) { osdelete(path); }

// Says nothing of how many records are live; drop_esp counts those with a walk of its own.
int32_t work_count(dbcfile* file) {
    int32_t n = 0;
    if (file == nullptr || dbsize(file, &n) != 0) return 0;
    return n;
}

// Makes the empty file but leaves estdel and exits alone, so a caller can start a file without
// marking the named one for deletion.
void new_est_work(bool index, const char* open_msg) {
    new_work(&pbest, &pbestx, index, WORK_PBE, EST_FIRST, EST_COUNT, WORK_PEX, PEX_EXPR, PEX_KEYLEN,
             "error creating dbc est file, rc = ", open_msg, "error creating est's index file, rc = ",
             "error opening est's index file, rc = ");
}

void new_act_work(bool index, const char* open_msg) {
    new_work(&pbact, &pbactx, index, WORK_PBS, ACT_FIRST, ACT_COUNT, WORK_PSX, PSX_EXPR, PSX_KEYLEN,
             "error creating dbc act file, rc = ", open_msg, "error creating act's index file, rc = ",
             "error opening act's index file, rc = ");
}

void drop_est(int16_t mask) {
    set_rtn("drop_est 1.00");
    check_mask(mask, "Invalid parameter passed to drop_est(). ");
    est_changed();
    if (mask == 0) {
        // Whether an index is open is read here, before new_work closes it, so a file that had an
        // index gets one again.
        new_est_work(pbestx != nullptr, "error opening dbc est work file, rc = ");
        estdel = 1;
        return;
    }
    if (work_count(pbest) == 0) log_fatal("Error dropping estimate's data. ", 99);
    walk(pbest, "error in read dbc file loop, rc = ", "error updating est record in pb03(), rc = ",
         [mask](uint8_t* rec) {
             pbest_rec r;
             get_pbest(rec, &r);
             for (int d = 0; d < 3; d++) {
                 // With mask 5 the passes d = 0 and d = 2 blank their figures and d = 1 keeps its
                 // own. Station, daypart and number of spots stay in any case.
                 if (!(mask & (1 << d))) continue;
                 std::memset(r.avgrtg[d], ' ', 3);
                 std::memset(r.grps[d], ' ', 4);
                 std::memset(r.thsnds[d], ' ', 7);
                 std::memset(r.cpp[d], ' ', 7);
                 std::memset(r.cpm[d], ' ', 6);
             }
             put_pbest(r, rec);
             return 1;
         });
}

void drop_act(int16_t mask) {
    set_rtn("drop_act 1.00");
    check_mask(mask, "Invalid parameter passed to drop_act(). ");
    act_changed();
    if (mask == 0) {
        new_act_work(pbactx != nullptr, "error opening dbc act work file, rc = ");
        actdel = 1;
        // An emptied file has no air dates left, and 0 is the mark for none, as in spot_span.
        recc.firstspot = recc.lastspot = 0;
        return;
    }
    if (work_count(pbact) == 0) log_fatal("Error dropping actual's data. ", 99);
    walk(pbact, "error in read dbc file loop, rc = ", "error updating act record in pb03(), rc = ",
         [mask](uint8_t* rec) {
             pbact_rec r;
             get_pbact(rec, &r);
             for (int d = 0; d < 3; d++) {
                 if (!(mask & (1 << d))) continue;
                 pbact_demo& x = r.demo[d];
                 std::memset(x.zrxproj, ' ', sizeof x.zrxproj);
                 std::memset(x.zrxrtg, ' ', sizeof x.zrxrtg);
                 std::memset(x.stnproj, ' ', sizeof x.stnproj);
                 // a marked override is asked for again (0 and blank: none)
                 if (x.ovind != 0 && x.ovind != ' ') x.ovind = 'O';
             }
             put_pbact(r, rec);
             return 1;
         });
}

void drop_esp(LLSTHEAD* stations) {
    set_rtn("drop_esp 1.00");
    // Set before any station is looked up, so these two change even when no estimate matches the
    // list.
    reca.updstat = 7;
    rtgflag = 0;
    if (work_count(pbest) == 0) log_fatal("Error accessing est  records in pb06(). ", 99);
    est_changed();
    for (LLSTNODE* n = stations->first; n != llst_end(stations); n = n->next) {
        const char* code = static_cast<const char*>(llst_rec(n)) + 7;
        // One full walk per station. The raw record begins with the station code, so a station's
        // totals are deleted along with its daypart estimates.
        walk(pbest, "error in hunt stns  loop pb06(), rc = ", "error deleting a dropped stn, rc = ",
             [code](uint8_t* rec) { return std::memcmp(rec, code, 5) == 0 ? 2 : 0; });
    }
    int live = 0;
    walk(pbest, "error in count active recs loop, rc = ", "error in count active recs loop, rc = ",
         [&live](uint8_t*) {
             live++;
             return 0;
         });
    // Deleting marks records but leaves them in the file, so when no live one remains the file is
    // made anew.
    if (live == 0) {
        drop_est(0);
        recc.estkind = 'N';
    }
}

void dp_stn_e() {
    set_rtn("dp_stn_e 1.00");
    if (work_count(pbest) == 0) log_fatal("Serious routine error in scnsave(). ", 99);
    bool dropped = false;
    walk(pbest, "dbgetr error while dropping dptcode, rc  = ", "error deleting a dropped dpt/stn, rc = ",
         [&dropped](uint8_t* rec) {
             pbest_rec r;
             get_pbest(rec, &r);
             // Totals carry no daypart and would fail the test below, so they are kept here and
             // left to est_ttl.
             if (r.stn_day == 'S') return 0;
             if (!no_dayparts() && in_daypart(r.dptcode, r.stncode)) return 0;
             dropped = true;
             return 2;
         });
    // With nothing deleted the totals still hold; the file is not marked as changed and no index
    // is built.
    if (!dropped) return;
    est_changed();
    close_index(&pbestx);
    int rc = dbicreate(WORK_PEX, PEX_EXPR, PEX_KEYLEN, 'C');
    if (rc != 0) log_fatal("error creating est's index file, rc = ", rc);
    rc = dbiopen(WORK_PEX, &pbestx);
    if (rc != 0) log_fatal("error opening est's index file, rc = ", rc);
    // Written out instead of using walk, because the index entry needs the record number and walk
    // does not pass it to the visitor.
    for (int32_t r = 1;; r++) {
        uint8_t rec[EST_RECLEN];
        uint8_t deleted = 0;
        rc = dbgetr(pbest, r, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("error reading dbc est file, rc = ", rc);
        if (deleted) continue;
        char key[PEX_KEYLEN];
        pbest_rec e;
        get_pbest(rec, &e);
        pex_key(e, key);
        rc = dbakey(pbestx, key, r);
        if (rc != 0) log_fatal("error writing dbc est file index, rc = ", rc);
    }
    rc = dbrewind(pbestx);
    if (rc != 0) log_fatal("error rewinding est's file, rc = ", rc);
    // Without dayparts only totals can have survived the walk, so the whole file is emptied. The
    // index is open at this point, so drop_est makes a new one, which the lines below close and
    // remove.
    if (no_dayparts()) {
        drop_est(0);
        recc.estkind = 'N';
    } else {
        est_ttl();
    }
    close_index(&pbestx);
    osdelete(WORK_PEX);
}

// Spots are kept and lose just their daypart code, unlike the estimates in dp_stn_e, which are
// deleted.
void dp_stn_a() {
    set_rtn("dp_stn_a 1.00");
    if (work_count(pbact) == 0) log_fatal("Serious routine error in scnsave(). ", 99);
    bool live = false;
    bool none = no_dayparts();
    walk(pbact, "dbgetr error while dropping dptcode, rc  = ", "dbupdr error while dropping dptcode, rc = ",
         [&live, none](uint8_t* rec) {
             live = true;
             pbact_rec r;
             get_pbact(rec, &r);
             if (!none && in_daypart(r.dptcode, r.stncode)) return 0;
             // 7 when there is no daypart at all, 8 when dayparts exist but this one does not list
             // the station.
             reca.updstat = static_cast<int16_t>(none ? 7 : 8);
             rtgflag = 0;
             std::memset(r.dptcode, ' ', 3);
             put_pbact(r, rec);
             act_changed();
             return 1;
         });
    // Reached when the walk met no live spot, for example when the records are all deleted.
    if (!live) {
        reca.updstat = 8;
        rtgflag = 0;
    }
}

// In a station node the code lies at bytes 1 to 5 and the call letters with their marker at 6 to
// 11. The first match wins. `code` gets five bytes without a closing zero and is left untouched
// when 1 is returned.
int stn_code(const char* six, char code[5]) {
    if (stnhead == nullptr) return 1;
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        const char* e = static_cast<const char*>(llst_rec(n));
        if (std::memcmp(e + 6, six, STATLEN) == 0) {
            std::memcpy(code, e + 1, 5);
            return 0;
        }
    }
    return 1;
}

int16_t ck_recs() {
    set_rtn("ck_recs()1.01");
    int16_t none = 1;
    // Stops at the first record with a figure. A file that is not open counts as having none.
    for (int32_t r = 1; none && pbest != nullptr; r++) {
        uint8_t rec[EST_RECLEN];
        uint8_t deleted = 0;
        int rc = dbgetr(pbest, r, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("error in getting next record (estfile), rc = ", rc);
        if (deleted) continue;
        // The first nine bytes are key fields: station 5, daypart 3 and the kind of record 1.
        // Blanks, zeros and null bytes after them are no figures.
        for (int i = 9; i < EST_RECLEN; i++) {
            uint8_t c = rec[i];
            if (c == ' ' || c == '0' || c == 0) continue;
            // A minus sign is passed over together with the byte after it, so "-1" does not count
            // as a figure.
            if (c == '-') {
                i++;
                continue;
            }
            none = 0;
            break;
        }
    }
    return none;
}

void spot_span() {
    int32_t first = 0, last = 0;
    if (work_count(pbact) > 0)
        walk(pbact, "error in hunt spots loop pb03(), rc = ", "error in hunt spots loop pb03(), rc = ",
             [&first, &last](uint8_t* rec) {
                 pbact_rec r;
                 get_pbact(rec, &r);
                 // The stored date has six characters and no closing zero; the zeroed seventh byte
                 // makes it a string.
                 char mdy[7] = {}, ymd[8];
                 std::memcpy(mdy, r.spotdate, 6);
                 mdy_ymds(mdy, ymd);
                 int32_t jul = 0;
                 // Spots without a usable date are left out, since 0 has to keep its meaning of no
                 // date yet. "110689" becomes day 89310, the 310th day of 1989.
                 if (ctoj(ymd, &jul) != 0 || jul == 0) return 0;
                 if (first == 0 || jul < first) first = jul;
                 if (jul > last) last = jul;
                 return 0;
             });
    recc.firstspot = first;
    recc.lastspot = last;
}

void hung_spt() {
    set_rtn("hung_spt 0.01");
    // Raised from 0 only, so a value set by an earlier change is kept.
    if (reca.updstat == 0) reca.updstat = 1;
    int32_t n;
    // An empty file is accepted here, unlike in drop_act; just one that is not open or does not
    // answer ends the program.
    if (pbact == nullptr || dbsize(pbact, &n) != 0) log_fatal("Error accessing spot records in pb03(). ", 99);
    walk(pbact, "error in hunt spots loop pb03(), rc = ", "error updating spot record in pb03(), rc = ",
         [](uint8_t* rec) {
             pbact_rec r;
             get_pbact(rec, &r);
             char ymd[8];
             char mdy[7] = {};
             std::memcpy(mdy, r.spotdate, 6);
             mdy_ymds(mdy, ymd);
             int32_t jul = 0;
             ctoj(ymd, &jul);
             // Both ends belong to the flight. With a flight of 89305 to 89334 a spot of "120589",
             // day 89339, falls through to the blanking.
             if (jul >= recc.fldate1 && jul <= recc.fldate2) return 0;
             std::memcpy(r.bkmnth, "999999", 6);
             act_changed();
             std::memset(r.pgmname, ' ', sizeof r.pgmname);
             std::memset(r.datawk, ' ', sizeof r.datawk);
             std::memset(r.dataday, ' ', sizeof r.dataday);
             // The override marks are left as they are, where drop_act turns them into 'O'.
             for (pbact_demo& d : r.demo) {
                 std::memset(d.zrxproj, ' ', sizeof d.zrxproj);
                 std::memset(d.zrxrtg, ' ', sizeof d.zrxrtg);
                 std::memset(d.stnproj, ' ', sizeof d.stnproj);
             }
             put_pbact(r, rec);
             return 1;
         });
}
