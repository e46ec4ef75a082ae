/*
 * Compares dosi::local_time_of, which keeps its last answer, with a plain mktime call over a run
 * of dates and zones. The order of the cases matters, since each meets the answer kept from the
 * one before. TZ belongs to the whole process, so it is put back at the end.
 */
#include "platform/dos/dos_internal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

time_t by_mktime(const ConDateTime& t)
{
    struct tm tm {};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 leaves it to mktime whether summer time applies, as local_time_of does.
    tm.tm_isdst = -1;
    return mktime(&tm);
}

ConDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    ConDateTime t{};
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

// The kept answer must be mktime's for every call in turn: repeats, a second
// or a field apart, a change of zone with the same fields, the zone's changes
// of season.
TEST(DosTime, LocalTimeOfAgreesWithMktimeCallAfterCall)
{
    const char* old = std::getenv("TZ");
    // Copied because setenv may overwrite the text getenv points to; `old` still tells an empty TZ
    // from an unset one.
    const std::string saved = old ? old : "";
    struct Case {
        const char* tz;   // nullptr: unset
        ConDateTime t;
    };
    const Case cases[] = {
        {"UTC", at(2024, 3, 15, 10, 30, 0)},
        {"UTC", at(2024, 3, 15, 10, 30, 0)},
        {"UTC", at(2024, 3, 15, 10, 30, 1)},
        {"UTC", at(2024, 3, 15, 10, 31, 1)},
        {"UTC", at(2024, 3, 16, 10, 31, 1)},
        {"UTC", at(2024, 4, 16, 10, 31, 1)},
        {"UTC", at(2025, 4, 16, 10, 31, 1)},
        {"UTC", at(2025, 4, 16, 11, 31, 1)},
        {"Europe/Berlin", at(2025, 4, 16, 11, 31, 1)},
        {"Europe/Berlin", at(2025, 4, 16, 11, 31, 1)},
        {"America/New_York", at(2025, 4, 16, 11, 31, 1)},
        {"Europe/Berlin", at(2025, 3, 30, 1, 59, 59)},
        {"Europe/Berlin", at(2025, 3, 30, 3, 0, 0)},
        {"Europe/Berlin", at(2025, 10, 26, 2, 30, 0)},
        {"", at(2025, 10, 26, 2, 30, 0)},
        {nullptr, at(2025, 10, 26, 2, 30, 0)},
        {nullptr, at(1980, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        if (c.tz)
            setenv("TZ", c.tz, 1);
        else
            unsetenv("TZ");
        // This does not touch the kept answer, so local_time_of still holds the previous case's.
        const time_t want = by_mktime(c.t);
        EXPECT_EQ(dosi::local_time_of(c.t), want)
            << (c.tz ? c.tz : "(unset)") << " " << c.t.year << "-" << c.t.month << "-" << c.t.day << " "
            << c.t.hour << ":" << c.t.minute << ":" << c.t.second;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // localtime_r need not reread TZ by itself, so the restored zone is made current for later
    // code.
    tzset();
}

}  // namespace
