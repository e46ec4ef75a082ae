/*
 * Supports the entry zones of the schedule screens: prompts, reading a key or number into a field,
 * and storing spots in a cell under the duration and day rules. The spot setters test the rules
 * first, then write the periods and rebuild the sums, and return a code from which the caller
 * picks its message. Ratings and totals are not refreshed by them; cell_changed does that once the
 * change is stored. Schedules longer than 14 weeks keep one column of spots that stands for all
 * their weeks.
 */
#include "radio/shared/schedzones.h"

#include <cmath>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/edit.h"
#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would be private to its source file.
const char* const ENTER_SIGN = "\x11\xC4\xD9";

std::string adjusted_message(bool days)
{
    return std::string("Total Spots have been adjusted to reflect ") + "an equal number of spots per " +
           (days ? "day." : "week.");
}

std::string zone_prompt(const std::string& text)
{
    return text + " then press " + ENTER_SIGN + " or an arrow " + "key to move cursor";
}

std::string demo_prompt()
{
    return std::string("Use arrows to move to a demographic, then press ") + ENTER_SIGN + " to select";
}

bool zone_demo_change(BuyCommon* b)
{
    if (b->demo_cells(0, 0) <= 1) {
        MESSAGE(MSG_ONE_DEMO);
        return false;
    }
    const int before = b->current_demo;
    // Picking the demographic that is already current counts as no change, so loaded ratings are
    // kept.
    if (!PICKDEMO(*b, demo_prompt()) || b->current_demo == before)
        return false;
    WAITFLAG();
    b->ratings_loaded = 0;
    b->totals_ready = 0;
    return true;
}

int zone_field(std::string& value, int row, int col, int attr, int decimals)
{
    ul_printat(value, row, col, attr);
    // Puts the cursor on the last character of the value. Positions here count from 1 and the
    // console's from 0: 5 characters at col 10 end in column 14, which is 13 for the console.
    con_setcursor(row - 1, col + static_cast<int>(value.size()) - 2);
    con_cursorshape(3, 5);
    con_cursorvisible(true);
    const int key = con_getkey();
    const bool edits = (key >= '0' && key <= '9') || key == '.' || key == CK_BACKSPACE || key == CK_DEL ||
                       key == CK_INS;
    if (!edits) {
        con_cursorvisible(false);
        // Takes the offset off extended keys, so they match the FK_ codes the callers compare
        // with.
        return key >= CK_EXT ? key - CK_EXT : key;
    }
    // Goes in as the editing flags and comes back as the key that ended the entry.
    int option = ED_FIRSTCLEARS | ED_PAGES;
    editnum_key(key, value, row, col, attr, decimals, option);
    return option;
}

// Keeps only digits and points, so "1,250.50" reads as 1250.5 and a lone point as 0. On false,
// `value` is not touched.
bool entered_value(const std::string& before, const std::string& after, double* value)
{
    double v = 0;
    bool digits = false;
    std::string t;
    for (char c : after)
        if ((c >= '0' && c <= '9') || c == '.') {
            t += c;
            digits = digits || c != '.';
        }
    v = digits ? std::atof(t.c_str()) : 0.0;
    if (v == 0 && before.find('*') != std::string::npos)
        return false;
    *value = v;
    return true;
}

// In weeks mode any shown column takes spots; in days mode the cell's daypart must cover the
// weekday of that column.
bool period_takes_spots(const BuyCommon& b, const Periods& p, int d, int s, int period)
{
    if (period < 1 || period > p.columns)
        return false;
    if (!p.days)
        return true;
    return day_takes_spots(b, b.selection(d, s), p.weekday[static_cast<size_t>(period)]);
}

int spot_periods(const BuyCommon& b, const Periods& p, int d, int s)
{
    // The single column stands for all the weeks, so the count of weeks is returned: 100 spots
    // over 20 weeks become 5 in column 1, which spot_sum multiplies back to 100.
    if (p.columns == 1 && p.count > BUY_MAXWEEKS)
        return p.count;
    int n = 0;
    for (int k = 1; k <= p.columns; ++k)
        n += period_takes_spots(b, p, d, s, k) ? 1 : 0;
    return n;
}

int set_period_spots(BuyCommon* b, const Periods& p, int d, int s, int period, int spots)
{
    // Both rules apply only to spots above 0, so a cell can be emptied whatever its duration or
    // day.
    if (spots > 0 && b->duration(d, s) == 0)
        return SPOTS_ZERO_DURATION;
    if (spots > 0 && !period_takes_spots(*b, p, d, s, period))
        return SPOTS_DAY_REFUSED;
    b->spots(d, s, period) = static_cast<int16_t>(spots);
    spotsum(*b);
    return SPOTS_SET;
}

int set_total_spots(BuyCommon* b, const Periods& p, int d, int s, int total)
{
    if (total > 0 && b->duration(d, s) == 0)
        return SPOTS_ZERO_DURATION;
    const int n = spot_periods(*b, p, d, s);
    if (total > 0 && n == 0)
        return SPOTS_DAY_REFUSED;
    const Spread sp = spread_total(total, n);
    // Runs over all 14 periods, not just the shown ones, so spots left from an earlier entry are
    // set to 0.
    for (int k = 1; k <= BUY_MAXWEEKS; ++k)
        b->spots(d, s, k) = static_cast<int16_t>(period_takes_spots(*b, p, d, s, k) ? sp.per : 0);
    spotsum(*b);
    return sp.adjusted ? SPOTS_ADJUSTED : SPOTS_SET;
}

void clear_cell_spots(BuyCommon* b, int d, int s)
{
    for (int k = 0; k <= BUY_MAXWEEKS; ++k)
        b->spots(d, s, k) = 0;
    spotsum(*b);
}

long spot_sum(const BuyCommon& b, int s, int period)
{
    long sum = 0;
    // For s = 0 the loop covers all selected stations, otherwise it runs once, for s itself.
    for (int j = s == 0 ? 1 : s; j <= (s == 0 ? b.n_selected : s); ++j)
        for (int d = 1; d <= b.selection(j, 0); ++d) {
            if (period > 0)
                sum += b.spots(d, j, period);
            else if (b.n_weeks > BUY_MAXWEEKS)
                sum += static_cast<long>(b.spots(d, j, 1)) * b.n_weeks;
            else
                for (int k = 1; k <= BUY_MAXWEEKS; ++k)
                    sum += b.spots(d, j, k);
        }
    return sum;
}

void cell_changed(BuyCommon* b, SchedWork* w, int periods, int d, int s, int old_spots)
{
    // Comes first because TOTALS reads the cell totals rebuilt here. The caller must take
    // old_spots before it stores the new ones.
    spotsum(*b);
    CELLUPD(b, &w->st, w->ratings, d, s, old_spots);
    TOTALS(b, &w->st, &w->fig, periods);
}

std::string sched_fig(double v, const std::string& picture)
{
    // The exact comparison works because -1 has an exact form in both float and double. The blanks
    // are as wide as the picture, so columns stay aligned.
    return v == SCHED_NODATA ? std::string(picture.size(), ' ') : FNFMT(v, picture);
}

const char* area_name(int area) { return area == 1 ? " Metro" : area == 2 ? " ADI" : area == 3 ? " TSA" : ""; }
