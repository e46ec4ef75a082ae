/*
 * Moves the spots of one invoice between the line list scn_data and the work spots file. pb09_idx
 * opens the file and builds its index, and must run before an invoice is loaded, saved or deleted.
 * inv_walk then finds the invoice's records through the index and hands them to a visitor, which
 * loads lines, finds the highest number or deletes. pb09sav writes changed lines back and replaces
 * their index keys. Changes end in spots_changed, which closes and reopens the files, so pbact and
 * pbactx may change and an index position does not survive it.
 */
#include "postbuy/yx03a/spotfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/link/linkrec.h"
#include "common/screen/msgline.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/yx03a/spotdp.h"

char hdr_station[6] = "";
char hdr_date1[9] = "";
char hdr_date2[9] = "";
char hdr_invoice[10] = "";
char hdr_contract[10] = "";
// Fallback for invoice_stn_code when the schedule's station list has no match; used only when it
// holds exactly five characters.
char hdr_code[6] = "";
LLSTHEAD* scn_data = nullptr;
uint8_t fwd_line[SPOTLINE_LEN];
// When not zero, pb09sav gives this value as the state to lines that are otherwise unchanged, so
// that they are rewritten with the header's new fields, and then clears it.
int16_t hdr_changed = 0;
// A floor for new spot numbers; pb09sav counts on from it when it is above the invoice's own
// highest.
int16_t seq_base = 0;

namespace {

// Offsets in a flight month node (D record).
constexpr int D_FLTMONTH = 1, D_BKMONTH = 7, D_BOOKDATE = 21;

void read_spot(int32_t recno, pbact_rec* r, uint8_t* deleted) {
    uint8_t b[ACT_RECLEN];
    int rc = dbgetr(pbact, recno, b, deleted);
    if (rc != 0) log_fatal("Error in dbgetr for fpact. Rc = ", rc);
    get_pbact(b, r);
}

void update_spot(int32_t recno, const pbact_rec& r, const char* message) {
    uint8_t b[ACT_RECLEN];
    put_pbact(r, b);
    int rc = dbupdr(pbact, recno, b);
    if (rc != 0) log_fatal(message, rc);
}

// Fills a fixed-width record field without a NUL. The format must pad to at least width
// characters, since exactly that many are copied from buf.
void field(char* to, int width, const char* format, const char* text) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, text);
    std::memcpy(to, buf, static_cast<size_t>(width));
}

int32_t julian_mdy(const char* mmddyy) {
    char ymd[7] = {mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3], 0};
    int32_t j = 0;
    ctoj(ymd, &j);
    return j;
}

// A whole mm/dd/yy date: a line without one is never stored.
bool has_date(const char* date) {
    for (int i : {0, 1, 3, 4, 6, 7})
        if (date[i] < '0' || date[i] > '9') return false;
    return true;
}

// A D node of the flight list whose field at `off` holds the MMYYYY text.
const uint8_t* flight_node(int off, const char* mmyyyy) {
    // The search moves flthead->current, which spot_bkmnth saves and puts back.
    if (LLSTTOP(flthead) != LLST_OK) return nullptr;
    while (LLSTNEXT(flthead) == LLST_OK) {
        const uint8_t* n = static_cast<const uint8_t*>(llst_rec(flthead->current));
        if (std::memcmp(n + off, mmyyyy, 6) == 0) return n;
    }
    return nullptr;
}

}  // namespace

namespace {

// What was written reaches the disk now, the record count with it (only a
// close writes the count): a later end of the program through an exit does
// not lose it.
void flush_spots() {
    int rc = dbclose(pbact);
    pbact = nullptr;
    if (rc != 0) log_fatal("Error closing actfile.", rc);
    rc = pbopen(WORK_PBS, &pbact, ACT_FIRST, ACT_COUNT);
    if (rc != 0) log_fatal("error opening work.pbs.", rc);
    if (pbactx != nullptr) {
        rc = dbiclose(pbactx);
        pbactx = nullptr;
        if (rc != 0) log_fatal("Error flushing index file.", rc);
        rc = dbiopen(WORK_PAX, &pbactx);
        if (rc != 0) log_fatal("error opening work.pax.", rc);
    }
}

// After a change of the spots file: on disk now, the header's span of air
// dates brought up to date, and the next save copies the spots file and the
// post-buy file.
void spots_changed() {
    flush_spots();
    spot_span();
    exits |= 1 | 2;
}

}  // namespace

