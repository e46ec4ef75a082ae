// Carrying the grid back into the files: the estimates work file and its
// index, the ordered spot lines, the post-buy work file.
#include <cstdlib>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/thsnds.h"
#include "postbuy/yx03e/estcalc.h"
#include "postbuy/yx03e/estrow.h"
#include "postbuy/yx03e/pb08m.h"

// Writes the edited rows into the estimates work file, keeps the index in step with it, and
// carries the spot lines in and out of their temporary file. pex_open says whether the index can
// be used, and writest() relies on it both to find records and to number new ones. Appended or
// deleted records make the index stale, so build_pex() has to follow writest(). phdrecg lives from
// load_spotlines() to pb08sav(), and in between writest() removes lines that no longer agree with
// their row. pb08sav() comes last and leaves the index closed.
LLSTHEAD* phdrecg = nullptr;
int16_t recg_loaded = 0;
int16_t pex_open = 0;

namespace {

constexpr const char* PEX_EST_EXPR = "STNCODE + DPTCODE + STN_DAY";
// Five bytes of station code, three of daypart code and one for the kind.
constexpr int PEX_EST_KEYLEN = 9;
constexpr const char* COMPACT_PBE = PB_DIR "$$$$.pbe";

void est_key(const estrow& r, char key[PEX_EST_KEYLEN]) {
    std::memcpy(key, r.stncode, 5);
    // Only 'd' rows have a daypart code, in the last three characters of the label. Station and
    // TOTALS rows share the blank code and 'S'; load_values() must build the same key.
    if (r.type == 'd') {
        std::memcpy(key + 5, r.label + 3, 3);
        key[8] = 'D';
    } else {
        std::memset(key + 5, ' ', 3);
        key[8] = 'S';
    }
}

// The spot line of a daypart row goes when the row's spots no longer match it.
void drop_spotline(const estrow& r) {
    if (!recg_loaded || phdrecg == nullptr || phdrecg->count == 0) return;
    int rc = LLSTTOP(phdrecg);
    if (rc != 0) log_fatal("Llsttop(phdrecg) error. Rc = ", rc);
    for (LLSTNODE* n = phdrecg->first; n != llst_end(phdrecg); n = n->next) {
        const uint8_t* g = static_cast<const uint8_t*>(llst_rec(n));
        if (std::memcmp(g + 1, r.stncode, 5) != 0 || std::memcmp(g + 6, r.label + 3, 3) != 0) continue;
        // The sum stands behind the record's own bytes. Weeks of 3, 3 and 2 spots give 8: a row
        // still showing 8 keeps its line, and one changed to 10 loses it. Blank spots read as 0.
        int32_t sum = le_geti32(g + RECG_LEN);
        if (std::atol(r.spots) != sum) llst_delnode(phdrecg, n);
        // Only the first line for this station and daypart is looked at, and returning at once
        // means a deleted node's next pointer is never followed.
        return;
    }
}

// A rating starting with "-1" marks a demographic for which the record has no estimates.
bool demo_marked(const pbest_rec& e, int k) { return e.avgrtg[k][0] == '-' && e.avgrtg[k][1] == '1'; }

// A new spot count or cost reaches the demographics not shown.
void update_others(pbest_rec* e, int shown, bool spots_changed, bool cost_changed, int th_dec) {
    // Spots and cost are shared by the three demographics, so the record must already hold the new
    // ones when this runs. GRPs and thousands stay fixed and the rest follows: 90 GRPs over 15
    // spots instead of 10 lower the rating from 9.0 to 6.0, and a cost of 8800 over 90 GRPs gives
    // a CPP of 97.78.
    for (int k = 0; k < 3; ++k) {
        if (k == shown || demo_marked(*e, k)) continue;
        estrow r{};
        row_from_rec(&r, *e, k, th_dec);
        char out[16];
        if (spots_changed) {
            calc(r.grps, r.spots, CALC_DIV, col_size(COL_RATING, th_dec), out);
            std::strcpy(r.rating, out);
        }
        if (cost_changed) {
            calc(r.cost, r.grps, CALC_DIV, col_size(COL_CPP, th_dec), out);
            std::strcpy(r.cpp, out);
            calc(r.cost, r.thsnds, CALC_DIV, col_size(COL_CPM, th_dec), out);
            std::strcpy(r.cpm, out);
        }
        // The false keeps the thousands as stored, with the tenth that the shown figure may lack.
        row_to_rec(r, e, k, th_dec, false);
    }
}

// Compares by value, so "  10" and "10  " are the same, as are two blanks, while a blank and a 0
// differ. n must stay below 16 to leave the closing NUL in place.
bool same_figure(const char* a, const char* b, int n) {
    char x[16] = {}, y[16] = {};
    std::memcpy(x, a, static_cast<size_t>(n));
    std::memcpy(y, b, static_cast<size_t>(n));
    bool xb = fig_blank(x), yb = fig_blank(y);
    if (xb || yb) return xb == yb;
    return std::atof(x) == std::atof(y);
}

}  // namespace

