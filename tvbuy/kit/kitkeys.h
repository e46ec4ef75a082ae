// The kit's key codes: printable keys and Enter, Esc as themselves, the
// movement and function keys as small negative numbers.
#pragma once

enum : int {
    WK_ENTER = 13, WK_ESC = 27, WK_HOME = -2, WK_UP = -3, WK_PGUP = -4, WK_LEFT = -5,
    WK_RIGHT = -6, WK_DOWN = -7, WK_PGDN = -8, WK_END = -9, WK_SHIFT_TAB = -11,
    WK_CTRL_LEFT = -12, WK_CTRL_RIGHT = -13, WK_F1 = -20, WK_F10 = -29, WK_ALT_F1 = -30,
    WK_ALT_F10 = -39, WK_INS = -52, WK_DEL = -53, WK_CTRL_C = 3,
};

// A console key code in the kit's convention (an extended key the kit does
// not know: -1000 minus its scan code).
int wk_from_console(int key);
// Waits for a key; the last key read is kept for wk_lastkey. Ctrl-C ends
// the program with exit code 255, at every prompt.
int wk_getkey();
int wk_lastkey();
