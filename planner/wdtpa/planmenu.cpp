// PLANMENU: choices laid out in lines of `columns`, the highlight moved by
// arrows, Tab, Home, End and initials.
#include "planner/wdtpa/wdtpa.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

char upper(int key) { return static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key); }

// The lowest choice of a column.
int bottom_of(int column, int last, int columns)
{
    // Steps down a line at a time while a choice exists there: with last = 9 and 2 columns, column
    // 0 ends at 8 and column 1 at 9.
    int i = column;
    while (i + columns <= last)
        i += columns;
    return i;
}

}  // namespace

int menu_move(int choice, int key, int last, int columns, const std::string& initials)
{
    // Rounded up, so a part-filled last line counts: 10 choices in 2 columns make 5 lines, 9 make
    // 5 as well.
    const int lines = (last + 1 + columns - 1) / columns;
    switch (key) {
    case CK_RIGHT:
    case CK_TAB:
        return columns > 1 ? (choice < last ? choice + 1 : 0) : -1;
    case CK_LEFT:
    case CK_SHIFT_TAB:
        return columns > 1 ? (choice > 0 ? choice - 1 : last) : -1;
    case CK_DOWN:
        if (lines <= 1)
            return -1;
        // Below the bottom it goes to the top of the next column, and from the last column to 0:
        // of 10 choices in 2 columns, 8 leads to 1 and 9 to 0.
        return choice + columns <= last ? choice + columns : (choice % columns + 1) % columns;
    case CK_UP:
        if (lines <= 1)
            return -1;
        if (choice - columns >= 0)
            return choice - columns;
        // Above the top: to the bottom of the column before, from the first to the last choice.
        return choice == 0 ? last : bottom_of(choice - 1, last, columns);
    case CK_HOME:
        return 0;
    case CK_END:
        return last;
    default:
        break;
    }
    if (key >= CK_EXT || key <= ' ')
        return -1;
    const char letter = upper(key);
    // Looks behind the current choice first, then from the start, so repeating a letter goes round
    // all choices that share it.
    for (int i = choice + 1; i <= last; ++i)
        if (initials[static_cast<size_t>(i)] == letter)
            return i;
    for (int i = 0; i <= last; ++i)
        if (initials[static_cast<size_t>(i)] == letter)
            return i;
    return -1;
}

int PLANMENU(const std::string* labels, const char* const* helps, int& choice, int last, int attribute,
             int row, int columns)
{
    const int w = static_cast<int>(labels[0].size());
    const int fg = attribute % 16;
    const int bg = attribute / 16;
    // Swaps foreground and background: 23 (7 on 1) becomes 113 (1 on 7).
    const int highlight = fg * 16 + bg;
    const int lines = (last + 1 + columns - 1) / columns;
    // Each column takes the label width plus 4: two of 22 make 52, so the window starts at column
    // 15 and the labels at 17 and 44.
    const int width = columns * (w + 4);
    const int left = (80 - width) / 2 + 1;
    OPENWIN(bg * 16 + 14, row + 1, left, row + 2 * lines + 1, left + width, 1, 1);
    std::string initials;
    // Compared with an upper-cased key, so a label's initial must be a capital.
    for (int i = 0; i <= last; ++i)
        initials += labels[i].size() > 1 ? labels[i][1] : ' ';
    auto draw = [&](int i, int attr) {
        ul_printat(labels[i], row + 2 + 2 * (i / columns), left + 2 + (w + 5) * (i % columns), attr);
    };
    for (int i = 0; i <= last; ++i)
        draw(i, i == choice ? highlight : attribute);
    PROMPT(helps[choice]);
    for (;;) {
        const int key = con_getkey();
        switch (key) {
        case CK_ENTER: return PM_ENTER;
        case CK_ESC: return PM_ESC;
        case CK_F10: return PM_F10;
        case CK_ALT_F10: return PM_ALT_F10;
        default: break;
        }
        const int next = menu_move(choice, key, last, columns, initials);
        // A key that leads nowhere sounds a tone and leaves highlight and help line alone.
        if (next < 0) {
            con_tone(200, 2);
            continue;
        }
        draw(choice, attribute);
        choice = next;
        draw(choice, highlight);
        PROMPT(helps[choice]);
    }
}
