// The two screens of the invoice totals: the choice of invoices and the
// totals of one invoice with its pop-up menu.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/screen/elog.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/report.h"
#include "invoice/yx03h/invtot.h"
#include "postbuy/shared/pbstate.h"

// Row of kTable in main_h. A screen must set it before returning, or the next state is picked by a
// stale row.
int16_t act_row = 0;

namespace {

bool from_yx03g() { return std::strcmp(mail.nextsel, "from yx03g") == 0; }

// Zeroing the field first removes the rest of a longer word and keeps the last byte as terminator.
// Replacing "from yx03g" also turns from_yx03g and get_inv over to the list.
void set_next(const char* word) {
    std::memset(mail.nextsel, 0, sizeof mail.nextsel);
    std::strncpy(mail.nextsel, word, sizeof mail.nextsel - 1);
}

// Right-aligns the value, so 42 at width 6 goes out behind four blanks; a failure in qel ends the
// program with the given message.
void put(const char* cmd, int32_t value, int width, const char* message) {
    char text[16];
    std::snprintf(text, sizeof text, "%*ld", width, static_cast<long>(value));
    const int rc = qel(cmd, text);
    if (rc != 0) log_fatal(message, rc);
}

// Runs through a table that ties the two screen fields of a tally to its place in itot, so a new
// tally needs just one more row here and its fields on the panel.
void dsp_info() {
    set_rtn("dsp_info 0.01");
    const struct {
        const char* num;
        const char* dol;
        const Tally* t;
        const char* what;
    } rows[] = {
        {"FPSPOTS.ORD_NUM,$;", "FPSPOTS.ORD_DOL,$;", &itot.ordered, "ordered"},
        {"FPSPOTS.INV_NUM,$;", "FPSPOTS.INV_DOL,$;", &itot.invoiced, "invoiced"},
        {"FPSPOTS.MAT_NUM,$;", "FPSPOTS.MAT_DOL,$;", &itot.matched, "matched"},
        {"FPSPOTS.MAN_NUM,$;", "FPSPOTS.MAN_DOL,$;", &itot.manual, "approved"},
        {"FPSPOTS.NAIR_NUM,$;", "FPSPOTS.NAIR_DOL,$;", &itot.not_aired, "not aired"},
        {"FPSPOTS.UNORD_NUM,$;", "FPSPOTS.UNORD_DOL,$;", &itot.unordered, "unordered"},
        {"FPSPOTS.NAPPR_NUM,$;", "FPSPOTS.NAPPR_DOL,$;", &itot.not_approved, "not approved"},
        {"FPSPOTS.UNRE_NUM,$;", "FPSPOTS.UNRE_DOL,$;", &itot.unresolved, "unresolved"},
        {"FPAPPR_SPTS.GROSS_NUM,$;", "FPAPPR_SPTS.GROSS_DOL,$;", &itot.approved, "gross"},
    };
    for (const auto& r : rows) {
        const std::string n = std::string("dsp_info: err in displaying ") + r.what + " number.";
        const std::string d = std::string("dsp_info: err in displaying ") + r.what + " dollars.";
        put(r.num, r.t->n, 6, n.c_str());
        put(r.dol, r.t->dol, 7, d.c_str());
    }
}

// Kept apart from dsp_info because a new percentage changes these two figures and leaves the
// tallies alone.
void dsp_net() {
    set_rtn("dsp_net 0.01");
    put("FPAPPR_SPTS.PCNT_DOL,$;", itot.commission, 7, "dsp_net: err in displaying commission dollars.");
    put("FPAPPR_SPTS.NET_DOL,$;", itot.net, 7, "dsp_net: err in displaying net dollars.");
}

// Expects the invoice in mtchbuf, where get_inv puts it. The order matters: 'A' resets itot and
// yields the approved gross, 'E' adds its own tallies, and cal_net needs that gross. The panel is
// loaded before the fields on it are filled.
void show_invoice() {
    cal_tot('A');
    cal_tot('E');
    cal_net();
    int rc = qel("R;PLD,invtot.pnl;");
    if (rc != 0) log_fatal("invtot: error in loading invtot panel, rc =  ", rc);
    wr01(schname, 'w', ' ');
    show_head(std::string(entry_calls, 5), entry_dates);
    dsp_info();
    dsp_net();
}

std::string totpop_definition() {
    // The first word of an entry is what popup compares with the choice, so the two must change
    // together. Column and width leave a gap of one: 2 + 14 is 16, and the next entry starts at
    // 17.
    static const PopChoice kChoices[] = {{"NXTINV", 2, 14, " Next Invoice "},
                                         {"INVSEL", 17, 19, " Invoice Selection "},
                                         {"STASUM", 37, 20, " Station(s) Summary "},
                                         {"MENU", 58, 6, " Menu "},
                                         {"PRINT", 65, 7, " Print "},
                                         {"SAVE", 73, 6, " Save "}};
    return popup_definition("TOTPOP", "pop", 21, kChoices, 6);
}

std::string unproc_definition() {
    std::string d =
        "PDUNPROC,10,20,15,59;HP*,;GDPICKS;GM*,+AW;GB*,23;GH*,113;HG*,;FDYES,4,12,4,16;HF*,;FM*,+A;"
        "FDNO,4,24,4,27;HF*,;FM*,+A;Z";
    // Rows 10 to 15 and the width of 40, which is 59 - 20 + 1, repeat the bounds given after
    // PDUNPROC; change them together.
    for (char row = 10; row <= 15; ++row) {
        d += '\x05';
        d += row;
        d += '\x14';
        d += "\x01\x17\x02";
        d += static_cast<char>(40);
        d += ' ';
    }
    // The literal is split because the A of "All" is a hex digit and would otherwise be read as
    // part of the \x16 escape.
    d += "\x05\x0b\x16" "All invoices have not been processed.";
    d += "\x05\x0c\x16" "Do you wish to proceed?";
    d += "\x05\x0e\x20" " Yes ";
    d += "\x05\x0e\x2c" " No ";
    return d + ";";
}

// 1 yes, 0 no, 27 Esc.
int16_t yes_no() {
    set_rtn("yes_no 1.00");
    const std::string def = unproc_definition();
    char choice[81] = {};
    int16_t key = 0;
    run_popup("unproc", def, "picks", choice, &key, "yes_no: error in kvrcmenu(), rc = ");
    if (key == KEY_ALT_F10) kvrexit(99);
    if (key == KEY_ESC) return 27;
    return std::strcmp(choice, "YES") == 0 ? 1 : 0;
}

// The pop-up: true when the screen is left (act_row set).
bool popup() {
    const std::string def = totpop_definition();
    for (;;) {
        char choice[81] = {};
        int16_t key = 0;
        run_popup("totpop", def, "pop", choice, &key, "invtot: error retruned from kvrcmenu, rc =  ");
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ESC) return false;
        if (std::strcmp(choice, "NXTINV") == 0) {
            // get_inv may run off the end of the list in its search; the saved node puts the list
            // back on the invoice still shown.
            LLSTNODE* const here = invhead ? invhead->current : nullptr;
            // An invoice that came through the mail block has no successor, and testing this first
            // keeps get_inv from loading the same record again.
            if (from_yx03g() || get_inv(true) == 7) {
                if (invhead) invhead->current = here;
                qel("T200,2;");
                wr25('r', "No more invoices.");
                return false;
            }
            show_invoice();
            return false;
        }
        if (std::strcmp(choice, "INVSEL") == 0) {
            // Clears a "from yx03g" as well; otherwise get_inv would go on taking the mail record
            // instead of the rows marked in the list.
            set_next("");
            act_row = 2;
            return true;
        }
        if (std::strcmp(choice, "STASUM") == 0) {
            if (ck_inv() == 0) {
                const int16_t a = yes_no();
                // No and Esc both lead back to the pop-up; Yes alone goes on to the summary.
                if (a != 1) continue;
            }
            set_next("STASUM");
            // Row 4 gives state 111 in kTable, which ends the program and hands on the word set in
            // nextsel.
            act_row = 4;
            return true;
        }
        if (std::strcmp(choice, "MENU") == 0) {
            set_next("MENU");
            act_row = 4;
            return true;
        }
        if (std::strcmp(choice, "PRINT") == 0) {
            prt_itot();
            return false;
        }
        if (std::strcmp(choice, "SAVE") == 0) {
            // Without a save the totals screen simply goes on; with one, row 5 leads to state 120.
            if (!popup_save("invtot 0.01")) return false;
            set_next("");
            act_row = 5;
            return true;
        }
    }
}

}  // namespace

