// The county list: 12 counties a page, each shown under both groups.
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/picklist.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcb/wdtcb.h"

namespace {

// Shows the counties a page at a time in two columns, one for each group, and lets the user switch
// them on and off. county_list repaints the page with show, waits for a key, and either moves the
// PickView through pick_step or changes the marks directly. PickView counts from 0 while names and
// marks count from 1, hence the + 1 wherever one meets the other.
constexpr int kRows = 12;
constexpr PickLimits kLimits = {"At top of list.", "At bottom of list.", "First page of list.", "Last page of list."};

// Entries 1 to 6 go on rows 8 to 13 and 7 to 12 on rows 15 to 20, which leaves row 14 free between
// the halves.
int row_of(int p) { return p <= 6 ? p + 7 : p + 8; }   // p = 1..12

std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

void show(const BuyCommon& b, const CountyMarks& marks, const PickView& v, int group)
{
    // The colour set is the background of normal text and the foreground of marked names: set 1
    // gives 23 and 113.
    const int normal = 16 * b.colour_set + 7, high = 112 + b.colour_set;
    for (int p = 1; p <= kRows; ++p) {
        // With top at 12, the first line shows county 13.
        const int c = v.top + p;   // county number
        const int row = row_of(p);
        for (int g = 0; g < 2; ++g) {
            const int col = g == 0 ? 9 : 51;
            // The pointer's cell is blanked on each repaint, so the old pointer goes when the
            // cursor moves.
            ul_printat("  ", row, col - 2, normal);
            // Lines past the last county are blanked, as the page before may have left names
            // there.
            if (c > b.county_count) {
                ul_printat(std::string(21, ' '), row, col, normal);
                continue;
            }
            const bool in = marks[static_cast<size_t>(c)][static_cast<size_t>(g)];
            ul_printat(pad(b.county_names[static_cast<size_t>(c)], 21), row, col, in ? high : normal);
            if (c == v.current + 1 && g == group)
                ul_printat(std::string(1, static_cast<char>(16)), row, col - 2, 14);
        }
    }
}

}  // namespace

bool county_list(BuyCommon* b, CountyMarks* marks)
{
    // The text is exactly 78 characters, the most PROMPT shows without cutting.
    PROMPT("Arrow keys move cursor, [Space Bar] toggles counties on/off.  [F10] when done.");
    KEYLINE(0);
    PickView v;
    int group = 0;
    bool message = false;
    for (;;) {
        show(*b, *marks, v, group);
        const int key = con_getkey();
        // A limit message stays until the next key; 20 blanks cover the longest, which has 19
        // characters.
        if (message) {
            ul_printat(std::string(20, ' '), 25, 1, 7);
            message = false;
        }
        if (key == CK_UP || key == CK_DOWN || key == CK_PGUP || key == CK_PGDN || key == CK_HOME || key == CK_END) {
            const std::string limit = pick_step(&v, b->county_count, key, kRows, kLimits);
            if (!limit.empty()) {
                ul_printat(limit, 25, 1, 7);
                message = true;
            }
        } else if (key == CK_TAB || key == CK_LEFT || key == CK_RIGHT || key == CK_SHIFT_TAB) {
            // With two groups, each sideways key just swaps 0 and 1.
            group = 1 - group;
        } else if (key == CK_SPACE && b->county_count > 0) {
            // The mark is changed in the caller's table at once, so Esc does not undo it.
            bool& m = (*marks)[static_cast<size_t>(v.current + 1)][static_cast<size_t>(group)];
            m = !m;
            b->progress = 2;
        } else if (key == CK_ENTER || key == CK_F10) {
            return true;
        } else if (key == CK_ESC) {
            return false;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            con_tone(200, 2);
        }
    }
}
