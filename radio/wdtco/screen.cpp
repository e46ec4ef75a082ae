// The optimiser's screen: the goal box, the station-by-cell spot grid, the
// goals on row 24, the running totals on row 25 and the WAIT mark.
#include <algorithm>
#include <cstdlib>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/edit.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtco/work.h"

namespace {

// Light grey, 7, on background colour_set: a set of 1 gives 23.
int normal(const BuyCommon& b) { return 16 * b.colour_set + 7; }

// Where a goal is edited and how it is shown. Column and picture width together make all four
// values end in column 44, for instance 38 + 7 - 1 and 41 + 4 - 1.
struct GoalField {
    const char* label;
    int row, column;
    const char* picture;
    int decimals;
    int bit;
};
constexpr GoalField kFields[4] = {
    {"Budget:", 10, 38, "#######", 1, GOAL_BUDGET},
    {"GRPs:", 11, 38, "#####.#", 2, GOAL_GRPS},
    {"Reach:", 12, 40, "###.#", 2, GOAL_REACH},
    {"Frequency:", 13, 41, "##.#", 2, GOAL_FREQ},
};

// Returns a reference so that OPTGOALS can write the typed figure back through it.
float& value_of(OptTargets* t, int bit)
{
    switch (bit) {
    case GOAL_BUDGET: return t->budget;
    case GOAL_GRPS: return t->grps;
    case GOAL_REACH: return t->reach;
    default: return t->freq;
    }
}

// A key as the field editor returns it: a character, or the scan code.
int key_code(int key) { return key >= CK_EXT ? key - CK_EXT : key; }

int widest(const OptWork& w)
{
    size_t h = 1;
    for (const OptStation& st : w.st)
        h = std::max(h, st.cells.size());
    return static_cast<int>(h);
}

// Each cell takes four columns after the first 15: three cells put the edge at 27. From 16 cells
// on it stays at 79, and further cells are not drawn.
int right_edge(const OptWork& w) { return std::min(79, 4 * widest(w) + 15); }

// Cells that fit inside the grid's frame.
int cells_shown(const OptWork& w) { return std::min(widest(w), (right_edge(w) - 15) / 4); }

}  // namespace

// Edits w->typed in place: true with at least one goal bit set after F10, false with all goals
// cleared after Esc. The values survive between calls, so after a failed optimisation the box
// opens with the last goals. Both exits close the window.
bool OPTGOALS(OptWork* w)
{
    const BuyCommon& b = *w->b;
    const int attr = normal(b);
    OPENWIN(attr, 8, 25, 14, 56, 2, 0);
    ul_printat("Goals", 9, 50, 16 * b.colour_set + 15);
    ul_printat(FNFMT(b.budget, "#,###,###"), 10, 46, attr);
    ul_printat(FNFMT(b.grp_goal, "##,###.#"), 11, 47, attr);
    ul_printat(FNFMT(b.reach_goal, "###.#"), 12, 50, attr);
    ul_printat(FNFMT(b.freq_goal, "###.#"), 13, 50, attr);
    for (const GoalField& f : kFields) {
        ul_printat(f.label, f.row, 27, attr);
        ul_printat(FNFMT(value_of(&w->typed, f.bit), f.picture), f.row, f.column, attr);
    }
    PROMPT("Enter up to 2 goals, then press [F-10] to optimize.");
    int at = 0;
    for (;;) {
        const GoalField& f = kFields[at];
        float& value = value_of(&w->typed, f.bit);
        int key = 0;
        // A goal that goal_editable refuses can still be visited; just a key is read there, so the
        // user can move on.
        if (goal_editable(w->typed.bits, f.bit)) {
            std::string text = FNFMT(value, f.picture);
            // option goes in as an editing flag and comes back as the key that ended the edit.
            int option = ED_FIRSTCLEARS;
            EDITNUM("", attr, text, f.row, f.column, attr, f.decimals, '0', '9', "", option);
            key = option;
            if (key != CK_ESC) {
                const float typed = static_cast<float>(std::atof(text.c_str()));
                // Needs the old value beside the new one, so value is assigned after it.
                w->typed.bits = goal_bits_after(w->typed.bits, f.bit, value, typed);
                value = typed;
            }
        } else {
            // con_setcursor counts from 0, the field positions from 1.
            con_setcursor(f.row - 1, f.column - 1);
            key = key_code(con_getkey());
        }
        ul_printat(FNFMT(value, f.picture), f.row, f.column, attr);
        switch (key) {
        case 71: at = 0; break;                                  // Home
        case 79: at = 3; break;                                  // End
        // Adding 3 modulo 4 steps back by one and wraps from field 0 to 3.
        case 72: case 75: case 15: at = (at + 3) % 4; break;     // Up, Left, Shift-Tab
        case 80: case 77: case CK_TAB: case CK_ENTER: case ED_TYPED: at = (at + 1) % 4; break;
        case 68:                                                 // F10
            // Without a goal F10 only beeps and the box stays open.
            if (w->typed.bits != 0) {
                PROMPT("");
                CLOSEWIN();
                return true;
            }
            con_tone(200, 2);
            break;
        case CK_ESC:
            w->typed = OptTargets{};
            PROMPT("");
            CLOSEWIN();
            return false;
        case 113: QUITASK(); break;                              // Alt-F10
        default: con_tone(200, 2); break;
        }
    }
}

