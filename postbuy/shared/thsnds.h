// Thousands (THSNDS) of the estimates and spots files. They have one stored
// form whatever the schedule's precision: one implied decimal, right-aligned
// in 7 characters ("   6000" is 600.0). The precision decides only what is
// shown.
#pragma once

constexpr int THSNDS_LEN = 7;

// The value of a stored field in thousands; a blank field is 0. Returns false
// (and 0) when the field holds anything but blanks and digits.
bool thsnds_get(const char* field, double* value);

// Stores a value in thousands, rounded half up to the tenth. A value that
// does not fit the field (or is negative) becomes a run of '*'.
void thsnds_put(double value, char* field);
