// WDT, the screen module of the radio programs: the key legend, the prompt
// line, the WAIT flag, the Alt-F10 quit question, a timed pause, the message
// line and a stack of framed windows that save what they cover. The stack
// lives in the program's common block; wdt_bind names it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "radio/shared/arrays.h"

// The window stack's variables inside a common block.
struct WinStack {
    int16_t* window_depth;
    std::array<int16_t, 6>* win_attr;
    std::array<int16_t, 6>* win_top;
    std::array<int16_t, 6>* win_left;
    std::array<int16_t, 6>* win_bottom;
    Arr2<std::string, 6, 26>* win_save;   // (depth, row)
};

// Binds the module to a block's window stack and to the chain back to the
// radio main menu (Yes in the quit question); it returns only when that
// chain failed. Until bound, the module keeps a stack of its own and the
// quit question's Yes goes nowhere.
void wdt_bind(const WinStack& stack, void (*to_main)());

void KEYLINE(int mode);
void PROMPT(const std::string& text);
void WAITFLAG();
// Returns on No (or when the chain to the main menu failed); on Yes the
// program ends in the main menu.
void QUITASK();
// The answers " No " and " Yes " on row 25 after a question written there,
// with the keys of the quit question; No first. Blanks 33 columns of row 25
// and returns true on Yes.
bool wdt_answer();
void DELAY(double seconds);
void MESSAGE(const std::string& text);
void OPENWIN(int colour, int top, int left, int bottom, int right, int style, int nosave);
void CLOSEWIN();

// The milliseconds a DELAY started `now` seconds after midnight waits: the
// time asked, but never past midnight.
int delay_ms(double now, double seconds);

// Tests: called by every DELAY, with the seconds asked, before it waits.
extern void (*wdt_delay_hook)(double seconds);
