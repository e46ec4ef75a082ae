// State 2: the status of every matched or chosen invoice with its number of
// discrepancies, and the menu of what to do with the marked ones.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/save.h"
#include "invoice/yx03g/invmat.h"
#include "invoice/yx03g/printouts.h"
#include "invoice/yx03g/status.h"
#include "postbuy/shared/pbstate.h"

// Counts the discrepancies of the finished or chosen invoices, lists them for marking and runs the
// menu on the marked ones. proces_inv rebuilds the index first and then the list, because
// discrepancies walks that index and trusts it to be current. The pick and the menu both report
// through `key`, and leave names the next screen in `row`. stat_lst outlives a review, since the
// pairing screen steps through its marks; Esc frees it and closes the index.
LLSTHEAD* stat_lst = nullptr;

namespace {

const int16_t kAttrs[4] = {0x17, 0x1E, 0x71, 0x7E};

// The pop-up menu; its image follows the definition's Z.
const std::string statpop = [] {
    // The FD names are what proces_inv compares `choice` with, so they must change together. The
    // item columns below repeat the fields' start columns, such as 3 for REVIEW and 20 for PRINT.
    std::string d =
        "PDSTATPOP,20,0,22,79;HP*,;GDPOP;GM*,+A;GB*,23;GH*,113;HG*,;FDREVIEW,1,3,1,15;HF*,;FM*,+A;"
        "FDPRINT,1,20,1,32;HF*,;FM*,+A;FDSELECTION,1,39,1,55;HF*,;FM*,+A;FDMODIFY,1,62,1,67;HF*,;FM*,+A;"
        "FDSAVE,1,73,1,76;HF*,;FM*,+A;Z";
    d += std::string("\x01\x17", 2);
    for (char r : {20, 21, 22}) d += std::string{'\x05', r, '\x00', '\x02', '\x50', ' '};
    const struct { char col; const char* text; } items[] = {
        {3, "   Review    "}, {20, "   Print     "}, {39, "  New selection"}, {62, "Modify"}, {73, "Save"}};
    for (const auto& i : items) d += std::string{'\x05', '\x15', i.col} + i.text;
    d += ";";
    return d;
}();

// The pointer is set to null because the pairing screen tests it to see whether a list has to be
// built.
void free_stat() {
    if (stat_lst) LLSTCLOS(stat_lst);
    stat_lst = nullptr;
}

int32_t ymd_number(const char* mmddyy) {
    // Puts the last two digits in front, so that the numbers compare year first, then month, then
    // day: "123456" becomes 561234.
    char t[7] = {mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3], 0};
    return std::atol(t);
}

bool marked() {
    for (LLSTNODE* n = stat_lst->first; n != llst_end(stat_lst); n = n->next)
        if (static_cast<const char*>(llst_rec(n))[STAT_MARK] == 't') return true;
    return false;
}

// Shows the list from the top and leaves the ending key in `key`, which the callers act on. On an
// error the list is freed before the fatal message.
int run_pick(const char* failure) {
    qel("M-c;");
    wr01(schname, 'w', ' ');
    LLSTTOP(stat_lst);
    const int rc = kvpqtogl("status", "statdsp", "stat1", stat_lst, &key, ' ', nullptr, nullptr, nullptr, 0, kAttrs,
                            STAT_MARK, nullptr, nullptr, nullptr);
    if (rc != 0) {
        free_stat();
        log_fatal(failure, rc);
    }
    return rc;
}

int16_t leave(int16_t to_row) {
    row = to_row;
    return result;
}

}  // namespace

