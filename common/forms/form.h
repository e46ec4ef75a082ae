// The form driver: kvrform edits one group of fields on a panel, each field
// bound to a buffer of the calling program, with a check per field when the
// cursor leaves it and the required fields insisted on when F10 finishes.
#pragma once
#include <cstdint>

struct FLDDEF;

// A field's check: called with the form's table and the field's index;
// 0 accepted, 2 accepted and finish at once (honoured with F10 only), any
// other value refused (the check has shown its message).
using FLDCHECK = int16_t (*)(FLDDEF** table, int16_t index);

struct FLDDEF {
    const char* name;     // the field's name on the panel
    char* buffer;         // NUL-terminated text
    int16_t length;       // buffer size, terminator included
    FLDCHECK check;       // or null
    int16_t required;     // non-zero: must hold some non-blank text at F10
};

// Set by typing and editing keys, cleared when a field check accepts.
extern int16_t fld_changed;
// The program's mode word (kept with the link words); 4 makes every form view-only.
extern int16_t mode;
// The program's text for the top screen line, shown again by the forms.
extern char top_text[71];

constexpr int16_t MODE_VIEW = 4;

// Edits the fields of `table` (null-terminated) in group `group` of panel
// `panel`. load: 'd' panel file, 'm' the definition, 'o' already set up,
// other: on the screen but the group set up again. exit_keys: 0-terminated
// keys that finish like F10 and are returned. move: 'r' refuses Up and Down,
// 'c' Tab, Shift-Tab and the Right/Left moves to another field. On return
// *key holds Esc, Alt-F10, F10 or the exit key. Driver failures are fatal.
int kvrform(const char* panel, const char* group, FLDDEF** table, int16_t* key, char load,
            const char* definition, const int16_t* exit_keys, char move);

// Runs the current field's check; 0 means the cursor may leave. *done is
// cleared when the form is to finish.
int16_t detfld(FLDDEF** table, int16_t* done, int16_t** key);

// 1 when field `index` holds a non-blank character and fld_changed is set.
int16_t fldempty(FLDDEF** table, int16_t index);
