// Menus at run time: the items of a menu object copied, so that the program
// can set an item's label, match text and prompt, run in the menu's window
// with the current item highlighted and its prompt on row 25.
#pragma once
#include <string>
#include <vector>

#include "tvbuy/kit/wmbfile.h"

constexpr int MENU_NONE = -1;

struct KitMenuItem {
    std::string label, match, prompt;
    uint16_t value = 0;
};

struct KitMenu {
    const WmbObject* win = nullptr;
    std::vector<KitMenuItem> items;
    uint8_t attr = 0x07, hilite = 0x70;
    int current = 0;
    int end_key = 0;
};

KitMenu wk_menu(WmbDirectory* dir, const WmbObject& menu);
// Sets item n's texts (a null leaves that text); false when there is no item n.
bool wk_menu_set(KitMenu* m, int n, const char* label, const char* match, const char* prompt);

// The item current after a key: Up and Down wrap, Home and End, a letter
// moves to the next item whose match text (else label) starts with it.
// Returns -1 for a key that does not move.
int menu_step(const KitMenu& menu, int current, int key);
int menu_step(const WmbObject& menu, int current, int key);

// Runs the menu: Enter takes the current item; typed letters that make up
// an item's match text take that item; F1-F10, Alt-F1-Alt-F10, PgUp and
// PgDn take the current item and end with that key; Esc gives MENU_NONE.
// The ending key is left in *end_key (and m->end_key).
int wk_menu_run(KitMenu* m, int* end_key = nullptr);
// Draws the menu in its window and runs it (the value, MENU_NONE for Esc).
int wk_run_menu(WmbDirectory* dir, const WmbObject& menu);
