/*
 * Builds the in-memory list of matched invoices and prints the page head of two reports. bld_list
 * walks the index in fpmtchx, fetches the record behind each fitting key from fpmtch, lays out a
 * fixed 58-byte row and adds it to invhead. Both files must be open first, and stnhead filled, or
 * the call letters stay blank. ssum_hdg works apart from the list: it takes its texts from mail
 * and its page number from rpt_page, and composes each line in the caller's buffer before printing
 * it.
 */
#include "invoice/shared/invlist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/spotprint.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"

LLSTHEAD* invhead = nullptr;
int16_t inv_rows = 0;
int16_t rpt_page = 0;
int16_t rpt_lines = 0;

namespace {

// MM/DD/YY from six digits in the order yy mm dd (ymd) or mm dd yy.
void slashed(const char* digits, bool ymd, char* out) {
    // With ymd, 891106 becomes 11/06/89. The eight bytes go out without a NUL, so the rest of a
    // row stays intact.
    const char* mm = ymd ? digits + 2 : digits;
    const char* dd = ymd ? digits + 4 : digits + 2;
    const char* yy = ymd ? digits : digits + 4;
    const char text[8] = {mm[0], mm[1], '/', dd[0], dd[1], '/', yy[0], yy[1]};
    std::memcpy(out, text, 8);
}

}  // namespace

void dbc_fatal(const char* message) {
    debuglog(message, _dbcerr);
    fatal(_dbcerr);
}

// The field has no NUL of its own, so it is copied into a zeroed buffer for atol. At most 15
// characters count, and an all-blank field gives 0.
int32_t text_number(const char* text, size_t n) {
    char t[16] = {};
    std::memcpy(t, text, n < sizeof t ? n : sizeof t - 1);
    return static_cast<int32_t>(std::atol(t));
}

// 120389 becomes 891203. Going through t lets both pointers name the same buffer.
void mdy_to_ymd(const char* mmddyy, char* yymmdd) {
    const char t[6] = {mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3]};
    std::memcpy(yymmdd, t, 6);
}

// Without a list or a matching station the row is left as it was, so the caller must blank it
// beforehand. In a station record the code stands at 1-5, the call letters at 6-10 and the mark at
// 11.
void call_let(const char* stncode, char* row) {
    set_rtn("call_let 0.00");
    if (stnhead == nullptr) return;
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        const char* stn = static_cast<const char*>(llst_rec(n));
        if (std::memcmp(stn + 1, stncode, 5) != 0) continue;
        std::memcpy(row + 1, stn + 6, 5);
        // "ABC  " with mark T becomes "ABCT "; five letters without a blank leave no room for the
        // mark.
        if (char* blank = static_cast<char*>(std::memchr(row + 1, ' ', 5))) *blank = stn[11];
        return;
    }
}

void bld_list() {
    set_rtn("bld_list 0.00");
    if (invhead) LLSTCLOS(invhead);
    invhead = nullptr;
    inv_rows = 0;
    // The key covers call letters, dates and "Processed", but not the toggle mark or record number
    // behind them.
    int rc = LLSTCREA(&invhead, 'a', 'f', INV_ROW, INV_KEYOFF, INV_KEYLEN);
    if (rc != 0) log_fatal("bld_list: error in llstcrea, rc =  ", rc);
    if (dbrewind(fpmtchx) != 0) dbc_fatal("toggle: error in rewinding .pbx file, _dbcerr =  ");
    for (;;) {
        char key[PMX_KEYLEN];
        int32_t recno = 0;
        rc = dbnkey(fpmtchx, key, &recno);
        if (rc == DBC_END) break;
        if (rc != 0) dbc_fatal("toggle: error in getting a key., _dbcerr =  ");
        if (key[0] != 'S') continue;
        char row[INV_ROW];
        // The gaps lie inside the list's key, so they must hold blanks and not stack leftovers.
        std::memset(row, ' ', sizeof row);
        call_let(key + 1, row);
        // The key holds the first date as yymmdd, while the record's invdat2 below is mmddyy;
        // hence the differing flags.
        slashed(key + 6, true, row + 14);
        std::memcpy(row + 22, " - ", 3);
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) dbc_fatal("toggle: error in  dbgetr, _dbcerr =  ");
        mtchrec s;
        get_mtch(b, &s);
        // a deleted invoice is no invoice
        if (del || s.deg_mtch != 1) continue;
        slashed(s.invdat2, false, row + 25);
        std::memcpy(row + 41, "Processed", 9);
        char nr[8];
        // Five digits and the NUL just fill bytes 52-57; record 123456 would show as 23456.
        std::snprintf(nr, sizeof nr, "%d", static_cast<int>(recno % 100000));
        std::memcpy(row + INV_RECNR, nr, std::strlen(nr) + 1);
        row[INV_ROW - 1] = '\0';
        ++inv_rows;
        rc = LLSTADD(invhead, row);
        if (rc != 0) log_fatal("bld_list: llstadd returned an error. , rc =  ", rc);
    }
}

