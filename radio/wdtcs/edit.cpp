// The station schedule's entry loop: four zones on the current station's
// daypart rows, seven rows a page, five period columns.
#include <algorithm>
#include <cmath>
#include <string>

#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

const char* const kZoneText[5] = {"", "Enter duration", "Enter unit cost", "Enter spots", "Enter total spots"};

// Slot 0 of a station's selection row holds its number of daypart rows.
int cells(const BuyCommon& b, const StationSched& w) { return b.selection(w.station, 0); }

void note(const std::string& text) { ul_printat(text, 25, 1, 7); }

void spot_message(int rc, bool days)
{
    if (rc == SPOTS_ZERO_DURATION)
        MESSAGE(MSG_ZERO_DURATION);
    else if (rc == SPOTS_DAY_REFUSED)
        MESSAGE(MSG_DAY_REFUSED);
    else if (rc == SPOTS_ADJUSTED)
        MESSAGE(adjusted_message(days));
}

// Writes the entered value into the current zone's field. Early returns and refused spots skip
// cell_changed(), which otherwise gets the spot count from before the change; that is why
// old_spots is read first.
void apply(BuyCommon* b, StationSched* w, double v)
{
    const int d = w->cell, s = w->station;
    const int old_spots = b->spots(d, s, 0);
    bool changed = false;
    switch (w->zone) {
    case 1:
        if (static_cast<int>(v) == b->duration(d, s))
            return;
        b->duration(d, s) = static_cast<int16_t>(v);
        // Spots need a duration, so setting it to zero clears the spots too.
        if (v == 0 && old_spots > 0)
            clear_cell_spots(b, d, s);
        changed = true;
        break;
    case 2:
        // A cost within 0.5 of the old one counts as unchanged: from 25, 25.4 is dropped and 26 is
        // taken.
        if (std::fabs(v - b->unit_cost(d, s)) <= 0.5)
            return;
        b->unit_cost(d, s) = static_cast<float>(v);
        changed = true;
        break;
    case 4: {
        const int rc = set_total_spots(b, w->periods, d, s, static_cast<int>(v));
        spot_message(rc, w->periods.days);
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
}

int cursor_row(const StationSched& w) { return CS_FIRSTROW + w.cell - w.top; }

int enter_zone(BuyCommon* b, StationSched* w)
{
    const CsField f = wdtcs_field(*w, w->zone);
    PROMPT(zone_prompt(kZoneText[w->zone]));
    // The text before the edit is the test for a change. An ending key other than Esc commits,
    // arrows and Tab included.
    const std::string before = wdtcs_field_text(*b, *w, w->zone);
    std::string value = before;
    const int decimals = 1;
    const int key = zone_field(value, cursor_row(*w), f.col, b->colour_set + 112, decimals);
    double v = 0;
    if (key != FK_ESC && value != before && entered_value(before, value, &v))
        apply(b, w, v);
    // Drawn from the stored data, so a refused or adjusted entry shows what was really kept.
    wdtcs_row(*b, *w, w->cell, cursor_row(*w));
    wdtcs_totals(*b, *w);
    // Row 25 is wiped after the key, so a note written by the last move stays up during this
    // entry.
    ul_printat(std::string(80, ' '), 25, 1, 7);
    return key;
}

// One row down or up, scrolling the daypart rows at the page's edge.
bool row_down(const BuyCommon& b, StationSched* w)
{
    if (w->cell >= cells(b, *w))
        return false;
    ++w->cell;
    // With seven rows and top 1, moving to cell 8 makes top 2.
    if (w->cell > w->top + CS_ROWS - 1) {
        ++w->top;
        ul_scrollup(CS_FIRSTROW, 3, CS_FIRSTROW + CS_ROWS - 1, 78, 1);
        wdtcs_rows(b, *w);
    }
    return true;
}

bool row_up(const BuyCommon& b, StationSched* w)
{
    if (w->cell <= 1)
        return false;
    --w->cell;
    if (w->cell < w->top) {
        --w->top;
        ul_scrolldown(CS_FIRSTROW, 3, CS_FIRSTROW + CS_ROWS - 1, 78, 1);
        wdtcs_rows(b, *w);
    }
    return true;
}

void show_column(const BuyCommon& b, StationSched* w)
{
    // Shifts the view by the least that shows w->column: with columns 1 to 5 in view, column 6
    // gives 2 to 6.
    const int first = w->first_column;
    if (w->column < w->first_column)
        w->first_column = w->column;
    if (w->column > w->first_column + CS_COLUMNS - 1)
        w->first_column = w->column - CS_COLUMNS + 1;
    if (first != w->first_column) {
        wdtcs_rows(b, *w);
        wdtcs_totals(b, *w);
    }
}

}  // namespace

// Each pass edits one field, stores it, then moves by the key that ended it. F10, Esc and Alt-X
// end the loop and are returned.
int wdtcs_edit(BuyCommon* b, StationSched* w)
{
    const int columns = w->periods.columns;
    for (;;) {
        const int key = enter_zone(b, w);
        switch (key) {
        case FK_TAB:
        case FK_RIGHT:
            // Walks the period columns first; past the last one the final branch goes on to zone
            // 4.
            if (w->zone == 3 && w->column < columns) {
                ++w->column;
            } else if (w->zone == 4) {
                if (row_down(*b, w))
                    w->zone = 1;
                else
                    note(MSG_LAST_DAYPART);
            } else {
                ++w->zone;
                if (w->zone == 3)
                    w->column = w->first_column;
            }
            break;
        case FK_LEFT:
        case FK_SHIFT_TAB:
            if (w->zone == 3 && w->column > 1) {
                --w->column;
            } else if (w->zone == 1) {
                if (row_up(*b, w))
                    w->zone = 4;
                else
                    note(MSG_FIRST_DAYPART);
            } else {
                --w->zone;
                if (w->zone == 3)
                    w->column = std::min(columns, w->first_column + CS_COLUMNS - 1);
            }
            break;
        case FK_DOWN:
        case FK_ENTER:
            if (!row_down(*b, w))
                note(MSG_LAST_DAYPART);
            break;
        case FK_UP:
            if (!row_up(*b, w))
                note(MSG_FIRST_DAYPART);
            break;
        case FK_PGDN:
            // With 10 rows and top 4, 4 + 7 = 11 is past 10, so row 10 is already in view.
            if (w->top + CS_ROWS > cells(*b, *w)) {
                note("Last page of schedule.");
            } else {
                const int from = w->top;
                // row_down() scrolls only past the bottom row, so the cursor ends there: of 20
                // rows, top 1 and cell 3 become top 8 and cell 14.
                while (w->top < from + CS_ROWS && w->cell < cells(*b, *w))
                    row_down(*b, w);
            }
            break;
        case FK_PGUP:
            if (w->top == 1) {
                note("First page of schedule.");
            } else {
                const int from = w->top;
                // The mirror case ends on the top row: from top 8 to top 1 and cell 1.
                while (w->top > from - CS_ROWS && w->cell > 1)
                    row_up(*b, w);
            }
            break;
        case FK_HOME:
            if (w->cell == 1)
                note(MSG_FIRST_DAYPART);
            while (row_up(*b, w)) {
            }
            break;
        case FK_END:
            if (w->cell == cells(*b, *w))
                note(MSG_LAST_DAYPART);
            while (row_down(*b, w)) {
            }
            break;
        case FK_F10:
        case FK_ESC:
        case FK_ALT_X: return key;
        case FK_ALT_F10: QUITASK(); break;
        default: break;
        }
        // Runs after the switch, so a changed w->column is in view before the next entry.
        show_column(*b, w);
    }
}
