/*
 * Gives the dialogues their common steps: loading a panel, confirming an exit, typing into a field
 * and moving in a pick list. Driver results split three ways in the pick-list helpers: 0 is done,
 * a negative value is an edge answered with a tone and a message, and a positive one ends the
 * program.
 */
#include "common/forms/dialog.h"

#include <cctype>
#include <string>

#include "common/screen/elog.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"

void dlg_beep() { qel("T200,2;"); }

void dlg_must(int rc) {
    if (rc != 0) fatal(static_cast<int16_t>(rc));
}

bool dlg_exit_key(const int16_t* keys, int key) {
    if (keys == nullptr) return false;
    for (; *keys != 0; ++keys)
        if (*keys == key) return true;
    return false;
}

// The caller has to look at the result, as a failed load is not fatal here.
int dlg_load(char load, const char* panel, const char* definition) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(load)));
    if (l == 'd') {
        std::string file = std::string(panel) + ".pnl";
        return qel("R;PLD,$;", file.c_str());
    }
    if (l == 'm') return qel("R;PLM;", definition);
    return 0;
}

bool dlg_exit_confirmed() {
    int16_t answer = 0;
    int rc = brnoyes(1, &answer);
    if (rc != 0) {
        debuglog("Error in brnoyes. Rc = ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    return answer == 1;
}

bool dlg_blank(const char* s) {
    for (; *s != '\0'; ++s)
        if (*s != ' ') return false;
    return true;
}

void dlg_top_line() { wr01(top_text[0] != '\0' ? top_text : "        ", 'w', ' '); }

void dlg_type(bool view, int key) {
    if (view || key < 32 || key > 122) {
        dlg_beep();
        return;
    }
    if (qel("EI$;", key) != 0) dlg_beep();
    fld_changed = 1;
}

void dlg_pick_edge(int rc, const char* message) {
    if (rc > 0) fatal(static_cast<int16_t>(rc));
    if (rc < 0) {
        dlg_beep();
        wr25('w', message);
    }
}

bool dlg_pick_move(PQUE* h, int key) {
    switch (key) {
    case KEY_UP:
        dlg_pick_edge(pquesel(h, 'P'), "At top of list.");
        return true;
    case KEY_DOWN:
        dlg_pick_edge(pquesel(h, 'N'), "At bottom of list.");
        return true;
    case KEY_HOME: {
        // Page and selection go home separately, and one of them being there already is normal: -1
        // and 0 pass silently, while -1 and -1 bring the message.
        int a = pquemove(h, 'H');
        int b = pquesel(h, 'H');
        if (a > 0 || b > 0) fatal(static_cast<int16_t>(a > 0 ? a : b));
        if (a != 0 && b != 0) dlg_pick_edge(-1, "At top of list.");
        return true;
    }
    case KEY_PGUP:
        dlg_pick_edge(pquemove(h, 'P'), "First page of list.");
        return true;
    case KEY_PGDN:
        dlg_pick_edge(pquemove(h, 'N'), "Last page of list.");
        return true;
    default:
        return false;
    }
}

void dlg_pick_find(PQUE* h, int key) {
    std::string before = pque_text(h, h->cur);
    char one[2] = {static_cast<char>(key), '\0'};
    int rc = pquefind(h, one, -1, 1);
    if (rc > 0) fatal(static_cast<int16_t>(rc));
    // The texts are compared, not the positions, so landing on another item with the same text
    // also sounds the tone.
    if (rc != 0 || before == pque_text(h, h->cur)) dlg_beep();
}
