// The estimates printout: the grid as it stands, for the demographic shown.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Prints the rows with a heading per page and the schedule name at the end.
// 0 when printed, else the failing step's code.
int16_t estprn(LLSTHEAD* rows, const char* demo, int16_t station_mode);
