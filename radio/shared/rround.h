// round(x) of the radio programs: the nearest 16-bit integer, an exact half
// away from zero, as FNMASK rounds; beyond the range, its end.
#pragma once
#include <cstdint>

int16_t rround(double x);
