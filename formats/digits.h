// Decimal digits written from the right, two at a time: the one table and
// loop behind the fixed-width figures of the files and the reports.
#pragma once
#include <cstdint>

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Ten to the powers 0 to 19.
inline constexpr uint64_t kTenTo[20] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};

// How many decimal digits v has (one for 0): a guess from the bit length
// (log10(2) is about 1233 / 4096), one more when v reaches the next power.
// v | 1 has v's count, since no power of ten less one is even.
inline int digit_count(uint64_t v) {
    v |= 1;
    const int n = ((64 - __builtin_clzll(v)) * 1233) >> 12;
    return n + 1 - (v < kTenTo[n]);
}

// The two digits of v % 100 put just before p; p moved to them.
inline char* put_pair(unsigned v, char* p) {
    p -= 2;
    __builtin_memcpy(p, kDigitPairs + 2 * v, 2);
    return p;
}

// The decimal digits of v (one for 0) put just before end; where they start.
template <typename U>
inline char* put_digits(U v, char* end) {
    char* p = end;
    while (v >= 100) {
        p = put_pair(static_cast<unsigned>(v % 100), p);
        v /= 100;
    }
    if (v >= 10) return put_pair(static_cast<unsigned>(v), p);
    *--p = static_cast<char>('0' + v);
    return p;
}
