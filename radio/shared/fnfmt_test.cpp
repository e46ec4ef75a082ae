/*
 * Pins the formatting functions down to the exact character, blanks and asterisks included. The
 * two number formatters run through tables of value, mask and expected text, and the text helpers
 * are checked call by call. The same values turn up in both tables where the two formatters should
 * agree, such as 0.5 in "##.##".
 */
#include "radio/shared/fnfmt.h"

#include <gtest/gtest.h>

namespace {

TEST(FnMask, ValuesInMasks)
{
    struct Case {
        double value;
        const char* mask;
        const char* out;
    } cases[] = {
        {1234.5, "#,###.##", "1,234.50"},   // commas after the digits: longer than w = 7
        {100, "##.##", "*****"},            // above 99.995
        {99.994, "##.##", "99.99"},
        {99.996, "##.##", "*****"},         // rounds to 100.00
        {0.5, "##.##", " 0.50"},            // a 0 before the point
        {0.5, ".##", "0.50"},
        {-2.5, "###.#", " -2.5"},           // the blank before the 2
        {-0.01, "###.#", "  0.0"},          // rounds to zero: no sign
        {-123.4, "###.#", "-123.4"},        // digits fill the width: one longer
        {2.25, "###.#", "  2.3"},           // half up
        {2.35, "#.#", "2.4"},
        {12.5, "#,###.##", "  12.50"},      // no comma: a blank before, then to w = 7
        {1234567, "#,###,###", "1,234,567"},
        {12345678, "#,###,###", "*********"},   // 7 + round(7 - 0 - 1.1) \ 3 = 7 + 2
        {12345, "#,###.##", "********"},    // 7 + round(3.9) \ 3 = 8
        {7, "###", "  7"},
        {7, "###.", "  7."},
        {0, "##.#", " 0.0"},
        {-7, "###", " -7"},
    };
    // The streamed value and mask name the failing row; EXPECT_EQ lets the remaining rows run.
    for (const Case& c : cases)
        EXPECT_EQ(FNMASK(c.value, c.mask), c.out) << c.value << " " << c.mask;
}

TEST(FnFmt, PicturesAndTheAsterisksOfAFigureTooWide)
{
    struct Case {
        double value;
        const char* picture;
        const char* out;
    } cases[] = {
        {1234567, "#,###,###", "1,234,567"},
        {12345678, "#,###,###", "*********"},    // "%12,345,678": 11 - 2
        {123456, "###", "***"},                  // no comma: LEN(picture)
        {12.345, "##.##", "12.35"},
        {0.5, "##.##", " 0.50"},
        {-3.5, "###.#", " -3.5"},
        {42, "Spots: ### total", "Spots:  42 total"},
        {1234, "$#,###", "$1,234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FNFMT(c.value, c.picture), c.out) << c.value << " " << c.picture;
    // The unmasked form of the second row above: FNFMT sees the leading "%" and turns these 11
    // characters into 9 asterisks.
    EXPECT_EQ(print_using(12345678, "#,###,###"), "%12,345,678");
}

TEST(FnText, TrimCommasAndDayNames)
{
    EXPECT_EQ(FNTRIM("  ab c  ", 1), "ab c  ");
    EXPECT_EQ(FNTRIM("  ab c  ", 2), "  ab c");
    EXPECT_EQ(FNTRIM("  ab c  ", 0), "ab c");
    // Nothing but blanks has no first or last character to keep, so the result is empty.
    EXPECT_EQ(FNTRIM("    ", 3), "");
    EXPECT_EQ(FNCOMMAS("  1234567.5"), "1,234,567.5");
    EXPECT_EQ(FNCOMMAS("123"), "123");
    EXPECT_EQ(FNCOMMAS("1000"), "1,000");
    // The sign stays outside the grouping, so the comma falls after the 1.
    EXPECT_EQ(FNCOMMAS("-1234"), "-1,234");
    const char* week[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Covers two weeks on either side of 0; the extra + 7 in the index brings negative remainders
    // back into 0..6.
    for (int n = -14; n <= 14; ++n)
        EXPECT_EQ(FNDAYNAME(n), week[((n % 7) + 7) % 7]) << n;
    EXPECT_EQ(FNDAYNAME(-1), "Sun");
    EXPECT_EQ(FNDAYNAME(7), "Mon");
}

}  // namespace