int32_t est_count() {
    int32_t n = 0;
    if (pbest == nullptr || dbsize(pbest, &n) != 0) return -1;
    return n;
}

void load_spotlines() {
    int16_t h;
    int rc = osopen(SPTS_WK, DOS_O_RDWR, &h);
    if (rc != 0) log_fatal("error opening spts_wk.tmp, rc = ", rc);
    rc = LLSTCREA(&phdrecg, 'b', 'f', SPOTLINE_LEN, 0, 0);
    if (rc != 0) log_fatal("llstcrea error (phdrecg). Rc = ", rc);
    for (;;) {
        uint8_t line[SPOTLINE_LEN];
        uint16_t got = 0;
        rc = osread(h, line, RECG_LEN, &got);
        // A short read ends the list, so an incomplete last record is dropped.
        if (rc != 0 || got < RECG_LEN) break;
        int32_t sum = 0;
        // The weekly counts are 16-bit and start at byte 9. Their total is kept as 32 bits behind
        // the record, for drop_spotline() to compare with the row.
        for (int w = 0; w < FLT_WEEKS; ++w) sum += le_geti16(line + 9 + 2 * w);
        le_put32(line + RECG_LEN, static_cast<uint32_t>(sum));
        rc = LLSTADD(phdrecg, line);
        if (rc != 0) log_fatal("llstcrea error (phdrecg). Rc = ", rc);
    }
    recg_loaded = 1;
    rc = osclose(h);
    if (rc != 0) log_fatal("error in closing tmpfile, rc = ", rc);
    // The lines now exist only in memory; spotlines_out() writes the remaining ones to a new file
    // of the same name.
    rc = osdelete(SPTS_WK);
    if (rc != 0) log_fatal("Error erasing spts_wk.tmp, rc = ", rc);
}

