/*
 * Runs a two-row menu bar in a window until a choice is made. MENUBAR reads the keys and handles
 * Enter, F10, Esc and Alt-F10 itself; the rest go to the move function in BarKeys, which returns
 * the new choice or -1 for a key it does not take. The choice is the caller's variable, changed as
 * the highlight moves.
 */
#include "radio/shared/menubar.h"

#include <cctype>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/buycommon.h"
#include "radio/shared/rround.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

void draw(const std::vector<std::string>& labels, const std::vector<int>& columns, int i, int last, bool lit,
          int colour_set)
{
    if (i < 0 || i >= static_cast<int>(labels.size()) || i >= static_cast<int>(columns.size()) || labels[i].empty())
        return;
    // Splits the labels over two rows: with last = 7, item 3 gives 3/7, rounded to 0, row 21, and
    // item 4 gives 4/7, rounded to 1, row 22.
    const int row = 21 + rround(static_cast<double>(i) / last);
    // 112 is 7 * 16, so a lit label swaps the two colours of an unlit one.
    ul_printat(labels[i], row, columns[i], lit ? colour_set + 112 : colour_set * 16 + 7);
}

}  // namespace

int menubar_move(int choice, int key, int last, bool empty3)
{
    auto skip = [&](int c, int step) {
        // Stepping over the blank label comes before the range check, so a step that passes last
        // still wraps to 0.
        if (empty3 && c == 3)
            c += step;
        if (c > last)
            c = 0;
        if (c < 0)
            c = last;
        return c;
    };
    switch (key) {
    case CK_SPACE:
    case CK_TAB:
    case CK_RIGHT:
        return skip(choice + 1 > last ? 0 : choice + 1, 1);
    case CK_LEFT:
    case CK_SHIFT_TAB:
        return skip(choice - 1 < 0 ? last : choice - 1, -1);
    case CK_UP: {
        int c = choice - 4;
        if (c < 0)
            c = last;
        // Up from 7 lands on 3; when that label is blank, the choice goes to 6 instead.
        return empty3 && c == 3 ? 6 : c;
    }
    case CK_DOWN: {
        int c = choice + 4;
        if (c > last)
            c = 0;
        return empty3 && c == 3 ? 7 : c;
    }
    case CK_HOME:
        return 0;
    case CK_END:
        return last;
    default:
        break;
    }
    if (key <= 0 || key >= CK_EXT)
        return -1;
    int c = -1;
    switch (std::toupper(key)) {
    case 'F': c = 0; break;
    case 'O': c = 1; break;
    // Two labels answer to S, so pressing it again switches between 2 and 7.
    case 'S': c = choice >= 2 && choice <= 6 ? 7 : 2; break;
    case 'D': c = 4; break;
    case 'P': c = 5; break;
    case 'M': c = 6; break;
    default: break;
    }
    return c <= last ? c : -1;
}

int station_bar_move(int choice, int key, int last, bool empty3)
{
    (void)empty3;
    // The tables undo each other: Down visits 0, 3, 1, 4, 2, 5 and returns to 0, and Up runs the
    // same round backwards.
    static const int kUp[6] = {5, 3, 4, 0, 1, 2};
    static const int kDown[6] = {3, 4, 5, 1, 2, 0};
    const int c = choice < 0 || choice > 5 ? 0 : choice;
    switch (key) {
    case CK_SPACE:
    case CK_TAB:
    case CK_RIGHT: return choice + 1 > last ? 0 : choice + 1;
    case CK_LEFT:
    case CK_SHIFT_TAB: return choice - 1 < 0 ? last : choice - 1;
    case CK_UP: return kUp[c];
    case CK_DOWN: return kDown[c];
    case CK_HOME: return 0;
    case CK_END: return last;
    default: break;
    }
    if (key <= 0 || key >= CK_EXT)
        return -1;
    switch (std::toupper(key)) {
    case 'N': return 0;
    case 'S': return choice == 0 || choice == 5 ? 1 : 5;
    case 'D': return 2;
    case 'P': return 3;
    case 'M': return 4;
    default: return -1;
    }
}

void MENUBAR(const std::vector<std::string>& labels, const std::vector<int>& columns, int& choice, int last,
             const BarKeys& keys)
{
    const int colour_set = BUYCOMMON.colour_set;
    const bool empty3 = labels.size() > 3 && labels[3].empty();
    OPENWIN(15, 20, 3, 23, 78, 2, 0);
    for (int i = 0; i <= last; ++i)
        draw(labels, columns, i, last, i == choice, colour_set);
    for (;;) {
        const int key = con_getkey();
        if (key == CK_ENTER || key == CK_F10)
            break;
        if (key == CK_ESC) {
            choice = keys.esc_choice;
            break;
        }
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        const int next = keys.move(choice, key, last, empty3);
        if (next < 0) {
            con_tone(200, 2);
            continue;
        }
        // The old label is redrawn unlit while choice still points to it.
        draw(labels, columns, choice, last, false, colour_set);
        choice = next;
        draw(labels, columns, choice, last, true, colour_set);
    }
    CLOSEWIN();
}

void MENUBAR(const std::vector<std::string>& labels, const std::vector<int>& columns, int& choice, int last)
{
    MENUBAR(labels, columns, choice, last, BarKeys{6, menubar_move});
}
