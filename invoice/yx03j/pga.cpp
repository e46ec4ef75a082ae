// The GRP analysis screen and its pop-up menu.
#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/report.h"
#include "invoice/yx03j/pga.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Runs the GRP analysis from start to end: pga() opens the match file, creates an empty work file
// with its index, has get_inv() fill it and bld_lst() turn it into the rows of pga_ll, then shows
// that list. Enter or F10 opens the pop-up to print or save; afterwards the result goes back
// through the mail block and the work files are closed and deleted. Failed file calls go through
// must_dbc(), which logs _dbcerr before stopping.
void must_dbc(int rc, const char* message) {
    if (rc == 0) return;
    debuglog(message, _dbcerr);
    fatal(1);
}

std::string pgapop_definition() {
    // The first string of each choice is what popup() compares with. The second number is the
    // label's length: " Menu " has 6 characters, " Print " 7.
    static const PopChoice kChoices[] = {{"MENU", 4, 6, " Menu "}, {"PRINT", 34, 7, " Print "}, {"SAVE", 62, 6, " Save "}};
    return popup_definition("PGAPOP", "POP", 20, kChoices, 3);
}

// The primary demographic in the station field, then the flight dates.
void head_fields() {
    // The sequence number indexes reca.demo, so a value above 2 must stop here. get_inv() runs
    // earlier in pga(), which is why rating() has a fallback of its own.
    if (reca.demo_seq[0] > 2) log_fatal("pga: error in getting demo.", 0);
    show_head(std::string(reca.demo[reca.demo_seq[0]], 6), std::string(mail.fltdates, sizeof mail.fltdates));
}

// The pop-up; true when a result went into the block.
bool popup() {
    const std::string def = pgapop_definition();
    // PRINT and a save that did not go through come back to the pop-up; only Esc, MENU and a
    // completed SAVE leave it.
    for (;;) {
        char choice[81] = {};
        int16_t key = 0;
        run_popup("pgapop", def, "pop", choice, &key, "pga: error retruned from kvrcmenu, rc =  ");
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ESC || std::strcmp(choice, "MENU") == 0) return false;
        if (std::strcmp(choice, "PRINT") == 0) {
            if (prt_grp(pga_ll) != 0) {
                qel("T200,4;");
                msg25("Cannot use the printer!");
            }
            continue;
        }
        if (std::strcmp(choice, "SAVE") == 0) {
            if (!popup_save("pga 0.00")) continue;
            mail_copy_out(MAIL_SAVED, "SAVE", true);
            // True tells pga() that the mail block is already written, so it does not write it
            // again.
            return true;
        }
    }
}

void close_lists() {
    if (invhead) LLSTCLOS(invhead);
    if (pga_ll) LLSTCLOS(pga_ll);
    // Nulled so that a later call does not close the same list twice.
    invhead = nullptr;
    pga_ll = nullptr;
}

}  // namespace

void pga() {
    int rc = qel("R;PLD,pga.pnl;");
    if (rc != 0) log_fatal("pga: error in loading pga panel, rc =  ", rc);
    wr01("WAIT", 'r', 'b');
    must_dbc(pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT), "pga: error in opening .pbm file, _dbcerr =  ");
    must_dbc(dbiopen(WORK_PMX, &fpmtchx), "pga: error in opening work.pmx file, _dbcerr =  ");
    // The index expression adds up to 5 + 1 + 1 + 1 = 8 bytes, the same layout as the key
    // add_spot() builds; change both together.
    must_dbc(dbicreate(PGA_INDEX, "STNCODE + ST_QH + END_QH + DAYS", 8, 'C'),
             "pga: error in creating pgawork.pmx file, _dbcerr =  ");
    must_dbc(dbcreate(PGA_DATA, PGA_COUNT, pbfields + PGA_FIRST), "pga: error in creating pgawork.pbm file, _dbcerr =  ");
    must_dbc(pbopen(PGA_DATA, &fp_pga, PGA_FIRST, PGA_COUNT), "pga: error in opening pgawork.pbm file, _dbcerr =  ");
    must_dbc(dbiopen(PGA_INDEX, &fp_pgax), "pga: error in opening pgawork.pmx file, _dbcerr =  ");
    if (pga_ll) LLSTCLOS(pga_ll);
    pga_ll = nullptr;
    rc = LLSTCREA(&pga_ll, 'b', 'f', PGA_ROW, 0, 0);
    if (rc != 0) log_fatal("pga: error in llstcrea for pga_ll, rc =  ", rc);
    mail_copy_in();
    // Order matters: get_inv() walks the list made here, and bld_lst() needs the work file
    // get_inv() has filled.
    inv_list();
    if (get_inv() != 0) log_fatal("pga: error in return from get_inv ,rc =  ", 1);
    wr01(schname, 'w', ' ');
    head_fields();
    bld_lst();
    bool answered = false;
    for (;;) {
        char item[PGA_ROW + 2] = {};
        int16_t key = 0;
        LLSTTOP(pga_ll);
        rc = kvpqmenu("pga", "display", "disp1", pga_ll, item, &key, ' ', nullptr, nullptr, nullptr, 0);
        if (rc != 0) log_fatal("pga: error in return from kvpqmenu ,rc =  ", rc);
        if (key == KEY_ENTER || key == KEY_F10) {
            answered = popup();
            // Whatever the pop-up answers, the list is left, so MENU and Esc in the pop-up end the
            // analysis too.
            break;
        }
        if (key == KEY_ESC) break;
        if (key == KEY_ALT_F10) kvrexit(99);
        close_lists();
        log_fatal("pga: kvpqmenu returned an invalid key., rc =  ", key);
    }
    // left without a result (Esc, "MENU"): a name saved here still goes back
    if (!answered) mail_copy_out(mail.retcode, nullptr, true);
    close_lists();
    dbiclose(fp_pgax);
    dbclose(fp_pga);
    fp_pgax = nullptr;
    fp_pga = nullptr;
    dbiclose(fpmtchx);
    dbclose(fpmtch);
    fpmtchx = nullptr;
    fpmtch = nullptr;
    // Deleted only after both handles are closed above; the next run creates the files anew.
    if (osdelete(PGA_INDEX) != 0) log_fatal("pga: error in unlink pgawork.pmx file, rc =  ", 1);
    if (osdelete(PGA_DATA) != 0) log_fatal("pga: error in unlink pgawork.pbm file, rc =  ", 1);
}
