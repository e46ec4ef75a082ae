// What the stations screen shares with the schedule header screen.
#pragma once
#include <cstdint>

extern int16_t impchg;     // the impressions type changed (for the stations screen)
