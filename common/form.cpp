/*
 * Runs a data-entry form: kvrform ties table entries to panel fields, then handles keys until its
 * done flag drops to 0. Moves to another field and F10 first go through detfld, which runs the
 * field's check; accepted decides from the code whether to go on. Typing and deleting set
 * fld_changed, a code of 0 clears it, and F10 also needs the required fields filled. Screen work
 * goes to the driver as command strings through qel, and must ends the program when one fails.
 */
#include "common/form.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/elog.h"
#include "common/keys.h"
#include "common/menu.h"
#include "common/msgline.h"
#include "common/qel.h"

int16_t fld_changed = 0;
// `mode` is the link word of common/linkrec.cpp.
char top_text[71] = "";

namespace {

void beep() { qel("T200,2;"); }

// A driver failure here ends the program.
void must(int rc) {
    if (rc != 0) fatal(static_cast<int16_t>(rc));
}

bool blank(const char* s) {
    for (; *s != '\0'; ++s)
        if (*s != ' ') return false;
    return true;
}

// Ignores case but needs both strings to end together: name matches NAME, while NAME and NAMES
// differ because the zero byte is compared with the S.
bool same_name(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

int find_field(FLDDEF** table, const char* name) {
    for (int i = 0; table[i] != nullptr; ++i)
        if (same_name(table[i]->name, name)) return i;
    return -1;
}

int field_count(FLDDEF** table) {
    int n = 0;
    while (table[n] != nullptr) ++n;
    return n;
}

// Code 2 lets the cursor go on just as 0 does, but when detfld returns it fld_changed stays as it
// was.
bool accepted(int16_t code) { return code == 0 || code == 2; }

bool is_exit_key(const int16_t* keys, int key) {
    if (keys == nullptr) return false;
    for (; *keys != 0; ++keys)
        if (*keys == key) return true;
    return false;
}

// Without a top text, eight blanks still have to be written, since they wipe the word Ins that the
// insert key puts there.
void top_line() { wr01(top_text[0] != '\0' ? top_text : "        ", 'w', ' '); }

// 0 when every required field holds text; else the first empty one is
// selected with the message, and 1.
int16_t required_filled(FLDDEF** table) {
    for (int i = 0; table[i] != nullptr; ++i) {
        if (table[i]->required != 0 && blank(table[i]->buffer)) {
            must(qel("FS$;ECh;EM-x;", table[i]->name));
            placecur(1, 0);
            wr25('r', "This field is required");
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Gives 1 for a field that holds text while fld_changed is set; a blank field, or a form without
// pending edits, gives 0.
int16_t fldempty(FLDDEF** table, int16_t index) {
    return (!blank(table[index]->buffer) && fld_changed != 0) ? 1 : 0;
}

int16_t detfld(FLDDEF** table, int16_t* done, int16_t** key) {
    set_rtn("detfld 0.02");
    char name[42] = "";
    must(qel("FQ*;", name));
    int i = find_field(table, name);
    int16_t code = 0;
    if (i >= 0 && table[i]->check != nullptr) code = table[i]->check(table, static_cast<int16_t>(i));
    int k = **key;
    // Escape and Alt-F10 end the form whatever the check returned, though the code still goes back
    // to the caller.
    if (k == KEY_ESC || k == KEY_ALT_F10) {
        *done = 0;
    } else if (k == KEY_F10 && code == 2) {
        // The result of the required test replaces the 2: an empty required field gives 1, which
        // keeps the form open, and 0 closes it.
        code = required_filled(table);
        if (code == 0) *done = 0;
    }
    if (code == 0) fld_changed = 0;
    return code;
}

// The result is 0 whenever it returns; the caller learns from *key how the form ended. A move of
// 'r' refuses Up and Down, and 'c' keeps Tab and the left and right arrows from leaving the field.
int kvrform(const char* panel, const char* group, FLDDEF** table, int16_t* key, char load,
            const char* definition, const int16_t* exit_keys, char move) {
    set_rtn("kvrform 2.01");
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(load)));
    move = static_cast<char>(std::tolower(static_cast<unsigned char>(move)));
    // Load mode 'o' keeps the screen and the bindings of an earlier call. 'd' and 'm' load the
    // panel first, and other letters bind the fields of a panel that is already there.
    if (l != 'o') {
        if (l == 'd') {
            std::string file = std::string(panel) + ".pnl";
            must(qel("R;PLD,$;", file.c_str()));
        } else if (l == 'm') {
            must(qel("R;PLM;", definition));
        }
        must(qel("M+v-c;"));
        must(qel("GS$;", group));
        must(qel("GM*,-wuh;"));
        must(qel("GH*,17;"));
        for (int i = 0; table[i] != nullptr; ++i) {
            must(qel("EX$,$;FM*,+a;", table[i]->name, table[i]->length, table[i]->buffer));
            if (table[i]->buffer[0] != '\0') must(qel("FS$;", table[i]->name));
        }
        must(qel("FS*,e;ECh;EM-i-r-x;"));
        must(qel("GH*,113;"));
        if (top_text[0] != '\0') wr01(top_text, 'w', ' ');
        cursize(0);
        must(qel("FS*,h;ECh;EM-i-r-x;"));
    }
    fld_changed = 0;
    bool insert = false;
    int16_t saved_exit = 0;
    int16_t done = 1;
    bool view = mode == MODE_VIEW;
    int n = field_count(table);

    while (done != 0) {
        char name[42] = "";
        must(qel("FQ*;", name));
        int cur = find_field(table, name);
        // Set again for each key, because the last one may have moved the cursor: a field of
        // length 2 with text gets the r mode, other fields lose it.
        if (cur >= 0 && table[cur]->length == 2 && table[cur]->buffer[0] != '\0')
            must(qel("ECh;EM+r-x;"));
        else
            must(qel("EM-r-x;"));

        int k = rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', " ");
        // A listed exit key takes the F10 path with its checks, and *key gets the real key back
        // there, so the caller can tell which one closed the form.
        if (is_exit_key(exit_keys, k)) {
            saved_exit = static_cast<int16_t>(k);
            k = KEY_F10;
        }
        switch (k) {
        case KEY_ALT_F10: {
            int16_t answer = 0;
            int rc = brnoyes(1, &answer);
            if (rc != 0) {
                debuglog("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
                fatal(static_cast<int16_t>(rc));
            }
            if (answer == 1) done = 0;
            break;
        }
        case KEY_ESC:
            // Escape runs no check; pending edits make it clear the field with the same ED*; that
            // Ctrl-End sends.
            if (fld_changed != 0) qel("ECh;ED*;");
            done = 0;
            break;
        case KEY_ENTER:
            if (accepted(detfld(table, &done, &key)) && n > 0) {
                // Wraps after the last field: of 3 fields, 2 leads to 0. An unknown field (-1)
                // also leads to 0, and n > 0 keeps an empty table from being indexed.
                int next = (cur + 1 < n) ? cur + 1 : 0;
                must(qel("FS$;ECh;EM-x;", table[next]->name));
            }
            break;
        case KEY_F10:
            if (saved_exit != 0) *key = saved_exit;
            if (accepted(detfld(table, &done, &key)) && required_filled(table) == 0) done = 0;
            break;
        case KEY_UP:
        case KEY_DOWN: {
            if (move == 'r') {
                beep();
                break;
            }
            if (!accepted(detfld(table, &done, &key))) break;
            bool up = k == KEY_UP;
            // With no field further that way, wrapping is switched on for two steps, so that the
            // cursor goes round the column and on to the neighbouring one, then off again.
            if (qel(up ? "FS*,u;ECh;EM-x;" : "FS*,d;ECh;EM-x;") != 0) {
                must(qel("GM*,+uh;"));
                must(qel(up ? "FS*,U;FS*,L;" : "FS*,D;FS*,R;"));
                must(qel("GM*,-uh;"));
                must(qel("ECh;EM-x;"));
            }
            break;
        }
        case KEY_RIGHT:
            qel("GM*,+w;");
            if (qel("ECr;") != 0) {
                // At the end of the text a blank is typed to go further right, with insert mode
                // off so that nothing is pushed along. If the blank is refused too, the field is
                // full and the cursor leaves it.
                qel("EM-i;");
                int full = qel("EI32;");
                if (insert) qel("EM*I;");
                if (full != 0) {
                    if (move == 'c')
                        beep();
                    else if (accepted(detfld(table, &done, &key)))
                        must(qel("FS*,n;ECh;EM-x;"));
                }
            }
            qel("GM*,-w;");
            break;
        case KEY_LEFT:
            qel("GM*,+w;");
            if (qel("ECl;") != 0) {
                if (move == 'c')
                    beep();
                else if (accepted(detfld(table, &done, &key)))
                    must(qel("FS*,p;ECh;EM-x;"));
            }
            qel("GM*,-w;");
            break;
        case KEY_HOME:
        case KEY_END:
            if (accepted(detfld(table, &done, &key))) {
                // The field names before and after the jump are compared; the same name means the
                // cursor was already there, hence the tone.
                char before[42] = "", after[42] = "";
                must(qel("FQ*;", before));
                must(qel(k == KEY_HOME ? "FS*,h;ECh;EM-x;" : "FS*,e;ECh;EM-x;"));
                must(qel("FQ*;", after));
                if (std::strcmp(before, after) == 0) beep();
            } else {
                qel("ECh;EM-x;");
            }
            break;
        case KEY_TAB:
        case KEY_SHIFT_TAB:
            if (move == 'c') {
                beep();
                break;
            }
            qel("GM*,+w;");
            if (accepted(detfld(table, &done, &key)))
                must(qel(k == KEY_TAB ? "FS*,n;ECh;EM-x;" : "FS*,p;ECh;EM-x;"));
            qel("GM*,-w;");
            break;
        case KEY_BACKSPACE:
            if (view || qel("EK;") != 0)
                beep();
            else
                fld_changed = 1;
            break;
        case KEY_INS:
            if (view) {
                beep();
                break;
            }
            // The driver's mode is toggled, not set, so the local flag must flip along with it or
            // the Ins display and the arrow handling go wrong.
            qel("EM*i;");
            insert = !insert;
            if (insert)
                wr01("Ins", 'w', ' ');
            else
                top_line();
            break;
        case KEY_DEL:
        case KEY_CTRL_END:
            if (view) {
                beep();
                break;
            }
            if (qel(k == KEY_DEL ? "ED;" : "ED*;") != 0) beep();
            fld_changed = 1;
            break;
        default:
            // The range ends at z (122); { is 123 and gets the tone.
            if (view || k < 32 || k > 122) {
                beep();
                break;
            }
            if (qel("EI$;", k) != 0) beep();
            fld_changed = 1;
            break;
        }
    }

    char rec[42];
    must(qel("GR*;", rec));
    // Byte 34 of the group record is its normal colour, put back on the current field; the cast
    // keeps values above 127 from turning negative.
    must(qel("FV*,$;", static_cast<uint8_t>(rec[34])));
    must(qel("EM-i;"));
    top_line();
    must(qel("M-c;"));
    return 0;
}
