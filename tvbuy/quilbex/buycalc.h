// The buy computation: the schedule's, every station's and every daypart
// group's totals from the lines, with the one rounding of ratings and
// thousands that the running totals share; and the stations' lists of
// scheduled spots.
#pragma once
#include <cstdint>

struct Session;
struct SpotRecord;

// How ratings and thousands count in totals.
struct BuyRounding {
    bool rounded = false;        // opt_rat Rounded: whole numbers, else tenths
    bool hundreds = false;       // hundreds_mode: thousands to the nearest hundred
};
// The session's: the options' rating choice and its hundreds mode.
BuyRounding buy_rounding(const Session& s);

// A rating as totals count it; no rating (below 0) counts 0.
double buy_rating(double rating, const BuyRounding& r);
// Persons rounded to the nearest thousand (hundred); none counts 0.
double buy_thousands(double persons, const BuyRounding& r);
// A cost as totals count it: never priced (below 0) counts 0.
double buy_cost(double cost);
// GRP of a count of spots at a counted rating: rating x count + 0.5 truncated.
int32_t buy_grp(double counted_rating, int32_t count);

// One line's contribution to the totals for demographic d.
double line_cost(const SpotRecord& r);
int32_t line_grp(const SpotRecord& r, int d, const BuyRounding& br);

// The whole computation, when change flag bit 2 says the buy changed (it
// clears the bit). Empty lines are removed. buy_compute_now computes
// whatever the flag says.
void buy_compute(Session* s);
void buy_compute_now(Session* s);

// Each station's list of scheduled spot numbers (StationEntry::sorted)
// rebuilt from the lines and sorted by start quarter-hour, when change flag
// bit 3 says so (it clears the bit).
void buy_station_lists(Session* s);

// Every group head's summary of the schedule cleared.
void buy_clear_groups(Session* s);

// The schedule holds at least one line with spots.
bool schedule_has_spots(Session* s);
// The summary check: false, after message 450, when it holds none.
bool summary_check(Session* s);