// Shows the list until at least one invoice is marked or the user leaves. The return value 0 is
// this screen's column in kTable, and the outcome is in act_row.
int16_t toggle() {
    set_rtn("toggle 0.00");
    int rc = qel("R;PLD,inv_tog.pnl;");
    if (rc != 0) log_fatal("error in loading toggle panel, rc =  ", rc);
    bld_list();
    static const int16_t kAttrs[4] = {0x17, 0x1E, 0x71, 0x7E};
    qel("M-c;");
    wr01(schname, 'w', ' ');
    for (;;) {
        LLSTTOP(invhead);
        int16_t key = 0;
        rc = kvpqtogl("inv_tog", "display", "disp1", invhead, &key, ' ', nullptr, nullptr, nullptr, 0, kAttrs, INV_MARK,
                      nullptr, nullptr, nullptr);
        if (rc != 0) {
            LLSTCLOS(invhead);
            invhead = nullptr;
            log_fatal("error returned from kvpqtogl, rc =  ", rc);
        }
        bool chosen = false;
        for (LLSTNODE* n = invhead->first; n != llst_end(invhead); n = n->next)
            if (static_cast<const char*>(llst_rec(n))[INV_MARK] == 't') chosen = true;
        if (key == KEY_ESC) {
            LLSTCLOS(invhead);
            invhead = nullptr;
            act_row = 2;
            return 0;
        }
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ENTER || key == KEY_F10) {
            if (chosen) {
                // invhead stays open with its marks, since get_inv walks it from the totals
                // screen; Esc closes it instead.
                act_row = 3;
                return 0;
            }
            qel("T200,2;");
            wr25('r', "No invoices have been selected for matching.");
            continue;
        }
        LLSTCLOS(invhead);
        invhead = nullptr;
        log_fatal("error kvpqtogl returnd an invalid key., rc =  ", key);
    }
}