// Writes six digits and no NUL: 03/04/91 becomes 030491. The slashes are not checked.
void mdy_strip(const char* date, char* mmddyy) {
    const char pos[6] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; i++) mmddyy[i] = date[static_cast<int>(pos[i])];
}

void mdy_slash(const char* mmddyy, char* date) {
    std::snprintf(date, 9, "%.2s/%.2s/%.2s", mmddyy, mmddyy + 2, mmddyy + 4);
}

// The code of the station an invoice is typed for (its call letters as the
// header shows them, or the code of the invoice taken from the list when
// the schedule's list does not name its station); false when there is none.
static bool invoice_stn_code(const char* calls, char code[5]) {
    const uint8_t* node = stn_find(calls);
    if (node != nullptr) {
        std::memcpy(code, node + 1, 5);
        return true;
    }
    if (std::strlen(hdr_code) != 5) return false;
    std::memcpy(code, hdr_code, 5);
    return true;
}

// Opens the spots file if it is not open yet, creating an empty one when none exists, and rebuilds
// the index from record 1 on each call.
void pb09_idx() {
    if (pbact == nullptr) {
        if (!pbexists(WORK_PBS)) {
            int rc = dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST);
            if (rc != 0) log_fatal("error creating work.pbs.", rc);
        }
        int rc = pbopen(WORK_PBS, &pbact, ACT_FIRST, ACT_COUNT);
        if (rc != 0) log_fatal("error opening work.pbs.", rc);
    }
    // an index left by another schedule or an emptied spots file is never used
    pb09_idx_close();
    int rc = dbicreate(WORK_PAX, PAX_EXPR, PAX_KEYLEN, 'C');
    if (rc != 0) log_fatal("error creating work.pax. ", rc);
    rc = dbiopen(WORK_PAX, &pbactx);
    if (rc != 0) log_fatal("error opening work.pax.", rc);
    for (int32_t r = 1;; r++) {
        uint8_t b[ACT_RECLEN], deleted;
        rc = dbgetr(pbact, r, b, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("error reading work.pbs while building key.", rc);
        pbact_rec spot;
        get_pbact(b, &spot);
        char key[PAX_KEYLEN];
        // Deleted records are indexed too, which is why the visitors of inv_walk get the flag and
        // inv_maxseq still counts their numbers.
        pax_key(spot, key);
        rc = dbakey(pbactx, key, r);
        if (rc != 0) log_fatal("error adding key to work.pax.", rc);
    }
    flush_spots();
    // The rewind comes last because flush_spots has just reopened the index.
    rc = dbrewind(pbactx);
    if (rc != 0) log_fatal("error rewinding work.pax.", rc);
}

void pb09_idx_close() {
    if (pbactx == nullptr) return;
    int rc = dbiflush(pbactx);
    if (rc != 0) log_fatal("Error flushing index file.[final]", rc);
    rc = dbiclose(pbactx);
    pbactx = nullptr;
    if (rc != 0) log_fatal("Error closing index file.[final]", rc);
}

