// Checks of a schedule name that the user gives (header and save as).
#pragma once
#include <cstdint>

// The message on the bottom line, the cursor on the field's start: 1.
int16_t refuse(const char* message);
// Names compared without regard to case.
bool same_name(const char* a, const char* b);
// A name already checked as a file name: "WORK" and the name of another
// saved schedule are refused (the schedule's own name passes). 0, or 1 after
// the message.
int16_t name_taken(const char* name);
