// GETKEY: the keys the pop-up lists know, as the codes the lists test: a
// one-character key its character, an extended key its scan code.
#pragma once

// The code of a key as the lists take it; 0 for a key they ignore, -1 for
// Alt-F10 (the quit question).
int getkey_code(int key);

// Waits until a key the lists know is pressed and returns its code; Alt-F10
// asks the quit question and goes on waiting.
int GETKEY();

// The codes of the extended keys.
enum : int {
    GK_HOME = 71, GK_UP = 72, GK_PGUP = 73, GK_LEFT = 75, GK_RIGHT = 77, GK_END = 79, GK_DOWN = 80,
    GK_PGDN = 81, GK_SHIFT_TAB = 15, GK_F2 = 60, GK_F3 = 61, GK_F4 = 62, GK_F5 = 63, GK_F10 = 68,
};