// Visits the records of one invoice in index order and returns their number, deleted ones
// included. The record passed lives only for the call. A visitor must not change the index or call
// spots_changed, because the walk continues from the index position.
int inv_walk(const char* code, const char* d1, const char* d2, InvVisit visit, void* data) {
    char probe[PAX_KEYLEN], key[PAX_KEYLEN];
    std::memcpy(probe, code, 5);
    std::memcpy(probe + 5, d1, 6);
    std::memcpy(probe + 11, d2, 6);
    // The last five bytes stay blank, and a blank sorts below a digit, so the search stops at the
    // invoice's first key; DBC_GREATER is therefore as good as DBC_OK.
    std::memset(probe + 17, ' ', 5);
    int32_t recno = 0;
    int rc = dbtkey(pbactx, probe, &recno);
    if (rc == DBC_FAIL) log_fatal("general dbc error while doing dbtkey on inv_key.", rc);
    if (rc == DBC_WRITE) log_fatal("dbc write error while doing dbtkey on inv_key.", rc);
    if (rc == DBC_NOTFOUND || rc == DBC_END) return 0;
    if (rc != DBC_OK && rc != DBC_GREATER) log_fatal("unknown dbc error while dbtkey on inv_key.", rc);
    rc = dbckey(pbactx, key, &recno);
    int n = 0;
    // Only the 17 bytes of station code (5) and the two dates (6 each) are compared; the first key
    // that differs ends the invoice.
    while (rc == DBC_OK && std::memcmp(key, probe, 17) == 0) {
        pbact_rec r;
        uint8_t deleted;
        read_spot(recno, &r, &deleted);
        visit(recno, &r, deleted, data);
        n++;
        rc = dbnkey(pbactx, key, &recno);
    }
    if (rc != DBC_OK && rc != DBC_END) log_fatal("error reading work.pbs.", rc);
    return n;
}

namespace {

struct Loading {
    bool first = true;
};

void load_visit(int32_t recno, pbact_rec* r, uint8_t deleted, void* data) {
    if (deleted) return;
    Loading* st = static_cast<Loading*>(data);
    if (st->first) {
        std::snprintf(hdr_invoice, sizeof hdr_invoice, "%.9s", r->invnum);
        std::snprintf(hdr_contract, sizeof hdr_contract, "%.9s", r->contrct);
        st->first = false;
    }
    SpotLine l;
    line_empty(&l);
    mdy_slash(r->spotdate, l.date);
    char ymd[7] = {r->spotdate[4], r->spotdate[5], r->spotdate[0], r->spotdate[1],
                   r->spotdate[2], r->spotdate[3], 0};
    int16_t daynum;
    std::snprintf(l.day, sizeof l.day, "%.3s", day_of_week(ymd, &daynum));
    std::snprintf(l.time, sizeof l.time, "%.2s:%.3s", r->spottime, r->spottime + 2);
    std::snprintf(l.cost, sizeof l.cost, "%.6s", r->cost);
    std::snprintf(l.dur, sizeof l.dur, "%.3s", r->duratn);
    std::snprintf(l.film, sizeof l.film, "%.8s", r->filmnum);
    std::snprintf(l.dp, sizeof l.dp, "%.3s", r->dptcode);
    bool over = false;
    // One marked demo is enough to show O; both 0 and a blank mean no override.
    for (const pbact_demo& d : r->demo) over = over || (d.ovind != 0 && d.ovind != ' ');
    std::snprintf(l.ov, sizeof l.ov, "%s", over ? "O" : " ");
    std::snprintf(l.adj, sizeof l.adj, "%.3s", r->adjust);
    l.state = r->newval;
    // The record and sequence numbers travel with the line so that pb09sav updates this record; a
    // recno of 0 marks a new line.
    l.recno = recno;
    char seq[6];
    std::snprintf(seq, sizeof seq, "%.5s", r->spotseq);
    l.seq = static_cast<int16_t>(std::atoi(seq));
    uint8_t node[SPOTLINE_LEN];
    line_put(l, node);
    int rc = LLSTADD(scn_data, node);
    if (rc != 0) log_fatal("error adding to scn_data llst.", rc);
}

}  // namespace

// An existing list is closed and an empty one created whatever load says; lines are added only
// when load is true and the header station gives a code.
void pb09load(bool load) {
    SpotLine model;
    line_empty(&model);
    line_put(model, fwd_line);
    if (scn_data != nullptr) LLSTCLOS(scn_data);
    scn_data = nullptr;
    int rc = LLSTCREA(&scn_data, 'b', 'f', SPOTLINE_LEN, 0, 0);
    if (rc != 0) log_fatal("error creating scn_data llst.", rc);
    if (!load) return;
    char code[5], d1[6], d2[6];
    if (!invoice_stn_code(hdr_station, code)) return;
    mdy_strip(hdr_date1, d1);
    mdy_strip(hdr_date2, d2);
    Loading st;
    inv_walk(code, d1, d2, load_visit, &st);
}

