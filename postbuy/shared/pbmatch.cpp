/*
 * Keeps a schedule's match records and their index in step between the work files and the saved
 * copy. sav_pbm runs on the way out: it dates the ordered spots through spot_wk and either copies
 * the work file or completes the index. read_pbm runs on the way in and restores the work files
 * from the copy. The steps share the handles fpmtch and fpmtchx, the record buffer mtchbuf and the
 * week table mon_dat, which spot_wk must build before it can look up a week. close_pbm ends the
 * use of both handles.
 */
#include "postbuy/shared/pbmatch.h"

#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "formats/le.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmemo.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/workcopy.h"

namespace {

// Creation, opening and key failures log the routine's result; size, read and
// update failures log _dbcerr. The fatal end gets the routine's result.
[[noreturn]] void die_dbc(const char* message, int code) {
    debuglog(message, _dbcerr);
    fatal(static_cast<int16_t>(code));
}

// The flight weeks: Monday, Sunday (julian) and the week number.
constexpr int MONDAT_LEN = 10;
// Kept between calls of spot_wk and freed only when the table is built anew. A record takes 10
// bytes: Monday in 0-3, Sunday in 4-7, week number in 8-9, all little-endian.
LLSTHEAD* mon_dat = nullptr;

void schedule_copy(char* path) { pbpath(path, schname, "pbm"); }

// JTOC gives yymmdd, which is turned round to mmddyy: 91063 becomes 910304 and then 030491. Six
// characters are written with no terminating null, so out can be a bare record field.
void mmddyy(int32_t julian, char* out) {
    char ymd[8];
    JTOC(julian, ymd);
    out[0] = ymd[2];
    out[1] = ymd[3];
    out[2] = ymd[4];
    out[3] = ymd[5];
    out[4] = ymd[0];
    out[5] = ymd[1];
}

// Makes sure work.pbm is open: a handle that does not answer a size query is
// opened again.
void ensure_open() {
    int32_t n;
    if (fpmtch != nullptr && dbsize(fpmtch, &n) == 0) return;
    fpmtch = nullptr;
    int rc = pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT);
    if (rc != 0) log_fatal("error re-opening work.pbm.", rc);
}

// The index is created empty and left open in fpmtchx; the caller has to add the keys.
void create_index() {
    int rc = dbicreate(WORK_PMX, PMX_EXPR, PMX_KEYLEN, 'C');
    if (rc != 0) log_fatal("error creating match index file, rc = ", rc);
    rc = dbiopen(WORK_PMX, &fpmtchx);
    if (rc != 0) log_fatal("error opening match index file, rc = ", rc);
}

// The message is the caller's, so that the log tells which pass failed.
void add_key(const mtchrec& r, int32_t recno, const char* message) {
    char key[PMX_KEYLEN];
    pmx_key(r, key);
    int rc = dbakey(fpmtchx, key, recno);
    if (rc != 0) log_fatal(message, rc);
}

}  // namespace

// A date is year * 1000 + day of the year. The code crosses one year end at most, so days must not
// exceed a year. Forward, 92363 + 6 gives 369, past the 366 days of 92: the day becomes 6 - (366 -
// 363) = 3 and the date 93003. Back, 93004 - 7 falls below 1: the day becomes 366 - (7 - 4) = 363
// and the date 92363.
void jul_add(int32_t* date, int16_t forward, int16_t days) {
    int year = *date / 1000;
    int day = *date % 1000;
    // Two-digit years: 0 counts as a leap year, which is right for 2000.
    auto length = [](int y) { return y % 4 == 0 ? 366 : 365; };
    if (forward) {
        int len = length(year);
        if (day + days > len) {
            day = days - (len - day);
            year = year == 99 ? 0 : year + 1;
        } else {
            day += days;
        }
    } else {
        if (day - days < 1) {
            year = year == 0 ? 99 : year - 1;
            day = length(year) - (days - day);
        } else {
            day -= days;
        }
    }
    *date = year * 1000 + day;
}

