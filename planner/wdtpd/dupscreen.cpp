// The duplication report's screen: its frame and the matrix, scrolled by
// rows and by columns.
#include <algorithm>

#include "planner/shared/reportframe.h"
#include "planner/wdtpd/wdtpd.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

constexpr int kRows = 6;
constexpr int kCols = 13;

// first_row and first_col are 1-based list indexes of the top left cell. The caller must keep
// first_row + vr - 1 and first_col + vc - 1 within n, because both index d.x unchecked. The four
// character cells and their bars make each column five wide, the same step as the rule and the
// headings.
void draw_matrix(const PlanCommon& c, const CumeDup& d, int first_row, int first_col)
{
    const ReportAttr a = report_attr(c.colour_set);
    const int n = c.n_selected;
    const int vr = std::min(kRows, n), vc = std::min(kCols, n);
    std::string rule = "\xC4";
    for (int j = 0; j < vc; ++j)
        rule += "\xC5\xC4\xC4\xC4\xC4";
    rule += "\xC5\xC4";
    // Blanking starts at column 9, so the station names at column 4 stay until the rows below
    // overwrite them.
    for (int row = 8; row <= 20; ++row)
        ul_printat(std::string(71, ' '), row, 9, a.normal);
    std::string heads;
    for (int j = 0; j < vc; ++j)
        heads += dup_call(c, first_col + j) + " ";
    ul_printat(heads, 8, 12, a.normal);
    for (int p = 1; p <= vr; ++p) {
        const int r = first_row + p - 1;
        // Four letters, three blanks and the bar make eight characters from column 4, so the bar
        // falls in column 11. The rule starts one column earlier, at 10, which puts its first
        // cross on that bar.
        std::string line = dup_call(c, r) + "   \xB3";
        for (int j = 0; j < vc; ++j)
            line += dup_cell(d, d.x[static_cast<size_t>(r)], d.x[static_cast<size_t>(first_col + j)]) + "\xB3";
        ul_printat(line, 2 * p + 7, 4, a.normal);
        if (p > 1)
            ul_printat(rule, 2 * p + 6, 10, a.normal);
        if (p < vr)
            ul_printat(rule, 2 * p + 8, 10, a.normal);
    }
}

}  // namespace

// Must run before dup_matrix, which writes only the matrix, the prompt and the message line into
// this frame.
void dup_screen(const PlanCommon& c, const CumeDup& d)
{
    const ReportAttr a = report_attr(c.colour_set);
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(a.frame, 1, 30, 3, 49, 2, 1);
    ul_printat("CUME DUPLICATION", 2, 32, a.title);
    OPENWIN(a.frame, 4, 1, 21, 80, 2, 1);
    OPENWIN(a.normal, 5, 2, 20, 79, 0, 1);
    ul_printat("Market: " + c.market_name, 5, 4, a.normal);
    ul_printat("Period: " + c.book_names[static_cast<size_t>(c.book_index)], 6, 4, a.normal);
    ul_printat("Demo: " + dup_label(d.group), 5, 55, a.normal);
    ul_printat("Daypart:  6a - 12m M-SU", 6, 52, a.normal);
}

int dup_matrix(const PlanCommon& c, const CumeDup& d)
{
    const int n = c.n_selected;
    int first_row = 1, first_col = 1;
    draw_matrix(c, d, first_row, first_col);
    PROMPT(list_prompt(n, kRows));
    KEYLINE(0);
    for (;;) {
        const int key = con_getkey();
        ul_printat(std::string(30, ' '), 25, 1, 7);
        std::string message;
        switch (key) {
        case CK_ENTER:
        case CK_ESC:
        case CK_F10: return key;
        // Starts the loop again without redrawing the matrix.
        case CK_ALT_F10: QUITASK(); continue;
        case CK_TAB:
        case CK_SPACE:
        case CK_RIGHT:
            // With 15 stations first_col can reach 3, where 3 + 12 = 15 is the last column. With
            // 13 or fewer nothing moves and no message is given.
            if (first_col + kCols - 1 < n && n > kCols)
                ++first_col;
            else if (n > kCols)
                message = "At right end of list.";
            break;
        case CK_LEFT:
        case CK_SHIFT_TAB:
            if (first_col > 1)
                --first_col;
            else if (n > kCols)
                message = "At left end of list.";
            break;
        default: {
            // Every other key goes to list_move, which works on the rows alone, so the columns
            // hold their place.
            const ListMove m = list_move(first_row, key, n, kRows);
            first_row = m.top;
            message = m.message;
            break;
        }
        }
        if (!message.empty())
            ul_printat(message, 25, 1, 7);
        else
            draw_matrix(c, d, first_row, first_col);
    }
}
