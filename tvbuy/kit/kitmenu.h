// Running a menu: its window drawn, one item a row inside the border, the
// current one highlighted.
#pragma once
#include "tvbuy/kit/wmbfile.h"

constexpr int MENU_NONE = -1;

// The item current after a key: Up and Down wrap, Home and End, a letter
// moves to the next item whose match text (else label) starts with it.
// Returns -1 for a key that does not move.
int menu_step(const WmbObject& menu, int current, int key);

// Draws the menu in its window and runs it: Enter gives the current item's
// value, Esc MENU_NONE.
int wk_run_menu(WmbDirectory* dir, const WmbObject& menu);
