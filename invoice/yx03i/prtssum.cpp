// The station summary printout: 133 columns, the page head of kind 's'.
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/report.h"
#include "invoice/shared/spotprint.h"
#include "invoice/yx03i/stasum.h"

namespace {

constexpr int kWidth = 133;

// One print line: 133 columns, then carriage return, line feed and terminator, which makes the
// three extra bytes. blank must come first, as at and num write into the columns without ending
// the line.
struct Line {
    char b[kWidth + 3];
    void blank() {
        std::memset(b, ' ', kWidth);
        b[kWidth] = '\r';
        b[kWidth + 1] = '\n';
        b[kWidth + 2] = '\0';
    }
    // Column and length together must stay within the 133 columns, or the line end is overwritten.
    void at(int col, const char* text, size_t n) { std::memcpy(b + col, text, n); }
    void num(int col, const char* format, long value) {
        char t[16];
        const int n = std::snprintf(t, sizeof t, format, value);
        // The length leaves out the terminator, which would otherwise cut the line off behind the
        // number.
        at(col, t, static_cast<size_t>(n));
    }
};

// The body and the totals; false when a line could not be written.
bool body(LLSTHEAD* list, const SumTotals& t, Line& l) {
    const int per_page = report_page_lines();
    for (LLSTNODE* n = list->first; n != llst_end(list); n = n->next) {
        const char* row = static_cast<const char*>(llst_rec(n));
        l.blank();
        l.at(6, row + 1, 5);
        l.at(18, row + 13, 3);
        l.at(27, row + 17, 6);
        l.at(39, "|", 1);
        l.at(47, row + 28, 3);
        l.at(56, row + 32, 6);
        l.at(73, row + 45, 3);
        l.at(82, row + 49, 6);
        l.at(99, row + 62, 3);
        l.at(108, row + 66, 6);
        // Two lines are kept free for the closing bar and the total, which are printed without a
        // page test of their own: on a page of 60 the break comes at 58.
        if (rpt_lines >= per_page - 2) {
            // A buffer of its own, because l already holds the row that is to follow the heading.
            Line head;
            if (!prt_ffeed()) return false;
            ++rpt_page;
            if (ssum_hdg(head.b, kWidth + 2, 's') != 0) return false;
        }
        if (!prt_text(l.b, &rpt_lines)) return false;
    }
    l.blank();
    l.at(39, "|", 1);
    if (!prt_text(l.b, &rpt_lines)) return false;
    l.blank();
    l.at(6, "TOTAL:", 6);
    l.num(17, "%4d", t.or_spots);
    l.num(27, "%6ld", t.or_cost);
    l.at(39, "|", 1);
    l.num(46, "%4d", t.app_spots);
    l.num(56, "%6ld", t.app_cost);
    l.num(72, "%4d", t.na_spots);
    l.num(82, "%6ld", t.na_cost);
    l.num(98, "%4d", t.un_spots);
    l.num(108, "%6ld", t.un_cost);
    return prt_text(l.b, &rpt_lines) && prt_ffeed();
}

}  // namespace

// Returns 1 just for a printer that cannot be opened; a later failure is reported by prt_err and
// returns 0. The list and the totals must be complete beforehand, as nothing is added up here.
int16_t prt_ssum(LLSTHEAD* list, const SumTotals& totals) {
    set_rtn("prt_ssum 0.00");
    if (!prt_open()) return 1;
    rpt_page = 1;
    rpt_lines = 0;
    Line l;
    // a line that cannot be written ends the printout
    const bool ok = ssum_hdg(l.b, kWidth + 2, 's') == 0 && body(list, totals, l);
    prt_close();
    if (!ok) prt_err();
    return 0;
}
