// The spot printout: the spot lines of the invoice on the spot entry screen.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Prints the lines of `lines` (spot lines) under the invoice header on the
// printer "prn". 0; 1 printer not opened, 2 set-up failed, 3 and 4 a list
// step failed, 5 a write failed, 6 a form feed failed; otherwise the result
// of closing the printer.
int16_t spotprn(LLSTHEAD* lines);
