// The spot entry screen: the invoices of aired spots, one at a time, with
// their header, their grid of spot lines and the command menu.
#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "common/forms/qform.h"
#include "common/forms/togglepick.h"
#include "postbuy/shared/save.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/spotdp.h"
#include "postbuy/yx03a/spotfile.h"
#include "postbuy/yx03a/spotgrid.h"
#include "postbuy/yx03a/spotprn.h"
#include "postbuy/yx03a/statetab.h"

namespace {

// The list's own position is the queue: pb09_tgl puts it at the top, and every call of next_tgl
// goes on from where the last one stopped.
LLSTHEAD* tog_hdr = nullptr;
// An item from tgl_build is five characters of station, a blank, eight of date, a dash and eight
// more, 23 in all, so index 23 is the first of its two closing blanks.
constexpr int TOG_MARK = 23;     // the toggle mark: the blank after the dates
int16_t bad_dp = 0;              // a line holds a daypart not of its station
// Cleared before the header form and before each run of the grid, so that several menu choices in
// a row save the invoice once.
int16_t inv_saved = 0;           // this invoice was saved
// Set by header_empty as well as by a duplicate that is to be reentered; while it is set, Esc in
// the header form leaves without saving.
int16_t hdr_bad = 0;             // a header check kept the cursor
// Five characters, eight, eight and two bars make 23, and the closing null fills the 24th byte.
char loaded[24] = "";            // station and dates of the invoice loaded

bool allblks(const char* s) { return dlg_blank(s); }

// Not a pure test: an empty station or date also sets hdr_bad, and a filled header does not clear
// it again.
bool header_empty() {
    bool empty = allblks(hdr_station) || allblks(hdr_date1) || allblks(hdr_date2);
    if (empty) hdr_bad = 1;
    return empty;
}

void identity(char* out) { std::snprintf(out, 24, "%s|%s|%s", hdr_station, hdr_date1, hdr_date2); }

// Does nothing without a full header, since station and both dates are what identify an invoice.
void save_needed() {
    if (inv_saved || header_empty()) return;
    pb09sav();
    inv_saved = 1;
}

// ---- the duplicate invoice check ----

int16_t ckdupinv() {
    set_rtn("ckdupinv 1.00");
    // The header is filled field by field, so the question waits until all three parts of the
    // identity are there.
    if (allblks(hdr_station) || allblks(hdr_date1) || allblks(hdr_date2)) return 0;
    char id[24];
    identity(id);
    // An unchanged identity is the invoice already on the screen, which would otherwise be
    // reported as a duplicate of itself.
    if (std::strcmp(id, loaded) == 0) return 0;
    const uint8_t* stn = stn_find(hdr_station);
    if (stn == nullptr) return 0;
    char code[5], d1[6], d2[6];
    // Five bytes without a closing null, the same form the code has at the start of an index key.
    std::memcpy(code, stn + 1, 5);
    mdy_strip(hdr_date1, d1);
    mdy_strip(hdr_date2, d2);
    bool live = false;
    int16_t top = inv_maxseq(code, d1, d2, &live);
    if (!live) return 0;
    qel("T200,2;");
    int rc = qel("PLDP,dup_inv.pnl;");
    if (rc != 0) log_fatal("dup_inv load rc = ", rc);
    char choice[17] = "";
    int16_t k = 0;
    rc = kvrcmenu("dup_inv", "picks", nullptr, choice, 'n', nullptr, &k, nullptr, 'r');
    if (rc != 0) log_fatal("error in kvrcmenu(), rc = ", rc);
    qel("PKdup_inv;");
    qel("SR;");
    // Esc closes just this menu: k is local, and zero goes back as for an accepted header, with
    // nothing deleted.
    if (k == KEY_ESC) {
        key = KEY_ENTER;
        return 0;
    }
    // The one answer that returns 1; dup_result then keeps the user in the header.
    if (strcasecmp(choice, "REENTER") == 0) return 1;
    if (strcasecmp(choice, "DELETE") == 0) inv_delete(code, d1, d2);
    if (strcasecmp(choice, "ADDTO") == 0) seq_base = top;
    return 0;
}

// ---- the header checks ----

int16_t dup_result() {
    if (ckdupinv() != 0) {
        qel("FP*,$;", hdr_station);
        qel("ECh;");
        cursize(1);
        hdr_bad = 1;
        return 1;
    }
    cursize(0);
    hdr_bad = 0;
    return 0;
}

// Checks in order the characters, the schedule's station list and then the duplicate; the first
// that fails returns nonzero and the later ones are not run.
int16_t station_chk(FLDDEF** table, int16_t index) {
    if (!fld_changed) return 0;
    hdr_changed = 3;
    char* text = table[index]->buffer;
    int16_t rc = chkcls10(text);
    if (rc != 0) return rc;
    qel("FP*,$;", text);
    const uint8_t* stn = stn_find(text);
    // Being in the list is not enough: the last byte of the station's record must be Y too, and
    // both failures give the same message.
    if (stn == nullptr || stn[RECE_LEN - 1] != 'Y') {
        placecur(1, 0);
        wr25('r', "Entered station is not part of this schedule.");
        return 1;
    }
    return dup_result();
}

// Serves both date fields. The typed text is edited in a copy, so the field keeps what the user
// typed when date_ed returns null.
int16_t date_chk(FLDDEF** table, int16_t index) {
    if (!fld_changed) return 0;
    // A changed station has marked the header with 3, and a later change of a date must not lower
    // that to 2.
    if (hdr_changed != 3) hdr_changed = 2;
    char* text = table[index]->buffer;
    char work[16];
    std::snprintf(work, sizeof work, "%s", text);
    const char* d = date_ed(work);
    if (d == nullptr) {
        placecur(1, 0);
        wr25('r', "Invalid date entered.");
        return 1;
    }
    std::snprintf(text, 9, "%s", d);
    qel("FP*,$;", text);
    if (dup_result() != 0) return 1;
    // Turns the date around for day_of_week: 03/28/94 becomes 940328.
    char ymd[7] = {text[6], text[7], text[0], text[1], text[3], text[4], 0};
    int16_t day = 0;
    day_of_week(ymd, &day);
    // The buffer's address tells which of the two dates is checked. The first must give day 2 and
    // the second day 8; anything else only warns, waits for a key and is still accepted.
    bool first = table[index]->buffer == hdr_date1;
    if ((first && day != 2) || (!first && day != 8)) {
        wr25('w', "Invoice dates do not correspond to a broadcast period. Press any key.");
        qel("T200,2;");
        rdcon();
        wr25(' ', " ");
    }
    return 0;
}

// No duplicate check here, as invoice and contract numbers are not part of the identity.
int16_t number_chk(FLDDEF** table, int16_t index) {
    if (!fld_changed) return 0;
    if (hdr_changed != 3) hdr_changed = 2;
    int16_t rc = chkcls5(table[index]->buffer);
    if (rc != 0) return rc;
    qel("FP*,$;", table[index]->buffer);
    return 0;
}

// The lengths count the closing null: 6 for a station of five characters, 9 for a date of eight.
FLDDEF hdr_fields[5] = {
    {"STATION", hdr_station, 6, station_chk, 1},
    {"INV_DATE1", hdr_date1, 9, date_chk, 1},
    {"INV_DATE2", hdr_date2, 9, date_chk, 1},
    {"INVOICE", hdr_invoice, 10, number_chk, 0},
    {"CONTRACT", hdr_contract, 10, number_chk, 0},
};

// Draws the texts without running the form, for an invoice from the list that goes straight to the
// grid.
void show_header() {
    qel("FPHEADING.STATION,$;", hdr_station);
    qel("FPHEADING.INV_DATE1,$;", hdr_date1);
    qel("FPHEADING.INV_DATE2,$;", hdr_date2);
    qel("FPHEADING.INVOICE,$;", hdr_invoice);
    qel("FPHEADING.CONTRACT,$;", hdr_contract);
}

// Runs the header form; *key tells how it ended.
void hdrform(bool clear) {
    // With loaded emptied as well, a newly typed identity cannot be taken for the invoice that was
    // there before.
    if (clear) {
        hdr_station[0] = hdr_date1[0] = hdr_date2[0] = hdr_invoice[0] = hdr_contract[0] = '\0';
        loaded[0] = '\0';
    }
    int rc = qel("M-c;GS$;GM*,+w;GH*,23;", "heading");
    if (rc != 0) log_fatal("Error initializing qel for hdrform. ", rc);
    for (FLDDEF& f : hdr_fields) {
        rc = qel("EX$,$;", f.name, f.length, f.buffer);
        if (rc == 0) rc = qel("FM*,+a;");
        if (rc != 0) log_fatal("error in binding fields, rc = ", rc);
        rc = qel("FS$;", f.name);
        if (rc != 0) log_fatal("error in printing fields, rc = ", rc);
    }
    if (qel("FS*,e;ECh;EM-i+r-x;") != 0) log_fatal("error activating end field. ", 1);
    qel("GH*,113;");
    if (qel("FS*,h;ECh;EM-i+r-x;") != 0) log_fatal("error activating home field. ", 1);
    FLDDEF* table[6] = {&hdr_fields[0], &hdr_fields[1], &hdr_fields[2], &hdr_fields[3],
                        &hdr_fields[4], nullptr};
    set_rtn("hdrform 2.00");
    wr01(schname, 'w', ' ');
    qel("M+c;");
    rc = kvrform("newpb09", "heading", table, &key, 'o', nullptr, nullptr, 'm');
    if (rc != 0) log_fatal("error in hdrform(). ", rc);
}

// ---- the invoice toggle list ----

void tgl_build() {
    if (tog_hdr != nullptr) LLSTCLOS(tog_hdr);
    tog_hdr = nullptr;
    int rc = LLSTCREA(&tog_hdr, 'b', 'v', 0, 0, 0);
    if (rc != 0) log_fatal("llstcrea error (tog_hdr).", rc);
    // dbnkey steps through the index, so the walk has to start from its beginning.
    dbrewind(pbactx);
    char last[17];
    bool any = false;
    for (;;) {
        char k[PAX_KEYLEN];
        int32_t recno;
        rc = dbnkey(pbactx, k, &recno);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) log_fatal("error reading work.pbs.", rc);
        uint8_t b[ACT_RECLEN], deleted;
        if (dbgetr(pbact, recno, b, &deleted) != 0) log_fatal("error reading work.pbs.", 1);
        // The first 17 bytes of a key are the station code (5) and the two dates (6 each).
        // Comparing with the last key alone lists an invoice once because its keys stand together
        // in the index. A deleted record is passed over before last is set, so a later live record
        // still brings its invoice into the list.
        if (deleted || (any && std::memcmp(last, k, 17) == 0)) continue;
        std::memcpy(last, k, 17);
        any = true;
        // The question marks stay when no station of the schedule has the key's code; the invoice
        // is listed all the same.
        char calls[6] = "?????";
        if (LLSTTOP(stnhead) == LLST_OK)
            while (LLSTNEXT(stnhead) == LLST_OK) {
                const uint8_t* n = static_cast<const uint8_t*>(llst_rec(stnhead->current));
                if (std::memcmp(n + 1, k, 5) == 0) stn_calls(n, calls);
            }
        char d1[9], d2[9], item[32];
        mdy_slash(k + 5, d1);
        mdy_slash(k + 11, d2);
        std::snprintf(item, sizeof item, "%-5s %s-%s  ", calls, d1, d2);
        rc = LLSTADD(tog_hdr, item);
        if (rc != 0) log_fatal("llstadd error building togl lst.", rc);
    }
}

