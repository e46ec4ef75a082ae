// The schedule selection's editing loop: the cursor's cell and zone, the
// entry of each zone and the moves between cells.
#include <algorithm>
#include <cmath>
#include <string>

#include "radio/shared/fnfmt.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcm/wdtcm.h"

namespace {

// Indexed by zone, which counts from 1, so the empty entry 0 only keeps the index aligned.
const char* const kZoneText[6] = {"", "Enter duration", "Enter unit cost", "Enter cost per point",
                                  "Enter total spots", "Enter spots"};

// Cell d of station s exists for d from 1 to this count, and a count of 0 makes the cursor moves
// below skip the station.
int cells_of(const BuyCommon& b, int s) { return b.selection(s, 0); }

// The spot rule's answer on the message line.
void spot_message(int rc, bool days)
{
    // SPOTS_SET falls through every test, so a plain success leaves the message line alone.
    if (rc == SPOTS_ZERO_DURATION)
        MESSAGE(MSG_ZERO_DURATION);
    else if (rc == SPOTS_DAY_REFUSED)
        MESSAGE(MSG_DAY_REFUSED);
    else if (rc == SPOTS_ADJUSTED)
        MESSAGE(adjusted_message(days));
}

// The entry's value put into the cell; true when the cell changed.
bool apply(BuyCommon* b, Selection* w, int zone, double v)
{
    const int d = w->daypart, s = w->station;
    // Read before the switch, because the cases below can change the cell's spots and cell_changed
    // needs the count from before the entry.
    const int old_spots = b->spots(d, s, 0);
    bool changed = false;
    switch (zone) {
    case 1: {
        const int dur = static_cast<int>(v);
        if (dur == b->duration(d, s))
            return false;
        b->duration(d, s) = static_cast<int16_t>(dur);
        // A cell at duration 0 does not keep its spots.
        if (dur == 0 && old_spots > 0)
            clear_cell_spots(b, d, s);
        changed = true;
        break;
    }
    case 2:
        // The field shows whole units, so an entry of 12 against a stored 12.4 counts as no change
        // and the 12.4 survives.
        if (std::fabs(v - b->unit_cost(d, s)) <= 0.5)
            return false;
        b->unit_cost(d, s) = static_cast<float>(v);
        changed = true;
        break;
    case 3: {
        const float rating = w->st.rating(d, s);
        // Without an audience or a rating a cost per point can't be turned into a unit cost, so
        // the unit cost stays and cell_changed is not run.
        if (b->audience(d, s) <= 0 || rating <= 0) {
            w->fig.cpp(d, s) = 0;   // no audience: the entry shows 0.00
            return true;
        }
        if (std::fabs(v - w->fig.cpp(d, s)) <= 0.005)
            return false;
        // Only the unit cost is stored: 12.50 per point at a rating of 2.0 becomes a unit cost of
        // 25.00.
        b->unit_cost(d, s) = static_cast<float>(v) * rating;
        changed = true;
        break;
    }
    case 4: {
        const int rc = set_total_spots(b, w->periods, d, s, static_cast<int>(v));
        spot_message(rc, w->periods.days);
        // An adjusted total still altered the spots and so counts as a change; the single period
        // below counts only SPOTS_SET.
        changed = rc == SPOTS_SET || rc == SPOTS_ADJUSTED;
        break;
    }
    default: {
        const int rc = set_period_spots(b, w->periods, d, s, w->column, static_cast<int>(v));
        spot_message(rc, w->periods.days);
        changed = rc == SPOTS_SET;
        break;
    }
    }
    if (changed)
        cell_changed(b, w, w->periods.count, d, s, old_spots);
    return changed;
}

// One zone's entry at the cursor: the key that ended it.
int enter_zone(BuyCommon* b, Selection* w)
{
    const ZoneField f = wdtcm_zone_field(*w, w->zone);
    const int row = wdtcm_cell_row(*b, *w);
    PROMPT(zone_prompt(kZoneText[w->zone]));
    const std::string before = wdtcm_field_text(*b, *w, w->zone);
    std::string value = before;
    const int key = zone_field(value, row, f.col, b->colour_set + 112, f.decimals);
    double v = 0;
    // Comparing the texts keeps a stored value from being replaced by its own rounded display when
    // the user just passes through the field.
    if (key != FK_ESC && value != before && entered_value(before, value, &v))
        apply(b, w, w->zone, v);   // asterisks and an entry of 0 keep the value
    // Redrawn even when nothing was applied, so that after Esc or a refused entry the field shows
    // the stored value again.
    wdtcm_grid(*b, *w);
    wdtcm_totals(*b, *w);
    return key;
}

// The next or previous cell of the schedule; false at its end.
bool next_cell(const BuyCommon& b, Selection* w)
{
    if (w->daypart < cells_of(b, w->station)) {
        ++w->daypart;
        return true;
    }
    // Stations without cells are passed over, and the cursor is left untouched when no later
    // station has any.
    for (int s = w->station + 1; s <= b.n_selected; ++s)
        if (cells_of(b, s) > 0) {
            w->station = s;
            w->daypart = 1;
            return true;
        }
    return false;
}

// Mirror of next_cell: from the first cell of a station it goes to the last cell of the nearest
// earlier station that has cells.
bool previous_cell(const BuyCommon& b, Selection* w)
{
    if (w->daypart > 1) {
        --w->daypart;
        return true;
    }
    for (int s = w->station - 1; s >= 1; --s)
        if (cells_of(b, s) > 0) {
            w->station = s;
            w->daypart = cells_of(b, s);
            return true;
        }
    return false;
}

bool other_station(const BuyCommon& b, Selection* w, int step)
{
    for (int s = w->station + step; s >= 1 && s <= b.n_selected; s += step)
        if (cells_of(b, s) > 0) {
            w->station = s;
            // The cursor keeps its cell number where it can: from cell 8 to a station with 5 cells
            // it lands on cell 5.
            w->daypart = std::min(w->daypart, cells_of(b, s));
            return true;
        }
    return false;
}

// The period column shown, kept within the four visible ones.
void show_column(Selection* w)
{
    if (w->column < w->first_column)
        w->first_column = w->column;
    // Column 6 with first column 1 moves the first column to 3, so periods 3 to 6 are shown.
    if (w->column > w->first_column + 3)
        w->first_column = w->column - 3;
}

}  // namespace

