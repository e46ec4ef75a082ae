// The toggle pick list: a pick list in which Space marks and unmarks items
// (the letter 't' at a byte of the item) before Enter or F10 confirms.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "common/forms/picklist.h"

// May refuse a mark: gets a copy of the item's text and the pick list;
// non-zero refuses (the routine shows its own message).
using TOGLCHECK = int16_t (*)(char* text, PQUE* handle);

// attrs: row not marked, row marked, current row not marked, current row
// marked. message: shown in field message.fld1 when not null. buffer (or
// null) receives the current item's text after Enter, F10 or an exit key.
// Returns 0; set-up failures are fatal.
int kvpqtogl(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             int16_t* key, char load, const char* definition, const int16_t* exit_keys,
             const char* initial, int start_row, const int16_t attrs[4], int16_t offset,
             const char* message, TOGLCHECK check, char* buffer);