// Works on mtchbuf alone; the caller loads the record before the call and writes it back after.
// Building needs recc.fldate1, and a call without build relies on the table of an earlier one.
int16_t spot_wk(int16_t build) {
    int week = mtchbuf.newval;
    // Zero marks the spot as dated. Both callers test NEWVAL, so a second pass neither dates the
    // spot again nor looks up week 0, which would be fatal.
    mtchbuf.newval = 0;
    if (build) {
        static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        char ymd[8];
        JTOC(recc.fldate1, ymd);
        int16_t daynum;
        const char* name = day_of_week(ymd, &daynum);
        int back = 0;
        // The position in the Monday-first list is the number of days to step back: a start on
        // Wednesday 91065 gives 2, hence Monday 91063.
        for (int k = 0; k < 7; k++)
            if (std::strncmp(name, days[k], 3) == 0) back = k;
        int32_t monday = recc.fldate1;
        jul_add(&monday, 0, static_cast<int16_t>(back));
        if (mon_dat != nullptr) LLSTCLOS(mon_dat);
        mon_dat = nullptr;
        int rc = LLSTCREA(&mon_dat, 'b', 'f', MONDAT_LEN, 0, 0);
        if (rc != 0) log_fatal("error creating mon_dat llst.", rc);
        for (int k = 1; k <= 14; k++) {
            int32_t mon = monday, sun;
            // Week k starts 7 * (k - 1) days after the first Monday: from 91063, week 14 starts 91
            // days later at 91154 and ends on Sunday 91160.
            if (k > 1) jul_add(&mon, 1, static_cast<int16_t>(7 * (k - 1)));
            sun = mon;
            jul_add(&sun, 1, 6);
            uint8_t rec[MONDAT_LEN];
            le_put32(rec, static_cast<uint32_t>(mon));
            le_put32(rec + 4, static_cast<uint32_t>(sun));
            le_put16(rec + 8, static_cast<uint16_t>(k));
            rc = LLSTADD(mon_dat, rec);
            if (rc != 0) log_fatal("error adding to mon_dat llst.", rc);
        }
    }
    if (mon_dat != nullptr && LLSTTOP(mon_dat) == 0) {
        while (LLSTNEXT(mon_dat) == 0) {
            uint8_t rec[MONDAT_LEN];
            LLSTDATA(mon_dat, rec);
            if (le_get16(rec + 8) != week) continue;
            int32_t mon = le_geti32(rec), sun = le_geti32(rec + 4);
            mtchbuf.wk_jul = mon;
            mmddyy(mon, mtchbuf.invdate);
            mmddyy(sun, mtchbuf.invdat2);
            return 0;
        }
    }
    debuglog("Could not find this week in table.", static_cast<int16_t>(week));
    fatal(99);
}

namespace {

// Every record keeps its number, deleted ones too: the spots file and the A
// records point at each other by number.
const WorkCopy match_copy = {
    MTCH_FIRST, MTCH_COUNT, true, "error creating dbc match file, rc = ",
    "error opening dbc match file, rc = ", "error in getting next record (fpmtch)",
    "(fpmatd)error in building match dbc file", "error closing permanent dbc match file",
};

// Makes week_dates build the week table at the first spot it dates and reuse it for the rest of
// the copy.
bool first_week = true;

// In ENTER mode the ordered spots not yet dated get their week dates, in the
// work file as in the copy.
void week_dates(uint8_t* rec, int32_t recno) {
    // The record is changed in place, so the caller's buffer carries the dates as well as the work
    // file. Records that need no dates are written back too.
    get_mtch(rec, &mtchbuf);
    if (mode == PB_ENTER && mtchbuf.rectype == 'E' && mtchbuf.newval != 0) {
        spot_wk(first_week ? 1 : 0);
        first_week = false;
    }
    put_mtch(mtchbuf, rec);
    int rc = dbupdr(fpmtch, recno, rec);
    if (rc != 0) die_dbc("(fpmtch)error in building match dbc file", rc);
}

}  // namespace

// Three outcomes: without work.pbm only the old copy is dealt with, with namesave the records are
// copied and the index is left alone, and otherwise only ENTER mode has work to do.
int16_t sav_pbm() {
    // a save the disk refused leaves the schedule's match file as it is
    if (save_stopped()) return 0;
    char copy[24];
    schedule_copy(copy);
    if (!pbexists(WORK_PBM)) {
        if (namesave) {
            if (pbexists(copy)) osdelete(copy);
            // With the copy gone there is nothing left that must be kept from being read back, so
            // the mark is cleared.
            exits &= static_cast<uint8_t>(~PBM_DROPPED);
        }
        return 0;
    }
    uint8_t rec[MTCH_RECLEN];
    if (namesave) {
        ensure_open();
        // Each save builds the week table again, since the flight start may have changed since the
        // last one.
        first_week = true;
        copy_match(fpmtch, copy, match_copy, week_dates);
        return 0;
    }
    if (mode != PB_ENTER) return 0;
    ensure_open();
    bool built = false;
    // An index that exists already holds its keys; adding them again would double them.
    if (!pbexists(WORK_PMX)) {
        create_index();
        char key[PMX_KEYLEN];
        // The header's key is H followed by blanks and points at record 1, which the loop below
        // skips.
        std::memset(key, ' ', sizeof key);
        key[0] = 'H';
        int rc = dbakey(fpmtchx, key, 1);
        if (rc != 0) log_fatal("error adding a (H)key to match index, rc = ", rc);
        built = true;
    }
    bool first = true;
    for (int32_t r = 2;; r++) {
        uint8_t deleted = 0;
        int rc = dbgetr(fpmtch, r, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) die_dbc("error in getting next record (fpmtch)", rc);
        get_mtch(rec, &mtchbuf);
        // A zero NEWVAL ends the pass, even on a deleted record. After a first hand-over record 2
        // is normally dated, so the next one stops there at once. Records behind the stop get
        // neither dates nor keys.
        if (mtchbuf.newval == 0) break;
        if (!deleted && mtchbuf.rectype == 'E') {
            spot_wk(first ? 1 : 0);
            first = false;
            put_mtch(mtchbuf, rec);
            rc = dbupdr(fpmtch, r, rec);
            if (rc != 0) die_dbc("error in updating match dbc file", rc);
        }
        // The key is made after spot_wk because it contains the week's Monday. It is built from a
        // copy set to the ordered, unmatched state, so the stored record keeps its own values.
        // Deleted records get a key as well.
        if (built) {
            mtchrec k = mtchbuf;
            k.rectype = 'E';
            std::memcpy(k.m_status, "0000", 4);
            k.deg_mtch = 0;
            add_key(k, r, "error adding a key to match index, rc = ");
        }
    }
    return 0;
}

