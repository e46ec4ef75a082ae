/*
 * Runs keyboard dialogues on screen panels: yes/no boxes, a menu of panel fields and a scrolling
 * pick list. Each one prepares its panel with qel command strings, then handles one key at a time
 * until a choice, ESC or a confirmed Alt-F10 ends it. The two menus report the ending key through
 * key and write choice only for ENTER, F10 or one of the caller's exit keys, so callers look at
 * key before they use choice. Alt-F10 leads to the exit question in brnoyes, and the pick list
 * leaves its window and cursor to the pque functions.
 */
#include "common/menu.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/elog.h"
#include "common/keys.h"
#include "common/msgline.h"
#include "common/nmore.h"
#include "common/picklist.h"
#include "common/qel.h"

// kvryn stores each key it reads here. ESC, ENTER on Yes and a confirmed Alt-F10 all make it
// return 1, and this value tells them apart.
int16_t lastkey = 0;

namespace {

void beep() { qel("T200,2;"); }

// The list ends at a 0 entry, so key code 0 cannot be an exit key; a null list means there are
// none.
bool is_exit_key(const int16_t* keys, int key) {
    if (keys == nullptr) return false;
    for (; *keys != 0; ++keys)
        if (*keys == key) return true;
    return false;
}

// In either case of the letter, 'd' reads the file named panel plus .pnl and 'm' takes the
// definition from memory. Any other letter loads nothing and gives 0, so the panel has to be
// loaded beforehand.
int load_panel(char load, const char* panel, const char* definition) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(load)));
    if (l == 'd') {
        std::string file = std::string(panel) + ".pnl";
        return qel("R;PLD,$;", file.c_str());
    }
    if (l == 'm') return qel("R;PLM;", definition);
    return 0;
}

// Alt-F10 in a dialogue: true when the exit is confirmed.
bool exit_confirmed() {
    int16_t answer = 0;
    int rc = brnoyes(1, &answer);
    if (rc != 0) {
        debuglog("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    return answer == 1;
}

// The confirmation box: row 24 blank, the answers under fields 0 and 1.
const char BOX_DEF[] =
    "PDPBRNOYES,24,0,24,79;HP*,;GDMENU;GM*,+AW;GB*,4;GH*,64;HG*,;"
    "FD0,0,24,0,27;HF*,;FM*,+;FD1,0,28,0,32;HF*,;FM*,+;Z"
    "\x05" "\x18" "\x00" "\x01" "\x07" "\x02" "\x50" " "
    "\x05" "\x18" "\x18" " No "
    "\x05" "\x18" "\x1c" " Yes "
    ";";

// Selects the first field last, so each showing starts on No. brnoyes calls it again after a
// declined exit, because its own box was dropped before the nested one was shown.
int show_box(int16_t box_mode) {
    int rc = qel("PLMP;PSpbrnoyes;", BOX_DEF);
    if (rc == 0) rc = qel(box_mode == 0 ? "BP24,0,24,8,Delete: ;" : "BP24,0,24,8,Alt_F10:;");
    if (rc == 0) rc = qel("GSmenu;FS*,h;");
    return rc;
}

}  // namespace

// *answer becomes 0 for No or ESC, 1 for Yes, and 2 when the exit was confirmed from inside a mode
// 0 box. The return value is 0 or the first qel error.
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
            // The fields are named by number, so on Yes the name is "1" and atoi makes the answer
            // 1.
            rc = qel("FQ*;", name);
            if (rc == 0) *answer = static_cast<int16_t>(std::atoi(name));
            done = true;
            break;
        }
        case KEY_ESC:
            done = true;
            break;
        case 'n':
        case 'N':
            // No is the first field here and Yes the last, the reverse of the group kvryn works
            // on.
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
            // Mode 1 is itself the exit question, so another Alt-F10 only beeps and the nesting
            // stops at one level.
            if (box_mode != 0) {
                rc = qel("T200,2;");
                break;
            }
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
            rc = show_box(0);
            break;
        default:
            rc = qel("T200,2;");
            break;
        }
    }
    // With answer 2 both boxes are gone already, this one before the nested call and the nested
    // one at its own end. Another PK* would hit a panel that is not ours.
    if (rc == 0 && *answer != 2) rc = qel("PK*;SR;");
    return rc;
}

