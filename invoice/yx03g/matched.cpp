/*
 * Shows the matched pairs of the invoice in s_keep and carries out the choices of a pop-up menu
 * over them. bld_mtch_ll finds each pair's two match records through the index, adds data of the
 * aired spot from the spots file and fills mtch_lst; mat_spots displays that list and frees it
 * when it returns. The way out is told to the state machine by the shared row, while the result
 * stays 7. s_keep must hold the invoice before mat_spots is called.
 */
#include "invoice/yx03g/matched.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/save.h"
#include "invoice/yx03g/invmat.h"
#include "invoice/yx03g/mtchio.h"
#include "invoice/yx03g/pairing.h"
#include "invoice/yx03g/printouts.h"
#include "invoice/yx03g/splitlists.h"
#include "invoice/yx03g/status.h"
#include "postbuy/shared/pbstate.h"

LLSTHEAD* mtch_lst = nullptr;

namespace {

// The invoice's discrepancy count as bld_mtch_ll found it in s_keep.days. mat_spots uses it to
// decide whether the unmatched spots can be shown.
uint8_t discrepancy_copy = 0;

// The names after FD, such as UNMTCH, are the ones mat_spots compares with choice, so both must
// change together. The texts below are drawn on screen row 21 at the same columns as these fields.
const std::string matchpop = [] {
    std::string d =
        "PDMATCHPOP,20,0,22,79;HP*,;GDPOP;GM*,+A;GB*,23;GH*,113;HG*,;FDUNMTCH,1,3,1,11;HF*,;FM*,+A;"
        "FDINVTOT,1,14,1,28;HF*,;FM*,+A;FDNXTINV,1,32,1,43;HF*,;FM*,+A;FDPROINV,1,46,1,63;HF*,;FM*,+A;"
        "FDPRINT,1,66,1,70;HF*,;FM*,+A;FDSAVE,1,73,1,76;HF*,;FM*,+A;Z";
    d += std::string("\x01\x17", 2);
    // Clears rows 20 to 22 with 80 blanks each (0x50).
    for (char r : {20, 21, 22}) d += std::string{'\x05', r, '\x00', '\x02', '\x50', ' '};
    const struct { char col; const char* text; } items[] = {{3, "Unmatched"},       {14, "Invoice totals"},
                                                            {32, "Next invoice"},   {46, "Invoice status"},
                                                            {66, "Print"},          {73, "Save"}};
    for (const auto& i : items) d += std::string{'\x05', '\x15', i.col} + i.text;
    d += ";";
    return d;
}();

void free_mtch() {
    // The test and the reset below let this run when no list exists, as on the first build.
    if (mtch_lst) LLSTCLOS(mtch_lst);
    mtch_lst = nullptr;
}

pbact_rec read_spot(uint32_t r, const char* failure) {
    uint8_t b[ACT_RECLEN], del = 0;
    if (dbgetr(pbact, static_cast<int32_t>(r), b, &del) != 0) log_fatal(failure, _dbcerr);
    pbact_rec s;
    get_pbact(b, &s);
    return s;
}

// Positions work.pmx at the pair's key of the type: 0 exact, 1 the H
// record's key or nothing follows (the list is complete), 2 another key.
int find_pair(char type, int k, int32_t* recno) {
    // Layout: type in byte 0, station code in 1 to 5, invoice date in 6 to 11, pair number in 12
    // to 15, NUL in 16.
    char key[PMX_KEYLEN];
    key[0] = type;
    std::memcpy(key + 1, s_keep.stncode, 5);
    char ymd[8];
    mdy_ymds(s_keep.invdate, ymd);
    std::memcpy(key + 6, ymd, 6);
    char n[8];
    // Padded with blanks on the left, the form right4 gives the pair number in m_status: pair 7 is
    // three blanks and a 7.
    std::snprintf(n, sizeof n, "%4d", k);
    std::memcpy(key + 12, n, 4);
    key[16] = 0;
    const int16_t rc = dbtkey(fpmtchx, key, recno);
    if (rc == DBC_OK) return 0;
    if (rc == DBC_GREATER) return *recno == 1 ? 1 : 2;
    if (rc == DBC_END || rc == DBC_NOTFOUND) return 1;
    log_fatal(type == 'E' ? "bld_mtch_ll: dbtkey returned an error on E., _dbcerr =  "
                          : "bld_inv_ll: quandle 2 dbtkey returned an error., _dbcerr =  ",
              _dbcerr);
}

// The row decides what follows, as mat_spots returns 7: row 4 leads to state 2, row 5 to 111, row
// 6 to state 6 and row 7 to 120.
void leave_list(int16_t to_row) {
    free_mtch();
    row = to_row;
}

void pop_close() {
    qel("PKmatchpop;");
    qel("SR;");
}

}  // namespace

