// State 0: the invoice pick list.
#include <cstdio>
#include <cstring>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "common/link/linkrec.h"
#include "invoice/shared/mail.h"
#include "invoice/yx03g/invmat.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

namespace {

const int16_t kAttrs[4] = {0x17, 0x1E, 0x71, 0x7E};

// Work row shared by bld_list and call_let: the first blanks it and fills in the dates, the second
// puts in the call letters, and LLSTADD then takes it as the list row.
char inv_row[INV_ROW];
char key_stn[5];

// Six digits gain two slashes, 030397 giving 03/03/97; out needs nine bytes, the ninth for the
// terminator.
void mdy_slash(const char* mmddyy, char* out) {
    std::snprintf(out, 9, "%.2s/%.2s/%.2s", mmddyy, mmddyy + 2, mmddyy + 4);
}

// Clearing the pointer makes a second call harmless and keeps later code off a closed list.
void free_list() {
    if (inv_lst) LLSTCLOS(inv_lst);
    inv_lst = nullptr;
}

}  // namespace

// Looks up key_stn in the station list and copies the five call letters into inv_row. The byte
// after them replaces the first blank, so "WABC " followed by 'T' becomes "WABCT"; five full
// letters leave no place for it. Without a list or a match the letters stay blank.
void call_let() {
    set_rtn("call_let 0.00");
    if (!stnhead || LLSTTOP(stnhead) != LLST_OK) return;
    while (LLSTNEXT(stnhead) == LLST_OK) {
        const char* e = static_cast<const char*>(llst_rec(stnhead->current));
        if (std::memcmp(e + 1, key_stn, 5) != 0) continue;
        std::memcpy(inv_row + 1, e + 6, 5);
        if (char* b = static_cast<char*>(std::memchr(inv_row + 1, ' ', 5))) *b = e[11];
        return;
    }
}

// Rebuilds the pick list from the S keys of the index, reading the match record behind each for
// its second date and its degree of match. The key holds the type at 0, the station at 1 to 5 and
// the date at 6 to 11.
void bld_list() {
    set_rtn("bld_list 0.00");
    free_list();
    int rc = LLSTCREA(&inv_lst, 'a', 'f', INV_ROW, 1, 49);
    if (rc != 0) log_fatal("bld_list: error in llstcrea, rc =  ", rc);
    if (dbrewind(fpmtchx) != 0) log_fatal("toggle: error in rewinding .pbx file, _dbcerr =  ", _dbcerr);
    for (;;) {
        char k[PMX_KEYLEN];
        int32_t recno = 0;
        rc = dbnkey(fpmtchx, k, &recno);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) log_fatal("toggle: error in getting a key., _dbcerr =  ", _dbcerr);
        if (k[0] != 'S') continue;
        std::memset(inv_row, ' ', INV_ROW);
        std::memcpy(key_stn, k + 1, 5);
        call_let();
        char d[10];
        // A key date of 970303 comes out as 03/03/97.
        std::snprintf(d, sizeof d, "%.2s/%.2s/%.2s", k + 8, k + 10, k + 6);   // YYMMDD in the key
        std::memcpy(inv_row + 14, d, 8);
        std::memcpy(inv_row + 22, " - ", 3);
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) log_fatal("toggle: error in  dbgetr, _dbcerr =  ", _dbcerr);
        // The index can still lead to a record marked deleted, which must not become a row.
        if (del) continue;
        mtchrec s;
        get_mtch(b, &s);
        mdy_slash(s.invdat2, d);
        std::memcpy(inv_row + 25, d, 8);
        // A row not yet processed keeps blanks here, and toggle counts a marked row into to_match
        // by that blank.
        if (s.deg_mtch == 1) std::memcpy(inv_row + INV_DONE, "Processed", 9);
        std::snprintf(inv_row + INV_RECNR, INV_ROW - INV_RECNR, "%d", static_cast<int>(recno % 100000));
        rc = LLSTADD(inv_lst, inv_row);
        if (rc != 0) log_fatal("bld_list: llstadd returned an error. , rc =  ", rc);
    }
}

int16_t toggle() {
    set_rtn("toggle 0.00");
    result = 0;
    int rc = qel("R;PLD,toggle.pnl;");
    if (rc != 0) log_fatal("error in loading toggle panel, rc =  ", rc);
    dbiclose(fpmtchx);
    dbclose(fpmtch);
    fpmtchx = nullptr;
    fpmtch = nullptr;
    if (pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT) != 0) log_fatal("toggle: error in opening .pbm file, _dbcerr =  ", 1);
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) log_fatal("toggle: error in opening work.pmx file, _dbcerr =  ", 1);
    bld_list();
    qel("M-c;");
    wr01(schname, 'w', ' ');
    for (;;) {
        // Back to the top before the list is shown again after a refused Enter.
        LLSTTOP(inv_lst);
        rc = kvpqtogl("toggle", "display", "disp1", inv_lst, &key, ' ', nullptr, nullptr, nullptr, 0, kAttrs, INV_MARK,
                      nullptr, nullptr, nullptr);
        if (rc != 0) {
            free_list();
            log_fatal("error returned from kvpqtogl, rc =  ", rc);
        }
        // The loop repeats only when nothing was chosen, so a marked row is not added to to_match
        // twice within one call.
        int chosen = 0;
        for (LLSTNODE* n = inv_lst->first; n != llst_end(inv_lst); n = n->next) {
            const char* r = static_cast<const char*>(llst_rec(n));
            if (r[INV_MARK] != 't') continue;
            ++chosen;
            if (r[INV_DONE] == ' ') ++to_match;
        }
        if (key == KEY_ESC) {
            free_list();
            row = 2;
            qel("PK*;");
            return result;
        }
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ENTER || key == KEY_F10) {
            // The list stays open here with its marks, unlike on Esc, which frees it.
            if (chosen > 0) {
                row = 3;
                qel("PK*;");
                return result;
            }
            dlg_beep();
            wr25('r', "No invoices have been selected for matching.");
            continue;
        }
        free_list();
        log_fatal("error kvpqtogl returnd an invalid key., rc =  ", key);
    }
}