// Returns 1 for Yes and 0 for No; ESC and a confirmed Alt-F10 count as 1. The definition needs a
// group MESSAGE with a field FLD1 for the text, and a group YESNO with YES as its first field and
// No as its last.
int kvryn(const char* definition, const char* message) {
    set_rtn("kvryn 1.00");
    qel("T500,4;");
    auto step = [](int rc, const char* what) {
        if (rc != 0) {
            debuglog(what, static_cast<int16_t>(rc));
            fatal(static_cast<int16_t>(rc));
        }
    };
    char panel[42] = "";
    step(qel("PLMP;", definition), "error loading help, rc = ");
    // The definition carries the panel's name, so it is read back here for the PK$ at the end.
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
            result = std::strcmp(name, "YES") == 0 ? 1 : 0;
            done = true;
            break;
        }
        case KEY_ESC:
            result = 1;
            done = true;
            break;
        case 'y':
        case 'Y':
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
            if (exit_confirmed()) {
                result = 1;
                done = true;
            }
            break;
        default:
            qel("T200,2;");
            break;
        }
    }
    step(qel("PK$;", panel), "error dropping help, rc = ");
    qel("SR;");
    return result;
}

// Copies the name of the chosen field to choice, which needs room for 42 bytes. With move 'r' UP
// and DOWN only beep, with 'c' LEFT, RIGHT and the tabs do; other letters allow both. Returns 0
// however the user ends it, or the error of a setup step, and then key is not written.
int kvrcmenu(const char* panel, const char* group, const char* start, char* choice, char load,
             const char* definition, int16_t* key, const int16_t* exit_keys, char move) {
    set_rtn("kvrcmenu() 0.03");
    move = static_cast<char>(std::tolower(static_cast<unsigned char>(move)));
    int rc = qel("M-c;");
    if (rc == 0) rc = load_panel(load, panel, definition);
    if (rc != 0) return rc;
    rc = qel("GS$;GM*,+aw-uh;", group);
    if (rc != 0) return rc;
    if (start != nullptr) {
        // A start field that cannot be selected is no error: the first field is taken instead.
        rc = qel("FS$;", start);
        if (rc != 0) rc = qel("FS*,h;");
    } else {
        rc = qel("FS*,h;");
    }
    if (rc != 0) return rc;

    auto current = [](char* out) {
        out[0] = '\0';
        qel("FQ*;", qel_out(out, 42));
    };
    bool done = false;
    while (!done) {
        int k = rdcon();
        *key = static_cast<int16_t>(k);
        // Tested before the switch, so a caller can take over any key, even ESC or an arrow, and
        // still get the current field.
        if (is_exit_key(exit_keys, k)) {
            char name[42];
            current(name);
            std::strcpy(choice, name);
            break;
        }
        switch (k) {
        case KEY_ALT_F10:
            if (exit_confirmed()) done = true;
            break;
        case KEY_ESC:
            done = true;
            break;
        case KEY_ENTER:
        case KEY_F10: {
            char name[42];
            current(name);
            std::strcpy(choice, name);
            done = true;
            break;
        }
        case KEY_UP:
        case KEY_DOWN:
            if (move == 'r') {
                beep();
            } else if (qel(k == KEY_UP ? "FS*,U;" : "FS*,D;") != 0) {
                // The plain step failed at the column's edge. Modes u and h, off since the setup,
                // are switched on for two steps, over the edge and then one column left for UP or
                // right for DOWN. They go off again so that the next plain step reports its edge.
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
                beep();
            else
                qel((k == KEY_SHIFT_TAB || k == KEY_LEFT) ? "FS*,P;" : "FS*,N;");
            break;
        case KEY_HOME:
        case KEY_END: {
            char before[42], after[42];
            current(before);
            qel(k == KEY_HOME ? "FS*,H;" : "FS*,E;");
            current(after);
            if (std::strcmp(before, after) == 0) beep();
            break;
        }
        default:
            if (k >= 33 && k <= 122) {
                char before[42], after[42];
                current(before);
                int r = qel("FL*,$;", k);
                current(after);
                if (r != 0 || std::strcmp(before, after) == 0) beep();
            } else {
                beep();
            }
            break;
        }
    }
    return 0;
}

// Works like kvrcmenu over a list that may be longer than the window, but choice receives the
// item's whole text, so its buffer must fit the longest record. Setup and driver errors go to
// fatal instead of being returned.
int kvpqmenu(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             char* choice, int16_t* key, char load, const char* definition,
             const int16_t* exit_keys, const char* initial, int start_row) {
    set_rtn("kvpqmenu(pnl) 0.03");
    auto must = [](int rc) {
        if (rc != 0) fatal(static_cast<int16_t>(rc));
    };
    must(load_panel(load, panel, definition));
    // Mode b has to be off: with it on, edge() in picklist.cpp sounds the group's tone and returns
    // 0, and at_edge would not show its message.
    must(qel("GS$;GM*,+a-b;FS*,h;", group));
    PQUE* h = nullptr;
    must(pqueopen(panel, group, prefix, list, PQ_FIRSTCOUNT | PQ_SCROLL, &h));
    // The first full draw also sets the handle's last visible item, which pquefind and the moves
    // rely on, so it comes before them.
    must(pqueref(h, 'A'));
    if (initial != nullptr) pquefind(h, initial, start_row, 1);
    nmore(list, h);

    // An edge gives the error tone and its message; a driver failure is fatal.
    auto at_edge = [](int rc, const char* message) {
        if (rc > 0) fatal(static_cast<int16_t>(rc));
        if (rc < 0) {
            beep();
            wr25('w', message);
        }
    };
    bool done = false;
    while (!done) {
        int k = cl_rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', "  ");
        if (is_exit_key(exit_keys, k)) {
            std::strcpy(choice, pque_text(h, h->cur));
            break;
        }
        switch (k) {
        case KEY_ALT_F10:
            if (exit_confirmed()) done = true;
            break;
        case KEY_ESC:
            done = true;
            break;
        case KEY_ENTER:
        case KEY_F10:
            std::strcpy(choice, pque_text(h, h->cur));
            done = true;
            break;
        case KEY_UP:
            at_edge(pquesel(h, 'P'), "At top of list.");
            break;
        case KEY_DOWN:
            at_edge(pquesel(h, 'N'), "At bottom of list.");
            break;
        case KEY_HOME: {
            int a = pquemove(h, 'H');
            int b = pquesel(h, 'H');
            if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
            // The message appears only when neither the window nor the cursor could move.
            if (a != 0 && b != 0) at_edge(-1, "At top of list.");
            break;
        }
        case KEY_END: {
            int a = pquemove(h, 'E');
            int b = pquesel(h, 'E');
            if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
            // With one item more than rows, pquemove 'E' walks back to the list's first and stays
            // there: 11 items in 10 rows show 1 to 10. The cursor then stands on item 10, and one
            // step down scrolls item 11 in.
            if (list->count == h->rows + 1) {
                int c = pquesel(h, 'D');
                if (c > 0) fatal(static_cast<int16_t>(c));
            }
            if (a != 0 && b != 0) at_edge(-1, "At bottom of list.");
            break;
        }
        case KEY_PGUP:
            at_edge(pquemove(h, 'P'), "First page of list.");
            break;
        case KEY_PGDN:
            at_edge(pquemove(h, 'N'), "Last page of list.");
            break;
        default:
            // isalnum is defined only for unsigned char values and EOF, so key codes from 256 up
            // are kept away from it.
            if (k < 256 && std::isalnum(k)) {
                std::string before = pque_text(h, h->cur);
                char one[2] = {static_cast<char>(k), '\0'};
                int rc = pquefind(h, one, -1, 1);
                if (rc > 0) fatal(static_cast<int16_t>(rc));
                // Texts are compared, not nodes, so landing on another item with the same text
                // beeps too.
                if (rc != 0 || before == pque_text(h, h->cur)) beep();
            } else {
                beep();
            }
            break;
        }
        if (!done) nmore(list, h);
    }
    pqueclos(h);
    return 0;
}