void bld_mtch_ll() {
    set_rtn("bld_mtch_ll 0.01");
    discrepancy_copy = s_keep.days;
    // The highest pair number given out, not the number of pairs. unpair_spots does not lower it,
    // so the numbers may have gaps: after pairs 1 to 3 with pair 2 undone, n is still 3.
    const int n = static_cast<int>(s_keep.wk_jul & 0xFFFF);
    free_mtch();
    const int rc = LLSTCREA(&mtch_lst, 'b', 'f', MTCH_ROW, 0, 0);
    if (rc != 0) log_fatal("bld_mtch_ll: error in llstcrea for mtch_spts, rc =  ", rc);
    if (dbrewind(fpmtchx) != 0) log_fatal("mat_spot: error rewinding .pbx file, _dbcerr =  ", _dbcerr);
    bool first = true;
    for (int k = 1; k <= n; ++k) {
        int32_t erec = 0, arec = 0;
        const int e = find_pair('E', k, &erec);
        if (e == 1) break;
        // A gap in the numbers; later pairs may still follow.
        if (e == 2) continue;
        const mtchrec em = read_match(erec, "bld_mtch_ll: error in dbgetr, _dbcerr =  ");
        char r[MTCH_ROW];
        std::memset(r, ' ', MTCH_ROW);
        char d[10];
        mdy_of_julian(em.wk_jul, d);
        std::memcpy(r, d, 8);
        static const char letters[] = "MTWRFSS";
        // Bit 0 is Monday and bit 6 Sunday. A days value of 0x1F puts MTWRF in bytes 9 to 13, and
        // days not set stay blank.
        for (int i = 0; i < 7; ++i)
            if (em.days & (1 << i)) r[9 + i] = letters[i];
        char clk[8];
        // A time that cannot be converted leaves its columns blank.
        if (QT_to_CLK(em.st_qh, clk) == 0) std::memcpy(r + 17, clk, 6);
        r[23] = '-';
        if (QT_to_CLK(em.end_qh, clk) == 0) std::memcpy(r + 24, clk, 6);
        r[31] = static_cast<char>(0xB3);
        // Without its aired spot the pair gets no row at all, although the left half is already
        // filled in.
        if (find_pair('A', k, &arec) != 0) continue;
        const mtchrec am = read_match(arec, "bld_inv_ll: error in dbgetr, _dbcerr =  ");
        // The aired match record points to its spot in the spots file by dbc_recnr.
        const pbact_rec sp = read_spot(am.dbc_recnr, "bld_mtch_ll: error in dbgetr for inv_cont, _dbcerr =  ");
        // Invoice and contract number come from the first pair listed; without pairs both keep
        // their former values.
        if (first) {
            std::snprintf(inv_num, sizeof inv_num, "%.9s", sp.invnum);
            std::snprintf(contract, sizeof contract, "%.9s", sp.contrct);
            first = false;
        }
        mdy_of_julian(am.wk_jul, d);
        std::memcpy(r + 33, d, 8);
        static const char* const days[7] = {"Mon", "Tue", "Wed", "Thr", "Fri", "Sat", "Sun"};
        // Only the first day set is shown, unlike the ordered spot's row of letters.
        for (int i = 0; i < 7; ++i)
            if (am.days & (1 << i)) {
                std::memcpy(r + 43, days[i], 3);
                break;
            }
        // Puts a colon after the second character: 0730A becomes 07:30A.
        std::memcpy(r + 48, sp.spottime, 2);
        r[50] = ':';
        std::memcpy(r + 51, sp.spottime + 2, 3);
        std::memcpy(r + 56, am.dur, 3);
        std::memcpy(r + 61, am.cost, 6);
        std::memcpy(r + 69, am.filmnum, 8);
        // Ends the visible text. The two 4-byte record numbers behind it fill bytes 78 to 85, the
        // end of the 86-byte row.
        r[77] = 0;
        le_put32(reinterpret_cast<uint8_t*>(r) + 78, static_cast<uint32_t>(erec));
        le_put32(reinterpret_cast<uint8_t*>(r) + 82, static_cast<uint32_t>(arec));
        const int add = LLSTADD(mtch_lst, r);
        if (add != 0) log_fatal("bld_mtch_ll: llstadd returned an error., rc =  ", add);
    }
}

