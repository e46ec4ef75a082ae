/*
 * Four key loops that ask the user for a choice: two yes/no boxes, a menu of panel fields and a
 * menu over a linked list. Each shows its panel, then reads keys until one ends the loop; the
 * field or row under the cursor at that moment is the answer. brnoyes and the setup of kvrcmenu
 * hand driver errors back to the caller, while kvryn and kvpqmenu treat setup errors as fatal.
 * Both menus return 0 after Esc as well as after a choice, so the caller has to look at *key.
 */
#include "common/forms/menu.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/forms/nmore.h"
#include "common/forms/picklist.h"
#include "common/qel/panel.h"
#include "common/screen/qel.h"

// Written by kvryn for each key it reads; the other loops here leave it alone.
int16_t lastkey = 0;

namespace {

// The confirmation box: row 24 blank, the answers under fields 0 and 1.
const char BOX_DEF[] =
    "PDPBRNOYES,24,0,24,79;HP*,;GDMENU;GM*,+AW;GB*,4;GH*,64;HG*,;"
    "FD0,0,24,0,27;HF*,;FM*,+;FD1,0,28,0,32;HF*,;FM*,+;Z"
    "\x05" "\x18" "\x00" "\x01" "\x07" "\x02" "\x50" " "
    "\x05" "\x18" "\x18" " No "
    "\x05" "\x18" "\x1c" " Yes "
    ";";

// Loads the box from its definition on each call, which lets brnoyes drop it for the nested
// question and bring it back. The cursor starts on the first field, No.
int show_box(int16_t box_mode) {
    int rc = qel("PLMP;PSpbrnoyes;", BOX_DEF);
    if (rc == 0) rc = qel(box_mode == 0 ? "BP24,0,24,8,Delete: ;" : "BP24,0,24,8,Alt_F10:;");
    if (rc == 0) rc = qel("GSmenu;FS*,h;");
    return rc;
}

}  // namespace

int brnoyes(int16_t box_mode, int16_t* answer) {
    *answer = 0;
    int rc = qel("T500,4;");
    if (rc == 0) rc = show_box(box_mode);
    if (rc != 0) return rc;
    bool done = false;
    while (!done && rc == 0) {
        int k = cl_rdcon();
        switch (k) {
        case KEY_ENTER:
        case KEY_F10: {
            char name[42] = "";
            rc = qel("FQ*;", name);
            // The fields are named 0 and 1, so the name converts straight into the answer: No
            // gives 0, Yes gives 1.
            if (rc == 0) *answer = static_cast<int16_t>(std::atoi(name));
            done = true;
            break;
        }
        case KEY_ESC:
            done = true;
            break;
        case 'n':
        case 'N':
            rc = qel("FS*,h;");
            break;
        case 'y':
        case 'Y':
            rc = qel("FS*,e;");
            break;
        case KEY_LEFT:
            rc = qel("FS*,p;");
            break;
        case KEY_RIGHT:
            rc = qel("FS*,n;");
            break;
        case KEY_ALT_F10:
            // The exit question does not ask itself again, so the recursion goes one level deep at
            // most.
            if (box_mode != 0) {
                rc = qel("T200,2;");
                break;
            }
            // The box is removed before the nested call, because both questions use the same panel
            // and screen row.
            rc = qel("PK*;SR;");
            if (rc != 0) break;
            {
                int16_t exit_answer = 0;
                rc = brnoyes(1, &exit_answer);
                if (rc != 0) break;
                if (exit_answer == 1) {
                    *answer = 2;
                    done = true;
                    break;
                }
            }
            // Exit was declined, so the first question is put up again, with its cursor back on
            // No.
            rc = show_box(0);
            break;
        default:
            rc = qel("T200,2;");
            break;
        }
    }
    // Answer 2 comes only from the confirmed exit, where the box was already dropped before the
    // nested call.
    if (rc == 0 && *answer != 2) rc = qel("PK*;SR;");
    return rc;
}

