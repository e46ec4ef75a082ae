// The display rules every screen shows its figures by, and the time entry.
// A value below 0 is no value: an empty text.
#pragma once
#include <cstdint>
#include <string>

constexpr int MSG_BAD_TIME = 411, MSG_LATE_TIME = 412;
constexpr int QH_NOON = 25, QH_MIDNIGHT = 73, QH_LAST = 81;   // 2:00 a.m.

// `rounded`: the option "Rounded" (whole points), else tenths.
std::string show_rating(double v, bool rounded);
std::string show_share(double v);
std::string show_money(double v);
// Audiences held in persons, shown in thousands (tenths in hundreds mode).
std::string show_thousands(double v, bool hundreds);
std::string show_cpp(double v);
std::string show_int(long v);            // empty when 0
std::string show_days(int days);         // bit 0 Monday ... bit 6 Sunday
std::string show_time(int code);         // a quarter-hour code
// A figure wider than its column: the column full of '*'.
std::string fit_column(const std::string& text, int width);

// A typed figure without its blanks and commas.
std::string typed_figure(const char* text);

// A typed figure: digits with at most one point, blanks and commas left
// out; an empty text is 0. False for anything else (signs, exponents, words).
bool figure_entry(const char* text, double* v);

// The time entry (a time as shown, " 3.00pm", is taken back): 0 with the code (0 for an empty entry), or MSG_BAD_TIME /
// MSG_LATE_TIME. Shows no message.
int time_entry(const char* text, int16_t* code);
