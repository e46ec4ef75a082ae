// The GRP analysis screen and its pop-up menu.
#include <cstring>
#include <string>

#include "common/elog.h"
#include "common/fileio.h"
#include "common/keys.h"
#include "common/linkrec.h"
#include "common/menu.h"
#include "common/msgline.h"
#include "common/qel.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/popup.h"
#include "invoice/shared/save.h"
#include "invoice/yx03j/pga.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"

namespace {

void must_dbc(int rc, const char* message) {
    if (rc == 0) return;
    debuglog(message, _dbcerr);
    fatal(1);
}

std::string pgapop_definition() {
    std::string d =
        "PDPGAPOP,20,0,22,79;HP*,;GDPOP;GM*,+A;GB*,23;GH*,113;HG*,;FDMENU,1,4,1,9;HF*,;FM*,+A;"
        "FDPRINT,1,34,1,40;HF*,;FM*,+A;FDSAVE,1,62,1,67;HF*,;FM*,+A;Z";
    for (char row : {'\x14', '\x15', '\x16'}) {
        d += '\x05';
        d += row;
        d += std::string(1, '\0');
        d += "\x01\x17\x02";
        d += static_cast<char>(80);
        d += ' ';
    }
    const struct {
        char col;
        const char* text;
    } choices[] = {{4, " Menu "}, {34, " Print "}, {62, " Save "}};
    for (const auto& c : choices) {
        d += '\x05';
        d += '\x15';
        d += c.col;
        d += c.text;
    }
    return d + ";";
}

void head_fields() {
    if (reca.demo_seq[0] > 2) log_fatal("pga: error in getting demo.", 0);
    const struct {
        const char* cmd;
        std::string text;
    } fields[] = {
        {"FPHEADER.STATION,$;", std::string(reca.demo[reca.demo_seq[0]], 6)},
        {"FPHEADER.INVDATES,$;", std::string(mail.fltdates, sizeof mail.fltdates)},
        {"FPHEADER.MARKET,$;", std::string(mail.mktname, sizeof mail.mktname)},
        {"FPHEADER.BRAND,$;", std::string(mail.brand, sizeof mail.brand)},
    };
    for (const auto& f : fields) {
        const int rc = qel(f.cmd, f.text.c_str());
        if (rc != 0) log_fatal("pga: error in displaying the header, rc =  ", rc);
    }
}

// The pop-up; true when a result went into the block.
bool popup() {
    const std::string def = pgapop_definition();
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
            int16_t quit = 0;
            save_main = 0;
            save_it(&quit);
            set_rtn("pga 0.00");
            if (lastkey == KEY_ALT_F10) kvrexit(99);
            if (lastkey == KEY_ESC) continue;
            if (!quit) {
                wr01(schname, 'w', ' ');
                continue;
            }
            mail_copy_out(MAIL_SAVED, "SAVE", true);
            return true;
        }
    }
}

void close_lists() {
    if (invhead) LLSTCLOS(invhead);
    if (pga_ll) LLSTCLOS(pga_ll);
    invhead = nullptr;
    pga_ll = nullptr;
}

}  // namespace

void pga() {
    int rc = qel("R;PLD,pga.pnl;");
    if (rc != 0) log_fatal("pga: error in loading pga panel, rc =  ", rc);
    wr01("WAIT", 'r', 'b');
    must_dbc(dbopen(WORK_PBM, &fpmtch), "pga: error in opening .pbm file, _dbcerr =  ");
    must_dbc(dbiopen(WORK_PMX, &fpmtchx), "pga: error in opening work.pmx file, _dbcerr =  ");
    must_dbc(dbicreate(PGA_INDEX, "STNCODE + ST_QH + END_QH + DAYS", 8, 'C'),
             "pga: error in creating pgawork.pmx file, _dbcerr =  ");
    must_dbc(dbcreate(PGA_DATA, PGA_COUNT, pbfields + PGA_FIRST), "pga: error in creating pgawork.pbm file, _dbcerr =  ");
    must_dbc(dbopen(PGA_DATA, &fp_pga), "pga: error in opening pgawork.pbm file, _dbcerr =  ");
    must_dbc(dbiopen(PGA_INDEX, &fp_pgax), "pga: error in opening pgawork.pmx file, _dbcerr =  ");
    if (pga_ll) LLSTCLOS(pga_ll);
    pga_ll = nullptr;
    rc = LLSTCREA(&pga_ll, 'b', 'f', PGA_ROW, 0, 0);
    if (rc != 0) log_fatal("pga: error in llstcrea for pga_ll, rc =  ", rc);
    mail_copy_in();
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
    if (osdelete(PGA_INDEX) != 0) log_fatal("pga: error in unlink pgawork.pmx file, rc =  ", 1);
    if (osdelete(PGA_DATA) != 0) log_fatal("pga: error in unlink pgawork.pbm file, rc =  ", 1);
}
