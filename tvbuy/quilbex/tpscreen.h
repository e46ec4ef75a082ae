// The time-period screen (status 2): the daypart lines in four styles
// (second time ranges, time zones), their goals and totals, and the check
// of the set before the estimates.
#pragma once
#include "tvbuy/quilbex/session.h"

enum : int { MSG_LINES = 522 };
enum : int { STYLE_SECOND = 1, STYLE_ZONES = 2 };

// Runs the screen over the session's daypart set and sets the status word.
void time_periods_screen(Session* s);
// Days as typed: letters of "MTWRFSS" in their order (S Saturday, the
// second S Sunday), or seven places with '.' or '-' for a day not set.
// false for anything else.
bool days_entry(const char* text, int16_t* days);
