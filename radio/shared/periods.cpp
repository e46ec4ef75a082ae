/*
 * Converts dates to day serials and back, and builds the period labels of a flight from them.
 * make_periods turns the start date into a serial, steps it by one or seven days and turns each
 * result back into a date, so month and year ends need no handling of their own.
 */
#include "radio/shared/periods.h"

#include "radio/shared/fnfmt.h"

namespace {

constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The rule of four is exact from 1980 to 2099, as 2000 was a leap year.
bool leap(int y) { return y % 4 == 0; }

std::string two(int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10); }

}  // namespace

long date_serial(int d, int m, int y)
{
    if (m < 1 || m > 12)
        return -1;
    const int years = y - 80;
    // (years + 3) / 4 counts the leap years before y: 1 for 84, 2 for 85.
    long serial = 365L * years + (years + 3) / 4;
    serial += kBefore[m - 1] + (m > 2 && leap(y) ? 1 : 0);
    return serial + d;
}

void serial_date(long serial, int* d, int* m, int* y)
{
    int year = 80;
    // Strictly greater, so the last day stays in its year: 366 is 31 December 1980, 367 goes on as
    // day 1 of 81.
    while (year < 199 && serial > 365 + (leap(year) ? 1 : 0)) {
        serial -= 365 + (leap(year) ? 1 : 0);
        ++year;
    }
    int month = 12;
    // Serial 60 of a leap year is not past the 60 days before March, so it falls back to February,
    // day 29.
    while (month > 1 && serial <= kBefore[month - 1] + (month > 2 && leap(year) ? 1 : 0))
        --month;
    *d = static_cast<int>(serial - kBefore[month - 1] - (month > 2 && leap(year) ? 1 : 0));
    *m = month;
    *y = year;
}

bool make_periods(const BuyCommon& b, Periods* out, int* bad_month)
{
    for (const auto* date : {&b.flight_start, &b.flight_end})
        if ((*date)[2] < 1 || (*date)[2] > 12) {
            if (bad_month)
                *bad_month = (*date)[2];
            return false;
        }
    Periods p;
    p.days = b.schedule_unit == 1;
    p.count = p.days ? b.n_days : b.n_weeks;
    p.columns = p.count > BUY_MAXWEEKS ? 1 : p.count;
    const long start = date_serial(b.flight_start[1], b.flight_start[2], b.flight_start[3]);
    p.labels.assign(p.columns + 1, {});
    p.weekday.assign(p.columns + 1, 0);
    for (int k = 1; k <= p.columns; ++k) {
        const long serial = start + (p.days ? k - 1 : 7L * (k - 1));
        int d = 0, m = 0, y = 0;
        serial_date(serial, &d, &m, &y);
        PeriodLabel& l = p.labels[k];
        if (p.days)
            l.day = FNDAYNAME(static_cast<int>(serial));
        l.date = two(d) + " ";
        l.month = kMonths[m - 1];
        // Serial 1, a Tuesday, gives 1, so Monday is 0.
        p.weekday[k] = static_cast<int>(serial % 7);   // as FNDAYNAME counts
    }
    *out = std::move(p);
    return true;
}
