/*
 * Converts between float and the 4-byte real of the radio files. Both directions treat a value as
 * a fraction from 0.5 up to 1 times a power of two, the form frexp and ldexp use, so the stored
 * exponent is that power plus 128.
 */
#include "formats/radioreal.h"

#include <cmath>

float radioreal_get(const uint8_t* p)
{
    const int exponent = p[3];
    if (exponent == 0)
        return 0.0f;
    const uint32_t mantissa = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2] & 0x7f) << 16);
    // 0.1mmm... in binary, times 2 to the exponent less the bias.
    const double fraction = 0.5 + static_cast<double>(mantissa) / 16777216.0;
    // For 00 00 40 82 the fraction is 0.5 + 0.25 and the power 130 - 128 = 2, so the value is 0.75
    // x 4 = 3.
    const double v = std::ldexp(fraction, exponent - 128);
    return static_cast<float>((p[2] & 0x80) ? -v : v);
}

void radioreal_put(uint8_t* p, float v)
{
    // Zeroed first, so each early return below leaves the value 0.
    p[0] = p[1] = p[2] = p[3] = 0;
    if (std::isnan(v) || v == 0.0f)
        return;
    const bool negative = std::signbit(v);
    int exp2 = 0;
    double fraction = std::frexp(std::fabs(static_cast<double>(v)), &exp2);   // 0.5 <= fraction < 1
    int exponent = exp2 + 128;
    uint32_t mantissa;
    // Magnitudes below 2^-128 end here, because exponent 0 is kept for zero.
    if (exponent <= 0)
        return;
    if (exponent > 255 || std::isinf(v)) {
        exponent = 255;
        mantissa = 0x7fffff;
    } else {
        mantissa = static_cast<uint32_t>(std::lround((fraction - 0.5) * 16777216.0));
        if (mantissa > 0x7fffff) {   // rounded up to the next power of two
            mantissa = 0;
            if (++exponent > 255) {
                exponent = 255;
                mantissa = 0x7fffff;
            }
        }
    }
    p[0] = static_cast<uint8_t>(mantissa);
    p[1] = static_cast<uint8_t>(mantissa >> 8);
    p[2] = static_cast<uint8_t>(((mantissa >> 16) & 0x7f) | (negative ? 0x80 : 0));
    p[3] = static_cast<uint8_t>(exponent);
}