void opt_grid(const OptWork& w)
{
    const BuyCommon& b = *w.b;
    const int attr = normal(b);
    const int stations = static_cast<int>(w.st.size()) - 1;
    OPENWIN(attr, 1, 1, stations + 3, right_edge(w), 1, 0);
    ul_printat(" Tot", 2, 11, 16 * b.colour_set + 15);
    for (int p = 1; p <= cells_shown(w); ++p)
        ul_printat(FNFMT(p, "###"), 2, 12 + 4 * p, 16 * b.colour_set + 15);
    for (int s = 1; s <= stations; ++s) {
        // The clamp keeps the station number inside call_letters, and resize brings each name to
        // exactly nine columns, 2 to 10.
        std::string call = b.call_letters[static_cast<size_t>(std::clamp<int>(b.selection(0, s), 0, BUY_MAXSTATIONS))];
        call.resize(9, ' ');
        ul_printat(call, s + 2, 2, attr);
        opt_grid_station(w, s, -1);
    }
}

// colour applies just to the station's total, a negative value meaning the normal attribute; the
// cells are always drawn in the normal one. Places past the station's last cell are blanked.
void opt_grid_station(const OptWork& w, int s, int colour)
{
    const BuyCommon& b = *w.b;
    const int attr = colour < 0 ? normal(b) : 16 * b.colour_set + colour;
    ul_printat(FNFMT(b.spots(0, s, 0), "###"), s + 2, 12, attr);
    const OptStation& st = w.st[static_cast<size_t>(s)];
    for (int p = 1; p <= cells_shown(w); ++p) {
        const bool has = p <= static_cast<int>(st.cells.size());
        ul_printat(has ? FNFMT(b.spots(st.cells[static_cast<size_t>(p - 1)].d, s, 0), "###") : "   ", s + 2,
                   12 + 4 * p, normal(b));
    }
}

void opt_goal_row(const OptWork& w)
{
    const int attr = normal(*w.b);
    ul_printat("Budget:", 24, 16, attr);
    ul_printat(FNFMT(w.typed.budget, "#######"), 24, 24, attr);
    ul_printat("GRPs:", 24, 34, attr);
    ul_printat(FNFMT(w.typed.grps, "#####.#"), 24, 40, attr);
    ul_printat("Reach:", 24, 50, attr);
    ul_printat(FNFMT(w.typed.reach, "###.#"), 24, 57, attr);
    ul_printat("Frequency:", 24, 65, attr);
    ul_printat(FNFMT(w.typed.freq, "##.#"), 24, 77, attr);
}

void opt_total_row(const OptWork& w)
{
    // Worked out afresh at each call and printed in the columns opt_goal_row uses, so that each
    // result stands under its goal.
    const OptTotals t = opt_totals(w);
    ul_printat(FNFMT(t.cost, "#######"), 25, 24, 11);
    ul_printat(FNFMT(t.grps, "#####.#"), 25, 40, 11);
    ul_printat(FNFMT(t.reach, "###.#"), 25, 57, 11);
    ul_printat(FNFMT(t.freq, "##.#"), 25, 77, 11);
}

void WAITMARK(const OptWork& w, bool on)
{
    if (on) {
        WAITFLAG();
        return;
    }
    if (w.from_cost) {
        ul_printat("    ", 1, 77, 7);
        return;
    }
    // Redraws the end of a double frame at columns 77 to 80: three horizontal bars and the top
    // right corner.
    const std::string corner = {static_cast<char>(205), static_cast<char>(205), static_cast<char>(205),
                                static_cast<char>(187)};
    ul_printat(corner, 1, 77, normal(*w.b));
}
