/*
 * Checks the rounding and the digits of rnd_dbl, first against literal results and then against a
 * plain printf version, and checks that rnd_put fills a field just as fig_put does with rnd_dbl's
 * text. The values and widths are picked to reach each of the ways in which the two functions make
 * their digits. Marker bytes around the fields show a write outside them.
 */
#include "postbuy/shared/rnddbl.h"

#include "postbuy/shared/figfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(RndDbl, RoundsHalfUpWithoutThePoint) {
    struct Case { double v; int16_t dec; const char* want; };
    // Rounding may add a digit: 99.95 with 1 place is 999.5 + 0.5 = 1000. Small values keep their
    // leading zeros, at least one digit more than the decimals.
    const Case cases[] = {
        {12.346, 2, "1235"}, {0.06, 1, "01"}, {7.4, 0, "7"}, {7.5, 0, "8"},
        {0.0, 1, "00"}, {0.0, 0, "0"}, {99.95, 1, "1000"}, {1234.5, 1, "12345"},
        {0.004, 2, "000"}, {0.005, 2, "001"}, {2.25, 1, "23"}, {150000.0, 0, "150000"},
    };
    for (const Case& c : cases) {
        char text[RND_DBL_LEN];
        rnd_dbl(c.v, c.dec, text);
        EXPECT_STREQ(text, c.want) << c.v << " " << c.dec;
    }
}

// The figures written as the printf form of the rounded value writes them.
std::string printf_form(double value, int16_t decimals) {
    const double factor = decimals == 0 ? 1.0 : std::pow(10.0, decimals);
    // The cast cuts toward zero after 0.5 is added. So -0.07 with 1 place becomes -0.7 + 0.5 =
    // -0.2 and then 0, which prints as "00" without a sign.
    const long k = static_cast<long>(decimals == 0 ? value + 0.5 : value * factor + 0.5);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals), static_cast<double>(k) / factor);
    std::string out(buf);
    out.erase(std::remove(out.begin(), out.end(), '.'), out.end());
    return out;
}

TEST(RndDbl, WritesWhatThePrintfFormWrites) {
    // 0.49999999999999994 is the double just below 0.5; adding 0.5 gives exactly 1.0, so both
    // forms must write 1 for it.
    const double values[] = {0.0, -0.0, 0.04, -0.04, -0.07, -0.5, -0.51, 0.5, 0.49999999999999994, 1.005, -1.005,
                             2.675, 99.95, -99.95, 123456.785, 0.3 - 0.2, 1e9 + 0.5, -1e9 - 0.5, 9.99999e13,
                             -9.99999e13, 123456789.123456};
    for (int16_t dec = 0; dec <= 9; ++dec) {
        for (double v : values) {
            char text[RND_DBL_LEN];
            rnd_dbl(v, dec, text);
            EXPECT_EQ(std::string(text), printf_form(v, dec)) << v << " " << dec;
        }
        for (int i = -20000; i <= 20000; i += 7) {
            // The small second term moves the values off round thousandths.
            const double v = i / 1000.0 + i * 1e-7;
            char text[RND_DBL_LEN];
            rnd_dbl(v, dec, text);
            EXPECT_EQ(std::string(text), printf_form(v, dec)) << v << " " << dec;
        }
    }
}

// The field written at once holds what rnd_dbl's text put by fig_put holds:
// fields too narrow, zeros, negatives and the figures rnd_dbl leaves to
// printf included.
TEST(RndDbl, FieldAsTheTextPutIntoIt) {
    // The values near 1e15 lie on both sides of the limit beyond which rnd_put no longer writes
    // the digits itself.
    const double values[] = {0.0, -0.0, 0.04, -0.04, -0.05, -0.0500001, -0.5, -0.51, -0.99, -1.0, -1.5, 0.5,
                             0.49999999999999994, 0.95, 1.005, -1.005, 2.675, 9.95, 99.95, -99.95, 999.95,
                             12.346, 123456.785, 9999999.0, 1e9 + 0.5, -1e9 - 0.5, 9.99999e13, -9.99999e13,
                             1e14, 9.9999999999999e14, 1e15, -1e15, 1e16, -1e17, 1e18};
    auto check = [](double v, int16_t dec, int width) {
        // a byte past the field shows a write beyond it
        char want[RND_DBL_LEN + 1], got[RND_DBL_LEN + 1];
        // The arrays have 25 bytes and the widest field 23, and they are compared whole.
        std::memset(want, '#', sizeof want);
        std::memset(got, '#', sizeof got);
        char text[RND_DBL_LEN];
        rnd_dbl(v, dec, text);
        fig_put(want, width, text);
        rnd_put(got, width, v, dec);
        EXPECT_EQ(std::string(got, sizeof got), std::string(want, sizeof want)) << v << " " << dec << " " << width;
    };
    // -1 and 10 lie outside the scale table's 0 to 9 and take the branch that uses pow.
    for (int16_t dec : {int16_t{-1}, int16_t{0}, int16_t{1}, int16_t{2}, int16_t{5}, int16_t{9}, int16_t{10}}) {
        // Between widths 8 and 9 rnd_put changes from its small buffer to writing in place.
        for (int width = 1; width <= RND_DBL_LEN - 1; ++width) {
            for (double v : values)
                // the printf form's whole number holds no more
                if (std::fabs(v) * std::pow(10.0, dec) < 9e18) check(v, dec, width);
            for (int i = -3000; i <= 3000; i += 13) check(i / 100.0 + i * 1e-7, dec, width);
        }
    }
}

// A short field is put whole from a buffer of its own: nothing before or past
// it changes, and it reads as the text put into it.
TEST(RndDbl, ShortFieldLeavesItsNeighboursAlone) {
    struct Case {
        double v;
        int16_t dec;
    };
    // 99999999 just fills a field of 8 and gives stars at 7. 4294967295 is the largest 32-bit
    // value, and one more needs the 64-bit digits. 0.001 with 9 places is padded to 0001000000.
    const Case cases[] = {{0.0, 0},     {7.4, 0},         {-7.6, 0},       {4.5, 1},        {0.06, 1},
                          {12.346, 2},  {-12.346, 2},     {3.21, 2},       {99999999.0, 0}, {-9999999.0, 0},
                          {4294967295.0, 0}, {4294967296.0, 0}, {-4294967296.0, 0}, {0.001, 9}, {-0.4, 0}};
    for (const Case& c : cases) {
        for (int width = 1; width <= 12; ++width) {
            char want[32], got[32];
            std::memset(want, '#', sizeof want);
            std::memset(got, '#', sizeof got);
            char text[RND_DBL_LEN];
            rnd_dbl(c.v, c.dec, text);
            // The field starts at byte 8 of 32, so even at width 12 there are markers on both
            // sides.
            fig_put(want + 8, width, text);
            rnd_put(got + 8, width, c.v, c.dec);
            EXPECT_EQ(std::string(got, sizeof got), std::string(want, sizeof want))
                << c.v << " " << c.dec << " " << width;
        }
    }
}

}  // namespace
