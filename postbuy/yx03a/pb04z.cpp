// The book months screen: for each month of the flight the ratings book its
// spots are evaluated against, kept in the D records.
#include <cstring>

#include "common/lists/dates.h"
#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/forms/entrylist.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/qform.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/bookmonths.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/popmenus.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

namespace {

// Declared ahead because book_procs below refers to it.
int16_t bookfld(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t** running);

const MQFLD book_cols[] = {{PBOOK_TEXT, "FLD1"}, {PBOOK_TEXT, "FLD2"}};
// The flight month column has no check, as bookfld() keeps the cursor on the book month.
const MQPROC book_procs[] = {{nullptr, 0, 0}, {bookfld, 0, 0}};

void edge(const char* message) {
    wr25('w', message);
    dlg_beep();
}

// The check of the book-month column; it also makes the row moves itself, as
// the rows have no other field to go to.
int16_t bookfld(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t** running) {
    (void)running;
    char* text = nullptr;
    if (qfldtext(h, flds, procs, ncols, &text) == 1 && text != nullptr) {
        // The check works on a copy, so a refused text stays in the row as it was typed. The copy
        // is zeroed and takes at most PBOOK_TEXT - 1 characters, which leaves it terminated.
        char buf[PBOOK_TEXT + 8] = "";
        std::strncpy(buf, text, PBOOK_TEXT - 1);
        if (moyr(buf) != 0) return 1;
        // The whole cell is cleared first, so a shorter text leaves no end of the longer one
        // behind it.
        std::memset(text, 0, PBOOK_TEXT);
        std::memcpy(text, buf, strnlen(buf, PBOOK_TEXT - 1));
        MQUEREF(h, 'C');
        // The text now counts as accepted; otherwise Esc in PB04z() would clear it as an
        // unfinished entry.
        fld_changed = 0;
    }
    // The result is 1 when the cursor has to stay, 2 when the move was made here, and 0 for keys
    // left to the form.
    switch (key) {
    case KEY_TAB:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_SHIFT_TAB:
        dlg_beep();
        return 1;
    case KEY_ENTER:
    case KEY_DOWN:
        if (mquemove(h, 'D') != 0) edge("At bottom of list.");
        break;
    case KEY_PGDN:
        if (mquescrl(h, 'N') != 0) edge("Last page of list.");
        break;
    case KEY_PGUP:
        if (mquescrl(h, 'P') != 0) edge("First page of list.");
        break;
    case KEY_HOME:
        // the list's first row lands on the flight month, which is not
        // the user's to change: on to the book month beside it
        mquescrl(h, 'H');
        mquemove(h, 'H');
        mquemove(h, 'R');
        break;
    case KEY_UP:
        if (mquemove(h, 'U') != 0) edge("At top of list.");
        break;
    case KEY_END:
        mquescrl(h, 'E');
        mquemove(h, 'E');
        break;
    default:
        return 0;
    }
    qel("ECh;");
    return 2;
}

void tops() {
    int rc = LLSTTOP(pbook);
    if (rc != 0) log_fatal("error moving pbook llst to top, rc = ", rc);
    // A schedule new to this screen may have no flight records yet, so an empty list is not
    // positioned.
    if (flthead->count != 0) {
        rc = LLSTTOP(flthead);
        if (rc != 0) log_fatal("error moving flthead llst to top, rc = ", rc);
    }
}

// The first character decides, so a text that begins with a blank counts as empty.
bool empty_book(const char* book) { return book[0] == '\0' || book[0] == ' '; }

// The rows into the D records: a changed book month clears what the data
// files screen read from the old book and re-marks the month's spots.
void save_books() {
    // Replaces the 4 that PB04z() set on entry, so an imported schedule keeps its later stage.
    if (imported) reca.progress = 8;
    tops();
    // Rows and D records are paired by position, not by month. With three rows and two records the
    // third row adds a record; with two rows and three records the last one is deleted at the end.
    LLSTNODE* d = flthead->first;
    for (LLSTNODE* row = pbook->first; row != llst_end(pbook); row = row->next) {
        const char* text = static_cast<const char*>(llst_rec(row));
        const char* book = text + BOOK_COL;
        // Six blanks stand for no book month.
        char fmonth[7] = "", bmonth[7] = "      ";
        mnthcnv(text, fmonth);
        // a text the check has not seen (the form left by Alt-F10) changes nothing
        char checked[PBOOK_TEXT + 8] = "";
        std::strncpy(checked, book, PBOOK_TEXT - 1);
        // The check is repeated on a copy, because leaving the form by a direct key can skip
        // bookfld().
        bool unchecked = !empty_book(book) && moyr_check(checked) != 0;
        if (!empty_book(book) && !unchecked) mnthcnv(checked, bmonth);
        if (d == llst_end(flthead)) {
            // A month beyond the existing records gets a record only when it has a valid book.
            if (empty_book(book) || unchecked) continue;
            pbrecd r;
            blank_recd(&r);
            std::memcpy(r.fltmonth, fmonth, 6);
            std::memcpy(r.bkmonth, bmonth, 6);
            uint8_t node[FLT_NODE] = {};
            put_recd(r, node);
            int rc = LLSTADD(flthead, node);
            if (rc != 0) log_fatal("error adding to flthead llst, rc = ", rc);
            continue;
        }
        uint8_t* node = static_cast<uint8_t*>(llst_rec(d));
        pbrecd r;
        get_recd(node, &r);
        std::memcpy(r.fltmonth, fmonth, 6);
        // Taking over the stored book makes the comparison below equal, so the book's data stays.
        if (unchecked) std::memcpy(bmonth, r.bkmonth, 6);
        // A missing book reopens a completed schedule: updstat goes from 0 to 4, which PB04z()
        // turns into 1 when the screen is next entered.
        if (empty_book(book) && reca.updstat == 0) {
            reca.updstat = 4;
            rtgflag = 0;
        }
        if (std::memcmp(r.bkmonth, bmonth, 6) != 0) {
            // The date, universes and id were read from the old book and do not hold for the new
            // one. The flight month alone may change without clearing them.
            std::memset(r.bookdate, ' ', 6);
            for (int32_t& u : r.univ) u = 0;
            std::memset(r.bookid, ' ', 8);
            std::memcpy(r.bkmonth, bmonth, 6);
            int32_t spots = 0;
            // Spots are re-marked only when the spots file is open and holds records.
            if (pbact != nullptr && dbsize(pbact, &spots) == 0 && spots > 0) pb04(fmonth, bmonth);
        }
        put_recd(r, node);
        d = d->next;
    }
    // the flight became shorter: its last months go
    while (d != llst_end(flthead)) {
        // The next node is taken before the delete, as the deleted node can no longer be followed.
        LLSTNODE* next = d->next;
        int rc = llst_delnode(flthead, d);
        if (rc != 0) log_fatal("error deleting leftover bookmonths, rc = ", rc);
        d = next;
    }
}

// VIEW: PROCEED goes on to the stations, SCH_OPT back to the command menu.
void view_menu() {
    const char* start = "PROCEED";
    for (;;) {
        int rc = qel("PLMP;", PB03ZM3_DEF);
        if (rc != 0) log_fatal("error in PLMP ", rc);
        char choice[17] = "";
        rc = kvrcmenu("pb03zm3", "menu", start, choice, ' ', nullptr, &key, nullptr, ' ');
        if (rc != 0) log_fatal("error in kvrcmenu ", rc);
        if (direct()) return;
        // An unfinished schedule whose progress is 4 ends at this screen. The message is shown,
        // and the menu comes up again with the bar on SCH_OPT.
        if (std::strcmp(choice, "PROCEED") == 0 && reca.updstat != 0 && reca.progress == 4) {
            wr25('r', "End of this schedule file, unable to proceed any further.");
            qel("T200,2;");
            start = "SCH_OPT";
            qel("PKpb03zm3;");
            qel("SR;");
            continue;
        }
        wr01("WAIT", 'r', 'b');
        tabrow = std::strcmp(choice, "SCH_OPT") == 0 ? ROW_CMDMENU : ROW_VIEW;
        // Clearing formopen is what ends the form loop in PB04z().
        formopen = 0;
        return;
    }
}

void close_pbook() {
    if (pbook != nullptr) LLSTCLOS(pbook);
    // The pointer is cleared so that a later close or test does not meet a freed list.
    pbook = nullptr;
}

}  // namespace

