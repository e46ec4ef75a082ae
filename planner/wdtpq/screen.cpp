// The STATION SELECTION screen: the ranked list in columns, the selection
// with its order numbers, and the all-stations switch.
#include <algorithm>
#include <cstdio>
#include <string>

#include "planner/wdtpq/wdtpq.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Draws the ranked entries in columns and lets the user pick stations one by one with the cursor
// or all at once with the switch. pq_select builds a Screen over the caller's PlanCommon and
// Ranked, draws it, then loops on keys until one ends the screen. Picks are written straight into
// selected_stations and n_selected, so leaving with Esc does not undo them. A station's position
// in that array is the order number shown beside it, which is why a change redraws all the
// entries.
int normal(const PlanCommon& c) { return 16 * c.colour_set + 7; }
// The two hex digits of normal() swapped: with colour_set 1, normal() gives 23 (hex 17) and this
// gives 113 (hex 71).
int reverse(const PlanCommon& c) { return 112 + c.colour_set; }

std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// The order number (1..) of a station among the selected, 0 when not selected.
int order_of(const PlanCommon& c, int station)
{
    for (int j = 1; j <= c.n_selected; ++j)
        if (c.selected_stations[static_cast<size_t>(j)] == station)
            return j;
    return 0;
}

struct Screen {
    PlanCommon* c;
    Ranked* r;
    RankGrid g;
    int title_row() const { return g.top == 5 ? 2 : 1; }
    // Columns, rows and the result of g.entry() count from 1, while the list starts at 0.
    int station(int column, int row) const { return r->list[static_cast<size_t>(g.entry(column, row) - 1)]; }
    void entry(int column, int row) const
    {
        const int s = station(column, row);
        const int order = order_of(*c, s);
        // Stays three blanks for a station not selected, so that the call letters line up; order 7
        // gives a blank, the 7 and a blank.
        char num[8] = "   ";
        if (order > 0)
            std::snprintf(num, sizeof num, "%2d ", order % 100);
        // Entries are 13 characters wide and 19 columns apart: column 1 covers screen columns 3 to
        // 15, column 2 covers 22 to 34. The cursor marks go just outside, at 2 and 16 for column
        // 1.
        ul_printat(num + pad(c->call_letters[static_cast<size_t>(s)], 10), g.top + row, 19 * column - 16,
                   order > 0 ? reverse(*c) : normal(*c));
    }
    void entries() const
    {
        for (int col = 1; col <= g.columns; ++col)
            for (int row = 1; row <= g.count(col); ++row)
                entry(col, row);
    }
    void cursor(const RankCursor& k, bool on) const
    {
        if (g.n == 0)
            return;
        const int row = g.top + k.row, col = 19 * k.column - 16;
        ul_printat(on ? "\x10" : " ", row, col - 1, on ? 14 : normal(*c));
        ul_printat(on ? "\x11" : " ", row, col + 13, on ? 14 : normal(*c));
    }
    void switch_state() const
    {
        // Shows r->all alone; picking single stations with toggle() does not change it.
        ul_printat(" Yes ", title_row(), 10, r->all ? reverse(*c) : normal(*c));
        ul_printat(" No ", title_row(), 19, r->all ? normal(*c) : reverse(*c));
    }
    void draw() const
    {
        ul_scrollup(1, 1, 25, 80, 0);
        const int R = g.rows;
        if (g.top == 5) {
            OPENWIN(14, 1, 30, 3, 50, 2, 1);
            OPENWIN(14, 4, 1, R + 6, 80, 2, 1);
        } else if (g.top == 3) {
            OPENWIN(14, 2, 1, R + 4, 80, 2, 1);
        }
        ul_printat("STATION SELECTION", title_row(), 32, 15);
        ul_printat("Ranked on M-SU 6a-Mid AQH", title_row(), 55, 7);
        if (g.top == 5)
            ul_printat("Demo: " + c->demo_names[static_cast<size_t>(c->current_demo)], 1, 61, 7);
        ul_printat("All:  Yes  or ", title_row(), 5, normal(*c));
        switch_state();
        // Clears the rows from top to top + rows: the column headings stand on the first, the
        // entries below it.
        for (int row = g.top; row <= R + g.top; ++row)
            ul_printat(std::string(78, ' '), row, 2, normal(*c));
        for (int col = 1; col <= g.columns; ++col)
            ul_printat("Stations #" + std::to_string(g.entry(col, 1)) + "-" + std::to_string(g.entry(col, g.count(col))),
                       g.top, 19 * col - 14, normal(*c));
        entries();
        ul_printat("Move arrows to stations.  [Space Bar] chooses.  Enter when done.", 23, 9, 15);
        KEYLINE(3);
    }
    void toggle(int column, int row) const
    {
        const int s = station(column, row);
        const int order = order_of(*c, s);
        if (order == 0) {
            // With the selection full, the key changes nothing.
            if (c->n_selected >= PLAN_MAXSTATIONS)
                return;
            c->selected_stations[static_cast<size_t>(++c->n_selected)] = static_cast<int16_t>(s);
        } else {
            // Closes the gap so that order numbers stay consecutive: 12, 7, 30 without 7 becomes
            // 12, 30, and the freed last slot is set to 0.
            for (int j = order; j < c->n_selected; ++j)
                c->selected_stations[static_cast<size_t>(j)] = c->selected_stations[static_cast<size_t>(j + 1)];
            c->selected_stations[static_cast<size_t>(c->n_selected)] = 0;
            --c->n_selected;
        }
        entries();
    }
    // The switch, reached from the first entry.
    void all_switch() const
    {
        // Row 23 holds the list's prompt; it is kept here while the switch shows its own, and put
        // back at the end.
        std::string saved(160, ' ');
        ul_saverow(saved, 23, 1, 0);
        ul_printat(std::string(80, ' '), 23, 1, normal(*c));
        ul_printat("Turn all stations on or off.  [Space Bar] chooses.  Enter when done.", 23, 6, 15);
        const bool before = r->all;
        for (;;) {
            switch_state();
            ul_printat("\x10", title_row(), 3, 14);
            ul_printat("\x11", title_row(), 24, 14);
            const int key = con_getkey();
            if (key == CK_SPACE || key == CK_TAB || key == CK_LEFT || key == CK_RIGHT || key == CK_SHIFT_TAB) {
                r->all = !r->all;
            } else if (key == 'Y' || key == 'y' || key == CK_HOME) {
                r->all = true;
            } else if (key == 'N' || key == 'n' || key == CK_END) {
                r->all = false;
            } else if (key == CK_ALT_F10) {
                QUITASK();
            } else if (key == CK_ENTER || key == CK_F10) {
                // Confirming rebuilds the selection from nothing, so earlier single picks and
                // their order are lost even if the switch was not changed. Yes takes the g.n
                // entries of the grid in rank order; list entries beyond them are left out.
                c->n_selected = 0;
                c->selected_stations.fill(0);
                if (r->all)
                    for (int e = 1; e <= g.n; ++e)
                        c->selected_stations[static_cast<size_t>(++c->n_selected)] =
                            static_cast<int16_t>(r->list[static_cast<size_t>(e - 1)]);
                break;
            } else if (key == CK_ESC || key == CK_UP || key == CK_DOWN) {
                // Leaving this way restores the switch and keeps the selection as it was.
                r->all = before;
                break;
            } else {
                con_tone(200, 2);
            }
        }
        ul_printat(" ", title_row(), 3, normal(*c));
        ul_printat(" ", title_row(), 24, normal(*c));
        switch_state();
        entries();
        ul_restrow(saved, 23, 1, 0);
    }
};

}  // namespace