void spot_bkmnth(const char* mmddyy, char out[6]) {
    int32_t s = julian_mdy(mmddyy);
    if (s < recc.fldate1 || s > recc.fldate2) {
        std::memcpy(out, "999999", 6);
        return;
    }
    char fm[7];
    // A year below 80 counts as 20xx: 030491 gives 031991, and 030405 gives 032005.
    std::snprintf(fm, sizeof fm, "%.2s%s%.2s", mmddyy, (mmddyy[4] < '8') ? "20" : "19", mmddyy + 4);
    LLSTNODE* keep = flthead->current;
    const uint8_t* d = flight_node(D_FLTMONTH, fm);
    if (d == nullptr) {
        debuglog("failed to find flight month in llst. ", 99);
        fatal(99);
    }
    std::memcpy(out, d + D_BKMONTH, 6);
    // A neighbouring month is tried only when the flight month has its own month as book and the
    // list has more than one node. A spot of 030291 with a book date of 030691 tries 021991; one
    // on the book date itself, or one that would need another year, keeps the month.
    if (std::memcmp(out, fm, 6) == 0 && flthead->count > 1) {
        int32_t b = julian_mdy(reinterpret_cast<const char*>(d + D_BOOKDATE));
        int month = (fm[0] - '0') * 10 + (fm[1] - '0');
        int cand = s < b && month > 1 ? month - 1 : s > b && month < 12 ? month + 1 : 0;
        if (cand != 0) {
            char want[7];
            std::snprintf(want, sizeof want, "%02d%.4s", cand, fm + 2);
            const uint8_t* c = flight_node(D_BKMONTH, want);
            if (c != nullptr) {
                // the candidate book's 28 days start at its ratings book's date
                int32_t start = julian_mdy(reinterpret_cast<const char*>(c + D_BOOKDATE));
                int32_t end = start;
                // Adding 27 gives the last day, since the start day counts as the first: a start
                // of 030491 ends on 033191.
                jul_add(&end, 1, 27);
                if (s >= start && s <= end) std::memcpy(out, want, 6);
            }
        }
    }
    flthead->current = keep;
}

