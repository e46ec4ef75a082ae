/*
 * Checks the real conversion against fixed byte patterns in both directions, then at the ends of
 * its range. The comparisons can be exact: a float and the file format both hold 24 significant
 * bits, so the values tested within range come back unchanged.
 */
#include "formats/radioreal.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using Bytes = std::array<uint8_t, 4>;

TEST(RadioReal, TheVectorsBothWays)
{
    struct Case {
        float v;
        Bytes b;
    } cases[] = {
        {1.0f, {0x00, 0x00, 0x00, 0x81}},  {0.5f, {0x00, 0x00, 0x00, 0x80}},
        {-1.0f, {0x00, 0x00, 0x80, 0x81}}, {0.0f, {0x00, 0x00, 0x00, 0x00}},
        {2.0f, {0x00, 0x00, 0x00, 0x82}},  {3.0f, {0x00, 0x00, 0x40, 0x82}},
        {10.0f, {0x00, 0x00, 0x20, 0x84}}, {-0.75f, {0x00, 0x00, 0xc0, 0x80}},
        {0.1f, {0xcd, 0xcc, 0x4c, 0x7d}},  {12.5f, {0x00, 0x00, 0x48, 0x84}},
    };
    for (const Case& c : cases) {
        Bytes out{};
        radioreal_put(out.data(), c.v);
        EXPECT_EQ(out, c.b) << c.v;
        EXPECT_EQ(radioreal_get(c.b.data()), c.v) << c.v;
    }
}

TEST(RadioReal, EveryByteWithAZeroExponentIsZeroAndTheRangeEndsAreKept)
{
    // Mantissa and sign bits set beside a zero exponent must not affect the result.
    const Bytes zero_exp = {0xff, 0xff, 0xff, 0x00};
    EXPECT_EQ(radioreal_get(zero_exp.data()), 0.0f);
    Bytes out{};
    // The smallest float, 2^-149, lies below the format's smallest value, 2^-128.
    radioreal_put(out.data(), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(out, (Bytes{0, 0, 0, 0}));
    radioreal_put(out.data(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(out, (Bytes{0, 0, 0, 0}));
    radioreal_put(out.data(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(out, (Bytes{0xff, 0xff, 0xff, 0xff}));
    // Beyond the format's largest value (just below 2^127): that value.
    radioreal_put(out.data(), std::numeric_limits<float>::max());
    EXPECT_EQ(out, (Bytes{0xff, 0xff, 0x7f, 0xff}));
    // 1e38 is below 2^127, about 1.7e38, so it takes the top exponent 255 without being clamped.
    radioreal_put(out.data(), 1e38f);
    EXPECT_EQ(radioreal_get(out.data()), 1e38f);
    for (float v : {123.456f, -98765.4f, 1e-30f, 3.04f, 2.96f}) {
        radioreal_put(out.data(), v);
        EXPECT_EQ(radioreal_get(out.data()), v) << v;
    }
}

}  // namespace
