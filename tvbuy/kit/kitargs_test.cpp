/*
 * Checks kit_format against a table of texts, arguments and expected results, including missing,
 * mismatched and unknown directives.
 */
#include "tvbuy/kit/kitargs.h"

#include <gtest/gtest.h>

namespace {

TEST(KitFormat, ConversionsTakeOnlyTheArgumentsGiven) {
    // In "%3.2s" the precision cuts abcd to ab, then the width pads it to three characters.
    const struct { const char* text; KitArgs args; const char* want; } cases[] = {
        {"Can't open %s (error %d)", {}, "Can't open  (error )"},
        {"Can't open %s (error %d)", {"A.QV", 2}, "Can't open A.QV (error 2)"},
        {"Change the buy code from %ld to %ld (y/n)?", {4L, 9L}, "Change the buy code from 4 to 9 (y/n)?"},
        {"%5d|%-5d|%05d|%x|%X|%o|%c", {42, 42, 42, 255, 255, 8, 65}, "   42|42   |00042|ff|FF|10|A"},
        {"%s and %d", {7, "x"}, " and "},                // each of the other kind gives nothing
        {"%.2f %g %e", {1.5, 2, 0.5}, "1.50 2 5.000000e-01"},
        {"100%% %-6s|%3.2s|", {"ab", "abcd"}, "100% ab    | ab|"},
        {"%lu %hd %lld", {4000000000UL, 7, -3LL}, "4000000000 7 -3"},
        {"a trailing %", {1}, "a trailing %"},
        {"%q unknown", {1}, "%q unknown"},
    };
    // A failed row doesn't stop the loop, and its text is printed to tell which one it was.
    for (const auto& c : cases) EXPECT_EQ(kit_format(c.text, c.args), c.want) << c.text;
}

}  // namespace
