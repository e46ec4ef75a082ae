// The pop-up command bars of the set-up screens (rows 20-23), each with the
// captions under its fields.
#pragma once

extern const char PB03ZM3_DEF[];   // VIEW: PROCEED, SCH_OPT
extern const char PB04ZM1_DEF[];   // book months: F1131 proceed, F2131 edit again, F3131 save and quit
extern const char PB05ZM1_DEF[];   // data files: PROCEED, SAVEQT
