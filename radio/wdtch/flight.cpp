/*
 * Turns typed flight dates into day, month and year, and a pair of dates into the days and weeks
 * of the flight. flight_parse is the gate: the other functions do no checking and rely on dates it
 * has accepted. The length from flight_days then feeds flight_short and flight_weeks.
 */
#include "radio/wdtch/flight.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "radio/shared/periods.h"

namespace {

int month_days(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Division by 4 is enough for the leap years 88, 92 and 96 within the accepted 85 to 99.
    return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}

}  // namespace

bool flight_parse(const std::string& text, FlightDate* d)
{
    std::vector<std::string> parts(1);
    size_t end = text.find_last_not_of(' ');
    const std::string t = end == std::string::npos ? std::string() : text.substr(0, end + 1);
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            parts.back() += c;
        } else if (c == ' ' || c == '-' || c == '.' || c == '/') {
            // A separator needs digits before it, so "1//89" and a leading blank are refused.
            if (parts.back().empty())
                return false;
            parts.emplace_back();
        } else {
            return false;
        }
    }
    if (parts.size() != 3)
        return false;
    for (const std::string& p : parts)
        if (p.empty() || p.size() > 2)
            return false;
    const int month = std::stoi(parts[0]), day = std::stoi(parts[1]), year = std::stoi(parts[2]);
    if (parts[2].size() != 2 || year < 85 || month < 1 || month > 12 || day < 1 || day > month_days(month, year))
        return false;
    *d = {day, month, year};
    return true;
}

std::string flight_shown(const FlightDate& d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.month % 100, d.day % 100, d.year % 100);
    return buf;
}

long flight_days(const FlightDate& start, const FlightDate& end)
{
    // The 1 counts the start day itself, so equal dates give 1.
    return date_serial(end.day, end.month, end.year) - date_serial(start.day, start.month, start.year) + 1;
}

bool flight_short(long days) { return days / 7 < 2 || (days / 7 == 2 && days % 7 == 0); }

// A part week counts whole: 15 days make 3 weeks.
int flight_weeks(long days) { return static_cast<int>(days / 7 + (days % 7 != 0 ? 1 : 0)); }

std::string flight_unit_text(int count, bool days)
{
    return std::to_string(count) + (days ? " Day" : " Week") + (count > 1 ? "s" : "");
}
