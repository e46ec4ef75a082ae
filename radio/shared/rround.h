// round(x) of the radio programs: the nearest 16-bit integer, an exact half
// away from zero, as FNMASK rounds; beyond the range, its end.
#pragma once
#include <cmath>
#include <cstdint>

inline int16_t rround(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::round(x);
    if (r >= 32767)
        return 32767;
    if (r <= -32768)
        return -32768;
    return static_cast<int16_t>(r);
}
