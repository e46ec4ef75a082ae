// The small pieces that the dialogues (menus, forms, the toggle pick list and
// the queue form) share: the error tone, exit keys, loading the panel by the
// load mode, Alt-F10, the top line, and the keys of a pick-list dialogue.
#pragma once
#include <cstdint>

#include "common/forms/picklist.h"

// The error tone "T200,2;".
void dlg_beep();
// A driver failure ends the program.
void dlg_must(int rc);
// true when `key` is in the 0-terminated table (null: no table).
bool dlg_exit_key(const int16_t* keys, int key);
// Load mode 'd' the panel file, 'm' the definition, any other letter: the
// panel is on the screen. The driver's result.
int dlg_load(char load, const char* panel, const char* definition);
// Alt-F10: asks the confirmation box; true when the exit is confirmed. A
// failure of the box ends the program.
bool dlg_exit_confirmed();
// true when the text holds nothing but blanks.
bool dlg_blank(const char* s);
// The program's top-line text again (blanks when there is none).
void dlg_top_line();
// A key typed into the field of a form: characters 32 to 122 unless the form
// is view-only (then, and for other keys, the error tone); sets fld_changed.
void dlg_type(bool view, int key);

// An edge of a pick list: the error tone and `message` on the bottom line;
// a driver failure (positive) ends the program.
void dlg_pick_edge(int rc, const char* message);
// Up, Down, Home, PgUp and PgDn in a pick-list dialogue; false for any other key.
bool dlg_pick_move(PQUE* h, int key);
// A typed character: finds the next item that begins with it; the error
// tone when there is none or the current item stays.
void dlg_pick_find(PQUE* h, int key);
