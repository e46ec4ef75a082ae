// The digit count against counting the digits one power at a time, on both
// sides of every power of ten and of every power of two.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/digits.h"

namespace {

int counted(uint64_t v) {
    int n = 1;
    while (n < 20 && v >= kTenTo[n]) ++n;
    return n;
}

TEST(DigitCount, AsCountingPowerByPower) {
    std::vector<uint64_t> all = {0, UINT64_MAX, UINT64_MAX - 1};
    for (int e = 0; e < 20; ++e)
        for (uint64_t d : {0, 1, 2}) all.insert(all.end(), {kTenTo[e] - d, kTenTo[e] + d});
    for (int b = 0; b < 64; ++b) {
        const uint64_t p = uint64_t{1} << b;
        all.insert(all.end(), {p - 1, p, p + 1});
    }
    for (uint64_t v = 0; v < 100000; ++v) all.push_back(v);
    for (uint64_t v : all) ASSERT_EQ(digit_count(v), counted(v)) << v;
}

TEST(DigitCount, EachCountFromItsFirstToItsLastNumber) {
    EXPECT_EQ(digit_count(0), 1);
    for (int e = 1; e < 20; ++e) {
        EXPECT_EQ(digit_count(kTenTo[e - 1]), e);
        EXPECT_EQ(digit_count(kTenTo[e] - 1), e);
        EXPECT_EQ(digit_count(kTenTo[e]), e + 1);
    }
    EXPECT_EQ(digit_count(UINT64_MAX), 20);
}

}  // namespace
