/*
 * Pins the display and entry rules with tables of values set on both sides of each limit. Figures
 * are checked one way, from value to text. Times are checked both ways: fixed codes against their
 * text, then each code from 1 to QH_LAST shown and typed back. Separate tables cover the looser
 * forms a user may type and the entries that must be refused.
 */
#include "tvbuy/quilbex/display.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayRules, FiguresByTheirRules) {
    // 0.49 and 0.5 sit around the "<<" limit. 99 still shows its tenth, while 99.01 is over the
    // cap and loses it.
    const struct { double v; const char* unrounded; const char* rounded; } ratings[] = {
        {-1, "", ""}, {0.49, "<<", "<<"}, {0.5, "0.5", "1"}, {4.25, "4.3", "4"}, {4.5, "4.5", "5"},
        {99, "99.0", "99"}, {99.01, "99", "99"},
    };
    for (const auto& c : ratings) {
        EXPECT_EQ(show_rating(c.v, false), c.unrounded) << c.v;
        EXPECT_EQ(show_rating(c.v, true), c.rounded) << c.v;
    }
    // 0.45 and 0.49 must show 1 although they would round to 0; 99.5 must stay at 99 rather than
    // reach 100.
    const struct { double v; const char* shown; } shares[] = {
        {-1, ""}, {0.44, "<<"}, {0.45, "1"}, {0.49, "1"}, {0.5, "1"}, {12.5, "13"}, {99, "99"}, {99.5, "99"},
    };
    for (const auto& c : shares) EXPECT_EQ(show_share(c.v), c.shown) << c.v;
    EXPECT_EQ(show_money(-1), "");
    EXPECT_EQ(show_money(1234.5), "1235");
    EXPECT_EQ(show_money(2000000000.0), "2000000000");
    EXPECT_EQ(show_money(2000000001.0), "****************");
    // 1499.9 is cut to 1499 before rounding and so shows 1. In hundreds mode 50 rounds up to 100
    // persons, the smallest that shows as 0.1.
    const struct { double v; bool hundreds; const char* shown; } thousands[] = {
        {-1, false, ""}, {499, false, "<<"}, {500, false, "1"}, {1234567, false, "1235"}, {1499.9, false, "1"},
        {49, true, "<<"}, {50, true, "0.1"}, {1234567, true, "1234.6"}, {0, false, "<<"},
    };
    for (const auto& c : thousands) EXPECT_EQ(show_thousands(c.v, c.hundreds), c.shown) << c.v;
    EXPECT_EQ(show_cpp(12.344999), "12.35");
    EXPECT_EQ(show_cpp(-1), "");
    EXPECT_EQ(show_int(0), "");
    EXPECT_EQ(show_int(-3), "-3");
    EXPECT_EQ(show_days(31), "MTWRF");
    // 0x60 is bits 5 and 6, the two weekend days, which share a letter.
    EXPECT_EQ(show_days(0x60), "SS");
    EXPECT_EQ(show_days(0x15), "MWF");
    EXPECT_EQ(fit_column("12345", 5), "12345");
    EXPECT_EQ(fit_column("123456", 5), "*****");
}

TEST(DisplayRules, TimesOfQuarterHourCodes) {
    // One-digit hours carry a leading blank that keeps the column aligned. Noon and midnight have
    // their own letters, and 73 to 81 run on past midnight.
    const struct { int code; const char* shown; } times[] = {
        {-1, ""}, {0, ""}, {1, " 6.00am"}, {2, " 6.15am"}, {24, "11.45am"}, {25, "12.00n"}, {26, "12.15pm"},
        {29, " 1.00pm"}, {72, "11.45pm"}, {73, "12.00m"}, {74, "12.15am"}, {81, " 2.00am"},
    };
    for (const auto& c : times) EXPECT_EQ(show_time(c.code), c.shown) << c.code;
}

TEST(TimeEntry, EveryTimeShownIsTakenBack) {
    for (int code = 1; code <= QH_LAST; code++) {
        // Reset on each pass, so that a code left from the previous time cannot match.
        int16_t back = 0;
        EXPECT_EQ(time_entry(show_time(code).c_str(), &back), 0) << code;
        EXPECT_EQ(back, code) << show_time(code);
    }
}

TEST(TimeEntry, TypedTimesAndTheirCodes) {
    // "3" is refused without a letter, while "2:15" is understood and comes out as 104 - 23 + 1 =
    // 82, one past the last code. "5am" is late too, as it counts as hour 29.
    const struct { const char* typed; int result; int code; } cases[] = {
        {"6", 0, 1},          {"2", 0, 81},          {"3", MSG_BAD_TIME, 0},   {"2:15a", MSG_LATE_TIME, 0},
        {"", 0, 0},           {"   ", 0, 0},         {"m", 0, 73},             {"noon", 0, 25},
        {"12n", 0, 25},       {"12 M", 0, 73},       {"12p", 0, 25},           {"12a", 0, 73},
        {"1p", 0, 29},        {"1:30 pm", 0, 31}, {"1:30p", 0, 31}, {"9.45a", 0, 16},
        {"13", 0, 29},        {"24", 0, 73},         {"25", MSG_BAD_TIME, 0},  {"13p", MSG_BAD_TIME, 0},
        {"13a", MSG_BAD_TIME, 0}, {"6:20", MSG_BAD_TIME, 0}, {"6:", MSG_BAD_TIME, 0}, {"x", MSG_BAD_TIME, 0},
        {"1a", 0, 77},        {"2:00", 0, 81},       {"2:15", MSG_LATE_TIME, 0}, {"0", 0, 73},
        {"6q", MSG_BAD_TIME, 0}, {"630", MSG_BAD_TIME, 0}, {"1pmx", MSG_BAD_TIME, 0}, {"12.00n", 0, 25},
        {" 6.00am", 0, 1},    {"12.15am", 0, 74},    {" 2.00am", 0, 81},       {"5am", MSG_LATE_TIME, 0},
    };
    for (const auto& c : cases) {
        int16_t code = -5;
        EXPECT_EQ(time_entry(c.typed, &code), c.result) << c.typed;
        // On failure only the result is compared; the 0 in those rows is a filler, not an expected
        // code.
        if (c.result == 0) {
            EXPECT_EQ(code, c.code) << c.typed;
        }
    }
}

TEST(FigureEntry, DigitsAndOnePointOnly) {
    struct Case {
        const char* typed;
        bool ok;
        double v;
    };
    // Exponents, hex, "inf", "nan" and signs are listed because the C library's number parsing
    // would accept them. A lone point has no digit and fails, but a point at either end of digits
    // is fine.
    const Case cases[] = {
        {"", true, 0},      {"  ", true, 0},     {"4.3", true, 4.3},  {"1,250.50", true, 1250.5},
        {" 12 ", true, 12}, {".5", true, 0.5},   {"7.", true, 7},     {".", false, 0},
        {"1e1", false, 0},  {"0x5", false, 0},   {"inf", false, 0},   {"nan", false, 0},
        {"5a", false, 0},   {"-3", false, 0},    {"+3", false, 0},    {"1.2.3", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(figure_entry(c.typed, &v), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.typed;
        }
    }
}

}  // namespace
