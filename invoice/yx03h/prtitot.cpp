// The invoice totals printout: the page head of the totals, then the counts
// and dollars of the invoice, 80 columns.
#include <cstdio>
#include <string>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "invoice/shared/spotprint.h"
#include "invoice/yx03h/invtot.h"
#include "postbuy/shared/pbstate.h"

namespace {

constexpr int kWidth = 80;

// label ending at column 31 (0-based), count at 42, dollars at 61
PrtLine row(const char* label, int from, const Tally* t, bool count = true) {
    PrtLine l(kWidth);
    // from counts from 0 and put from 1. "Ordered:" has 8 letters from 23, so its colon falls on
    // put's column 31, under which most other labels end as well.
    if (label) l.put(from + 1, label);
    char n[16];
    if (t && count) {
        std::snprintf(n, sizeof n, "%4d", t->n);
        l.put(43, n);
    }
    // Dollars are printed even where count is false, which serves the net line.
    if (t) {
        std::snprintf(n, sizeof n, "%6ld", static_cast<long>(t->dol));
        l.put(62, n);
    }
    return l;
}

}  // namespace

// Prints itot as it stands, so the totals must have been worked out before. A printer that fails
// midway is reported through prt_err and still returns 0.
int16_t prt_itot() {
    set_rtn("prt_itot 0.00");
    if (!prt_open()) return 1;
    // A failed flush is noted, and the printing goes on.
    if (dbflush(fpmtch) != 0) debugmsg("error flushing fpmtch ", _dbcerr);
    prt_page = 1;
    bool ok = spot_hdg('i');
    PrtLine first = row("Ordered:", 23, &itot.ordered);
    first.put(10, "SPOTS");
    // Tallies borrowed for layout: the percentage takes the count column and the commission the
    // dollar column, while the net has no count.
    const Tally pcnt{itot.pcnt, itot.commission}, net{0, itot.net};
    // "Approved:" shows the manual tally alone; matched and manual together appear under "Gross:".
    const PrtLine lines[] = {first,
                             row("Invoiced:", 22, &itot.invoiced),
                             row("Matched:", 23, &itot.matched),
                             row("Approved:", 23, &itot.manual),
                             row(nullptr, 0, nullptr),
                             row("Not Aired:", 21, &itot.not_aired),
                             row("Unordered:", 21, &itot.unordered),
                             row("Not Approved:", 18, &itot.not_approved),
                             row("Unresolved:", 20, &itot.unresolved),
                             row(nullptr, 0, nullptr),
                             row(nullptr, 0, nullptr),
                             row("APPROVED SPOTS", 9, nullptr),
                             row(nullptr, 0, nullptr),
                             row("Gross:", 25, &itot.approved),
                             row("Commission:", 20, &pcnt),
                             row("Net Dollar:", 20, &net, false)};
    // After one failed line the rest are skipped, and so is the form feed.
    for (const PrtLine& l : lines) ok = ok && prt_line(l);
    if (ok) ok = prt_ffeed();
    prt_close();
    if (!ok) prt_err();
    return 0;
}
