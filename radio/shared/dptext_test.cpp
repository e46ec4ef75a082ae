/*
 * Checks daypart texts in both directions, then the clock hours drawn from them. Each table row is
 * one text with its expected parts or hours, and the text is printed when a check fails.
 */
#include "radio/shared/dptext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DpText, BuiltAndSplit)
{
    struct Case {
        DpParts parts;
        const char* text;
    } cases[] = {
        {{6, 'a', 10, 'a', 0}, " 6a - 10a "},
        {{10, 'a', 3, 'p', -1}, "10a -  3p+"},
        {{12, 'm', 12, 'n', 0}, "12m - 12n "},
        {{0, ' ', 0, ' ', 0}, "    -     "},
    };
    // The split goes into a fresh DpParts, so the values compared can only have come from the text
    // just built.
    for (const Case& c : cases) {
        std::string text;
        DpParts parts = c.parts;
        DPTEXT(text, parts, 0);
        EXPECT_EQ(text, c.text);
        DpParts back;
        DPTEXT(text, back, 1);
        EXPECT_EQ(back.start_hour, c.parts.start_hour) << c.text;
        EXPECT_EQ(back.start_letter, c.parts.start_letter) << c.text;
        EXPECT_EQ(back.end_hour, c.parts.end_hour) << c.text;
        EXPECT_EQ(back.end_letter, c.parts.end_letter) << c.text;
        EXPECT_EQ(back.combined, c.parts.combined) << c.text;
    }
    // A short text splits as if blank-padded.
    std::string shorter = " 6a -  7p";
    DpParts p;
    DPTEXT(shorter, p, 1);
    EXPECT_EQ(p.end_hour, 7);
    EXPECT_EQ(p.end_letter, 'p');
    EXPECT_EQ(p.combined, 0);
}

TEST(DpText, ClockHoursOfADaypart)
{
    struct Case {
        const char* text;
        std::vector<int> hours;
    } cases[] = {
        {" 6a - 10a ", {6, 7, 8, 9}},
        {" 7p - 12m ", {19, 20, 21, 22, 23}},
        {"12m -  5a ", {24, 1, 2, 3, 4}},
        {"10p -  2a ", {22, 23, 24, 1}},
        {"12n -  1p ", {12}},
        {"12p -  1p ", {12}},
    };
    for (const Case& c : cases) {
        std::array<int, 25> h{};
        DPHOURS(c.text, h);
        EXPECT_EQ(h[0], static_cast<int>(c.hours.size())) << c.text;
        // h[0] is the count, so the hours compared are the h[0] entries that start at index 1.
        EXPECT_EQ(std::vector<int>(h.begin() + 1, h.begin() + 1 + h[0]), c.hours) << c.text;
    }
    // Equal ends: the whole day from the start.
    std::array<int, 25> h{};
    // From 6a, entry i holds i + 5 up to 24 at entry 19; entry 20 wraps to 1 and entry 24 is 5.
    DPHOURS(" 6a -  6a ", h);
    EXPECT_EQ(h[0], 24);
    EXPECT_EQ(h[1], 6);
    EXPECT_EQ(h[19], 24);
    EXPECT_EQ(h[20], 1);
    EXPECT_EQ(h[24], 5);
}

}  // namespace
