// The trend report's screen: its frame and headings, the choice of the two
// books compared, and the list of stations.
#include "planner/shared/reportframe.h"
#include "planner/wdtpt/wdtpt.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

std::string pad(const std::string& s, size_t n)
{
    std::string t = s.substr(0, n);
    t.resize(n, ' ');
    return t;
}

}  // namespace

// Clears the screen and draws the fixed parts only; the figures come from TRENDLIST and the
// heading of the change from CHGBOOK. The order of the books must be known by now.
void trend_screen(const PlanCommon& c, const Trend& t)
{
    const ReportAttr a = report_attr(c.colour_set);
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 1, 1, 21, 80, 2, 1);
    OPENWIN(a.normal, 2, 2, 20, 79, 0, 1);
    ul_printat("TRENDS", 2, 37, c.colour_set * 16 + 11);
    ul_printat("Daypart:", 3, 4, a.normal);
    ul_printat("Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)], 4, 7, a.normal);
    ul_printat("Market: " + c.market_name, 3, 45, a.normal);
    ul_printat("Service: " + c.service + (c.service == "Arbitron" ? " Metro" : ""), 4, 44, a.normal);
    OPENWIN(c.colour_set * 16 + 14, 5, 50, 7, 78, 1, 1);
    ul_printat(" Chg Book:", 6, 51, a.normal);
    ul_printat("[F10]: Process      [F4]: Percent Change       [Esc]: Backup     [Alt-F10]: Quit", 24, 1, 7);
    if (t.average > 1)
        ul_printat(str_num(t.average) + " book average ending in:", 6, 22, a.normal);
    // Columns are 11 apart: column 1 has its number at 18, its season at 15 and its year at 22.
    // TRENDLIST uses the same step for the figures.
    for (int col = 1; col <= c.book_count; ++col) {
        const std::string& file = c.book_files[static_cast<size_t>(t.order[static_cast<size_t>(col)])];
        ul_printat(str_num(col), 8, 11 * col + 7, a.normal);
        ul_printat(season_name(file), 9, 11 * col + 4, a.normal);
        ul_printat(file.size() >= 7 ? file.substr(5, 2) : "  ", 9, 11 * col + 11, a.normal);
    }
}

void trend_demo(const PlanCommon& c)
{
    // The rest of a longer name shown before is blanked too, up to the service.
    ul_printat(pad(c.demo_names[static_cast<size_t>(c.current_demo)], 13) + std::string(18, ' '), 4, 13,
               report_attr(c.colour_set).normal);
}

// Marks are kept in local variables and the trend is written only after Enter or F10 with two
// books marked, so Esc leaves the earlier pair untouched. At least one book is needed, since the
// cursor wraps by a remainder of n.
bool CHGBOOK(const PlanCommon& c, Trend* t)
{
    const ReportAttr a = report_attr(c.colour_set);
    const int n = c.book_count;
    OPENWIN(0, 22, 1, 22, 80, 0, 0);
    PROMPT("Arrow keys to move cursor, [Space Bar] to select.  [F10] when done.");
    // Cuts the row of digits after the last book: 3 books take 3 * 3 - 2 = 7 characters, "1  2
    // 3". The padding blanks the rest of the field.
    ul_printat(pad(std::string("1  2  3  4  5").substr(0, static_cast<size_t>(3 * n - 2)), 14), 6, 63, a.normal);
    std::array<bool, 6> marked{};
    int count = 0;
    int cur = 1;
    // Draws or wipes the two arrowheads on either side of the digit at 3 * cur + 60. It reads cur
    // by reference, so it must wipe before cur changes and draw after.
    auto cursor = [&](bool on) {
        ul_printat(on ? "\x10" : " ", 6, 3 * cur + 59, on ? 14 : a.normal);
        ul_printat(on ? "\x11" : " ", 6, 3 * cur + 61, on ? 14 : a.normal);
    };
    cursor(true);
    int ended = 0;
    while (ended == 0) {
        const int key = con_getkey();
        int next = cur;
        switch (key) {
        case CK_SPACE:
            marked[static_cast<size_t>(cur)] = !marked[static_cast<size_t>(cur)];
            // May go above two while the user marks books; only the keys that finish insist on
            // exactly two.
            count += marked[static_cast<size_t>(cur)] ? 1 : -1;
            // The first character of str_num is dropped so that the digit lands on the one already
            // in the row.
            ul_printat(str_num(cur).substr(1), 6, 3 * cur + 60, marked[static_cast<size_t>(cur)] ? a.reverse : a.normal);
            break;
        case CK_TAB:
        // Wraps round: with 3 books, 3 % 3 + 1 leads from the last back to 1.
        case CK_RIGHT: next = cur % n + 1; break;
        case CK_LEFT:
        case CK_SHIFT_TAB: next = cur == 1 ? n : cur - 1; break;
        case CK_HOME: next = 1; break;
        case CK_END: next = n; break;
        case CK_ENTER:
            if (count == 2)
                ended = key;
            else
                MESSAGE("You must choose exactly two books.");
            break;
        case CK_F10:
            if (count == 2)
                ended = key;
            else
                MESSAGE("You must choose two books.");
            break;
        case CK_ESC: ended = key; break;
        // If QUITASK returns, ended is still 0 and the choice goes on with its marks.
        case CK_ALT_F10: QUITASK(); break;
        default: break;
        }
        if (next != cur) {
            cursor(false);
            cur = next;
            cursor(true);
        }
    }
    // Done before the test for Esc, so the arrowheads go away whichever key ended the choice.
    cursor(false);
    CLOSEWIN();
    if (ended == CK_ESC)
        return false;
    // The scan runs upwards, so the lower column comes first whatever the order of marking: 4 and
    // then 2 gives p1 = 2 and p2 = 4. As columns run from the oldest book, the change is measured
    // from the earlier one.
    int first = 0, second = 0;
    for (int b = 1; b <= n; ++b)
        if (marked[static_cast<size_t>(b)])
            (first == 0 ? first : second) = b;
    t->p1 = first;
    t->p2 = second;
    ul_printat("% change", 8, 11 * n + 15, a.bright);
    ul_printat("Bk" + str_num(t->p1) + " to" + str_num(t->p2), 9, 11 * n + 15, a.bright);
    return true;
}