int16_t discrepancies(const mtchrec& s) {
    const int32_t first = ymd_number(s.invdate), last = ymd_number(s.invdat2);
    int16_t count = 0;
    // The scan reads from the front, so the index position left by an earlier call must be reset.
    if (dbrewind(fpmtchx) != 0) log_fatal("error in rewinding .pbx file, _dbcerr =  ", _dbcerr);
    for (;;) {
        char k[PMX_KEYLEN];
        int32_t recno = 0;
        const int16_t rc = dbnkey(fpmtchx, k, &recno);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) log_fatal("bld_stat_lst: error in getting a key., _dbcerr =  ", _dbcerr);
        // Keys come in rising order and A and E sort before H and S, so nothing that counts can
        // follow.
        if (k[0] == 'H' || k[0] == 'S') break;
        if (std::memcmp(k + 1, s.stncode, 5) != 0) continue;
        if (k[0] == 'A') {
            char ymd[7];
            std::memcpy(ymd, k + 6, 6);
            ymd[6] = 0;
            // The date in the key sorts out other weeks cheaply; the record is read just for the
            // spots left, because the approval is not taken from the key.
            if (std::atol(ymd) != first) continue;
            uint8_t b[MTCH_RECLEN], del = 0;
            if (dbgetr(fpmtch, recno, b, &del) != 0)
                log_fatal("bld_stat_lst: error in dbgetr for and 'A' rec., _dbcerr =  ", _dbcerr);
            mtchrec a;
            get_mtch(b, &a);
            // An 'A' record counts when it carries the invoice's first date and has no 'Y'
            // approval.
            if (std::memcmp(a.invdate, s.invdate, 6) == 0 && a.appr != 'Y') ++count;
        } else if (k[0] == 'E') {
            char ymd[7];
            std::memcpy(ymd, k + 6, 6);
            ymd[6] = 0;
            const int32_t d = std::atol(ymd);
            // For an 'E' record the key is enough: its date must lie from first to last, both days
            // included, and the four bytes after it must be zeros. A spot on the last day still
            // counts.
            if (d >= first && d <= last && std::memcmp(k + 12, "0000", 4) == 0) ++count;
        }
    }
    return count;
}

void rebld_pmx() {
    set_rtn("rebld_pmx 0.01");
    // The index must be closed before its file is deleted. A null pointer is fine here, as the
    // caller may have no index open.
    if (fpmtchx && dbiclose(fpmtchx) != 0) {
        fpmtchx = nullptr;
        log_fatal("rebld_pmx: error in closing work.pmx file, _dbcerr =  ", _dbcerr);
    }
    fpmtchx = nullptr;
    int rc = osdelete(WORK_PMX);
    if (rc != 0) log_fatal("rebld_pmx: error in unlink work.pmx file, rc =  ", rc);
    if (dbicreate(WORK_PMX, PMX_EXPR, PMX_KEYLEN, 'C') != 0)
        log_fatal("rebld_pmx: error in creating work.pmx file, _dbcerr =  ", _dbcerr);
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) log_fatal("rebld_pmx: error in opening work.pmx file, _dbcerr =  ", _dbcerr);
    int32_t count = 0;
    if (dbsize(fpmtch, &count) != 0) log_fatal("rebld_pmx: error in getting the size, _dbcerr =  ", _dbcerr);
    // Record numbers start at 1, so the loop includes count itself.
    for (int32_t r = 1; r <= count; ++r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, r, b, &del) != 0) log_fatal("rebld_pmx: error in getting a record, _dbcerr =  ", _dbcerr);
        // Deleted records get no key, which is why discrepancies need not look at the deletion
        // flag of what it reads.
        if (del) continue;
        mtchrec m;
        get_mtch(b, &m);
        char k[PMX_KEYLEN];
        // The key is made from the record's present contents, so changes made since the last
        // rebuild show up in it.
        pmx_key(m, k);
        if (dbakey(fpmtchx, k, r) != 0) log_fatal("rebld_pmx: error in adding a key, _dbcerr =  ", _dbcerr);
    }
}

void bld_stat_lst() {
    set_rtn("bld_stat_lst 0.02");
    free_stat();
    int rc = LLSTCREA(&stat_lst, 'a', 'f', STAT_ROW, 1, 59);
    if (rc != 0) log_fatal("bld_stat_lst: error in llstcrea, rc =  ", rc);
    if (!inv_lst) bld_list();
    for (LLSTNODE* n = inv_lst->first; n != llst_end(inv_lst); n = n->next) {
        const char* line = static_cast<const char*>(llst_rec(n));
        // An invoice is listed if it is done ('P') or marked in the invoice list; either is
        // enough.
        if (line[INV_DONE] != 'P' && line[INV_MARK] != 't') continue;
        char r[STAT_ROW];
        // The row starts as blanks, so the gaps between the pieces copied in show as spaces.
        std::memset(r, ' ', STAT_ROW);
        std::memcpy(r + 1, line + 1, 5);
        std::memcpy(r + 14, line + 14, 19);
        // Five digits and the closing zero fill the 67 - 61 = 6 bytes left in the row.
        std::snprintf(r + STAT_RECNR, STAT_ROW - STAT_RECNR, "%.5s", line + INV_RECNR);
        const int32_t recnr = std::atol(line + INV_RECNR);
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recnr, b, &del) != 0) log_fatal("error in  dbgetr, _dbcerr =  ", _dbcerr);
        mtchrec s;
        get_mtch(b, &s);
        const int16_t count = discrepancies(s);
        // a count past what the byte holds stays at its top
        s.days = static_cast<uint8_t>(count > 255 ? 255 : count);
        // The count is stored in the S record, where the pairing screen reads it: 0 there sends
        // the invoice past the pairing.
        put_mtch(s, b);
        if (dbupdr(fpmtch, recnr, b) != 0)
            log_fatal("status: error in updating the S record in .pbm file, _dbcerr =  ", _dbcerr);
        char text[24];
        if (count == 0) std::snprintf(text, sizeof text, "all spots match");
        else std::snprintf(text, sizeof text, "%d discrepancies ", count);
        std::memcpy(r + 38, text, std::strlen(text));
        // Every new row starts unmarked, so a rebuilt list has to be marked again.
        r[STAT_MARK] = ' ';
        r[STAT_ROW - 1] = 0;
        rc = LLSTADD(stat_lst, r);
        if (rc != 0) log_fatal("bld_stat_lst: llstadd returned an error. , rc =  ", rc);
    }
}

