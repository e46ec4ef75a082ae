/*
 * Rounds a double to int16_t, settling NaN and the range before the cast.
 */
#include "radio/shared/rround.h"

#include <cmath>

int16_t rround(double x)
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
