// Figures of the estimates file: rounded half up and written without a
// decimal point.
#pragma once
#include <cstdint>

constexpr int RND_DBL_LEN = 24;   // room for any result and its NUL

// Writes the value rounded half up to `decimals` places as digits without the
// decimal point and without leading blanks (12.346 with 2 gives "1235",
// 0.06 with 1 gives "01", 7.4 with 0 gives "7").
void rnd_dbl(double value, int16_t decimals, char* text);

// rnd_dbl's text right-aligned in a field of `width` characters, as fig_put
// puts it: blanks in front; a text longer than the field becomes '*'s.
void rnd_put(char* field, int width, double value, int16_t decimals);
