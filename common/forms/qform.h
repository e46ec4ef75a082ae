// The queue form: the grid editor over a list of fixed-size records shown in
// an entry list, with a check per column, appending, inserting and deleting
// records, and the required columns insisted on when F10 finishes.
#pragma once
#include <cstdint>

#include "common/forms/entrylist.h"
#include "common/lists/llst.h"

struct MQPROC;

// A column's check: 0 accepted (the cursor moves on), 2 accepted with the
// cursor placed by the check (no move), other values refused. `running`
// holds the address of the form's running flag.
using QFCHECK = int16_t (*)(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols,
                            int16_t** running);
// The delete, entry and move hooks; their results are not used.
using QFHOOK = int16_t (*)(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols,
                           int16_t* running);

// One per column, parallel to the MQFLD table.
struct MQPROC {
    QFCHECK check;        // or null
    int16_t required;     // 1: the column must not be empty at F10
    int16_t skipempty;    // non-zero: not looked at when telling empty records
};

// Set by qfldtext: 1 when the current field's text is empty or blank.
extern int16_t fld_blank;

// A screen's own typing of a key that no other case of the form takes (its
// alignment and cursor rules); null: the plain insert.
using QFTYPE = void (*)(MQUE* h, const MQFLD* flds, int16_t ncols, int key);
extern QFTYPE qform_typer;

// load: 'd' panel file, 'm' the definition, other: on the screen. flags go
// to MQUEOPEN (callers pass 14). add = 1 lets the list grow and shrink.
// start: the field to start on, or null; tmpl: the record new records copy
// (null: zero bytes). Returns 0; failures are fatal.
int kvrqform(const char* panel, const char* group, const char* prefix, int16_t* key, char load,
             const char* definition, const int16_t* exit_keys, LLSTHEAD* list, uint16_t flags,
             const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t add,
             const char* start, const void* tmpl, QFHOOK del_hook, QFHOOK entry_hook,
             QFHOOK move_hook);

// Runs the checks of the current field's column (0 when it has none).
int16_t qfldproc(const MQFLD* flds, const MQPROC* procs, int16_t ncols, int16_t* key,
                 int16_t* running, MQUE* h);
// Points *text at the current field's slot in the current record (null when
// there is none); 1 when the text is not empty and fld_changed is set.
int16_t qfldtext(MQUE* h, const MQFLD* flds, const MQPROC* procs, int16_t ncols, char** text);
// 0 when every required column of every record is filled; else 1 with the
// record on the window's top row, the cursor in the column and the message.
int16_t chkreqd(const MQFLD* flds, const MQPROC* procs, int16_t ncols, LLSTHEAD* list, MQUE* h);
// Removes every record with an empty required column.
int16_t dropinc(const MQFLD* flds, const MQPROC* procs, int16_t ncols, LLSTHEAD* list, MQUE* h);
// Removes every empty record while more than one remains.
int16_t dropemt(const MQFLD* flds, const MQPROC* procs, int16_t ncols, LLSTHEAD* list, MQUE* h);
