/*
 * Draws three items in a framed window and loops on keys until one of them is taken. setupbar_move
 * turns a key into a new highlight without touching the screen, and SETUPBAR reads its -1 as the
 * sign to test for the keys that take, cancel or quit, with a tone for the rest.
 */
#include "radio/shared/setupbar.h"

#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

int setupbar_move(int choice, int key, bool counties)
{
    switch (key) {
    case 'P':
    case 'p': return BAR_PROCESS;
    case 'M':
    case 'm': return BAR_MODIFY;
    case 'S':
    case 's': return BAR_SAVE;
    case CK_SPACE:
    case CK_RIGHT: return (choice + 1) % 3;
    // Adding 2 modulo 3 steps back without going negative: 0 becomes 2.
    case CK_LEFT: return (choice + 2) % 3;
    default: break;
    }
    if (!counties)
        return -1;
    switch (key) {
    case CK_TAB: return (choice + 1) % 3;
    case CK_SHIFT_TAB: return (choice + 2) % 3;
    case CK_HOME: return BAR_PROCESS;
    case CK_END: return BAR_SAVE;
    default: return -1;
    }
}

int SETUPBAR(int colour_set, int left, int right, bool counties)
{
    KEYLINE(0);
    OPENWIN(15, 20, left, 22, right, 2, 0);
    static const char* const labels[] = {" Process ", " Modify ", " Save "};
    static const int columns[] = {8, 34, 66};
    int choice = BAR_PROCESS;
    for (;;) {
        for (int i = 0; i < 3; ++i)
            ul_printat(labels[i], 21, columns[i], i == choice ? 112 + colour_set : 15);
        const int key = con_getkey();
        if (const int to = setupbar_move(choice, key, counties); to >= 0)
            choice = to;
        else if (key == CK_ENTER || (key == CK_F10 && !counties))
            break;
        else if (key == CK_ESC) {
            choice = BAR_MODIFY;
            break;
        } else if (key == CK_ALT_F10)
            QUITASK();
        else
            con_tone(200, 2);
    }
    CLOSEWIN();
    // Comes after CLOSEWIN, which brings back what row 22 showed before the window, so an old
    // prompt there is blanked too.
    ul_printat(std::string(78, ' '), 22, 2, 7);
    return choice;
}