// Hands report_list the callbacks that draw, blank and scroll, and keeps F4 for itself. The
// callbacks read the trend by pointer, so a new pair shows in the next lines drawn.
int TRENDLIST(PlanCommon& c, Trend* t, int& top)
{
    const ReportAttr a = report_attr(c.colour_set);
    const int n = c.book_count;
    ReportList list;
    // Each station takes three rows, two of text and an empty one: position 1 starts at row 10 and
    // position 4 at row 19, which fits the scrolled area of rows 10 to 20.
    list.rows = 4;
    list.msg_width = 30;
    // This is F4, the key the bottom line offers for the percent change.
    list.extra_keys = {CK_F1 + 3};
    list.blank = [&](int pos) {
        const int r = 3 * pos + 7;
        ul_printat(std::string(78, ' '), r, 2, a.normal);
        ul_printat(std::string(78, ' '), r + 1, 2, a.normal);
    };
    list.draw = [&](int pos, int index) {
        // Wiped first because the figures do not cover the whole row, and text of the station
        // before could remain between them.
        list.blank(pos);
        const int r = 3 * pos + 7;
        const int e = c.selected_stations[static_cast<size_t>(index)];
        ul_printat(pad(c.call_letters[static_cast<size_t>(e)], 9) + " Rtg:", r, 3, a.normal);
        ul_printat(pad(c.station_desc[static_cast<size_t>(e)], 9) + " Shr:", r + 1, 3, a.normal);
        for (int col = 1; col <= n; ++col) {
            ul_printat(column_rating(*t, e, col).text, r, 11 * col + 6, a.normal);
            ul_printat(column_share(*t, e, col).text, r + 1, 11 * col + 6, a.normal);
        }
        // Both changes use the seven-character screen form; the longer share form is for print
        // only.
        ul_printat(trend_change(column_rating(*t, e, t->p1), column_rating(*t, e, t->p2)), r, 11 * n + 16, a.normal);
        ul_printat(trend_change(column_share(*t, e, t->p1), column_share(*t, e, t->p2)), r + 1, 11 * n + 16,
                   a.normal);
    };
    // Moves by three rows, the height of one station.
    list.scroll = [](bool up) {
        if (up)
            ul_scrollup(10, 2, 20, 79, 3);
        else
            ul_scrolldown(10, 2, 20, 79, 3);
    };
    for (;;) {
        const int key = report_list(list, c.n_selected, top);
        if (key != CK_F1 + 3)
            return key;
        // The result is not needed: after Esc the old pair still stands. The list then starts
        // again from the same top with whichever pair holds.
        CHGBOOK(c, t);
    }
}