int16_t mat_spots() {
    set_rtn("mat_spots 0.03");
    result = 7;
    wr01("WAIT", 'r', 'b');
    bld_mtch_ll();
    int rc = qel("R;PLD,invmatch.pnl;");
    if (rc != 0) log_fatal("mat_spots: error in loading invmatch panel, rc =  ", rc);
    wr01(schname, 'w', ' ');
    // Each buffer is longer than its copy and starts as zeros, which supplies the closing NUL.
    char calls[6] = {}, dates[20] = {};
    std::memcpy(calls, mail.stncode, 5);
    std::memcpy(dates, mail.invkey, 19);
    if (qel("FPHEADER.STATION,$;", calls) != 0 || qel("FPHEADER.INVDATES,$;", dates) != 0)
        log_fatal("mat_spots: error in return from head_dsp ,rc =  ", 1);
    char picked[90];
    rc = kvpqmenu("invmatch", "match", "disp1", mtch_lst, picked, &key, 'n', nullptr, nullptr, nullptr, 0);
    if (rc != 0) log_fatal("mat_spots: error in return from kvpqmenu ,rc =  ", rc);
    // The list menu ran once, before this loop. Each way out below either returns or ends the
    // program, and the loop acts on the key last stored.
    for (;;) {
        if (key == KEY_ESC) {
            free_mtch();
            // Back to not_mat, as if Unmatched had been picked, if the user came from there and
            // discrepancies exist. Otherwise row 2 leads to proces_inv.
            if (came_from == 6 && discrepancy_copy != 0) {
                row = 6;
                std::strcpy(choice, "UNMTCH");
            } else {
                row = 2;
            }
            return result;
        }
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key != KEY_ENTER && key != KEY_F10) {
            free_mtch();
            log_fatal("mat_spots: error kvpqtogl returned an invalid key., rc =  ", key);
        }
        rc = qel("PLMP;", matchpop.c_str());
        if (rc != 0) log_fatal("mat_spots: error in loading matchpop panel, rc =  ", rc);
        for (bool menu = true; menu;) {
            rc = kvrcmenu("matchpop", "pop", nullptr, choice, 'n', nullptr, &key, nullptr, 'r');
            if (rc != 0) log_fatal("mat_spots: error retruned from kvrcmenu, rc =  ", rc);
            if (key == KEY_ESC) {
                pop_close();
                // Leaves only the menu loop. key still holds Esc, so the outer loop then leaves
                // the pair list as well.
                break;
            }
            if (key == KEY_ALT_F10) kvrexit(99);
            const std::string c = choice;
            if (c == "UNMTCH") {
                if (discrepancy_copy == 0) {
                    dlg_beep();
                    wr25('w', "There are no un-matched spots for this invoice.");
                    continue;
                }
                pop_close();
                leave_list(6);
                return result;
            }
            if (c == "INVTOT") {
                came_from = 7;
                std::memset(mail.mtchview, 0, sizeof mail.mtchview);
                // Row 5 gives 111, which ends the loop in invmat; choice, still INVTOT, goes into
                // the mail there.
                std::strcpy(mail.mtchview, "mtch");
                pop_close();
                leave_list(5);
                return result;
            }
            if (c == "NXTINV") {
                bool found = false;
                // Looks behind the current invoice for another one marked 't'. The current
                // position itself is not moved here.
                if (stat_lst && stat_lst->current)
                    for (LLSTNODE* n = stat_lst->current->next; n != llst_end(stat_lst) && !found; n = n->next)
                        found = static_cast<const char*>(llst_rec(n))[STAT_MARK] == 't';
                if (!found) {
                    dlg_beep();
                    wr25('r', "No more invoices.");
                    continue;
                }
                // Unmatched also goes to state 6; the empty choice tells the two apart.
                choice[0] = 0;
                pop_close();
                leave_list(6);
                return result;
            }
            if (c == "PROINV") {
                pop_close();
                leave_list(4);
                return result;
            }
            if (c == "PRINT") {
                prt_mat(mtch_lst);
                continue;
            }
            if (c == "SAVE") {
                int16_t quit = 0;
                save_it(&quit);
                // Restores this routine's name after save_it, so that later errors are logged
                // under it.
                set_rtn("mat_spots 0.03");
                if (lastkey == KEY_ALT_F10) kvrexit(99);
                if (quit == 1) {
                    // Row 7 gives 120, an end of the program with mail.
                    pop_close();
                    leave_list(7);
                    return result;
                }
                if (lastkey != KEY_ESC) wr01(schname, 'w', ' ');
                continue;
            }
        }
    }
}
