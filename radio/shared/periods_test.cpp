/*
 * Checks the date serials in both directions and the labels made from them for flights in days, in
 * weeks and beyond the column limit. One BuyCommon is changed step by step through the second
 * test, so each part builds on the fields set before it.
 */
#include "radio/shared/periods.h"

#include <gtest/gtest.h>

namespace {

TEST(Periods, DateSerialsCountFromTheFirstOf1980BothWays)
{
    // The dates lie at the edges where an error of one day would show: the leap day, 1 March in
    // leap and common years, and both sides of a year end.
    struct Case {
        int d, m, y;
        long serial;
    } cases[] = {
        {1, 1, 80, 1},      {29, 2, 80, 60},    {1, 3, 80, 61},    {31, 12, 80, 366}, {1, 1, 81, 367},
        {1, 3, 81, 426},    {1, 1, 84, 1462},   {1, 3, 84, 1522},  {2, 1, 89, 3290},  {31, 12, 99, 7305},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date_serial(c.d, c.m, c.y), c.serial) << c.d << "/" << c.m << "/" << c.y;
        int d = 0, m = 0, y = 0;
        serial_date(c.serial, &d, &m, &y);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(date_serial(1, 13, 89), -1);
    EXPECT_EQ(date_serial(1, 0, 89), -1);
}

TEST(Periods, DaysWeeksAndALongFlightGetTheirLabels)
{
    BuyCommon b;
    // Element 0 is unused; day, month and year follow at 1, 2 and 3.
    b.flight_start = {0, 30, 12, 88};   // Friday 30 December 1988
    b.flight_end = {0, 3, 1, 89};
    b.schedule_unit = 1;
    b.n_days = 5;
    Periods p;
    ASSERT_TRUE(make_periods(b, &p, nullptr));
    ASSERT_EQ(p.columns, 5);
    const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue"};
    const char* dates[] = {"", "30 ", "31 ", "01 ", "02 ", "03 "};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(p.labels[k].day, days[k]);
        EXPECT_EQ(p.labels[k].date, dates[k]);
        // With Monday as 0, k = 1 gives 4, Friday, and k = 4 gives 0.
        EXPECT_EQ(p.weekday[k], (k + 3) % 7);
    }
    EXPECT_EQ(p.labels[2].month, "Dec");
    EXPECT_EQ(p.labels[3].month, "Jan");

    b.schedule_unit = 0;
    b.n_weeks = 3;
    ASSERT_TRUE(make_periods(b, &p, nullptr));
    ASSERT_EQ(p.columns, 3);
    EXPECT_EQ(p.labels[2].day, "");
    // The start is still 30 December, so week 2 begins seven days later, on 6 January.
    EXPECT_EQ(p.labels[2].date + p.labels[2].month, "06 Jan");
    EXPECT_EQ(p.labels[3].date + p.labels[3].month, "13 Jan");

    b.n_weeks = 15;
    ASSERT_TRUE(make_periods(b, &p, nullptr));
    EXPECT_EQ(p.count, 15);
    EXPECT_EQ(p.columns, 1);

    int bad = 0;
    // The start month stays good, so the 13 reported can come just from the end date.
    b.flight_end[2] = 13;
    EXPECT_FALSE(make_periods(b, &p, &bad));
    EXPECT_EQ(bad, 13);
}

}  // namespace
