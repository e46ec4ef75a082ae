// FDMENU: the frequency distribution's six items on two rows.
#include <cctype>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcf/wdtcf.h"

namespace {

// Slot 0 is a filler, so an item's number is its index.
const char* const kItems[7] = {"", " Station Schedule ", " Optimizer ", " Schedule Selection ",
                               " Demo ", " Print ", " Modify "};

void item(const BuyCommon& b, int i, bool lit)
{
    static const int kColumns[3] = {6, 31, 55};
    // 112 is 7 x 16: a lit item has the set's colour on background 7, the others the reverse.
    ul_printat(kItems[i], i <= 3 ? 21 : 22, kColumns[(i - 1) % 3], lit ? b.colour_set + 112 : b.colour_set * 16 + 7);
}

}  // namespace

int fdmenu_move(int item, int key)
{
    switch (key) {
    case CK_SPACE:
    case CK_TAB:
    case CK_RIGHT: return item == 6 ? 1 : item + 1;
    case CK_LEFT:
    case CK_SHIFT_TAB: return item == 1 ? 6 : item - 1;
    // Down runs through each column and on to the next: 1, 4, 2, 5, 3, 6, then 1 again. Up takes
    // the same round backwards.
    case CK_DOWN: return item <= 3 ? item + 3 : item == 6 ? 1 : item - 2;
    case CK_UP: return item == 1 ? 6 : item <= 3 ? item + 2 : item - 3;
    case CK_HOME: return 1;
    case CK_END: return 6;
    default: break;
    }
    // toupper is defined only for unsigned char values and EOF, so extended keys stop here.
    if (key <= 0 || key >= CK_EXT)
        return 0;
    switch (std::toupper(key)) {
    // Two items start with S: from 1 or 2 it goes to 3, from elsewhere to 1.
    case 'S': return item == 1 || item == 2 ? 3 : 1;
    case 'O': return 2;
    case 'D': return 4;
    case 'P': return 5;
    case 'M': return 6;
    default: return 0;
    }
}

int FDMENU(const BuyCommon& b, int chosen)
{
    for (int i = 1; i <= 6; ++i)
        item(b, i, i == chosen);
    for (;;) {
        const int key = con_getkey();
        if (key == CK_ENTER || key == CK_F10)
            return chosen;
        // Esc counts as choosing Modify, which returns to the station list.
        if (key == CK_ESC)
            return 6;
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        const int next = fdmenu_move(chosen, key);
        if (next == 0)
            continue;
        item(b, chosen, false);
        chosen = next;
        item(b, chosen, true);
    }
}