void writest(LLSTHEAD* rows, int demo, int th_dec, const std::set<const estrow*>* th_new) {
    int32_t count = 0;
    // count is the number of the last record, and new ones go in from count + 1. Without an index
    // the file was empty when build_pex() looked, so numbering starts at 1.
    if (pex_open && dbsize(pbest, &count) != 0) count = 0;
    int rc = LLSTTOP(rows);
    if (rc != 0 && rows->count > 0) log_fatal("llsttop(phdrest) error. Rc = ", rc);
    for (LLSTNODE* n = rows->first; n != llst_end(rows); n = n->next) {
        const estrow& r = *static_cast<const estrow*>(llst_rec(n));
        // In daypart mode the station row is a heading without figures. Its key equals that of the
        // TOTALS row, so writing it would touch the wrong record.
        if (stnmode == 0 && r.type == 's') continue;
        char key[PEX_EST_KEYLEN];
        est_key(r, key);
        if (r.type == 'd') drop_spotline(r);
        // The set holds addresses of rows in this list, so r has to be a reference to the listed
        // row and not a copy.
        const bool ths = th_new != nullptr && th_new->count(&r) != 0;

        uint8_t rec[EST_RECLEN];
        uint8_t deleted = 0;
        int32_t recno = 0;
        bool found = pex_open && dbtkey(pbestx, key, &recno) == DBC_OK;
        pbest_rec e;
        if (found) {
            rc = dbgetr(pbest, recno, rec, &deleted);
            if (rc != 0) log_fatal("Error reading estimates file (writest). Rc = ", rc);
            get_pbest(rec, &e);
            char spots[4], cost[7];
            // The old spots and cost are put aside before row_to_rec() overwrites them;
            // update_others() recalculates only for what really changed.
            std::memcpy(spots, e.nospots, 4);
            std::memcpy(cost, e.cost, 7);
            int blanks = row_to_rec(r, &e, demo, th_dec, ths);
            e.stn_day = r.type == 'd' ? 'D' : 'S';
            update_others(&e, demo, !same_figure(spots, e.nospots, 4), !same_figure(cost, e.cost, 7), th_dec);
            bool others_empty = true;
            for (int k = 0; k < 3; ++k)
                if (k != demo && !demo_marked(e, k)) others_empty = false;
            // The record goes only when the shown demographic is entirely blank and both others
            // carry the mark. If another one has estimates, the record is updated and stays.
            if (blanks == EST_COLS && others_empty) {
                rc = dbdelete(pbest, recno);
                if (rc != 0) log_fatal("Error deleting rec in fpest. Rc = ", rc);
            } else {
                put_pbest(e, rec);
                rc = dbupdr(pbest, recno, rec);
                if (rc != 0) log_fatal("Error updating fpest. Rc = ", rc);
            }
        } else {
            blank_pbest(&e);
            // All three demographics start out marked as having no estimates, and row_to_rec()
            // then fills in the one shown.
            for (auto& a : e.avgrtg) std::memcpy(a, "-1", 2);
            std::memcpy(e.stncode, r.stncode, 5);
            std::memcpy(e.dptcode, key + 5, 3);
            int blanks = row_to_rec(r, &e, demo, th_dec, ths);
            e.stn_day = r.type == 'd' ? 'D' : 'S';
            // A blank row that has no record does not get one.
            if (blanks == EST_COLS) continue;
            put_pbest(e, rec);
            rc = dbputr(pbest, ++count, rec);
            if (rc != 0) log_fatal("Error writing to fpest. Rc = ", _dbcerr);
        }
    }
}

void drop_pex() {
    if (!pex_open) return;
    // The index is closed before its file is deleted, and pex_open is cleared only when both have
    // worked.
    if (pbestx != nullptr) {
        int rc = dbiclose(pbestx);
        pbestx = nullptr;
        if (rc != 0) log_fatal("Error closing estimates index file. Rc = ", rc);
    }
    int rc = osdelete(WORK_PEX);
    if (rc != 0) log_fatal("Error erasing estimates index file. Rc = ", rc);
    pex_open = 0;
}

void build_pex() {
    int32_t n = 0;
    int rc = dbsize(pbest, &n);
    if (rc != 0) log_fatal("error in dbsize for fpest, rc = ", rc);
    // An empty file gets no index, and the cleared pex_open tells load_values() and writest() not
    // to look for one.
    if (n == 0) {
        pex_open = 0;
        return;
    }
    pex_open = 1;
    if (pbestx != nullptr) {
        dbiclose(pbestx);
        pbestx = nullptr;
    }
    rc = dbicreate(WORK_PEX, PEX_EST_EXPR, PEX_EST_KEYLEN, 'C');
    if (rc != 0) log_fatal("error creating EST's (pex) index file, rc = ", rc);
    rc = dbiopen(WORK_PEX, &pbestx);
    if (rc != 0) log_fatal("error opening work.pex index file, rc = ", rc);
    uint8_t rec[EST_RECLEN];
    for (int32_t r = 1;; ++r) {
        uint8_t deleted = 0;
        rc = dbgetr(pbest, r, rec, &deleted);
        // Reading past the last record is the normal end. Deleted records still occupy their
        // numbers, so they are read and skipped, and r remains the true record number for the key.
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("error reading dbc pex file, rc = ", rc);
        if (deleted) continue;
        rc = dbakey(pbestx, rec, r);
        if (rc != 0) log_fatal("error adding key to fpestx file index, rc = ", rc);
    }
    rc = dbrewind(pbestx);
    if (rc != 0) log_fatal("error rewinding fpestx file, rc = ", rc);
}

