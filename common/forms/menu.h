// The ready-made dialogues: the command-bar menu, the pick-list menu, the
// yes/no box and the confirmation box on the bottom line.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// The program's key word: the yes/no box leaves the key that ended it here
// (the other dialogues take the caller's key variable).
extern int16_t lastkey;

// A menu over the fields of one panel group. start: the field to start on,
// or null. choice (at least 17 bytes) receives the chosen field's name after
// Enter, F10 or an exit key. load: 'd' panel file, 'm' the definition, other:
// on the screen. move: 'r' refuses Up and Down, 'c' Left, Right, Tab and
// Shift-Tab. Returns 0, or the driver's result when the set-up fails.
int kvrcmenu(const char* panel, const char* group, const char* start, char* choice, char load,
             const char* definition, int16_t* key, const int16_t* exit_keys, char move);

// A menu over a list of texts shown in the fields of `prefix` in `group`.
// choice receives the chosen item's text. initial: a text to find first (or
// null), from window row `start_row`. Returns 0; driver failures are fatal.
int kvpqmenu(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             char* choice, int16_t* key, char load, const char* definition,
             const int16_t* exit_keys, const char* initial, int start_row);

// A pop-up from `definition` (groups MESSAGE with field FLD1, and YESNO whose
// first field is YES) showing `message`. 1 yes, 0 no.
int kvryn(const char* definition, const char* message);

// The one-line confirmation on row 24: mode 0 "Delete: ", 1 "Alt_F10:".
// *answer: 0 no, 1 yes, 2 exit confirmed from the delete box. Returns the
// driver's result (0: shown and answered).
int brnoyes(int16_t mode, int16_t* answer);
