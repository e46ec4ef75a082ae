// The sums of the station summary over the match file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "invoice/shared/invlist.h"
#include "invoice/yx03i/stasum.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"

// Sums the matched invoices station by station and turns each station's sums into one text row of
// stasm_lst. get_inv() drives it: for each station it clears stn_tot, loads each of that station's
// invoices into `invoice`, and lets cal_inv() and cal_ord() add to stn_tot. Both go through
// walk(), which reads `invoice`, so read_invoice() must come first. add_station() then adds
// stn_tot to grand_tot and has bld_slist() append the row.
LLSTHEAD* stasm_lst = nullptr;
SumTotals stn_tot;
SumTotals grand_tot;

namespace {

mtchrec invoice;   // the S record being summed

int32_t dollars(const mtchrec& r) { return text_number(r.cost, 6); }

// YYMMDD of an MMDDYY date.
struct Walk {
    const char* rewind;
    const char* tkey;
    const char* getr;
    const char* nkey;
};

// The records of the invoice's station under `type` from its first date on,
// while `more` takes the key; each live one goes to `add`.
template <class More, class Add>
void walk(char type, const Walk& msg, More more, Add add) {
    // Blanks sort below digits, so with the part after the date left blank the look-up lands at or
    // before the first record of that date.
    char key[PMX_KEYLEN];
    std::memset(key, ' ', sizeof key);
    key[0] = type;
    std::memcpy(key + 1, invoice.stncode, 5);
    mdy_to_ymd(invoice.invdate, key + 6);
    if (dbrewind(fpmtchx) != 0) dbc_fatal(msg.rewind);
    int32_t recno = 0;
    int rc = dbtkey(fpmtchx, key, &recno);
    // No key at or after the wanted one: the invoice has no such records and adds nothing.
    if (rc == DBC_END || rc == DBC_NOTFOUND) return;
    if (rc != 0 && rc != DBC_GREATER) dbc_fatal(msg.tkey);
    // An inexact look-up (DBC_GREATER) still leaves the index on the next higher key. dbckey()
    // fetches that real key over the search key, and the loop test then decides whether it belongs
    // to the station.
    if (dbckey(fpmtchx, key, &recno) != 0) dbc_fatal(msg.nkey);
    while (key[0] == type && std::memcmp(key + 1, invoice.stncode, 5) == 0 && more(key)) {
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) dbc_fatal(msg.getr);
        mtchrec r;
        get_mtch(b, &r);
        if (!del) add(r);
        rc = dbnkey(fpmtchx, key, &recno);
        if (rc == DBC_END) return;
        if (rc != 0) dbc_fatal(msg.nkey);
    }
}

// Right-aligns the value and copies exactly `width` characters without the NUL, which would
// otherwise cut the row short at that column.
void right(char* row, int col, int width, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%*ld", width, static_cast<long>(value));
    std::memcpy(row + col, text, static_cast<size_t>(width));
}

// The record number is five characters inside the list row; the zeroed sixth byte ends it for
// atol().
void read_invoice(const char* entry) {
    char nr[6] = {};
    std::memcpy(nr, entry + INV_RECNR, 5);
    uint8_t b[MTCH_RECLEN], del = 0;
    if (dbgetr(fpmtch, std::atol(nr), b, &del) != 0) dbc_fatal("error in  dbgetr, _dbcerr =  ");
    get_mtch(b, &invoice);
}

void add_station(const char* calls) {
    grand_tot.or_spots += stn_tot.or_spots;
    grand_tot.or_cost += stn_tot.or_cost;
    grand_tot.app_spots += stn_tot.app_spots;
    grand_tot.app_cost += stn_tot.app_cost;
    grand_tot.na_spots += stn_tot.na_spots;
    grand_tot.na_cost += stn_tot.na_cost;
    grand_tot.un_spots += stn_tot.un_spots;
    grand_tot.un_cost += stn_tot.un_cost;
    bld_slist(calls);
}

}  // namespace