int16_t PB04z() {
    set_rtn("PB04z 0.10");
    // Undoes the mark save_books() sets for a missing book, so the ratings are handled as due
    // again.
    if (reca.updstat == 4) {
        reca.updstat = 1;
        rtgflag = 1;
        namesave = 0;
    }
    bldbook();
    // Viewing must not move the stage recorded in the schedule.
    if (mode != PB_VIEW) reca.progress = 4;
    formopen = 1;
    int rc = qel("R;PLD,pb04zd1.pnl;");
    if (rc != 0) log_fatal("error in PLD ", rc);
    wr01(schname, 'w', ' ');

    char choice[17] = "";
    bool save = false;
    while (formopen) {
        rc = kvrqform("pb04zd1", "entries", "FLD1", &key, ' ', nullptr, nullptr, pbook, 14, book_cols,
                      book_procs, 2, 0, "FLD2", nullptr, nullptr, nullptr, nullptr);
        if (rc != 0) log_fatal("Kvrqform blew up. Rc = ", rc);
        if (key == KEY_ESC || key == KEY_F10) {
            // A book month still being typed when Esc is pressed has not been checked. It is
            // cleared, so save_books() takes it as empty; Esc does save the other rows.
            if (key == KEY_ESC && fld_changed && pbook->current != nullptr)
                std::memset(static_cast<char*>(llst_rec(pbook->current)) + BOOK_COL, 0, PBOOK_TEXT);
            std::memset(choice, 0, sizeof choice);
            qel("FV*,23;");
            if (key == KEY_ESC) {
                save = true;
                break;
            }
            if (mode == PB_VIEW) {
                view_menu();
                if (!formopen) break;
                continue;
            }
            rc = qel("PLMP;", PB04ZM1_DEF);
            if (rc != 0) log_fatal("error in PLMP ", rc);
            rc = kvrcmenu("pb04zm1", "menu", "F1131", choice, ' ', nullptr, &key, nullptr, ' ');
            if (rc != 0) log_fatal("error in kvrcmenu ", rc);
            // F2131 goes back to the form with the rows as they are, unless the menu was left by
            // Esc or Alt-F10, which save and leave.
            if (std::strcmp(choice, "F2131") == 0 && key != KEY_ESC && key != KEY_ALT_F10) {
                qel("FV*,23;");
                qel("PKpb04zm1;");
                qel("SR;");
                continue;
            }
            save = true;
            break;
        }
        if (direct()) {
            save = true;
            break;
        }
    }
    if (save) {
        // Runs before the choice is handled because it can set rtgflag to 0, and both the row and
        // namesave below depend on that flag.
        save_books();
        if (!direct()) {
            if (std::strcmp(choice, "F3131") == 0) {
                // On F3131 a modified schedule with rtgflag 1 goes on to the next screen with
                // bkquit set; otherwise it goes straight to the save row.
                if (mode == PB_MODIFY && rtgflag == 1) {
                    bkquit = 1;
                    tabrow = ROW_NEXT;
                } else {
                    tabrow = ROW_SAVE;
                }
                namesave = rtgflag ? 0 : 1;
            } else {
                tabrow = ROW_NEXT;
            }
            formopen = 0;
        }
    }
    // only the data files screen goes on with the list
    if (tabrow != ROW_NEXT) close_pbook();
    // Replaced after the test above, so leaving by this mark closes the list whatever row `left`
    // holds.
    if (tabrow == ROW_ESC_MARK) tabrow = left;
    return ST_BOOKS;
}
