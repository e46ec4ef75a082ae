// The options screen: the six choices and the next buy code edited in the
// window "opt_w" of the program's screen file until Esc or F10, which write
// quilbex.opt.
#pragma once
#include "tvbuy/kit/wmbfile.h"
#include "tvbuy/quilbex/options.h"

constexpr int MSG_BUYCODE_RANGE = 494;   // a code outside 1 to 999999

enum : int { OPTS_DONE = 0, OPTS_QUIT = 1, OPTS_NOWINDOW = 2 };

// Up, Down, Tab, Shift-Tab and Enter move between the fields; Space and
// Right take a choice's next text, Left the one before; digits and
// Backspace edit the buy code. Leaving the code changed asks message 488.
// OPTS_DONE after Esc or F10 (the file written), OPTS_QUIT after Alt-F10,
// OPTS_NOWINDOW when the window or one of its fields is missing.
int options_screen(WmbDirectory* dir, Options* o, const char* path = OPT_FILE);