// false: the screen is to be left.
bool pb09_tgl() {
    tgl_build();
    if (qel("R;PLD,pb09_tgl.pnl;") != 0) log_fatal("error loading pb09_tgl.pnl.", 1);
    qel("M-c;");
    wr01("WAIT", 'r', 'b');
    static const int16_t attrs[4] = {0x17, 0x1E, 0x71, 0x7E};
    int rc = kvpqtogl("pb09_tgl", "display", "disp1", tog_hdr, &key, ' ', nullptr, nullptr, nullptr, 0,
                      attrs, TOG_MARK, nullptr, nullptr, nullptr);
    if (rc != 0) log_fatal("error returned from kvpqtogl.", rc);
    // LLSTNEXT in next_tgl moves before it reads, so the list is put at its top here and the first
    // item is not missed.
    if (key == KEY_ENTER || key == KEY_F10) {
        LLSTTOP(tog_hdr);
        return true;
    }
    if (key == KEY_ESC) {
        direct();
        return false;
    }
    // Ends the program from here; the calling screen does not get control back, so the list is
    // closed first.
    if (key == KEY_ALT_F10) {
        LLSTCLOS(tog_hdr);
        tog_hdr = nullptr;
        kvrexit(99);
    }
    debuglog("kvpqtogl returned this invalid key.", key);
    fatal(99);
}

