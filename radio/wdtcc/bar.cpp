// COSTBAR: the menu bar of the cost analysis.
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcc/wdtcc.h"

namespace {

// Shows a six-item menu in a window and returns the number of the item chosen. COSTBAR repaints
// the labels before each key, so a change of choice needs no drawing of its own. The two tables
// give the moves for the vertical arrows; choice indexes them directly and must come in as 1 to 6.
struct Item {
    const char* label;
    int row, column;
};
constexpr Item kItems[7] = {
    {"", 0, 0},
    {" Schedule Selection ", 19, 5}, {" Optimizer ", 19, 31}, {" Demo ", 19, 63},
    {" Print ", 20, 5},              {" Modify ", 20, 31},    {" Save ", 20, 63},
};
// Down runs 1, 4, 2, 5, 3, 6 and back to 1, so it reaches every item; kUp is the same ring
// backwards.
constexpr int kDown[7] = {0, 4, 5, 6, 2, 3, 1};
constexpr int kUp[7] = {0, 6, 4, 5, 1, 2, 3};

}  // namespace

int COSTBAR(const BuyCommon& b, int choice)
{
    const int normal = 16 * b.colour_set + 7, high = b.colour_set + 112;
    PROMPT("");
    // Opened with saving, so each return closes the window first.
    OPENWIN(15, 18, 1, 21, 80, 2, 0);
    for (;;) {
        for (int i = 1; i <= 6; ++i)
            ul_printat(kItems[i].label, kItems[i].row, kItems[i].column, i == choice ? high : normal);
        const int k = con_getkey();
        if (k == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        switch (k) {
        case CK_ENTER: case CK_F10: CLOSEWIN(); return choice;
        // Esc counts as Modify whatever item is lit.
        case CK_ESC: CLOSEWIN(); return 5;
        // Two labels begin with S: the first press goes to Save, the next to Schedule Selection.
        case 'S': case 's': choice = choice == 6 ? 1 : 6; break;
        case 'O': case 'o': choice = 2; break;
        case 'D': case 'd': choice = 3; break;
        case 'P': case 'p': choice = 4; break;
        case 'M': case 'm': choice = 5; break;
        // The remainder wraps the end round: 6 % 6 + 1 = 1.
        case CK_SPACE: case CK_TAB: case CK_RIGHT: choice = choice % 6 + 1; break;
        case CK_LEFT: case CK_SHIFT_TAB: choice = choice == 1 ? 6 : choice - 1; break;
        case CK_DOWN: choice = kDown[choice]; break;
        case CK_UP: choice = kUp[choice]; break;
        case CK_HOME: choice = 1; break;
        case CK_END: choice = 6; break;
        default: break;
        }
    }
}
