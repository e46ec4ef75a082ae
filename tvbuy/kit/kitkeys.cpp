/*
 * Turns console key codes into the kit's own and reads keys for the prompts, remembering the last
 * one and ending the program on Ctrl-C.
 */
#include "tvbuy/kit/kitkeys.h"

#include <cstdlib>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"

namespace {
int g_last = 0;
}

int wk_from_console(int key) {
    // Function keys count downwards, so the tenth, CK_F10, gives -20 - 9 = -29.
    if (key >= CK_F1 && key <= CK_F10) return WK_F1 - (key - CK_F1);
    if (key >= CK_ALT_F1 && key <= CK_ALT_F10) return WK_ALT_F1 - (key - CK_ALT_F1);
    switch (key) {
    case CK_HOME: return WK_HOME;
    case CK_UP: return WK_UP;
    case CK_PGUP: return WK_PGUP;
    case CK_LEFT: return WK_LEFT;
    case CK_RIGHT: return WK_RIGHT;
    case CK_DOWN: return WK_DOWN;
    case CK_PGDN: return WK_PGDN;
    case CK_END: return WK_END;
    case CK_SHIFT_TAB: return WK_SHIFT_TAB;
    case CK_CTRL_LEFT: return WK_CTRL_LEFT;
    case CK_CTRL_RIGHT: return WK_CTRL_RIGHT;
    case CK_INS: return WK_INS;
    case CK_DEL: return WK_DEL;
    default: break;
    }
    // Starting at -1000 keeps unknown extended keys clear of the kit's codes, the lowest of which
    // is -53.
    return key >= CK_EXT ? -1000 - (key - CK_EXT) : key;
}

int wk_getkey() {
    g_last = wk_from_console(con_getkey());
    if (g_last == WK_CTRL_C) {
        // The console is shut down first, since std::exit does not come back here.
        con_shutdown();
        std::exit(255);
    }
    return g_last;
}

int wk_lastkey() { return g_last; }