// The next marked invoice into the header texts; false when none is left.
bool next_tgl() {
    while (tog_hdr != nullptr && LLSTNEXT(tog_hdr) == LLST_OK) {
        const char* item = static_cast<const char*>(llst_rec(tog_hdr->current));
        // The length is tested first so that the mark is not read past the end of a short item.
        if (std::strlen(item) <= TOG_MARK || item[TOG_MARK] != 't') continue;
        std::snprintf(hdr_station, sizeof hdr_station, "%.5s", item);
        // The item pads the station to five characters; the blanks go so that the text is like a
        // typed one, "WXYZ " becoming "WXYZ".
        for (int i = 4; i >= 0 && hdr_station[i] == ' '; i--) hdr_station[i] = '\0';
        // The first date starts after five characters and a blank, at 6; the second after eight
        // more and the dash, at 15.
        std::snprintf(hdr_date1, sizeof hdr_date1, "%.8s", item + 6);
        std::snprintf(hdr_date2, sizeof hdr_date2, "%.8s", item + 15);
        return true;
    }
    return false;
}

// ---- the grid ----

void run_grid() {
    // The user may change lines from here on, so an earlier save no longer counts.
    inv_saved = 0;
    grid_to_header = 0;
    wr01(schname, 'w', ' ');
    // spot_type is in force just for this call; it is taken out again before the result is looked
    // at.
    qform_typer = spot_type;
    int rc = kvrqform("newpb09", "grid", "MMDDYY", &key, ' ', nullptr, nullptr, scn_data, 14, spot_cols,
                      spot_procs, SL_COLS, 1, nullptr, fwd_line, spot_delete, pb09_fix, nullptr);
    qform_typer = nullptr;
    if (rc != 0) log_fatal("error in kvrqform, pb09. Rc = ", rc);
}

