// The match menu's own command menu: one column of fields, with the help
// text of the current field shown below them.
#include <cstring>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/qel.h"
#include "invoice/yx03f/mom.h"

namespace {

struct Help {
    const char* field;
    const char* text;
};

// In each two-piece text the first piece is exactly 64 characters, padded with blanks if shorter,
// and the second follows directly, which is why "dollars" and "for" touch. Keep that length when
// changing a text, or the second piece shifts.
const Help kHelp[] = {
    {"INVMATCH", "Compares Spots Estimated to Aired. Reports Spots Not Aired,     "
                 "Unordered and Matched for an individual Station Invoice."},
    {"INVTOTAL", "Compares Spots Estimated to Aired. Reports Gross and Net dollars"
                 "for an individual Station Invoice."},
    {"STATIONSM", "Compares total Spots Estimated to Aired for all stations for the"
                  "flight."},
    {"GRPANALYS", "Compares Estimated GRP's by daypart as ordered vs. aired."},
    {"SAVEFLD", ""},
};

// Matches the 17-byte field buffer that mom() passes to mom_menu.
constexpr size_t kName = 17;

void current(char* out) {
    // Emptied first, so a query that delivers nothing leaves an empty name and not an old one.
    out[0] = '\0';
    qel("FQ*;", qel_out(out, kName));
}

// A step that must move the cursor: refused when it fails or stays.
void step(const char* command, int key) {
    // The name is compared as well as the result code, so a command that succeeds but leaves the
    // same field current also beeps. A key of 0 means the command takes no argument.
    char before[kName], after[kName];
    current(before);
    const int rc = key ? qel(command, key) : qel(command);
    current(after);
    if (rc != 0 || std::strcmp(before, after) == 0) dlg_beep();
}

}  // namespace

int mom_menu(char* field, int16_t* key) {
    set_rtn(" mom_menu() 0.01");
    qel("M-c;");
    int rc = qel("GS$;GM*,+aw-uh;", "grpmom");
    if (rc != 0) return rc;
    rc = qel("FS*,h;");
    if (rc != 0) return rc;
    for (;;) {
        char here[kName];
        // Asked again on each pass, so the help text follows whatever the last key did to the
        // cursor.
        current(here);
        for (const Help& h : kHelp)
            if (std::strcmp(here, h.field) == 0) qel("FP$.$,$;", "grpcom", "momcom", h.text);
        const int k = rdcon();
        *key = static_cast<int16_t>(k);
        // Only Enter and F10 fill field; on the other ways out the caller goes by *key, which
        // holds the last key read.
        switch (k) {
        case KEY_ENTER:
        case KEY_F10:
            current(field);
            return 0;
        case KEY_ESC:
            return 0;
        case KEY_ALT_F10: {
            int16_t answer = 0;
            rc = brnoyes(1, &answer);
            if (rc != 0) log_fatal("Error in brnoyes. Rc = ", rc);
            // A "no" stays in the loop and the menu continues.
            if (answer) return 0;
            break;
        }
        case KEY_UP:
        case KEY_DOWN:
            // When the plain move fails, it is tried another way with the group's uh setting
            // switched on, and the setting is taken off again so that it does not affect later
            // keys. The second attempt's result is not tested, so no beep follows.
            if (qel(k == KEY_UP ? "FS*,U;" : "FS*,D;") != 0) {
                qel("GM*,+uh;");
                qel(k == KEY_UP ? "FS*,U;FS*,L;" : "FS*,D;FS*,R;");
                qel("GM*,-uh;");
            }
            break;
        case KEY_LEFT:
        case KEY_SHIFT_TAB:
        case KEY_RIGHT:
        case KEY_TAB:
            dlg_beep();   // one column: no sideways moves
            break;
        case KEY_HOME:
            step("FS*,H;", 0);
            break;
        case KEY_END:
            step("FS*,E;", 0);
            break;
        default:
            // Keys from '!' to 'z' go to the driver as the argument of FL; a blank, control codes
            // and anything from '{' up only beep.
            if (k > ' ' && k < '{')
                step("FL*,$;", k);
            else
                dlg_beep();
            break;
        }
    }
}
