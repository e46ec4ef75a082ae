// The station summary screen and its pop-up menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/dbc.h"
#include "common/elog.h"
#include "common/keys.h"
#include "common/linkrec.h"
#include "common/menu.h"
#include "common/msgline.h"
#include "common/qel.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/popup.h"
#include "invoice/shared/save.h"
#include "invoice/yx03i/stasum.h"
#include "postbuy/shared/pbstate.h"

namespace {

// The pop-up across the bottom of the screen: MENU, PBA, PRINT and SAVE.
std::string stapop_definition() {
    std::string d =
        "PDSTAPOP,20,0,22,79;HP*,;GDPOP;GM*,+A;GB*,23;GH*,113;HG*,;FDMENU,1,4,1,9;HF*,;FM*,+A;"
        "FDPBA,1,17,1,30;HF*,;FM*,+;FDPRINT,1,45,1,51;HF*,;FM*,+A;FDSAVE,1,62,1,67;HF*,;FM*,+A;Z";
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
    } choices[] = {{4, " Menu "}, {17, " GRP Analysis "}, {45, " Print "}, {62, " Save "}};
    for (const auto& c : choices) {
        d += '\x05';
        d += '\x15';
        d += c.col;
        d += c.text;
    }
    return d + ";";
}

void show(const char* field, const char* message, int32_t value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%*ld", width, static_cast<long>(value));
    const int rc = qel(field, text);
    if (rc != 0) log_fatal(message, rc);
}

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

// The header fields: no station, the flight dates, the market and the brand.
void head_fields() {
    const struct {
        const char* cmd;
        std::string text;
        const char* message;
    } fields[] = {
        {"FPHEADER.STATION,$;", "     ", "head_dsp: err in displaying station call letters."},
        {"FPHEADER.INVDATES,$;", std::string(mail.fltdates, sizeof mail.fltdates), "head_dsp: error in displaying invoice date."},
        {"FPHEADER.MARKET,$;", std::string(mail.mktname, sizeof mail.mktname), "head_dsp:  error in displaying the market."},
        {"FPHEADER.BRAND,$;", std::string(mail.brand, sizeof mail.brand), "head_dsp: error in displaying the brand."},
    };
    for (const auto& f : fields) {
        const int rc = qel(f.cmd, f.text.c_str());
        if (rc != 0) log_fatal(f.message, rc);
    }
}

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
    const std::string def = stapop_definition();
    for (;;) {
        char choice[81] = {};
        int16_t key = 0;
        run_popup("stapop", def, "pop", choice, &key, "stasum: error retruned from kvrcmenu, rc =  ");
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ESC) return KEY_ESC;
        if (std::strcmp(choice, "MENU") == 0) return KEY_ESC;
        if (std::strcmp(choice, "PBA") == 0) {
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
            int16_t quit = 0;
            save_main = 0;
            save_it(&quit);
            set_rtn("stasum 0.02");
            if (lastkey == KEY_ALT_F10) kvrexit(99);
            if (lastkey == KEY_ESC) continue;
            if (!quit) {
                wr01(schname, 'w', ' ');
                continue;
            }
            mail_copy_out(MAIL_SAVED, "SAVE", true);
            *answered = true;
            return KEY_ESC;
        }
    }
}

}  // namespace

void stasum() {
    set_rtn("stasum 0.02");
    int rc = qel("R;PLD,stasum.pnl;");
    if (rc != 0) log_fatal("stasum: error in loading stasum panel, rc =  ", rc);
    wr01("WAIT", 'r', 'b');
    if (dbopen(WORK_PBM, &fpmtch) != 0) {
        debuglog("stasum: error in opening .pbm file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) {
        debuglog("stasum: error in opening work.pmx file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (stasm_lst) LLSTCLOS(stasm_lst);
    stasm_lst = nullptr;
    rc = LLSTCREA(&stasm_lst, 'b', 'f', STASM_ROW, 0, 0);
    if (rc != 0) log_fatal("stasum: error in llstcrea for stasm_lst, rc =  ", rc);
    mail_copy_in();
    const int16_t ffeed = mail.ffeed, plines = mail.plines;
    inv_list();
    get_inv();
    wr01(schname, 'w', ' ');
    head_fields();
    show_totals();
    bool answered = false;
    for (;;) {
        char item[81] = {};
        int16_t key = 0;
        LLSTTOP(stasm_lst);
        rc = kvpqmenu("stasum", "list", "dsp1", stasm_lst, item, &key, ' ', nullptr, nullptr, nullptr, 0);
        if (rc != 0) log_fatal("stasum: error in return from kvpqmenu ,rc =  ", rc);
        if (key == KEY_ENTER || key == KEY_F10) {
            mail.ffeed = ffeed;
            mail.plines = plines;
            key = popup(&answered);
        }
        if (key == KEY_ESC) break;
        if (key == KEY_ALT_F10) kvrexit(99);
        close_lists();
        log_fatal("stasum: kvpqmenu returned an invalid key., rc =  ", key);
    }
    // left without a result (Esc, "MENU"): a name saved here still goes back
    if (!answered) mail_copy_out(mail.retcode, nullptr, true);
    close_lists();
    close_files();
}