// Shows the first chosen invoice and lets the user change the percentage or open the pop-up with
// F10. Returns 1, this screen's column in kTable.
int16_t invtot() {
    set_rtn("invtot 0.01");
    // Starts the search for a marked row at the top; there may be no list when the invoice came
    // through the mail block.
    if (invhead) LLSTTOP(invhead);
    const int16_t rc = get_inv(false);
    if (rc != 0) log_fatal("invtot: error in return from get_inv ,rc =  ", rc);
    show_invoice();
    // Must agree with the default of InvTotals::pcnt, from which show_invoice has just worked out
    // the commission.
    char pcnt[4] = "15";
    FLDDEF field = {"PCNT_NUM", pcnt, sizeof pcnt, nullptr, 0};
    FLDDEF* table[] = {&field, nullptr};
    static const int16_t kExit[] = {KEY_ENTER, 0};
    for (;;) {
        int16_t key = 0;
        kvrform("invtot", "entry", table, &key, ' ', nullptr, kExit, ' ');
        if (key == KEY_ENTER) {
            // Enter recalculates on the spot: a gross of 2000 at 10 gives a commission of 200 and
            // a net of 1800. An empty field reads as 0.
            itot.pcnt = static_cast<int16_t>(std::atoi(pcnt));
            cal_net();
            dsp_net();
            continue;
        }
        if (key == KEY_ALT_F10) kvrexit(99);
        if (key == KEY_ESC) {
            // Esc goes back where the user came from: out of the program with "esc back", or to
            // the list of invoices.
            if (from_yx03g()) {
                set_next("esc back");
                act_row = 4;
            } else {
                set_next("");
                act_row = 2;
            }
            return 1;
        }
        if (key != KEY_F10) log_fatal("invtot: error kvpqtogl returned an invalid key., rc =  ", key);
        if (popup()) return 1;
        // a new invoice starts again at 15
        std::snprintf(pcnt, sizeof pcnt, "%d", itot.pcnt);
    }
}
