#include "postbuy/shared/rnddbl.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/forms/fldchk.h"
#include "formats/digits.h"
#include "postbuy/shared/figfield.h"

namespace {

const double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The last `n` (1 to 8) bytes of an 8-byte buffer into the field, in two
// stores that may overlap: no call for a field this short.
void put_tail(char* field, int n, const char* buf) {
    const char* src = buf + 8 - n;
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        std::memcpy(field, &a, 4);
        std::memcpy(field + n - 4, &b, 4);
    } else if (n >= 2) {
        uint16_t a, b;
        std::memcpy(&a, src, 2);
        std::memcpy(&b, src + n - 2, 2);
        std::memcpy(field, &a, 2);
        std::memcpy(field + n - 2, &b, 2);
    } else {
        field[0] = src[0];
    }
}

}  // namespace

void rnd_dbl(double value, int16_t decimals, char* text) {
    if (decimals >= 0 && decimals <= 9) {
        const double x = value * kScale[decimals] + 0.5;
        if (x > -1.0 && x < 1.0) {
            // rounds to a zero, which is written unsigned
            std::memset(text, '0', static_cast<size_t>(decimals) + 1);
            text[decimals + 1] = '\0';
            return;
        }
        if (std::fabs(x) < 1e15) {
            // the same rounding as rnd_to's, which writes the digits itself
            char buf[40];
            rnd_to(value, decimals, buf);
            char* out = text;
            for (const char* p = buf; *p; ++p)
                if (*p != '.') *out++ = *p;
            *out = '\0';
            return;
        }
    }
    double rounded;
    if (decimals == 0) {
        rounded = static_cast<double>(static_cast<long>(value + 0.5));
    } else {
        double factor = std::pow(10.0, decimals);
        rounded = static_cast<double>(static_cast<long>(value * factor + 0.5)) / factor;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%20.*f", static_cast<int>(decimals), rounded);
    const char* p = buf;
    while (*p == ' ') p++;
    char* out = text;
    for (; *p && out - text < RND_DBL_LEN - 1; p++)
        if (*p != '.') *out++ = *p;
    *out = '\0';
}

namespace {

// rnd_put's figures of any field: the digits written into it in place, or
// rnd_dbl's text put there.
[[gnu::noinline]] void rnd_put_any(char* field, int width, double value, int16_t decimals) {
    if (decimals >= 0 && decimals <= 9 && width > 0) {
        const double x = value * kScale[decimals] + 0.5;
        if (x > -1e15 && x < 1e15) {
            // rnd_dbl's digits, at least one more than the decimals; cut
            // toward zero, a zero is unsigned
            const int64_t k = static_cast<int64_t>(x);
            const bool negative = k < 0;
            const uint64_t m = negative ? 0 - static_cast<uint64_t>(k) : static_cast<uint64_t>(k);
            int digits = digit_count(m);
            if (digits < decimals + 1) digits = decimals + 1;
            if (digits + (negative ? 1 : 0) > width) {
                std::memset(field, '*', static_cast<size_t>(width));
                return;
            }
            char* const end = field + width;
            char* p = m <= UINT32_MAX ? put_digits(static_cast<uint32_t>(m), end) : put_digits(m, end);
            while (end - p < digits) *--p = '0';
            if (negative) *--p = '-';
            while (p > field) *--p = ' ';
            return;
        }
    }
    char text[RND_DBL_LEN];
    rnd_dbl(value, decimals, text);
    fig_put(field, width, text);
}

}  // namespace

void rnd_put(char* field, int width, double value, int16_t decimals) {
    // a field of up to 8 with up to 9 digits: made up in blanks and put at once
    if (width > 0 && width <= 8 && decimals >= 0 && decimals <= 9) {
        const double x = value * kScale[decimals] + 0.5;
        if (x > -1e9 && x < 1e9) {
            const int32_t k = static_cast<int32_t>(x);
            uint32_t m = k < 0 ? 0 - static_cast<uint32_t>(k) : static_cast<uint32_t>(k);
            char buf[16];
            std::memset(buf, ' ', sizeof buf);
            char* const end = buf + sizeof buf;
            char* p = put_digits(m, end);
            while (end - p < decimals + 1) *--p = '0';
            if (k < 0) *--p = '-';
            if (end - p > width) {
                std::memset(field, '*', static_cast<size_t>(width));
                return;
            }
            put_tail(field, width, end - 8);
            return;
        }
    }
    rnd_put_any(field, width, value, decimals);
}
