/*
 * Checks the date parsing and the flight arithmetic with tables of cases, each run through the
 * functions in a loop. The accepted dates are also shown again, which proves that the parts landed
 * in the right fields.
 */
#include "radio/wdtch/flight.h"

#include <gtest/gtest.h>

TEST(Flight, DatesOfTheCalendarAndItsYears)
{
    // The refused texts each break one rule or more: a day the month lacks, a year before 85, a
    // month or day of 0, an empty part, a year not of two digits, or too few parts.
    struct Case {
        const char* text;
        bool ok;
        const char* shown;
    } cases[] = {
        {"2/29/88", true, "02/29/88"},  {"12-31-99", true, "12/31/99"}, {"1.5.85", true, "01/05/85"},
        {"3 7 89", true, "03/07/89"},   {"2/29/87", false, ""},         {"4/31/88", false, ""},
        {"1/1/84", false, ""},          {"13/1/89", false, ""},         {"0/1/89", false, ""},
        {"1/0/89", false, ""},          {"1//89", false, ""},           {"1/1/9", false, ""},
        {"1/1/1989", false, ""},        {"1/1", false, ""},             {"", false, ""},
    };
    for (const Case& c : cases) {
        FlightDate d;
        EXPECT_EQ(flight_parse(c.text, &d), c.ok) << c.text;
        // `d` is filled only on success, so refused texts have nothing to show.
        if (c.ok) {
            EXPECT_EQ(flight_shown(d), c.shown) << c.text;
        }
    }
}

TEST(Flight, LengthWeeksAndTheShortFlight)
{
    struct Case {
        FlightDate start, end;
        long days;
        bool chooser;
        int weeks;
    } cases[] = {
        {{31, 12, 88}, {1, 1, 89}, 2, true, 1},      // over a leap year's end
        {{1, 1, 89}, {14, 1, 89}, 14, true, 2},      // two weeks exactly
        {{1, 1, 89}, {15, 1, 89}, 15, false, 3},     // two weeks and a day
        {{1, 1, 89}, {30, 12, 89}, 364, false, 52},  // 52 weeks
        {{1, 1, 89}, {31, 12, 89}, 365, false, 53},
        {{28, 2, 88}, {1, 3, 88}, 3, true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flight_days(c.start, c.end), c.days);
        EXPECT_EQ(flight_short(c.days), c.chooser) << c.days;
        EXPECT_EQ(flight_weeks(c.days), c.weeks) << c.days;
    }
    // The longest flight allowed is exactly 364 days; one day more exceeds it.
    EXPECT_LE(flight_days({1, 1, 89}, {30, 12, 89}), FLIGHT_MAXDAYS);
    EXPECT_GT(flight_days({1, 1, 89}, {31, 12, 89}), FLIGHT_MAXDAYS);
    EXPECT_EQ(flight_unit_text(1, true), "1 Day");
    EXPECT_EQ(flight_unit_text(6, false), "6 Weeks");
}
