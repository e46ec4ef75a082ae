// Flight dates of the header: the typed date, the flight's length and the
// weeks and days it makes.
#pragma once
#include <string>

struct FlightDate {
    int day = 0, month = 0, year = 0;   // two-digit year
};

// Month, day and two-digit year (85-99) separated by a blank, "-", "." or
// "/"; false for any other text or a day the month does not have.
bool flight_parse(const std::string& text, FlightDate* d);
// "MM/DD/YY".
std::string flight_shown(const FlightDate& d);
// Calendar days from the start through the end; 0 or less when the end is
// before the start.
long flight_days(const FlightDate& start, const FlightDate& end);

constexpr long FLIGHT_MAXDAYS = 52 * 7;

// The unit chosen by the flight alone: weeks (with a part week counted),
// unless the flight is at most two weeks long and the buyer chooses.
bool flight_short(long days);
int flight_weeks(long days);
// "6 Weeks", "1 Day".
std::string flight_unit_text(int count, bool days);
