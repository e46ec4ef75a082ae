// The entry zones of the schedule programs (schedule selection and station
// schedule): their prompts and messages, the field entry, and the spots
// rules applied to one cell, with the figures brought up to date after.
#pragma once
#include <string>

#include "radio/shared/buycommon.h"
#include "radio/shared/cume.h"
#include "radio/shared/periods.h"
#include "radio/shared/reach.h"
#include "radio/shared/schedtotals.h"

// The Enter-key sign of the prompts (characters 17, 196, 217).
extern const char* const ENTER_SIGN;

constexpr const char* MSG_ZERO_DURATION = "You may not enter spots in a daypart with 0 duration.";
constexpr const char* MSG_DAY_REFUSED = "You cannot enter spots for this day while using this daypart.";
constexpr const char* MSG_ONE_DEMO = "The current demographic is the only available one.";
constexpr const char* MSG_FIRST_DAYPART = "First daypart of schedule.";
constexpr const char* MSG_LAST_DAYPART = "Last daypart of schedule.";
std::string adjusted_message(bool days);
// The zone's text + " then press " + the Enter sign + " or an arrow key to move cursor".
std::string zone_prompt(const std::string& text);
// The demographic picker's prompt of the schedule programs.
std::string demo_prompt();
// The schedule programs' Demographic choice: the one-demographic message, or
// the picker; true when another demographic was chosen, with its ratings and
// totals marked to be worked out again.
bool zone_demo_change(BuyCommon* b);

// Field codes as EDITNUM gives them back.
enum : int {
    FK_TAB = 9, FK_ENTER = 13, FK_ESC = 27, FK_SHIFT_TAB = 15, FK_ALT_X = 45, FK_F10 = 68, FK_HOME = 71,
    FK_UP = 72, FK_PGUP = 73, FK_LEFT = 75, FK_RIGHT = 77, FK_END = 79, FK_DOWN = 80, FK_PGDN = 81,
    FK_ALT_F10 = 113,
};

// One field of a zone: waits for a key; a digit (or Backspace, Del, Ins, ".")
// starts EDITNUM on the field with that key, any other key ends at once.
// Returns the ending key as EDITNUM gives it (Alt-X and Alt-F10 included),
// with `value` the shown text after the entry (unchanged when none).
int zone_field(std::string& value, int row, int col, int attr, int decimals);
// The entry's value; false when the field showed asterisks and the entry
// reads 0 (the old value stays).
bool entered_value(const std::string& before, const std::string& after, double* value);

// The number of periods cell (d, s) may take spots in; in days mode the days
// its daypart covers, beyond 14 weeks the number of weeks.
int spot_periods(const BuyCommon& b, const Periods& p, int d, int s);
bool period_takes_spots(const BuyCommon& b, const Periods& p, int d, int s, int period);

// Results of the spot rules.
enum : int { SPOTS_SET = 0, SPOTS_ZERO_DURATION = 1, SPOTS_DAY_REFUSED = 2, SPOTS_ADJUSTED = 3 };
// The spots of one period of the cell; the cell's total is the periods' sum.
int set_period_spots(BuyCommon* b, const Periods& p, int d, int s, int period, int spots);
// Total spots spread equally over the periods that take them.
int set_total_spots(BuyCommon* b, const Periods& p, int d, int s, int total);
// Every period's spots of the cell removed.
void clear_cell_spots(BuyCommon* b, int d, int s);
// Spots of period `period` (0 the total) summed over station s's cells, or
// over the schedule for s = 0, in a type that holds them.
long spot_sum(const BuyCommon& b, int s, int period);

// What the schedule programs keep beside BUYCOMMON for the figures.
struct SchedWork {
    Ratings ratings;
    ReachState st;
    SchedFigures fig;
};
// After the spots, cost or duration of cell (d, s) changed from `old_spots`:
// the spot sums, TOTALS and the cell's, station's and schedule's reach.
void cell_changed(BuyCommon* b, SchedWork* w, int periods, int d, int s, int old_spots);
// " Metro", " ADI" or " TSA" for primary area 1, 2, 3, as the prints name it.
const char* area_name(int area);
// A figure in its picture; blanks for no data (a universe of 0).
std::string sched_fig(double v, const std::string& picture);