// Each pass runs one field entry and then acts on the key that ended it. The cursor lives in w, so
// a later call resumes at the same cell and zone.
int wdtcm_edit(BuyCommon* b, Selection* w)
{
    const int columns = w->periods.columns;
    for (;;) {
        const int key = enter_zone(b, w);
        bool moved = true;
        switch (key) {
        case FK_TAB:
        case FK_RIGHT:
            // Tab walks zones 1 to 4, then the periods from the first one shown to the last, then
            // zone 1 of the next cell.
            if (w->zone < 4) {
                ++w->zone;
            } else if (w->zone == 4) {
                w->zone = 5;
                w->column = w->first_column;
            } else if (w->column < columns) {
                ++w->column;
            } else if (next_cell(*b, w)) {
                w->zone = 1;
            } else {
                MESSAGE(MSG_LAST_DAYPART);
            }
            break;
        case FK_LEFT:
        case FK_SHIFT_TAB:
            // Going back leaves the periods only from column 1, and from zone 1 it enters the
            // previous cell at its last period.
            if (w->zone == 5 && w->column > 1) {
                --w->column;
            } else if (w->zone > 1) {
                --w->zone;
            } else if (previous_cell(*b, w)) {
                w->zone = 5;
                w->column = columns;
            } else {
                MESSAGE(MSG_FIRST_DAYPART);
            }
            break;
        case FK_UP:
            // Up, Down and Enter change the cell but keep the zone and the period column.
            if (!previous_cell(*b, w))
                MESSAGE(MSG_FIRST_DAYPART);
            break;
        case FK_DOWN:
        case FK_ENTER:
            if (!next_cell(*b, w))
                MESSAGE(MSG_LAST_DAYPART);
            break;
        case FK_PGUP:
            if (!other_station(*b, w, -1))
                MESSAGE("First station of schedule.");
            break;
        case FK_PGDN:
            if (!other_station(*b, w, 1))
                MESSAGE("Last station of schedule.");
            break;
        case FK_HOME:
            // Home and End stay within the cursor's station.
            if (w->daypart == 1)
                MESSAGE(MSG_FIRST_DAYPART);
            w->daypart = 1;
            break;
        case FK_END:
            if (w->daypart == cells_of(*b, w->station))
                MESSAGE(MSG_LAST_DAYPART);
            w->daypart = cells_of(*b, w->station);
            break;
        case FK_F10:
        case FK_ESC:
        // The entry was already applied in enter_zone for F10 and Alt-X; Esc alone dropped it.
        case FK_ALT_X: return key;
        case FK_ALT_F10: QUITASK(); moved = false; break;
        default: moved = false; break;
        }
        if (moved) {
            // Must come before the grid, which draws its periods from first_column.
            show_column(w);
            wdtcm_grid(*b, *w);
            wdtcm_totals(*b, *w);
        }
    }
}
