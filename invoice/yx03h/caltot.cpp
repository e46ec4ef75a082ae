// The totals of one invoice over the match file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/lists/dates.h"
#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/spotprint.h"
#include "invoice/yx03h/invtot.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"

// Shared result of the program: cal_tot fills the tallies, cal_net derives commission and net, and
// the screen and the printout read them.
InvTotals itot;
char entry_calls[6] = "     ";
char entry_dates[20] = "";

namespace {

// Compares just the length of text, because record fields carry no terminator.
bool is(const char* field, const char* text) { return std::memcmp(field, text, std::strlen(text)) == 0; }

}  // namespace

// Finds the weekday's place counted from Monday, so "Wed" gives 2, and shifts the day number by
// it. The date is copied first and the result written last, which lets cal_tot pass the same
// buffer for both. Six bytes are written, with no terminator.
void mon_of_wk(const char* date, char* monday) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    char ymd[7];
    std::memcpy(ymd, date, 6);
    ymd[6] = '\0';
    int16_t daynum = 0;
    const char* name = day_of_week(ymd, &daynum);
    int16_t back = 0;
    for (int16_t i = 0; i < 7; ++i)
        if (std::strncmp(name, kDays[i], 3) == 0) back = i;
    int32_t jul = 0;
    ctoj(ymd, &jul);
    jul_add(&jul, 0, back);
    char out[8];
    JTOC(jul, out);
    std::memcpy(monday, out, 6);
}

// Adds up the records of one type for the station and dates of the invoice in mtchbuf. 'A' must
// run before 'E', because it resets the whole of itot, the percentage included, while 'E' clears
// just its own two tallies.
void cal_tot(char type) {
    set_rtn("cal_tot 0.02");
    const mtchrec inv = mtchbuf;
    if (type == 'A') {
        itot = InvTotals{};
        inv_num[0] = contract[0] = '\0';
    } else {
        itot.ordered = Tally{};
        itot.not_aired = Tally{};
    }
    char key[PMX_KEYLEN];
    std::memset(key, ' ', sizeof key);
    key[0] = type;
    std::memcpy(key + 1, inv.stncode, 5);
    char first[6], last[6];
    // Year first, the dates compare as plain numbers in the order of the index keys.
    mdy_to_ymd(inv.invdate, first);
    mdy_to_ymd(inv.invdat2, last);
    if (type == 'E') mon_of_wk(first, first);
    std::memcpy(key + 6, first, 6);
    const int32_t from = text_number(first, 6), to = text_number(last, 6);
    if (dbrewind(fpmtchx) != 0) dbc_fatal("cal_tot: error in rewinding .pbx file, _dbcerr =  ");
    int32_t recno = 0;
    // The search key is blank after the date, so an exact hit is not required: DBC_GREATER is
    // accepted, and dbckey then reads the key really reached.
    int rc = dbtkey(fpmtchx, key, &recno);
    if (rc == DBC_END || rc == DBC_NOTFOUND) return;
    if (rc != 0 && rc != DBC_GREATER) dbc_fatal("cal_tot: dbtkey return an error., _dbcerr =  ");
    if (dbckey(fpmtchx, key, &recno) != 0) dbc_fatal("cal_tot: error in getting a key., _dbcerr =  ");
    bool first_a = type == 'A';
    for (;;) {
        if (key[0] != type || std::memcmp(key + 1, inv.stncode, 5) != 0) break;
        const int32_t d = text_number(key + 6, 6);
        // An A record must carry the invoice's first date exactly, an E record may lie anywhere in
        // the range. With 970303 to 970330, an E key of 970310 is counted and 970331 ends the
        // scan.
        if (type == 'A' ? std::memcmp(key + 6, first, 6) != 0 : d < from || d > to) break;
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) dbc_fatal("cal_tot: error in dbgetr from dbtkey, _dbcerr =  ");
        mtchrec r;
        get_mtch(b, &r);
        // The invoice and contract numbers come from the spot behind the first A record. This
        // stands before the test of del, so a deleted match record can supply them too.
        if (first_a) {
            uint8_t sb[ACT_RECLEN], sdel = 0;
            if (dbgetr(pbact, static_cast<int32_t>(r.dbc_recnr), sb, &sdel) != 0)
                dbc_fatal("cal_tot: error in dbgetr of the spots file, _dbcerr =  ");
            pbact_rec sp;
            get_pbact(sb, &sp);
            std::snprintf(inv_num, sizeof inv_num, "%.9s", sp.invnum);
            std::snprintf(contract, sizeof contract, "%.9s", sp.contrct);
            first_a = false;
        }
        if (!del) {
            const int32_t cost = text_number(r.cost, 6);
            const bool open = is(r.m_status, "0000");
            if (type == 'E') {
                itot.ordered.add(cost);
                if (open) itot.not_aired.add(cost);
            } else {
                // The tallies overlap on purpose of the tests: a spot with status 0000, blank
                // man_mtch and appr 'N' goes into invoiced, unordered and not_approved, but not
                // into unresolved, which needs a blank appr.
                itot.invoiced.add(cost);
                if (!open && r.man_mtch == ' ') itot.matched.add(cost);
                if (r.appr == 'Y' && r.man_mtch == 'M') itot.manual.add(cost);
                if (open && r.man_mtch == ' ') itot.unordered.add(cost);
                if (r.appr == 'N') itot.not_approved.add(cost);
                if (open && r.appr == ' ') itot.unresolved.add(cost);
            }
        }
        rc = dbnkey(fpmtchx, key, &recno);
        if (rc == DBC_END) break;
        if (rc != 0) dbc_fatal("cal_tot: error in getting a key., _dbcerr =  ");
    }
    if (type == 'A') {
        // Approved is derived, not counted: 10 matched spots for 5000 and 2 manual ones for 800
        // give 12 for 5800. cal_net takes its gross from here.
        itot.approved.n = static_cast<int16_t>(itot.matched.n + itot.manual.n);
        itot.approved.dol = itot.matched.dol + itot.manual.dol;
    }
    mtchbuf = inv;
}

