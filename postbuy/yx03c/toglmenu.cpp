// A vertical list of toggle fields, one flag per field, with the current
// field's description shown in another field.
#include <cstring>
#include <string>
#include <vector>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/qel.h"
#include "postbuy/yx03c/rpt.h"

namespace {

std::string current_field() {
    char name[42] = "";
    qel("FQ*;", qel_out(name, sizeof name));
    return name;
}

}  // namespace

// Flags and desc are indexed by a field's place in the group, so both need an entry for each field
// walked. Flags change in place as keys are pressed and Esc does not take them back; *key holds
// the last key read, which tells the caller how the list was left.
void toglmenu(const char* panel, const char* group, const char* field, int16_t* flags, char mode,
              const char* definition, int16_t* key, const char* option, const char* const* desc,
              const char* descgrp, const char* descfld, const int16_t colours[4], TOGLFCHK check) {
    set_rtn(" toglmenu 0.02");
    int rc = 0;
    // 'd' loads the panel from its .pnl file and 'm' from the definition string; with another mode
    // nothing is loaded and the group is sought in what is already there.
    if (mode == 'd') {
        std::string file = std::string(panel) + ".pnl";
        rc = qel("R;PLD,$;", file.c_str());
    } else if (mode == 'm') {
        rc = qel("R;PLM;", definition);
    }
    if (rc == 0) rc = qel("GS$;GM*,+w-auh;", group);
    if (rc == 0) rc = qel("FS*,H;");
    dlg_must(rc);
    // The fields in group order (next steps come back to the first).
    std::vector<std::string> names;
    // The first name is stored before a step is tried, so names has at least one entry and index 0
    // is valid below. The walk ends when the first name comes round again, when a step fails, or
    // at 64 names.
    for (std::string first = current_field(), name = first; names.size() < 64;) {
        names.push_back(name);
        if (qel("FS*,N;") != 0) break;
        name = current_field();
        if (name == first) break;
    }
    const bool vertical_tone = option != nullptr && std::strchr(option, 'r') != nullptr;
    auto index_of = [&](const std::string& n) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n) return static_cast<int>(i);
        return 0;
    };
    // The colours are 0 clear, 1 set, 2 clear under the cursor, 3 set under the cursor. Painting
    // also selects field i and leaves it selected, and the moves below start from there.
    auto paint = [&](int i, bool under) {
        qel("FS$;", names[i].c_str());
        int16_t c = colours[(under ? 2 : 0) + (flags[i] ? 1 : 0)];
        qel("FV*,$;", c);
    };
    for (size_t i = 0; i < names.size(); ++i) paint(static_cast<int>(i), false);
    if (field == nullptr || qel("FS$;", field) != 0) qel("FS*,h;");
    int cur = index_of(current_field());

    for (;;) {
        paint(cur, true);
        if (desc != nullptr && descgrp != nullptr) qel("FP$.$,$;", descgrp, descfld, desc[cur]);
        int k = rdcon();
        *key = static_cast<int16_t>(k);
        int next = cur;
        bool moved = true;
        switch (k) {
        case KEY_SPACE:
            // The check is asked only when a flag is to be set, and a nonzero answer leaves it
            // clear. The field is selected again afterwards because the move down starts from the
            // selected field.
            if (!flags[cur]) {
                std::string name = names[cur];
                if (check == nullptr || check(name.c_str()) == 0) flags[cur] = 1;
                qel("FS$;", names[cur].c_str());
            } else {
                flags[cur] = 0;
            }
            [[fallthrough]];
        case KEY_DOWN:
            // Space arrives here too, and moves on even where the 'r' option makes the down key
            // beep.
            if (k == KEY_DOWN && vertical_tone) {
                dlg_beep();
                moved = false;
                break;
            }
            if (qel("FS*,D;") != 0) {
                qel("GM*,+uh;");
                qel("FS*,D;FS*,R;");
                qel("GM*,-uh;");
            }
            break;
        case KEY_UP:
            if (vertical_tone) {
                dlg_beep();
                moved = false;
            } else if (qel("FS*,U;") != 0) {
                qel("GM*,+uh;");
                qel("FS*,U;FS*,L;");
                qel("GM*,-uh;");
            }
            break;
        case KEY_LEFT:
        case KEY_SHIFT_TAB:
            qel("FS*,L;");
            break;
        case KEY_RIGHT:
        case KEY_TAB:
            qel("FS*,R;");
            break;
        case KEY_HOME: qel("FS*,H;"); break;
        case KEY_END: qel("FS*,E;"); break;
        case KEY_ENTER:
        case KEY_F10:
        case KEY_ESC:
            paint(cur, false);
            return;
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) {
                paint(cur, false);
                return;
            }
            moved = false;
            break;
        default:
            dlg_beep();
            moved = false;
        }
        if (moved) {
            // The new position is read before the old field is repainted, as paint would select
            // the old field again.
            next = index_of(current_field());
            paint(cur, false);
            cur = next;
        }
    }
}