int kvryn(const char* definition, const char* message) {
    set_rtn("kvryn 1.00");
    qel("T500,4;");
    auto step = [](int rc, const char* what) {
        // Each setup step has to succeed: a failure is logged with its text and then handed to
        // fatal.
        if (rc != 0) {
            debuglog(what, static_cast<int16_t>(rc));
            fatal(static_cast<int16_t>(rc));
        }
    };
    char panel[42] = "";
    step(qel("PLMP;", definition), "error loading help, rc = ");
    // The name is read back from the driver because the panel comes from the caller's definition;
    // the drop at the end needs it.
    step(qel("PR*;", panel), "error reading panel, rc = ");
    step(qel("GSMESSAGE;FSFLD1;"), "error selecting grp & fld, rc = ");
    step(qel("FP*,$;", message), "error printing message, rc = ");
    step(qel("GSYESNO;FS*,h;"), "error selecting grp & fld, rc = ");
    int result = 0;
    bool done = false;
    while (!done) {
        int k = cl_rdcon();
        lastkey = static_cast<int16_t>(k);
        switch (k) {
        case KEY_ENTER:
        case KEY_F10: {
            char name[42] = "";
            qel("FQ*;", name);
            for (char* p = name; *p != '\0'; ++p)
                *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
            // Upper-cased first, so a field named "Yes" counts too; any other name gives 0.
            result = std::strcmp(name, "YES") == 0 ? 1 : 0;
            done = true;
            break;
        }
        case KEY_ESC:
            // Esc gives 1, the same as YES, unlike brnoyes, where it leaves 0. A caller that needs
            // the difference can look at lastkey.
            result = 1;
            done = true;
            break;
        case 'y':
        case 'Y':
            // The letters only move the cursor, and Enter or F10 must still confirm. Yes is the
            // first field here, but the last one in brnoyes.
            qel("FS*,h;");
            break;
        case 'n':
        case 'N':
            qel("FS*,e;");
            break;
        case KEY_LEFT:
            qel("FS*,p;");
            break;
        case KEY_RIGHT:
            qel("FS*,n;");
            break;
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) {
                result = 1;
                done = true;
            }
            break;
        default:
            dlg_beep();
            break;
        }
    }
    step(qel("PK$;", panel), "error dropping help, rc = ");
    qel("SR;");
    return result;
}

int kvrcmenu(const char* panel, const char* group, const char* start, char* choice, char load,
             const char* definition, int16_t* key, const int16_t* exit_keys, char move) {
    set_rtn("kvrcmenu() 0.03");
    move = static_cast<char>(std::tolower(static_cast<unsigned char>(move)));
    int rc = qel("M-c;");
    if (rc == 0) rc = dlg_load(load, panel, definition);
    if (rc != 0) return rc;
    rc = qel("GS$;GM*,+aw-uh;", group);
    if (rc != 0) return rc;
    if (start != nullptr) {
        rc = qel("FS$;", start);
        // A start field that cannot be selected is not an error; the menu opens on its first field
        // instead.
        if (rc != 0) rc = qel("FS*,h;");
    } else {
        rc = qel("FS*,h;");
    }
    if (rc != 0) return rc;

    // The chosen field's name into the caller's 17-byte buffer.
    auto current = [](char* out) {
        // Emptied first, so a failed query yields an empty name and the comparisons below never
        // read an unset buffer.
        out[0] = '\0';
        qel("FQ*;", qel_out(out, PNL_FIELD_NAME_MAX + 1));
    };
    bool done = false;
    while (!done) {
        int k = rdcon();
        *key = static_cast<int16_t>(k);
        // Tested before the switch, so a listed exit key overrides its usual meaning and returns
        // the current field as the choice. Esc and Alt-F10 otherwise leave choice untouched.
        if (dlg_exit_key(exit_keys, k)) {
            current(choice);
            break;
        }
        switch (k) {
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) done = true;
            break;
        case KEY_ESC:
            done = true;
            break;
        case KEY_ENTER:
        case KEY_F10:
            current(choice);
            done = true;
            break;
        case KEY_UP:
        case KEY_DOWN:
            if (move == 'r') {
                dlg_beep();
            } else if (qel(k == KEY_UP ? "FS*,U;" : "FS*,D;") != 0) {
                qel("GM*,+uh;");
                qel(k == KEY_UP ? "FS*,U;FS*,L;" : "FS*,D;FS*,R;");
                qel("GM*,-uh;");
            }
            break;
        case KEY_SHIFT_TAB:
        case KEY_LEFT:
        case KEY_TAB:
        case KEY_RIGHT:
            if (move == 'c')
                dlg_beep();
            else
                qel((k == KEY_SHIFT_TAB || k == KEY_LEFT) ? "FS*,P;" : "FS*,N;");
            break;
        case KEY_HOME:
        case KEY_END: {
            char before[42], after[42];
            current(before);
            qel(k == KEY_HOME ? "FS*,H;" : "FS*,E;");
            current(after);
            if (std::strcmp(before, after) == 0) dlg_beep();
            break;
        }
        default:
            // Covers '!' to 'z' in ASCII. A search that fails or ends on the same field beeps, and
            // so does a key outside the range, such as the space.
            if (k >= 33 && k <= 122) {
                char before[42], after[42];
                current(before);
                int r = qel("FL*,$;", k);
                current(after);
                if (r != 0 || std::strcmp(before, after) == 0) dlg_beep();
            } else {
                dlg_beep();
            }
            break;
        }
    }
    return 0;
}

