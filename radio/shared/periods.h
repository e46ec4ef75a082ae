// The periods of a radio flight, shared by the schedule selection and the
// station schedule: days or weeks, their date serials (days from
// 1 January 1980) and their labels.
#pragma once
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

// The serial of day d of month m of year y (two digits, 80..99); -1 when
// the month is outside 1..12.
long date_serial(int d, int m, int y);
// The day, month and two-digit year of a serial.
void serial_date(long serial, int* d, int* m, int* y);

struct PeriodLabel {
    std::string day;     // "Mon" .. "Sun" (days mode), else empty
    std::string date;    // "dd "
    std::string month;   // "Jan" .. "Dec"
};

struct Periods {
    bool days = false;   // counted in days
    int count = 0;       // days or weeks of the flight
    int columns = 0;     // spots columns kept: count, or 1 beyond 14 weeks
    std::vector<PeriodLabel> labels;   // [p], p = 1..columns
    std::vector<int> weekday;          // [p] in days mode: 0 Mon .. 6 Sun
};

// The flight's periods; false with `bad_month` set when a flight date has a
// month outside 1..12.
bool make_periods(const BuyCommon& b, Periods* out, int* bad_month);
