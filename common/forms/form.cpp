/*
 * Runs a fill-in form by sending qel command strings: it binds the caller's buffers to panel
 * fields, then handles one key at a time until done reaches 0. Keys that move to another field
 * first go through detfld, which looks up the current field by name and runs its check, so a
 * refused value holds the cursor. F10 and the exit keys must also pass required_filled.
 * fld_changed is shared with the checks; it is reset at the start and whenever detfld ends with
 * code 0.
 */
#include "common/forms/form.h"

#include <cctype>
#include <cstring>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"

int16_t fld_changed = 0;
// `mode` is the link word of common/linkrec.cpp.
char top_text[71] = "";

namespace {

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

bool accepted(int16_t code) { return code == 0 || code == 2; }

// 0 when every required field holds text; else the first empty one is
// selected with the message, and 1.
int16_t required_filled(FLDDEF** table) {
    for (int i = 0; table[i] != nullptr; ++i) {
        if (table[i]->required != 0 && dlg_blank(table[i]->buffer)) {
            // Entries are tested in table order, so with the first and third empty only the first
            // is reported, and the third waits for the next attempt.
            dlg_must(qel("FS$;ECh;EM-x;", table[i]->name));
            placecur(1, 0);
            wr25('r', "This field is required");
            return 1;
        }
    }
    return 0;
}

}  // namespace

int16_t fldempty(FLDDEF** table, int16_t index) {
    // Lets a check tell new text from text already accepted: once detfld has cleared fld_changed
    // this gives 0 even for a full buffer.
    return (!dlg_blank(table[index]->buffer) && fld_changed != 0) ? 1 : 0;
}

int16_t detfld(FLDDEF** table, int16_t* done, int16_t** key) {
    set_rtn("detfld 0.02");
    char name[42] = "";
    dlg_must(qel("FQ*;", name));
    int i = find_field(table, name);
    int16_t code = 0;
    if (i >= 0 && table[i]->check != nullptr) code = table[i]->check(table, static_cast<int16_t>(i));
    // The key is read through the caller's pointer, so kvrform has to store it in *key before
    // calling here.
    int k = **key;
    if (k == KEY_ESC || k == KEY_ALT_F10) {
        *done = 0;
    } else if (k == KEY_F10 && code == 2) {
        // Code 2 becomes 0 when the required fields hold text, which also clears fld_changed
        // below; otherwise it becomes 1 and the caller sees a refusal.
        code = required_filled(table);
        if (code == 0) *done = 0;
    }
    if (code == 0) fld_changed = 0;
    return code;
}