namespace {

struct MaxSeq {
    int16_t max = 0;
    bool live = false;
};

void maxseq_visit(int32_t, pbact_rec* r, uint8_t deleted, void* data) {
    MaxSeq* m = static_cast<MaxSeq*>(data);
    char seq[6];
    std::snprintf(seq, sizeof seq, "%.5s", r->spotseq);
    int16_t n = static_cast<int16_t>(std::atoi(seq));
    // Taken before the deleted test, so the number of a deleted spot is not given out again.
    if (n > m->max) m->max = n;
    if (!deleted) m->live = true;
}

// In an existing record, what the line does not carry keeps its value; pb09sav sets the station
// code, invoice fields and sequence number itself afterwards.
void fill(pbact_rec* r, const SpotLine& l, bool fresh) {
    char mdy[6];
    mdy_strip(l.date, mdy);
    char ymd[7] = {mdy[4], mdy[5], mdy[0], mdy[1], mdy[2], mdy[3], 0};
    int16_t daynum;
    day_of_week(ymd, &daynum);
    r->daycode = static_cast<char>('0' + daynum);
    std::memcpy(r->spotdate, mdy, 6);
    spot_bkmnth(mdy, r->bkmnth);
    int16_t q = 0;
    clk_qtr(l.time, &q);
    char qh[4];
    std::snprintf(qh, sizeof qh, "%02d", q % 100);
    std::memcpy(r->qhcode, qh, 2);
    field(r->dptcode, 3, "%-3.3s", l.dp);
    field(r->duratn, 3, "%-3.3s", l.dur);
    r->bdar = ' ';
    char t[6];
    // The colon at position 2 is left out: 06:00p becomes 0600p.
    std::snprintf(t, sizeof t, "%.2s%.3s", l.time, l.time + 3);
    field(r->spottime, 5, "%-5.5s", t);
    field(r->adjust, 3, "%3.3s", l.adj);
    field(r->cost, 6, "%6.6s", l.cost);
    if (fresh) {
        pbact_rec blank;
        blank_pbact(&blank);
        std::memcpy(r->pgmname, blank.pgmname, sizeof r->pgmname);
        std::memcpy(r->datawk, blank.datawk, sizeof r->datawk);
        std::memcpy(r->dataday, blank.dataday, sizeof r->dataday);
        for (int k = 0; k < 3; k++) {
            std::memset(r->demo[k].zrxproj, ' ', sizeof r->demo[k].zrxproj);
            std::memset(r->demo[k].zrxrtg, ' ', sizeof r->demo[k].zrxrtg);
            std::memset(r->demo[k].stnproj, ' ', sizeof r->demo[k].stnproj);
            r->demo[k].ovind = 0;
        }
    }
    for (pbact_demo& d : r->demo) {
        if (l.ov[0] == 'O') {
            // An override mark already present is kept as it is; only an empty one becomes O.
            if (d.ovind == 0 || d.ovind == ' ') d.ovind = 'O';
        } else {
            d.ovind = 0;
        }
    }
    field(r->filmnum, 8, "%-8.8s", l.film);
    // getpbsch reads updstat from the saved .PBH file, so once saved this value puts the '*' on
    // the schedule.
    if (l.state == 3) reca.updstat = 1;
    // A changed spot with a pbmnum becomes 1; one without becomes 2, as does a new spot. For
    // example, state 3 with pbmnum 7 gives 1.
    if (fresh) r->newval = 2;
    else r->newval = l.state != 0 ? (r->pbmnum != 0 ? 1 : 2) : 0;
}

}  // namespace

int16_t inv_maxseq(const char* code, const char* d1, const char* d2, bool* live) {
    MaxSeq m;
    inv_walk(code, d1, d2, maxseq_visit, &m);
    if (live != nullptr) *live = m.live;
    return m.max;
}