namespace {

// Builds work.pmx from the records of the open work.pbm.
void index_all(dbcfile* from) {
    uint8_t rec[MTCH_RECLEN];
    for (int32_t r = 1;; r++) {
        uint8_t deleted = 0;
        int rc = dbgetr(from, r, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) die_dbc("error in getting next record (fpmtch)", rc);
        mtchrec m;
        get_mtch(rec, &m);
        // Unlike the first hand-over, this takes the type and status as stored, since these
        // records may already have been matched.
        add_key(m, r, "error in adding a key to work.pmx.");
    }
}

}  // namespace

void read_pbm() {
    if (mode == PB_ENTER) {
        if (!pbexists(WORK_PBM)) return;
        int rc = pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT);
        if (rc != 0) log_fatal("error re-opening work.pbm.", rc);
        // the index comes with the first hand-over; before it there is none
        if (!pbexists(WORK_PMX)) return;
        rc = dbiopen(WORK_PMX, &fpmtchx);
        if (rc != 0) log_fatal("error re-opening work.pmx.", rc);
        return;
    }
    if (mode != PB_MODIFY && mode != PB_VIEW && mode != PB_CONTINUE) return;
    char copy[24];
    schedule_copy(copy);
    if (!pbexists(copy)) return;
    bool work = pbexists(WORK_PBM);
    if (work) {
        // With both work files present the session's own state stands and the saved copy is not
        // read; neither file is opened here.
        if (pbexists(WORK_PMX)) return;
        create_index();
        int rc = pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT);
        if (rc != 0) log_fatal("error opening match data file.", rc);
        index_all(fpmtch);
        return;
    }
    // Reached only when work.pbm is missing. The bit outlasts this call, so later calls leave the
    // saved copy unread too, until sav_pbm clears it.
    if (eskape == ESK_ESTIMATES) exits |= PBM_DROPPED;
    if (exits & PBM_DROPPED) return;
    dbcfile* in;
    int rc = pbopen(copy, &in, MTCH_FIRST, MTCH_COUNT);
    if (rc != 0) log_fatal("error re-opening work.pbm.", rc);
    rc = dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST);
    if (rc != 0) log_fatal("error creating dbc match file, rc = ", rc);
    rc = pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT);
    if (rc != 0) log_fatal("error opening dbc match file, rc = ", rc);
    create_index();
    // the saved comments come with the records; a reference to none of them
    // is dropped, so that no later comment is taken for it
    char saved_notes[24];
    memo_path(copy, saved_notes);
    dbcmemo* notes = load_comments(saved_notes);
    uint8_t rec[MTCH_RECLEN];
    for (int32_t r = 1;; r++) {
        uint8_t deleted = 0;
        rc = dbgetr(in, r, rec, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) die_dbc("error in getting next record (fpmtch)", rc);
        mtchrec m;
        get_mtch(rec, &m);
        if (!comment_ok(notes, m.comment)) {
            std::memset(m.comment, ' ', sizeof m.comment);
            // Only a record whose comment was blanked is packed again; the others go over byte for
            // byte.
            put_mtch(m, rec);
        }
        // Writing under the same number keeps the references between records valid. The delete
        // mark is set separately, once the record exists.
        rc = dbputr(fpmtch, r, rec);
        if (rc == 0 && deleted) rc = dbdelete(fpmtch, r);
        if (rc != 0) die_dbc("error in building match dbc file", rc);
        add_key(m, r, "error in adding a key to work.pmx.");
    }
    if (notes) dbmclose(notes);
    rc = dbclose(in);
    if (rc != 0) die_dbc("error closing permanent dbc match file", rc);
    // Only the data file is closed; the index stays open in fpmtchx. With the pointer cleared,
    // close_pbm skips the file and ensure_open opens it when it is next needed.
    rc = dbclose(fpmtch);
    fpmtch = nullptr;
    if (rc != 0) die_dbc("error closing work dbc match file", rc);
}

// Clearing the pointers makes a second call harmless.
void close_pbm() {
    if (fpmtchx != nullptr) dbiclose(fpmtchx);
    fpmtchx = nullptr;
    if (fpmtch != nullptr) dbclose(fpmtch);
    fpmtch = nullptr;
}