// What pb09z does after the menu. With LEAVE, command_menu has already set tabrow for the next
// state.
enum class After { LEAVE, HEADER, NEXT_INVOICE, GRID };

// Guards the choices that go on to another invoice, matching, reports or overrides; DAYPART and
// SAVE are let through and call mark_bad_dp instead.
bool refused_for_dp() {
    if (!bad_dp) return false;
    msg25("Invalid selection, due to invalid daypart code(s).");
    return true;
}

// A work file that is not open or whose size cannot be read counts as one without spots.
bool no_spots() {
    int32_t n = 0;
    return pbact == nullptr || dbsize(pbact, &n) != 0 || n == 0;
}

// The value 69 in updstat carries the mark out of this screen: pb09z finds it on its next run and
// sets bad_dp again.
void mark_bad_dp() {
    if (!bad_dp) return;
    rtgflag = 0;
    reca.updstat = 69;
}

// The view mode menu, loaded from this text instead of a panel file. Its field names PROCEED and
// SCH_OPT are the choices that command_menu compares.
const char PB03ZM3_DEF[] =
    "PDPB03ZM3,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;"
    "FDPROCEED,1,8,1,16;HF*,;FM*,+;FDSCH_OPT,1,54,1,71;HF*,;FM*,+;Z"
    "\x05\x14\x00\x01\x17\x02\x50 \x05\x15\x00\x02\x50 \x05\x16\x00\x02\x50 \x05\x17\x00\x02\x50 "
    "\x05\x15\x08PROCEED\x05\x15\x36SCHEDULE OPTIONS;";

