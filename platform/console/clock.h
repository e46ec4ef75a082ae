// Calendar arithmetic of the console clock. Times are "plain" milliseconds:
// days since 1970-01-01 times a day plus the time of day, with no time zone.
#pragma once
#include "platform/console/console.h"

#include <cstdint>
#include <string>

int64_t clock_real_plain_ms();   // the host's local date and time
int64_t clock_monotonic_ms();    // a steady count of milliseconds (timeouts)
ConDateTime clock_fields(int64_t plain_ms);
// now with the date of KVR_TODAY (YYYY-MM-DD) and the time of KVR_TIME
// (HH:MM:SS) where they are set; false with a message when one is malformed.
bool clock_apply_settings(int64_t now_plain_ms, int64_t* out_plain_ms, std::string* error);