namespace {

// The ordered spot lines wait in spts_wk.tmp for the post-buy file's writer.
void spotlines_out() {
    if (!recg_loaded || phdrecg == nullptr || phdrecg->count == 0) return;
    int16_t h;
    int rc = oscreat(SPTS_WK, 0, &h);
    if (rc != 0) log_fatal("Error creating spts_wk.tmp, rc = ", rc);
    for (LLSTNODE* n = phdrecg->first; n != llst_end(phdrecg); n = n->next) {
        // Only the record's own bytes go out; the sum added by load_spotlines() stays behind, so
        // the file has the layout that routine reads.
        rc = oswrite(h, llst_rec(n), RECG_LEN);
        if (rc != 0) log_fatal("error writing to pbfile(recg), rc = ", rc);
    }
    rc = osclose(h);
    if (rc != 0) log_fatal("error in closing tmpfile, rc = ", rc);
}

void compact(bool only_stations) {
    if (pbest == nullptr) {
        int rc = pbopen(WORK_PBE, &pbest, EST_FIRST, EST_COUNT);
        if (rc != 0) log_fatal("error opening dbc est file, rc = ", rc);
    }
    int32_t n = 0;
    if (dbsize(pbest, &n) != 0) log_fatal("Error in dbsize for fpest. RC = ", _dbcerr);
    // With no records there is nothing to compact, and the file stays open as it is.
    if (n == 0) return;
    int rc = dbcreate(COMPACT_PBE, EST_COUNT, pbfields + EST_FIRST);
    if (rc != 0) log_fatal("error creating dbc est file, rc = ", rc);
    dbcfile* out;
    rc = dbopen(COMPACT_PBE, &out);
    if (rc != 0) log_fatal("error opening dbc est file, rc = ", rc);
    if (pbestx != nullptr) {
        rc = dbrewind(pbestx);
        if (rc != 0) log_fatal("error rewinding est's file, rc = ", rc);
    }
    uint8_t rec[EST_RECLEN];
    int32_t written = 0;
    for (int32_t r = 1;; ++r) {
        uint8_t deleted = 0;
        rc = dbgetr(pbest, r, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("error in getting next record (estfile), rc = ", rc);
        if (deleted) continue;
        // Byte 8 follows the five of the station code and the three of the daypart code and holds
        // the kind, so daypart records are left behind here.
        if (only_stations && rec[8] != 'S') continue;
        // Numbers are given out afresh without the gaps: if record 2 of 3 is deleted, record 3
        // becomes 2. The old index therefore no longer fits and is removed below.
        rc = dbputr(out, ++written, rec);
        if (rc != 0) log_fatal("error in building pbestd dbc file, rc = ", rc);
    }
    rc = dbclose(out);
    if (rc != 0) log_fatal("error closing work dbc est's file, rc = ", rc);
    // Both files have to be closed before one replaces the other; the estimates file is then
    // reopened for the callers.
    rc = dbclose(pbest);
    pbest = nullptr;
    if (rc != 0) log_fatal("error closing pbest dbc file, rc = ", rc);
    // one step: work.pbe is never missing
    rc = dos_replace(COMPACT_PBE, WORK_PBE);
    if (rc != 0) log_fatal("error renaming $$$$.pbe to work.pbe, rc = ", rc);
    rc = pbopen(WORK_PBE, &pbest, EST_FIRST, EST_COUNT);
    if (rc != 0) log_fatal("error opening dbc est file, rc = ", rc);
    if (pbestx != nullptr) {
        rc = dbiclose(pbestx);
        pbestx = nullptr;
        if (rc != 0) log_fatal("error closing pbestx dbc file, rc = ", rc);
    }
    if (pbexists(WORK_PEX)) {
        rc = osdelete(WORK_PEX);
        if (rc != 0) log_fatal("error erasing pbestx dbc file, rc = ", rc);
    }
    pex_open = 0;
}

}  // namespace

int16_t pb08sav(int16_t mode) {
    set_rtn("pb08sav 1.00");
    if (mode != 0) {
        // The spot lines must be in their file before estlink() runs, and the list can be released
        // after that.
        spotlines_out();
        if (phdrecg != nullptr) LLSTCLOS(phdrecg);
        phdrecg = nullptr;
        // the post-buy file's writer; the estimates and spots files are closed after it
        estlink();
        set_rtn("pb08sav 1.00");
        pex_open = 0;
    }
    if (mode == 2) return 0;
    // reentry is set when the screen was left by Esc without estimates, and then only the station
    // records are carried over.
    compact(reentry != 0);
    return 0;
}