// Scans the grid for lines marked I, then shows the menu until a choice leads somewhere: a choice
// that is refused gives its message and brings the menu back.
After command_menu() {
    for (LLSTNODE* n = scn_data->first; n != llst_end(scn_data); n = n->next)
        if (static_cast<const uint8_t*>(llst_rec(n))[SL_MARK] == 'I') bad_dp = 1;
    bool view = mode == MODE_VIEW;
    for (;;) {
        int rc = view ? qel("PLMP;", PB03ZM3_DEF) : qel("PLDP,newpb09m.pnl;");
        if (rc != 0) log_fatal(view ? "Error in pb03zm3 load." : "Error in newpb09m load.", rc);
        char choice[17] = "";
        rc = kvrcmenu(view ? "pb03zm3" : "newpb09m", view ? "menu" : "next", nullptr, choice, 'n', nullptr,
                      &key, nullptr, 'r');
        if (rc != 0) log_fatal("Error in kvrcmenu(), pb09.", rc);
        qel(view ? "PKpb03zm3;" : "PKnewpb09m;");
        qel("SR;");
        if (key == KEY_ALT_F10) {
            tabrow = ROW_QUIT;
            return After::LEAVE;
        }
        // Esc saves first, except in view mode, where nothing is written and the row is the one
        // for quitting. Alt+F10 above saves nothing.
        if (key == KEY_ESC) {
            if (!view) save_needed();
            tabrow = view ? ROW_QUIT : ROW_STAY;
            return After::LEAVE;
        }
        auto is = [&](const char* c) { return strcasecmp(choice, c) == 0; };
        if (is("PROCEED")) {
            tabrow = any_ovr() ? ROW_THIRD : ROW_VIEW;
            return After::LEAVE;
        }
        if (is("SCH_OPT")) {
            wr01("WAIT", 'r', 'b');
            tabrow = ROW_VIEW;
            return After::LEAVE;
        }
        // Goes back to the header with the lines kept and nothing saved yet; an empty header is
        // refused.
        if (is("MODIFY")) {
            if (header_empty()) continue;
            return After::HEADER;
        }
        if (is("INVOICE")) {
            if (refused_for_dp()) continue;
            save_needed();
            return After::NEXT_INVOICE;
        }
        // The save comes before the tests because no_spots counts the work file's records, not the
        // grid's lines.
        if (is("MATCH")) {
            if (refused_for_dp()) continue;
            save_needed();
            if (!pbexists(WORK_PBM)) {
                msg25("Matching cannot be done with this schedule. Press any key.");
                continue;
            }
            if (no_spots()) {
                msg25("There are no spots to do matching. Press any key.");
                continue;
            }
            tabrow = ROW_MATCH;
            return After::LEAVE;
        }
        if (is("REPORT")) {
            if (refused_for_dp()) continue;
            save_needed();
            if (no_spots()) {
                msg25("There are no spots in this schedule. Press any key.");
                continue;
            }
            // Only updstat 0 goes straight to the reports.
            tabrow = reca.updstat == 0 ? ROW_REPORTS : ROW_NEXT;
            return After::LEAVE;
        }
        if (is("OVERRIDE")) {
            if (refused_for_dp()) continue;
            save_needed();
            if (!any_ovr()) {
                msg25("There were no overrides specified. Press any key.");
                continue;
            }
            tabrow = ROW_THIRD;
            return After::LEAVE;
        }
        if (is("DAYPART")) {
            mark_bad_dp();
            save_needed();
            left = ROW_NEW;
            tabrow = ROW_SECOND;
            return After::LEAVE;
        }
        if (is("PRINT")) {
            bool ready = false;
            // Asks up to five times and stops at the first ready answer; if none comes, the menu
            // returns.
            for (int i = 0; i < 5 && !ready; i++) ready = prnstat("prn") == 0;
            if (!ready) continue;
            if (header_empty()) {
                msg25("There is no current invoice to print. Press any key.");
                continue;
            }
            save_needed();
            int16_t p = spotprn(scn_data);
            // a printer that fails gives its message; the session goes on
            if (p != 0) {
                debuglog("Error in spotprn() ", p);
                msg25("The printer did not take the printout. Press any key.");
            }
            return After::GRID;
        }
        if (is("SAVE")) {
            mark_bad_dp();
            save_needed();
            // save_it reports through quit whether the user is done; otherwise the grid comes back
            // with the same invoice.
            int16_t quit = 0;
            save_it(&quit);
            if (lastkey == KEY_ALT_F10) {
                tabrow = ROW_QUIT;
                return After::LEAVE;
            }
            if (quit) {
                pbflag = 1;
                tabrow = ROW_SAVE;
                return After::LEAVE;
            }
            return After::GRID;
        }
    }
}