void cal_inv() {
    set_rtn("cal_inv 0.02");
    const Walk msg = {"cal_inv: error in rewinding .pbx file, _dbcerr =  ", "cal_inv: dbtkey return an error., _dbcerr =  ",
                      "cal_inv: error in dbgetr from dbtkey, _dbcerr =  ", "cal_inv: error in getting a key., _dbcerr =  "};
    char date[6];
    mdy_to_ymd(invoice.invdate, date);
    // The A records stand under the invoice's first date, so the date must match exactly, unlike
    // the range in cal_ord().
    walk('A', msg, [&](const char* key) { return std::memcmp(key + 6, date, 6) == 0; },
         [](const mtchrec& r) {
             // A 'Y' counts as approved whatever the status; 'N' and blank count only while the
             // status is "0000".
             const bool open = std::memcmp(r.m_status, "0000", 4) == 0;
             if (r.appr == 'Y') {
                 ++stn_tot.app_spots;
                 stn_tot.app_cost += dollars(r);
             } else if (open && r.appr == 'N') {
                 ++stn_tot.na_spots;
                 stn_tot.na_cost += dollars(r);
             } else if (open && r.appr == ' ') {
                 ++stn_tot.un_spots;
                 stn_tot.un_cost += dollars(r);
             }
         });
}

void cal_ord() {
    set_rtn("cal_ord 0.01");
    const Walk msg = {"cal_ord: error in rewinding .pbx file, _dbcerr =  ", "cal_ord: dbtkey return an error., _dbcerr =  ",
                      "cal_ord: error in dbgetr from dbtkey, _dbcerr =  ", "cal_ord: error in getting a key., _dbcerr =  "};
    char first[6], last[6];
    mdy_to_ymd(invoice.invdate, first);
    mdy_to_ymd(invoice.invdat2, last);
    // As numbers, YYMMDD dates compare in calendar order within a century: 033194 becomes 940331,
    // below 940401. Both end dates are included.
    const int32_t from = text_number(first, 6), to = text_number(last, 6);
    walk('E', msg,
         [&](const char* key) {
             const int32_t d = text_number(key + 6, 6);
             return d >= from && d <= to;
         },
         [](const mtchrec& r) {
             ++stn_tot.or_spots;
             stn_tot.or_cost += dollars(r);
         });
}

void bld_slist(const char* calls) {
    char row[STASM_ROW];
    std::memset(row, ' ', sizeof row);
    std::memcpy(row + 1, calls, 5);
    // Each pair is a three-wide spot count and a six-wide cost. The last cost fills columns 66 to
    // 71, just before the NUL at 72.
    right(row, 13, 3, stn_tot.or_spots);
    right(row, 17, 6, stn_tot.or_cost);
    row[24] = static_cast<char>(0xB3);
    right(row, 28, 3, stn_tot.app_spots);
    right(row, 32, 6, stn_tot.app_cost);
    right(row, 45, 3, stn_tot.na_spots);
    right(row, 49, 6, stn_tot.na_cost);
    right(row, 62, 3, stn_tot.un_spots);
    right(row, 66, 6, stn_tot.un_cost);
    row[STASM_ROW - 1] = '\0';
    int rc = LLSTADD(stasm_lst, row);
    if (rc != 0) log_fatal("bld_slist: llstadd returned an error., rc =  ", rc);
}

int16_t get_inv() {
    set_rtn("get_inv 0.01");
    // one row per call letters, in the order of each station's first invoice
    char entry[INV_ROW];
    LLSTTOP(invhead);
    while (LLSTNEXT(invhead) == 0) {
        LLSTDATA(invhead, entry);
        // A '*' in the first byte marks a row already summed with an earlier row of its station.
        if (entry[0] == '*') continue;
        char calls[5];
        std::memcpy(calls, entry + 1, 5);
        stn_tot = SumTotals{};
        LLSTNODE* const start = invhead->current;
        // Takes this row and every later one of the same station. With rows A, B, A the first pass
        // sums rows 1 and 3, the second sums row 2, and row 3 is then skipped.
        for (LLSTNODE* n = start; n != llst_end(invhead); n = n->next) {
            char* e = static_cast<char*>(llst_rec(n));
            if (e[0] == '*' || std::memcmp(e + 1, calls, 5) != 0) continue;
            // The mark is written into the list row itself and stays there, so a second run over
            // the same list would sum nothing.
            e[0] = '*';
            read_invoice(e);
            cal_inv();
            cal_ord();
        }
        // every station's sums reach its row and the grand totals, the last one's too
        add_station(calls);
        invhead->current = start;
    }
    LLSTTOP(invhead);
    return 0;
}