// Compares the live S records with those of deg_mtch 1; two records with one done give 0. An index
// without S keys gives 1, since both counts are then zero.
int16_t ck_inv() {
    set_rtn("ck_inv 0.00");
    if (dbrewind(fpmtchx) != 0) dbc_fatal("ck_inv: error in rewinding .pbx file, _dbcerr =  ");
    int16_t all = 0, done = 0;
    for (;;) {
        char key[PMX_KEYLEN];
        int32_t recno = 0;
        const int rc = dbnkey(fpmtchx, key, &recno);
        if (rc == DBC_END) break;
        if (rc != 0) dbc_fatal("ck_inv: error in getting a key., _dbcerr =  ");
        if (key[0] != 'S') continue;
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) dbc_fatal("ck_inv: error in  dbgetr, _dbcerr =  ");
        if (del) continue;
        mtchrec r;
        get_mtch(b, &r);
        ++all;
        if (r.deg_mtch == 1) ++done;
    }
    return all == done ? 1 : 0;
}

void cal_net() {
    // Whole-dollar division drops the fraction: 1250 at 15 percent gives 187, and the net, taken
    // by subtraction, is 1063, so the two still add up to the gross.
    itot.commission = itot.approved.dol * itot.pcnt / 100;
    itot.net = itot.approved.dol - itot.commission;
}

// Takes the invoice either from the mail block or from the next marked row of invhead. The search
// goes on from the list's current node, so a caller that wants the first marked row must call
// LLSTTOP before.
int16_t get_inv(bool next_invoice) {
    set_rtn("get_inv 0.01");
    uint8_t b[MTCH_RECLEN], del = 0;
    if (std::strcmp(mail.nextsel, "from yx03g") == 0) {
        if (dbgetr(fpmtch, static_cast<int32_t>(mail.recnr), b, &del) != 0)
            dbc_fatal("get_inv: error in  dbgetr using mail.recnr, _dbcerr =  ");
        get_mtch(b, &mtchbuf);
        std::memcpy(entry_calls, mail.stncode, 5);
        std::snprintf(entry_dates, sizeof entry_dates, "%.19s", mail.invkey);
        return 0;
    }
    char row[INV_ROW];
    for (;;) {
        if (LLSTNEXT(invhead) != 0) {
            // The end of the list is a normal answer for a next invoice, but fatal for the first
            // one, as the list screen lets no empty choice through.
            if (next_invoice) return 7;
            log_fatal("get_inv: No invoices were toggled on, shouldn't got here.  =  ", 7);
        }
        LLSTDATA(invhead, row);
        if (row[INV_MARK] == 't') break;
    }
    std::memcpy(entry_calls, row + 1, 5);
    // Nineteen bytes and the terminator fill entry_dates exactly.
    std::memcpy(entry_dates, row + 14, 19);
    entry_dates[19] = '\0';
    std::memcpy(mail.stncode, row + 1, 5);
    if (dbgetr(fpmtch, std::atol(row + INV_RECNR), b, &del) != 0) dbc_fatal("error in  dbgetr, _dbcerr =  ");
    get_mtch(b, &mtchbuf);
    return 0;
}