// Called on each way out of pb09z. The order at the end matters: mark_bad_dp must follow the
// setting of rtgflag, because a bad daypart forces it back to 0.
void leave_screen() {
    if (tog_hdr != nullptr) LLSTCLOS(tog_hdr);
    tog_hdr = nullptr;
    pb09_idx_close();
    if (scn_data != nullptr) LLSTCLOS(scn_data);
    scn_data = nullptr;
    rtgflag = no_spots() ? 0 : 1;
    mark_bad_dp();
}

void load_invoice(bool from_file) {
    // a header taken from the list failed no check: an empty header left
    // before must not keep its Esc from saving
    if (from_file) hdr_bad = 0;
    // The identity is taken after the load, so that loaded matches the header as it now stands.
    pb09load(from_file);
    identity(loaded);
    seq_base = 0;
    hdr_changed = 0;
}

}  // namespace

int16_t pb09z() {
    set_rtn("pb09z (newpb09) 2.04");
    // the mark lives while the screen runs: a schedule's own, never one left
    // from the screen's last run
    bad_dp = 0;
    // A 69 left by mark_bad_dp becomes bad_dp here, then 8, and the test below turns that into 1.
    if (reca.updstat == 69) {
        bad_dp = 1;
        reca.updstat = 8;
    }
    reca.progress = 8;
    if (reca.updstat == 8) reca.updstat = 1;
    save_main = 1;
    // Must come before the toggle list, which is built by walking the index.
    pb09_idx();
    if (!pb09_tgl()) {
        leave_screen();
        // direct has put its Esc mark into tabrow; the row in left replaces it.
        tabrow = left;
        return ST_SPOTS;
    }
    // True when another invoice is wanted: the next marked one, or an empty header once the list
    // has none left.
    bool clear = true;
    for (;;) {
        if (qel("R;PLD,newpb09.pnl;") != 0) log_fatal("Error loading newpb09.", 1);
        wr01("WAIT", 'r', 'b');
        bool to_grid = false, fresh = false;
        if (clear && next_tgl()) {
            load_invoice(true);
            show_header();
            to_grid = true;
        } else {
            fresh = clear;
        }
        clear = false;
        for (;;) {
            if (!to_grid) {
                inv_saved = 0;
                hdrform(fresh);
                if (key == KEY_ALT_F10) {
                    tabrow = ROW_QUIT;
                    leave_screen();
                    return ST_SPOTS;
                }
                if (key == KEY_ESC) {
                    // The tests stand before pb09sav so that an empty or refused header, or a
                    // screen without a grid yet, is not saved.
                    if (!inv_saved && !hdr_bad && !header_empty() && scn_data != nullptr &&
                        pb09sav() == 2) {
                        reca.updstat = 8;
                    }
                    tabrow = ROW_STAY;
                    leave_screen();
                    return ST_SPOTS;
                }
                // a new invoice header starts an empty grid
                if (fresh || scn_data == nullptr) load_invoice(false);
                // From now on a return to the header keeps its texts and the grid's lines.
                fresh = false;
            }
            to_grid = false;
            wr01("WAIT", 'r', 'b');
            run_grid();
            // The grid asked for the header; the same invoice goes on there.
            if (grid_to_header) continue;
            if (key == KEY_ESC) {
                if (!header_empty()) save_needed();
                tabrow = ROW_STAY;
                leave_screen();
                return ST_SPOTS;
            }
            if (key == KEY_ALT_F10) {
                direct();
                leave_screen();
                return ST_SPOTS;
            }
            // Other keys have no meaning here and simply run the grid again.
            if (key != KEY_F10 && key != KEY_ENTER) {
                to_grid = true;
                continue;
            }
            After a = command_menu();
            if (a == After::LEAVE) {
                leave_screen();
                return ST_SPOTS;
            }
            if (a == After::GRID) {
                to_grid = true;
                continue;
            }
            if (a == After::HEADER) continue;
            // the next invoice: lines dropped, the header cleared
            pb09load(false);
            loaded[0] = '\0';
            clear = true;
            break;
        }
    }
}
