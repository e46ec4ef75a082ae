// The 4-byte real of the radio files: the exponent in the last byte (bias
// 128, 0 = the value 0), the sign in the top bit of the byte before it and
// the mantissa below it with an implied leading 1 (1.0 = 00 00 00 81,
// 0.5 = 00 00 00 80, -1.0 = 00 00 80 81).
#pragma once
#include <cstdint>

float radioreal_get(const uint8_t* p);
// Values too small for the format become 0; too large, the largest value of
// their sign; NaN becomes 0.
void radioreal_put(uint8_t* p, float v);