void inv_list() {
    set_rtn("inv_list 0.00");
    bld_list();
    LLSTTOP(invhead);
}

namespace {

// One print line in the caller's buffer: w columns, then CR, LF and NUL, so w + 3 bytes are
// needed.
struct Head {
    char* line;
    int w;
    void blank() {
        std::memset(line, ' ', static_cast<size_t>(w));
        line[w] = '\r';
        line[w + 1] = '\n';
        line[w + 2] = '\0';
    }
    // cut at the end of the line: the brand of the narrow page does not fit
    void at(int col, const char* text, size_t n) {
        // This also keeps w - col from going negative and turning into a huge size_t.
        if (col >= w) return;
        std::memcpy(line + col, text, std::min(n, static_cast<size_t>(w - col)));
    }
    void at(int col, const char* text) { at(col, text, std::strlen(text)); }
    bool print() { return prt_text(line, &rpt_lines); }
    bool blanks(int n) {
        for (int i = 0; i < n; ++i) {
            blank();
            if (!print()) return false;
        }
        return true;
    }
};

}  // namespace

int16_t ssum_hdg(char* line, int16_t len, char kind) {
    set_rtn("ssum_hdg 0.00");
    // Reset before the kind is checked, so a call that returns -1 clears the count too.
    rpt_lines = 0;
    const bool grp = kind == 'p';
    if (!grp && kind != 's') return -1;
    const char* title = grp ? "BUY ANALYSIS" : "STATION(S) SUMMARY";
    const int l = grp ? 8 : 17;
    const int r = grp ? 48 : 83;
    Head h{line, len - 2};
    if (!h.blanks(1)) return 1;
    h.blank();
    // Centred, then one column to the left: 12 letters on 80 columns start at 33, 18 letters on
    // 133 at 56.
    h.at((h.w - static_cast<int>(std::strlen(title))) / 2 - 1, title);
    if (rpt_page > 1) {
        char page[8];
        std::snprintf(page, sizeof page, "%3d", rpt_page % 1000);
        h.at(h.w - 11, "Page");
        h.at(h.w - 6, page);
    }
    if (!h.print() || !h.blanks(2)) return 1;
    h.blank();
    h.at(l, "Agency:");
    h.at(l + 8, mail.agency, sizeof mail.agency);
    // Set five columns in so that its colon lines up with that of "Flt. Dates:" below.
    h.at(r + 5, "Brand:");
    h.at(r + 12, mail.brand, sizeof mail.brand);
    if (!h.print()) return 1;
    h.blank();
    h.at(l, "Client:");
    h.at(l + 8, mail.client, sizeof mail.client);
    h.at(r, "Flt. Dates:");
    h.at(r + 12, mail.fltdates, sizeof mail.fltdates);
    if (!h.print()) return 1;
    h.blank();
    h.at(l, "Market:");
    h.at(l + 8, mail.mktname, sizeof mail.mktname);
    if (!h.print() || !h.blanks(2)) return 1;
    struct Text {
        int col;
        const char* text;
    };
    auto row = [&](std::initializer_list<Text> texts) {
        h.blank();
        for (const Text& t : texts) h.at(t.col, t.text);
        return h.print();
    };
    // Nine lines are out by now and either branch adds five. The || chain stops at the first line
    // that fails.
    if (grp) {
        if (!row({{23, "AS ORDERED"}, {58, "APPROVED"}}) || !h.blanks(1) ||
            !row({{2, "Station"}, {15, "Days"}, {21, "Spots"}, {29, "Cost"}, {36, "Est"}, {44, "CPP"},
                  {51, "Spots"}, {59, "Cost"}, {65, "Est"}, {73, "CPP"}}) ||
            !row({{36, "GRP"}, {65, "GRP"}}) || !h.blanks(1))
            return 1;
        return 0;
    }
    if (!row({{17, "ORDERED"}, {75, "INVOICED"}}) || !h.blanks(1) ||
        !row({{5, "Station"}, {17, "Spots"}, {29, "Cost"}, {39, "|"}, {51, "Approved"}, {75, "Not Approved"},
              {101, "Unresolved"}}) ||
        !row({{39, "|"}, {46, "Spots"}, {58, "Cost"}, {72, "Spots"}, {84, "Cost"}, {98, "Spots"}, {110, "Cost"}}) ||
        !row({{39, "|"}}))
        return 1;
    return 0;
}
