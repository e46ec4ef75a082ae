// The quick path of the rounded figures: a value rounded half up to 0-9
// places, its digits written from the right, inline where a caller knows
// its places and width.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "formats/digits.h"

inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The length of the whole number n written with `decimals` places before
// its last digits (at least one digit before the point), as "%.*f" writes
// n / 10^decimals, with a '-' in front when negative.
inline size_t scaled_len(uint64_t n, bool negative, int decimals) {
    int digits = digit_count(n);
    if (digits < decimals + 1) digits = decimals + 1;
    return static_cast<size_t>(negative) + static_cast<size_t>(digits) + (decimals > 0 ? 1 : 0);
}

// That text put just before `end`, from the right: the decimals, the point,
// the whole part.
template <typename U>
inline void put_scaled_before(U n, bool negative, int decimals, char* end) {
    char* p = end;
    int i = 0;
    for (; i + 2 <= decimals; i += 2) {
        p = put_pair(static_cast<unsigned>(n % 100), p);
        n /= 100;
    }
    if (i < decimals) {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (decimals > 0) *--p = '.';
    p = put_digits(n, p);
    if (negative) *--p = '-';
}
// in 32 bits where n fits them
inline void put_scaled_before(uint64_t n, bool negative, int decimals, char* end) {
    if (n <= UINT32_MAX) put_scaled_before<uint32_t>(static_cast<uint32_t>(n), negative, decimals, end);
    else put_scaled_before<uint64_t>(n, negative, decimals, end);
}

// A value rounded to `decimals` places (0-9) as the whole number of its
// last place: its digits, its sign, the length of its text; length 0 where
// the rounded value is 1e15 or more (or not a number), which goes the slow way.
struct Scaled {
    uint64_t n;
    bool negative;
    size_t len;
};
inline Scaled scaled_of(double value, int decimals) {
    const double k = std::trunc(value * kPow10[decimals] + 0.5);
    if (!(std::fabs(k) < 1e15)) return {0, false, 0};
    const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(std::fabs(k)));
    const bool negative = std::signbit(k);
    return {n, negative, scaled_len(n, negative, decimals)};
}

// The rounded text put just before `end` when it takes at most `width`
// bytes; its length (0 where it goes the slow way).
inline size_t rnd_put_quick(double value, int decimals, size_t width, char* end) {
    const Scaled s = scaled_of(value, decimals);
    if (s.len != 0 && s.len <= width) put_scaled_before(s.n, s.negative, decimals, end);
    return s.len;
}
