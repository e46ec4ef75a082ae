// The DAYPART SELECTION screen and its grid rows.
#include <cstdio>
#include <string>

#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcd/screen.h"

// Each cell is three wide with its X in the middle, so the X falls one column further right: 26
// under M-F, 49 under SA-SU.
const int DP_COLUMNS[DP_GROUPS] = {25, 32, 39, 48, 58, 67};

// Clears the whole screen, grid rows included, so dp_rows has to follow it.
void dp_draw(const BuyCommon& b)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(16 * b.colour_set + 7, 1, 30, 3, 50, 2, 1);
    ul_printat("DAYPART SELECTION", 2, 32, 15);
    OPENWIN(16 * b.colour_set + 7, 4, 1, 21, 80, 2, 1);
    ul_printat("M-F     SA     SU     SA-SU     M-SA     M-SU", 6, 25, 16 * b.colour_set + 15);
    KEYLINE(1);
}

void dp_rows(const BuyCommon& b, const DpGrid& g, const DpCursor& c)
{
    const int normal = 16 * b.colour_set + 7, high = 112 + b.colour_set;
    for (int i = 0; i < DP_VISIBLE; ++i) {
        const int row = c.top + i, line = 8 + i;
        if (row > DP_ROWS) {
            ul_printat(std::string(76, ' '), line, 2, normal);
            continue;
        }
        char number[8];
        std::snprintf(number, sizeof number, "%2d.", row);
        ul_printat(number, line, 2, normal);
        ul_printat(g.text[static_cast<size_t>(row)], line, 9, row == c.row && c.column < 0 ? high : normal);
        for (int col = 0; col < DP_GROUPS; ++col) {
            // Bit 0 only says that the row is in use, so column 0 is tested with 2 and column 5
            // with 64.
            const bool x = (g.word[static_cast<size_t>(row)] & (2 << col)) != 0;
            ul_printat(x ? " X " : "   ", line, DP_COLUMNS[col], row == c.row && c.column == col ? high : normal);
        }
    }
}