int kvrform(const char* panel, const char* group, FLDDEF** table, int16_t* key, char load,
            const char* definition, const int16_t* exit_keys, char move) {
    set_rtn("kvrform 2.01");
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(load)));
    move = static_cast<char>(std::tolower(static_cast<unsigned char>(move)));
    // With 'o' the panel, the group and the buffer bindings are not set up again, so they must
    // already be in place.
    if (l != 'o') {
        dlg_must(dlg_load(load, panel, definition));
        dlg_must(qel("M+v-c;"));
        dlg_must(qel("GS$;", group));
        dlg_must(qel("GM*,-wuh;"));
        dlg_must(qel("GH*,17;"));
        for (int i = 0; table[i] != nullptr; ++i) {
            dlg_must(qel("EX$,$;FM*,+a;", table[i]->name, table[i]->length, table[i]->buffer));
            if (table[i]->buffer[0] != '\0') dlg_must(qel("FS$;", table[i]->name));
        }
        dlg_must(qel("FS*,e;ECh;EM-i-r-x;"));
        dlg_must(qel("GH*,113;"));
        if (top_text[0] != '\0') wr01(top_text, 'w', ' ');
        cursize(0);
        dlg_must(qel("FS*,h;ECh;EM-i-r-x;"));
    }
    fld_changed = 0;
    bool insert = false;
    int16_t saved_exit = 0;
    int16_t done = 1;
    bool view = mode == MODE_VIEW;
    int n = field_count(table);

    while (done != 0) {
        char name[42] = "";
        dlg_must(qel("FQ*;", name));
        int cur = find_field(table, name);
        // The length counts the terminator, so 2 means a one-character field; the r edit mode is
        // on only while such a field is filled.
        if (cur >= 0 && table[cur]->length == 2 && table[cur]->buffer[0] != '\0')
            dlg_must(qel("ECh;EM+r-x;"));
        else
            dlg_must(qel("EM-r-x;"));

        int k = rdcon();
        *key = static_cast<int16_t>(k);
        wr25(' ', " ");
        if (dlg_exit_key(exit_keys, k)) {
            // The exit key is kept aside because k turns into F10, which sends it through the same
            // check and required-field test before the form may close.
            saved_exit = static_cast<int16_t>(k);
            k = KEY_F10;
        }
        switch (k) {
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) done = 0;
            break;
        case KEY_ESC:
            if (fld_changed != 0) qel("ECh;ED*;");
            done = 0;
            break;
        case KEY_ENTER:
            if (accepted(detfld(table, &done, &key)) && n > 0) {
                // Wraps after the last field: with n = 3, cur 2 gives 0. A current field missing
                // from the table has cur -1 and also leads to entry 0.
                int next = (cur + 1 < n) ? cur + 1 : 0;
                dlg_must(qel("FS$;ECh;EM-x;", table[next]->name));
            }
            break;
        case KEY_F10:
            // Stored before detfld runs, so detfld sees the exit key instead of F10 and passes a
            // code 2 through unchanged; the required-field test below then decides.
            if (saved_exit != 0) *key = saved_exit;
            if (accepted(detfld(table, &done, &key)) && required_filled(table) == 0) done = 0;
            break;
        case KEY_UP:
        case KEY_DOWN: {
            if (move == 'r') {
                dlg_beep();
                break;
            }
            if (!accepted(detfld(table, &done, &key))) break;
            bool up = k == KEY_UP;
            // A nonzero result here means the plain move failed and is not fatal. The u and h
            // group modes are switched on just for a second try, where Up is followed by L and
            // Down by R.
            if (qel(up ? "FS*,u;ECh;EM-x;" : "FS*,d;ECh;EM-x;") != 0) {
                dlg_must(qel("GM*,+uh;"));
                dlg_must(qel(up ? "FS*,U;FS*,L;" : "FS*,D;FS*,R;"));
                dlg_must(qel("GM*,-uh;"));
                dlg_must(qel("ECh;EM-x;"));
            }
            break;
        }
        case KEY_RIGHT:
            qel("GM*,+w;");
            // When the cursor cannot go right, EI32 is tried with the i mode off. A zero result
            // stays in the field; a nonzero one is taken as a full field, and only then is the
            // check run and the next field selected.
            if (qel("ECr;") != 0) {
                qel("EM-i;");
                int full = qel("EI32;");
                if (insert) qel("EM*I;");
                if (full != 0) {
                    if (move == 'c')
                        dlg_beep();
                    else if (accepted(detfld(table, &done, &key)))
                        dlg_must(qel("FS*,n;ECh;EM-x;"));
                }
            }
            qel("GM*,-w;");
            break;
        case KEY_LEFT:
            qel("GM*,+w;");
            if (qel("ECl;") != 0) {
                if (move == 'c')
                    dlg_beep();
                else if (accepted(detfld(table, &done, &key)))
                    dlg_must(qel("FS*,p;ECh;EM-x;"));
            }
            qel("GM*,-w;");
            break;
        case KEY_HOME:
        case KEY_END:
            if (accepted(detfld(table, &done, &key))) {
                char before[42] = "", after[42] = "";
                dlg_must(qel("FQ*;", before));
                dlg_must(qel(k == KEY_HOME ? "FS*,h;ECh;EM-x;" : "FS*,e;ECh;EM-x;"));
                dlg_must(qel("FQ*;", after));
                if (std::strcmp(before, after) == 0) dlg_beep();
            } else {
                qel("ECh;EM-x;");
            }
            break;
        case KEY_TAB:
        case KEY_SHIFT_TAB:
            if (move == 'c') {
                dlg_beep();
                break;
            }
            qel("GM*,+w;");
            if (accepted(detfld(table, &done, &key)))
                dlg_must(qel(k == KEY_TAB ? "FS*,n;ECh;EM-x;" : "FS*,p;ECh;EM-x;"));
            qel("GM*,-w;");
            break;
        case KEY_BACKSPACE:
            // Not a change for fld_changed: Esc after it keeps the field. A
            // check that must see it compares the text with what it was.
            if (view || qel("EK;") != 0) dlg_beep();
            break;
        case KEY_INS:
            if (view) {
                dlg_beep();
                break;
            }
            qel("EM*i;");
            // Mirrors the driver's insert state, which the Right key needs to restore it after its
            // probe.
            insert = !insert;
            if (insert)
                wr01("Ins", 'w', ' ');
            else
                dlg_top_line();
            break;
        case KEY_DEL:
        case KEY_CTRL_END:
            if (view) {
                dlg_beep();
                break;
            }
            if (qel(k == KEY_DEL ? "ED;" : "ED*;") != 0) dlg_beep();
            fld_changed = 1;
            break;
        default:
            dlg_type(view, k);
            break;
        }
    }

    char rec[42];
    dlg_must(qel("GR*;", rec));
    // The cast keeps the attribute byte positive: where char is signed, 0x9F would otherwise be
    // passed as -97 instead of 159.
    dlg_must(qel("FV*,$;", static_cast<uint8_t>(rec[34])));
    dlg_must(qel("EM-i;"));
    dlg_top_line();
    dlg_must(qel("M-c;"));
    return 0;
}
