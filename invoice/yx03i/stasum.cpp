// The station summary screen and its pop-up menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/report.h"
#include "invoice/yx03i/stasum.h"
#include "postbuy/shared/figfield.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

namespace {

// The pop-up across the bottom of the screen: MENU, PBA, PRINT and SAVE.
std::string stapop_definition() {
    static const PopChoice kChoices[] = {
        {"MENU", 4, 6, " Menu "}, {"PBA", 17, 14, " GRP Analysis "}, {"PRINT", 45, 7, " Print "}, {"SAVE", 62, 6, " Save "}};
    return popup_definition("STAPOP", "POP", 20, kChoices, 4);
}

// Sends one figure as text of the given width to its field; a failure ends the program with the
// caller's message.
void show(const char* field, const char* message, long value, int width) {
    const int rc = qel(field, fig_text(width, value).c_str());
    if (rc != 0) log_fatal(message, rc);
}

// Reads grand_tot, the same totals that go to prt_ssum, so screen and printout agree.
void show_totals() {
    show("FPTOTAL.OR_SPOTS,$;", "stasum: err in displaying total or_spots.", grand_tot.or_spots, 3);
    show("FPTOTAL.OR_COST,$;", "stasum: err in displaying total or_cost.", grand_tot.or_cost, 6);
    show("FPTOTAL.APP_SPOTS,$;", "stasum: err in displaying total ap_spots.", grand_tot.app_spots, 3);
    show("FPTOTAL.APP_COST,$;", "stasum: err in displaying total ap_cost.", grand_tot.app_cost, 6);
    show("FPTOTAL.NA_SPOTS,$;", "stasum: err in displaying total na_spots.", grand_tot.na_spots, 3);
    show("FPTOTAL.NA_COST,$;", "stasum: err in displaying total na_cost.", grand_tot.na_cost, 6);
    show("FPTOTAL.UN_SPOTS,$;", "stasum: err in displaying total un_spots.", grand_tot.un_spots, 3);
    show("FPTOTAL.UN_COST,$;", "stasum: err in displaying total un_cost.", grand_tot.un_cost, 6);
}

// Null tests and cleared pointers allow a call when one or both lists are missing, or a second
// call.
void close_lists() {
    if (invhead) LLSTCLOS(invhead);
    if (stasm_lst) LLSTCLOS(stasm_lst);
    invhead = nullptr;
    stasm_lst = nullptr;
}

void close_files() {
    if (fpmtchx) dbiclose(fpmtchx);
    if (fpmtch) dbclose(fpmtch);
    fpmtchx = nullptr;
    fpmtch = nullptr;
}

// The pop-up; the key it leaves: Esc to leave the screen. *answered when a
// result went into the block.
int16_t popup(bool* answered) {
    // Stays open after printing or an abandoned save; what leaves it returns KEY_ESC, which the
    // loop in stasum takes as the end of the screen.
    const std::string def = stapop_definition();
    for (;;) {
        char choice[81] = {};
        int16_t key = 0;
        run_popup("stapop", def, "pop", choice, &key, "stasum: error retruned from kvrcmenu, rc =  ");
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ESC) return KEY_ESC;
        // Leaves answered as it was, so stasum sends the mail block itself on the way out.
        if (std::strcmp(choice, "MENU") == 0) return KEY_ESC;
        if (std::strcmp(choice, "PBA") == 0) {
            // The answer goes out here, and the flag below keeps stasum from sending a second one
            // over it.
            mail_copy_out(MAIL_NEXT, "PBA", true);
            *answered = true;
            return KEY_ESC;
        }
        if (std::strcmp(choice, "PRINT") == 0) {
            if (prt_ssum(stasm_lst, grand_tot) != 0) {
                qel("T200,4;");
                msg25("Cannot use the printer!");
            }
            continue;
        }
        if (std::strcmp(choice, "SAVE") == 0) {
            // Nothing goes into the mail block until the save has succeeded.
            if (!popup_save("stasum 0.02")) continue;
            mail_copy_out(MAIL_SAVED, "SAVE", true);
            *answered = true;
            return KEY_ESC;
        }
    }
}

}  // namespace

// Opens the match file and its index, builds the lists and totals, then shows the station list
// until Esc or a pop-up choice ends it. The mail block is read before inv_list and get_inv run,
// and goes back once, from the pop-up or from the end of this function.
void stasum() {
    set_rtn("stasum 0.02");
    int rc = qel("R;PLD,stasum.pnl;");
    if (rc != 0) log_fatal("stasum: error in loading stasum panel, rc =  ", rc);
    wr01("WAIT", 'r', 'b');
    if (pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT) != 0) {
        debuglog("stasum: error in opening .pbm file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) {
        debuglog("stasum: error in opening work.pmx file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    // Closes a list left from an earlier run before its pointer is replaced.
    if (stasm_lst) LLSTCLOS(stasm_lst);
    stasm_lst = nullptr;
    rc = LLSTCREA(&stasm_lst, 'b', 'f', STASM_ROW, 0, 0);
    if (rc != 0) log_fatal("stasum: error in llstcrea for stasm_lst, rc =  ", rc);
    mail_copy_in();
    // Held aside before the lists are built and written back ahead of the pop-up, so that its
    // choices meet the values that came in.
    const int16_t ffeed = mail.ffeed, plines = mail.plines;
    inv_list();
    get_inv();
    wr01(schname, 'w', ' ');
    // The length is given because the field need not end in a terminator.
    show_head("     ", std::string(mail.fltdates, sizeof mail.fltdates));
    show_totals();
    bool answered = false;
    for (;;) {
        char item[81] = {};
        int16_t key = 0;
        // The list is shown from its first row again after the pop-up or a printout.
        LLSTTOP(stasm_lst);
        rc = kvpqmenu("stasum", "list", "dsp1", stasm_lst, item, &key, ' ', nullptr, nullptr, nullptr, 0);
        if (rc != 0) log_fatal("stasum: error in return from kvpqmenu ,rc =  ", rc);
        if (key == KEY_ENTER || key == KEY_F10) {
            mail.ffeed = ffeed;
            mail.plines = plines;
            // The pop-up's key replaces the list's own, so the Esc test below serves both.
            key = popup(&answered);
        }
        if (key == KEY_ESC) break;
        if (key == KEY_ALT_F10) kvrexit(99);
        close_lists();
        log_fatal("stasum: kvpqmenu returned an invalid key., rc =  ", key);
    }
    // left without a result (Esc, "MENU"): a name saved here still goes back
    if (!answered) mail_copy_out(mail.retcode, nullptr, true);
    // The lists go last, since the pop-up's printout reads stasm_lst while the screen is up.
    close_lists();
    close_files();
}