int pq_select(PlanCommon* c, Ranked* r)
{
    Screen s{c, r, rank_grid(pq_shown(*r))};
    s.draw();
    if (r->list.size() > RANK_SHOWN)
        MESSAGE("Only the first " + std::to_string(RANK_SHOWN) + " of the " + std::to_string(r->list.size()) +
                " stations and combos are listed.");
    RankCursor k;
    for (;;) {
        s.cursor(k, true);
        const int key = con_getkey();
        // The marks come off before the key is handled, because a move changes k and with it the
        // place to blank.
        s.cursor(k, false);
        switch (key) {
        case CK_UP:
            if (!rank_move(s.g, &k, RK_UP))
                s.all_switch();
            break;
        case CK_DOWN: rank_move(s.g, &k, RK_DOWN); break;
        case CK_RIGHT:
        case CK_TAB: rank_move(s.g, &k, RK_RIGHT); break;
        case CK_LEFT:
        case CK_SHIFT_TAB: rank_move(s.g, &k, RK_LEFT); break;
        case CK_HOME: rank_move(s.g, &k, RK_HOME); break;
        case CK_END: rank_move(s.g, &k, RK_END); break;
        case CK_SPACE:
            // An empty list has no entry under the cursor, and station() would index past its end.
            if (s.g.n > 0)
                s.toggle(k.column, k.row);
            break;
        case CK_ENTER:
        case CK_F10:
            // Enter and F10 insist on a selection; Esc and F3 leave without one.
            if (c->n_selected == 0) {
                MESSAGE("You must choose at least one station before proceeding.");
                break;
            }
            return key;
        case CK_ESC:
        case CK_F1 + 2:   // F3
            return key;
        case CK_ALT_F10: QUITASK(); break;
        default: con_tone(200, 2); break;
        }
    }
}