int16_t proces_inv() {
    set_rtn("proces_inv (status) 0.03");
    result = 2;
    came_from = 0;
    std::memset(mail.nextsel, ' ', sizeof mail.nextsel);
    int rc = qel("R;PLD,status.pnl;");
    if (rc != 0) log_fatal("status: error in loading status panel, rc =  ", rc);
    wr01("WAIT", 'r', 'b');
    // The counts of the list come from the index, so the rebuild must come first.
    rebld_pmx();
    bld_stat_lst();
    run_pick("status: error returned from kvpqtogl, rc =  ");
    for (;;) {
        if (key == KEY_ESC) {
            free_stat();
            dbiclose(fpmtchx);
            fpmtchx = nullptr;
            qel("PK*;");
            return leave(2);
        }
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key != KEY_ENTER && key != KEY_F10) {
            free_stat();
            log_fatal("error kvpqtogl returnd an invalid key., rc =  ", key);
        }
        // Without a mark there is nothing for the menu to work on; the list is shown again and its
        // new key judged from the top of the loop.
        if (!marked()) {
            dlg_beep();
            wr25('r', "No invoices have been selected.");
            run_pick("status: error returned from kvpqtogl, rc =  ");
            continue;
        }
        rc = qel("PLMP;", statpop.c_str());
        if (rc != 0) log_fatal("status: error in loading statpop panel, rc =  ", rc);
        // The menu is shown again while `again` is set. When it is not, the outer loop goes on
        // with the key that run_pick left.
        for (bool again = true; again;) {
            again = false;
            rc = kvrcmenu("statpop", "pop", nullptr, choice, ' ', nullptr, &key, nullptr, 'r');
            if (rc != 0) log_fatal("status: error retruned from kvrcmenu, rc =  ", rc);
            if (key == KEY_ALT_F10) kvrexit(99);
            // Esc in the menu leaves the whole screen, not just the menu; going back to the list
            // is the Modify choice.
            if (key == KEY_ESC) {
                qel("PKstatpop;");
                qel("SR;");
                free_stat();
                dbiclose(fpmtchx);
                fpmtchx = nullptr;
                qel("PK*;");
                return leave(2);
            }
            const std::string c = choice;
            if (c == "REVIEW") {
                // The list is kept, not freed, because next_marked walks its marks on the pairing
                // screen.
                LLSTTOP(stat_lst);
                qel("PKstatpop;");
                qel("SR;");
                qel("PK*;");
                return leave(3);
            }
            if (c == "PRINT") {
                stat_prn();
                again = true;
            } else if (c == "SELECTION") {
                qel("PKstatpop;");
                qel("SR;");
                qel("PK*;");
                return leave(6);
            } else if (c == "MODIFY") {
                qel("PKstatpop;");
                qel("SR;");
                run_pick("status: (case) error returned from kvpqtogl, rc =  ");
            } else if (c == "SAVE") {
                int16_t quit = 0;
                save_it(&quit);
                if (lastkey == KEY_ALT_F10) kvrexit(99);
                if (quit == 1) {
                    qel("PKstatpop;");
                    qel("SR;");
                    qel("PK*;");
                    return leave(7);
                }
                wr01(schname, 'w', ' ');
                // After a save that does not quit, the menu comes back, unless Esc ended the save;
                // then the user returns to the list.
                again = lastkey != KEY_ESC;
                if (!again) {
                    qel("PKstatpop;");
                    qel("SR;");
                    run_pick("status: error returned from kvpqtogl, rc =  ");
                }
            }
        }
    }
}