int kvpqmenu(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             char* choice, int16_t* key, char load, const char* definition,
             const int16_t* exit_keys, const char* initial, int start_row) {
    set_rtn("kvpqmenu(pnl) 0.03");
    dlg_must(dlg_load(load, panel, definition));
    dlg_must(qel("GS$;GM*,+a-b;FS*,h;", group));
    PQUE* h = nullptr;
    dlg_must(pqueopen(panel, group, prefix, list, PQ_FIRSTCOUNT | PQ_SCROLL, &h));
    dlg_must(pqueref(h, 'A'));
    // The result is not tested, so a text that is not found does not stop the menu from opening.
    if (initial != nullptr) pquefind(h, initial, start_row, 1);
    nmore(list, h);
    bool done = false;
    while (!done) {
        int k = cl_rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', "  ");
        if (dlg_exit_key(exit_keys, k)) {
            // Copied without a length limit: choice must have room for the longest row text and
            // its terminator. The break leads to pqueclos, like the other ways out of the loop.
            std::strcpy(choice, pque_text(h, h->cur));
            break;
        }
        switch (k) {
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) done = true;
            break;
        case KEY_ESC:
            done = true;
            break;
        case KEY_ENTER:
        case KEY_F10:
            std::strcpy(choice, pque_text(h, h->cur));
            done = true;
            break;
        case KEY_END: {
            int a = pquemove(h, 'E');
            int b = pquesel(h, 'E');
            // Positive results are driver errors and fatal; negative ones pass as edges.
            if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
            // The extra step down comes before the edge message.
            if (list->count == h->rows + 1) {
                // Taken only when the list is one record longer than the window, for example 11
                // records on 10 rows.
                int c = pquesel(h, 'D');
                if (c > 0) fatal(static_cast<int16_t>(c));
            }
            // The message appears only if neither the window nor the cursor could move; if one of
            // them did, the key had an effect.
            if (a != 0 && b != 0) dlg_pick_edge(-1, "At bottom of list.");
            break;
        }
        default:
            if (dlg_pick_move(h, k)) break;
            // The bound comes first because isalnum is defined only for unsigned char values and
            // EOF, while key codes may be larger.
            if (k < 256 && std::isalnum(k))
                dlg_pick_find(h, k);
            else
                dlg_beep();
            break;
        }
        // Refreshed after each key that keeps the menu open, since the move may have changed what
        // lies outside the window.
        if (!done) nmore(list, h);
    }
    pqueclos(h);
    return 0;
}
