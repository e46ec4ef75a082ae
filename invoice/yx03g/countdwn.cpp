// State 1: the automatic matching of the chosen invoices, with the count of
// invoices left and a count-down of the aired spots of the one in hand.
#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "common/screen/elog.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/link/linkrec.h"
#include "invoice/shared/mail.h"
#include "invoice/yx03g/automatch.h"
#include "invoice/yx03g/invmat.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Cells of the bar still drawn, 60 when full. It lives from one cntdn call to the next, like the
// values below, and is reset when the count reaches 0.
int16_t bar_size = 60;
int16_t started = 0;
int16_t per_cell = 0;
int16_t step = 1;
bool by_spots = false;

void field(const char* where, const char* text, const char* failure) {
    if (qel(where, text) != 0) log_fatal(failure, 1);
}

}  // namespace

// Draws the number and the bar for n, then returns n - 1. The arithmetic of the bar expects n to
// fall by one from call to call.
int16_t cntdn(int16_t n) {
    set_rtn("cntdn 0.01");
    if (n < 1 || n > 9999) log_fatal("invalid number of spots, rem_spot = ", n);
    if (!started) {
        started = 1;
        // Chosen once per count: above 60 spots one cell stands for several spots, otherwise one
        // spot takes away one or more cells.
        by_spots = n > bar_size;
        if (by_spots) per_cell = static_cast<int16_t>(n / bar_size);
    }
    char num[8];
    std::snprintf(num, sizeof num, "%4d", n);
    field("FPDOWNCNT.NUMBER,$;", num, "error in field print ");
    char bar[61];
    std::memset(bar, 0xDB, static_cast<size_t>(bar_size));
    bar[bar_size] = 0;
    field("FPMOVBAR.BAR,$;", bar, "error in bar field print ");
    if (by_spots) {
        if (++step > per_cell) {
            if (--bar_size < 1) log_fatal("invalid bar_size  = ", bar_size);
            // Worked out anew for the cells left, which spreads the remainder. From 150 spots a
            // cell first stands for 2; the second call, with n = 149, leaves 59 cells and again
            // 149 / 59 = 2.
            per_cell = static_cast<int16_t>(n / bar_size);
            step = 1;
        }
    } else {
        // With 3 spots the bar is drawn with 60, 40 and 20 cells: 60 / 3, 40 / 2 and 20 / 1 each
        // take away 20.
        bar_size = static_cast<int16_t>(bar_size - bar_size / n);
    }
    if (--n == 0) {
        started = 0;
        step = 1;
        bar_size = 60;
    }
    return n;
}

int16_t countdwn() {
    set_rtn("countdwn 0.01");
    result = 1;
    mtch_ndx();
    cntdn_show = cntdn;
    bool loaded = false;
    for (LLSTNODE* node = inv_lst->first; node != llst_end(inv_lst); node = node->next) {
        const char* line = static_cast<const char*>(llst_rec(node));
        // Takes only invoices that are marked and not yet flagged 'P'.
        if (line[INV_MARK] != 't' || line[INV_DONE] == 'P') continue;
        if (!loaded) {
            const int rc = qel("R;PLD,cntdown.pnl;");
            if (rc != 0) log_fatal("error in loading cntdown panel, rc =  ", rc);
            loaded = true;
        }
        wr01(schname, 'w', ' ');
        char head[40];
        std::snprintf(head, sizeof head, "%.5s  %.19s", line + 1, line + 14);
        field("FPHEADER.INVOICE,$;", head, "countdwn: error in return from head_dsp ,rc =  ");
        // Lowered before it is shown, so the number is what remains after this invoice: 3 chosen
        // give 2, then 1, then the last-invoice message.
        if (--to_match <= 0) {
            to_match = 0;
            field("FPLAST.LASTINV,$;", "   Processing last invoice.", "countdwn: err in displaying last invoice msg.");
        } else {
            char n[8];
            std::snprintf(n, sizeof n, "%d", to_match);
            field("FPHEADER.INVNUMBER,$;", n, "countdwn: err in displaying number of invoices.");
        }
        const int32_t recnr = std::atol(line + INV_RECNR);
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recnr, b, &del) != 0) log_fatal("status: error in  dbgetr, _dbcerr =  ", _dbcerr);
        mtchrec s;
        get_mtch(b, &s);
        if (s.deg_mtch == 0 || s.deg_mtch == 2) do_match(recnr);
        // Record 1 is read after do_match, so the update keeps its current contents and changes
        // only m_status.
        if (dbgetr(fpmtch, 1, b, &del) != 0) log_fatal("countdwn: error in  dbgetr getting H rec, _dbcerr =  ", _dbcerr);
        mtchrec h;
        get_mtch(b, &h);
        std::memcpy(h.m_status, "0001", 4);
        put_mtch(h, b);
        if (dbupdr(fpmtch, 1, b) != 0)
            log_fatal("countdwn: error in updating the H record in .pbm file, _dbcerr =  ", _dbcerr);
        mail.mtchdone = 1;
    }
    cntdn_show = nullptr;
    mtch_ndx_drop();
    if (dbflush(fpmtch) != 0) log_fatal("countdwn: error flushing the .pbm file, _dbcerr =  ", _dbcerr);
    // With the result 1, row 3 of the transition table leads to state 2, proces_inv.
    row = 3;
    return result;
}
