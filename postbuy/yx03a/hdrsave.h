// The header save: the header form's fields into reca, recb and recc, and
// the changes they make to the work files.
#pragma once
#include <cstdint>

#include "common/forms/form.h"

// Returns 0.
int16_t scnsave(FLDDEF** table);

// The stored slots that the typed demographics match: seq[i] is the typed
// position of stored slot i; unmatched slots take the typed codes left over.
// changed: the bits of the slots that lost their code; emptied: those that
// are left without one. Codes are cut at their first blank.
struct DemoMatch {
    uint8_t seq[3];
    char code[3][7];
    int16_t changed, emptied;
};
DemoMatch match_demos(const char stored[3][6], const char* const typed[3]);
