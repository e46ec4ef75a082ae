// STATION SCHEDULE SELECTION: the choice of the station to show, in two
// columns of the selected stations.
#include <cctype>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/rround.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

// Length of the left column: seven stations give 4 on the left and 3 on the right.
int half(int n) { return rround(n * 0.5); }

const std::string& calls(const BuyCommon& b, int s) { return b.call_letters[static_cast<size_t>(b.selection(0, s))]; }

// Slots 1 to h fill the left column, the rest the right: of seven, slot 5 goes to row 8, column
// 48.
void item(const BuyCommon& b, int s, bool lit)
{
    const int h = half(b.n_selected);
    const int row = s <= h ? 7 + s : 7 + s - h;
    const int col = s <= h ? 23 : 48;
    ul_printat(calls(b, s), row, col, lit ? b.colour_set + 112 : b.colour_set * 16 + 7);
}

void format_prompt(const BuyCommon& b, int s)
{
    const std::string format = FNTRIM(b.station_formats[static_cast<size_t>(b.selection(0, s))], 0);
    PROMPT(format.empty() ? "" : "Station Format: " + format);
}

}  // namespace

// Gives the new slot for a key, or 0 when the key moves nowhere. Right and left read the two
// columns row by row, wrapping at the ends.
int choice_move(const BuyCommon& b, int c, int key)
{
    const int n = b.n_selected;
    const int h = half(n);
    switch (key) {
    case CK_DOWN: return c + 1 > n ? 1 : c + 1;
    case CK_UP: return c - 1 < 1 ? n : c - 1;
    case CK_RIGHT:
    case CK_TAB:
        // Of seven, 7 goes to 4, the left column's last row, which has no partner; of eight, 8
        // goes to 1.
        if (c == n)
            return n % 2 ? h : 1;
        // From the right column to the next row's left cell: of seven, 6 goes to 6 - 4 + 1 = 3.
        if (c > h)
            return c - h + 1;
        return c + h > n ? 1 : c + h;
    case CK_LEFT:
    case CK_SHIFT_TAB:
        if (c == 1)
            return n % 2 ? h : n;
        if (c > h)
            return c - h;
        // To the previous row's right cell: of seven, 3 goes to 3 + 4 - 1 = 6.
        return c + h - 1;
    case CK_HOME: return 1;
    case CK_END: return n;
    default: break;
    }
    // Extended keys are filtered out first, since isalpha is defined only for unsigned char values
    // and EOF.
    if (key <= 0 || key >= CK_EXT || !std::isalpha(key))
        return 0;
    const int letter = std::toupper(key);
    auto second = [&](int s) {
        const std::string& cl = calls(b, s);
        return cl.size() > 1 && std::toupper(static_cast<unsigned char>(cl[1])) == letter;
    };
    // Searches after c, then from slot 1, so c itself is found when no other station matches;
    // station_choice() ignores that result.
    for (int s = c + 1; s <= n; ++s)
        if (second(s))
            return s;
    for (int s = 1; s <= n; ++s)
        if (second(s))
            return s;
    return 0;
}

// Returns the chosen slot, or 0 after Esc. At least one station must be selected, as c falls back
// to 1 and slot c is read.
int station_choice(const BuyCommon& b, int current)
{
    const int n = b.n_selected;
    const int h = half(n);
    OPENWIN(14, 1, 1, 21, 80, 2, 0);
    const std::string title = "STATION SCHEDULE SELECTION";
    ul_printat(title, 3, 1 + (80 - static_cast<int>(title.size())) / 2, 14);
    const std::string line = std::string("Position cursor over station, then press ") + ENTER_SIGN;
    ul_printat(line, 5, 1 + (80 - static_cast<int>(line.size())) / 2, 14);
    OPENWIN(b.colour_set * 16 + 14, 7, 21, h + 8, 60, 1, 0);
    int c = current >= 1 && current <= n ? current : 1;
    for (int s = 1; s <= n; ++s)
        item(b, s, s == c);
    format_prompt(b, c);
    int chosen = 0;
    for (;;) {
        const int key = con_getkey();
        if (key == CK_ENTER || key == CK_F10) {
            chosen = c;
            break;
        }
        if (key == CK_ESC)
            break;
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        const int next = choice_move(b, c, key);
        if (next == 0 || next == c)
            continue;
        item(b, c, false);
        c = next;
        item(b, c, true);
        format_prompt(b, c);
    }
    PROMPT("");
    CLOSEWIN();
    CLOSEWIN();
    return chosen;
}