int16_t pb09sav() {
    set_rtn("pb09sav 2.02");
    namesave = 1;
    // 2 tells the caller that nothing was written, here for want of lines and below for want of a
    // station code; 0 follows a finished save.
    if (scn_data == nullptr || scn_data->count == 0) return 2;
    if (scn_data->check != 4) log_fatal("linked list version mismatch, scn_data. ", 99);
    char code[5], d1[6], d2[6], inv[10], con[10];
    if (!invoice_stn_code(hdr_station, code)) {
        wr25('r', "Entered station is not part of this schedule.");
        return 2;
    }
    mdy_strip(hdr_date1, d1);
    mdy_strip(hdr_date2, d2);
    std::snprintf(inv, sizeof inv, "%-9.9s", hdr_invoice);
    std::snprintf(con, sizeof con, "%-9.9s", hdr_contract);
    // a new line takes a number above every one the invoice holds
    int16_t seq = inv_maxseq(code, d1, d2, nullptr);
    // With 12 as the invoice's highest number and a seq_base of 15, the first new line gets 16.
    if (seq_base > seq) seq = seq_base;
    for (LLSTNODE* n = scn_data->first; n != llst_end(scn_data); n = n->next) {
        uint8_t* node = static_cast<uint8_t*>(llst_rec(n));
        SpotLine l;
        line_get(node, &l);
        if (!has_date(l.date)) continue;
        if (l.state <= 1) {
            if (hdr_changed == 0) continue;
            l.state = static_cast<uint8_t>(hdr_changed);
        }
        pbact_rec r;
        char oldkey[PAX_KEYLEN];
        bool fresh = l.recno == 0;
        if (!fresh) {
            uint8_t deleted;
            read_spot(l.recno, &r, &deleted);
            if (deleted) continue;
            // The old key must be taken before fill and the header fields alter the record, or
            // dbdkey could not find the entry to remove.
            pax_key(r, oldkey);
        } else {
            blank_pbact(&r);
            l.seq = ++seq;
        }
        fill(&r, l, fresh);
        char s5[6];
        std::snprintf(s5, sizeof s5, "%5d", l.seq);
        std::memcpy(r.spotseq, s5, 5);
        std::memcpy(r.stncode, code, 5);
        std::memcpy(r.invnum, inv, 9);
        std::memcpy(r.contrct, con, 9);
        std::memcpy(r.inv_dat1, d1, 6);
        std::memcpy(r.inv_dat2, d2, 6);
        char key[PAX_KEYLEN];
        pax_key(r, key);
        if (fresh) {
            // Record numbers start at 1, so a file of 40 records takes the new one as 41; the
            // record and its key must get the same number.
            int32_t count = 0;
            dbsize(pbact, &count);
            r.pbsnum = static_cast<uint32_t>(count + 1);
            r.pbmnum = 0;
            uint8_t b[ACT_RECLEN];
            put_pbact(r, b);
            int rc = dbputr(pbact, count + 1, b);
            if (rc != 0) log_fatal("error putting a record to actfile. ", rc);
            rc = dbakey(pbactx, key, count + 1);
            if (rc != 0) log_fatal("[pb09sav()] error adding key to work.pax.", rc);
            // Without this the next save would take the line for a new one and store it twice.
            l.recno = count + 1;
        } else {
            update_spot(l.recno, r, "Error updating  record to actfile. ");
            int rc = dbiflush(pbactx);
            if (rc != 0) log_fatal("Error flushing index file.", rc);
            rc = dbdkey(pbactx, oldkey, l.recno);
            if (rc != 0) log_fatal("Error removing a key. ", rc);
            rc = dbiflush(pbactx);
            if (rc != 0) log_fatal("Error flushing (2nd time) index file.", rc);
            rc = dbakey(pbactx, key, l.recno);
            if (rc != 0) log_fatal("[pb09sav()] error adding key to work.pax.(after rmv)", rc);
        }
        // The stored state goes back to the line; a 1 lets the next save pass over it while
        // hdr_changed is 0.
        l.state = r.newval;
        line_put(l, node);
    }
    hdr_changed = 0;
    spots_changed();
    return 0;
}

// newval is written before the delete. The index key stays, so inv_walk still meets the record and
// its number remains in use.
void del_dbc(int32_t recno) {
    set_rtn("del_dbc 1.00");
    pbact_rec r;
    uint8_t deleted;
    read_spot(recno, &r, &deleted);
    r.newval = 1;
    update_spot(recno, r, "Error updating  record to actfile.");
    int rc = dbdelete(pbact, recno);
    if (rc != 0) log_fatal("Error deleting a record in actfile.", rc);
    spots_changed();
}

namespace {

// spots_changed is left to inv_delete, once after the walk: reopening the index here would lose
// the walk's place.
void delete_visit(int32_t recno, pbact_rec* r, uint8_t deleted, void*) {
    if (deleted) return;
    r->newval = 1;
    update_spot(recno, *r, "ckdupinv(): Error updating actfile.");
    int rc = dbdelete(pbact, recno);
    if (rc != 0) log_fatal("ckdupinv(): Error updating actfile.", rc);
}

}  // namespace

void inv_delete(const char* code, const char* d1, const char* d2) {
    inv_walk(code, d1, d2, delete_visit, nullptr);
    spots_changed();
}

// Stops at the first spot not deleted that has an override. Without an open spots file, at the end
// of the file or on a failed read it gives 0.
int16_t any_ovr() {
    if (pbact == nullptr) return 0;
    for (int32_t r = 1;; r++) {
        uint8_t b[ACT_RECLEN], deleted;
        if (dbgetr(pbact, r, b, &deleted) != 0) return 0;
        if (deleted) continue;
        pbact_rec spot;
        get_pbact(b, &spot);
        for (const pbact_demo& d : spot.demo)
            if (d.ovind != 0 && d.ovind != ' ') return 1;
    }
}
