// wdtpt, the trend report.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "planner/shared/daypart.h"
#include "planner/shared/plancommon.h"

// A rating or share as shown, and the value the change is worked out from.
struct TrendFig {
    enum Kind { SHOWN, ABSENT, NO_BASE, TOO_WIDE } kind = SHOWN;
    std::string text;   // 4 characters
    double value = 0;   // the value of the text shown
};
// V / base x 100 in "##.#"; "----" when the station is absent (V < 0). A
// rating over a universe of 0 is blank; a share over a total of 0 is 0.
TrendFig trend_rating(float v, float universe);
TrendFig trend_share(float v, float total);
// The change between the two compared figures (7 characters): "------%"
// when a station is absent, "  N/A  " from 0 to a figure, "   0.0%" from 0
// to 0, else the percent in "####.#" and "%". `print_share` gives the print
// form of the share change, "  N/A   ".
std::string trend_change(const TrendFig& a, const TrendFig& b, bool print_share = false);

// The book average of the header's first book letter: 1..4.
int trend_average(const std::string& first_book_file);
// Display columns 1..n: the book shown in each, oldest first (season and
// two-digit year of the file names), equal keys in header order.
std::vector<int> trend_order(const std::array<std::string, 6>& book_files, int count);
// "Winter", "Spring", "Summer", "Fall  " of a book file name.
std::string season_name(const std::string& book_file);

// What the report holds while it runs.
struct Trend {
    std::vector<int> order;                 // order[c] = book of column c (1..)
    std::array<float, 6> universe{};        // U(b)
    std::vector<Audiences> books;           // books[b], b = 1..
    int p1 = 0, p2 = 0;                     // the compared columns
    Daypart daypart;
    int average = 1;
};

// The figures of list entry n in column c.
TrendFig column_rating(const Trend& t, int n, int c);
TrendFig column_share(const Trend& t, int n, int c);

// The report's steps (wdtpt_run drives them).
// Universes of every book for the current demographic; false after the
// message of a survey file it cannot read.
bool trend_universes(const PlanCommon& c, Trend* t);
// Audiences of every book; false after the message of a missing or damaged file.
bool trend_read(PlanCommon& c, Trend* t);
// CHGBOOK: false after Esc, the pair kept.
bool CHGBOOK(const PlanCommon& c, Trend* t);
// The screen of the report: frame, titles, information lines, book headings.
void trend_screen(const PlanCommon& c, const Trend& t);
// The demographic's name on the information line.
void trend_demo(const PlanCommon& c);
// TRENDLIST from the page at `top` (kept): the console key that ended the
// list (Enter, Esc or F10).
int TRENDLIST(PlanCommon& c, Trend* t, int& top);
// The print-out of the first `count` selected stations; false when the
// printer failed (said on row 25).
bool trend_print(const PlanCommon& c, const Trend& t, int count);

int wdtpt_run();
