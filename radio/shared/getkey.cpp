/*
 * Filters console keys down to those the lists know. getkey_code does the mapping without side
 * effects; GETKEY loops on it, skipping 0 and calling QUITASK on a negative code.
 */
#include "radio/shared/getkey.h"

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/wdt.h"

int getkey_code(int key)
{
    switch (key) {
    case CK_TAB:
    case CK_ENTER:
    case CK_ESC:
    case CK_SPACE:
        return key;
    case CK_HOME:
    case CK_END:
    case CK_PGUP:
    case CK_PGDN:
    case CK_UP:
    case CK_DOWN:
    case CK_RIGHT:
    case CK_LEFT:
    case CK_SHIFT_TAB:
    case CK_F1 + 1:
    case CK_F1 + 2:
    case CK_F1 + 3:
    case CK_F1 + 4:
    case CK_F10:
        // Taking CK_EXT off leaves the codes of the GK_ constants.
        return key - CK_EXT;
    case CK_ALT_F10:
        return -1;
    default:
        return 0;
    }
}

int GETKEY()
{
    for (;;) {
        const int code = getkey_code(con_getkey());
        if (code > 0)
            return code;
        if (code < 0)
            QUITASK();
    }
}
