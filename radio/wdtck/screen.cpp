// The saved schedules' screen: two frames, the title by action, three
// columns of 17 names, the pointer, the prompt.
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtck/wdtck.h"

namespace {

// Seventeen rows from here end at row 20, just above the bottom of the frame.
constexpr int kFirstRow = 4;
// Each 20-character name needs a free cell on both sides for the pointer: the first column takes 3
// to 24, clear of the line at 27.
constexpr int kColumns[3] = {4, 30, 56};

struct Title {
    const char* text;
    int col;
};

Title title(int action)
{
    switch (action) {
    case ACT_DISPLAY: return {"DISPLAY FILES", 34};
    case ACT_MODIFY: return {"MODIFY FILES", 35};
    case ACT_DELETE: return {"DELETE FILES", 35};
    default: return {"CONTINUE SESSION", 33};
    }
}

// Modify and Continue share the last prompt. The page keys are named only when there is more than
// one page.
std::string prompt(int action, bool more)
{
    switch (action) {
    case ACT_DISPLAY:
        return more ? "Press an arrow or [PgDn]/[PgUp] for more.  [F10] when done."
                    : "Press the [F10] key when you are finished viewing the saved schedule files.";
    case ACT_DELETE:
        return more ? "[Space Bar] marks files to delete.  [PgDn]/[PgUp] for more.  [F10] when done."
                    : "Use [Space Bar] to mark files for deleting.  [F10] when done.";
    default:
        return more ? "Up, down arrows to move cursor, [PgUp]/[PgDn] for more.  [F10] to choose."
                    : "Up, down arrows to move cursor, 'Enter' or [F10] to choose file to modify.  ";
    }
}

// The place within the page gives row and column, filling downwards first. Place 45 is 11 rows
// down the third column, so row 15, column 56; place 53 is the third name of the next page, so row
// 6, column 4.
int row_of(int pos) { return kFirstRow + pos % CK_PAGE % CK_ROWS; }
int col_of(int pos) { return kColumns[pos % CK_PAGE / CK_ROWS]; }

}  // namespace

void ck_screen(int action, int colour_set, int count)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 3, 1, 21, 80, 2, 1);
    OPENWIN(14, 1, 31, 3, 50, 2, 1);
    // Fills the inside of the frame, and so must come before the column lines, which it would wipe
    // out.
    for (int row = 4; row <= 20; ++row)
        ul_printat(std::string(78, ' '), row, 2, colour_set * 16 + 7);
    const Title t = title(action);
    ul_printat(t.text, 2, t.col, 15);
    for (int col : {27, 53}) {
        // Double-line characters of the DOS character set: a tee in the top edge, the upright, and
        // a tee in the bottom edge.
        ul_printat("\xCB", 3, col, 14);
        for (int row = 4; row <= 20; ++row)
            ul_printat("\xBA", row, col, 14);
        ul_printat("\xCA", 21, col, 14);
    }
    PROMPT(prompt(action, ck_pages(count) > 1));
}

void ck_names(const std::vector<std::string>& names, const std::vector<bool>& marks, int page, int colour_set)
{
    const int normal = colour_set * 16 + 7;
    // All 51 places are drawn, so a short last page leaves no names of the page before.
    for (int k = 0; k < CK_PAGE; ++k) {
        const int pos = page * CK_PAGE + k;
        const int row = row_of(pos), col = col_of(pos);
        // 22 blanks from one cell before the name clear the pointer's two cells as well; the
        // caller has to draw the pointer again.
        ul_printat(std::string(22, ' '), row, col - 1, normal);
        if (pos < static_cast<int>(names.size())) {
            const bool marked = pos < static_cast<int>(marks.size()) && marks[static_cast<size_t>(pos)];
            // 112 is 7 * 16, a light grey background, so a marked name shows in reverse.
            ul_printat(names[static_cast<size_t>(pos)], row, col, marked ? colour_set + 112 : normal);
        }
    }
}

void ck_pointer(int pos, bool on, int colour_set)
{
    const int row = row_of(pos), col = col_of(pos);
    const int attr = on ? 14 : colour_set * 16 + 7;
    ul_printat(on ? "\x10" : " ", row, col - 1, attr);
    // The name takes 20 cells from col, so this is the cell just after it.
    ul_printat(on ? "\x11" : " ", row, col + 20, attr);
}
