/*
 * Draws the criteria-grid windows on a text console and runs their key loops, each ending in a
 * value that tells the caller what was chosen. The state of a grid lives in the caller's GridView:
 * SHOWGRID changes its page, cursor, half and ranking column, so a grid shown again resumes where
 * it was left. Figures and row order must be in place before SHOWGRID is called. It draws frame()
 * when headings may have changed and page() on each pass, and page() gets its text from
 * grid_row().
 */
#include "radio/wdtcg/screen.h"

#include <algorithm>
#include <cctype>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Colours follow from the block's colour set: set 1 gives 23 here, 113 for marked, 31 for bright
// and 30 for box.
int normal(const GridBlock& g) { return 16 * g.colour_set + 7; }
int marked(const GridBlock& g) { return 112 + g.colour_set; }
int bright(const GridBlock& g) { return 16 * g.colour_set + 15; }
int box(const GridBlock& g) { return 16 * g.colour_set + 14; }

// Adding n blanks before cutting makes the result exactly n characters for shorter and longer text
// alike. Redrawn fields count on this to wipe what stood there.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

void put(std::string* line, size_t at, const std::string& text)
{
    // replace() throws when `at` lies past the end, so the line first grows with blanks.
    if (line->size() < at + text.size())
        line->resize(at + text.size(), ' ');
    line->replace(at, text.size(), text);
}

// Indexed by ranking column, which counts from 1 like the figures of a row; the empty entry 0
// keeps the two in step.
const char* const kGrid1Names[6] = {"", "AQH Rtg", "Exclusive Cume", "Home", "Car", "Other"};
const char* const kGrid2Names[13] = {"",
                                     "AQH Rtg",
                                     "Black composition",
                                     "Spanish composition",
                                     "Income low",
                                     "Income medium",
                                     "Income high",
                                     "Education elementary",
                                     "Education high school",
                                     "Education college",
                                     "Occupation nilf",
                                     "Occupation BC/WC",
                                     "Occupation professional"};

}  // namespace

// The place of a caption is its daypart number: the picker returns it and grid1_values() uses it
// as an index into its record tables, so the order must match there. Each caption is 16
// characters, the width the picker shows.
const std::vector<std::string> kMetroDayparts = {"  6a - 10a M-F  ", " 10a -  3p M-F  ", "  3p -  7p M-F  ",
                                                 "  7p - 12m M-F  ", "  6a - 12m M-SU "};
const std::vector<std::string> kLocationDayparts = {"  6a - 10a M-F  ", " 10a -  3p M-F  ", "  3p -  7p M-F  ",
                                                    "  7p - 12m M-F  ", " 10a -  3p SA-SU "};
const std::vector<std::string> kAwayDayparts = {"  10a -  3p M-F ", "   7p - 12m M-F ", " 6-10a+3-7p M-F "};

int grid_key()
{
    for (;;) {
        const int k = con_getkey();
        if (k != CK_ALT_F10)
            return k;
        // When the quit question returns, the loop waits for another key, so callers never see
        // Alt-F10.
        QUITASK();
    }
}

// Without profile data there is nothing to choose: the left box starts ON, the toggle keys are
// ignored and the result is 1 unless Esc is pressed. With it both boxes start off, and at least
// one must be on to proceed: left gives 1, right 2, both 3.
int CRITERIA(const GridBlock& g, const GridData& d)
{
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(14, 1, 31, 3, 47, 2, 1);
    ul_printat("GRID CRITERIA", 2, 33, 15);
    OPENWIN(box(g), 4, 1, 21, 80, 2, 1);
    OPENWIN(box(g), 11, 14, 15, 40, 1, 1);
    OPENWIN(box(g), 8, 50, 18, 69, 1, 1);
    const int n = normal(g);
    if (g.birch() && !d.location) {
        ul_printat("Exclusive Cume", 13, 17, n);
    } else {
        ul_printat("Exclusive Cume", 12, 17, n);
        ul_printat("Location of Listening", 14, 17, n);
    }
    const char* const right[5] = {"Black", "Spanish", "Income", "Education", "Occupation"};
    for (int i = 0; i < 5; ++i)
        ul_printat(right[i], 9 + 2 * i, 55, n);
    KEYLINE(0);
    std::array<bool, 2> on = {!d.profile, false};
    int at = 0;
    auto show = [&] {
        ul_printat(on[0] ? " ON  " : " off ", 15, 25, at == 0 && d.profile ? marked(g) : bright(g));
        ul_printat(on[1] ? " ON  " : " off ", 18, 57, at == 1 ? marked(g) : bright(g));
    };
    PROMPT(d.profile ? "Arrow keys to move cursor, [Space Bar] to toggle.  [F10] when done."
                     : "Enter or [F10] to proceed.");
    for (;;) {
        show();
        const int k = grid_key();
        if (k == CK_ESC)
            return 0;
        if (!d.profile) {
            if (k == CK_ENTER || k == CK_F10)
                return 1;
            continue;
        }
        if (k == CK_SPACE) {
            on[static_cast<size_t>(at)] = !on[static_cast<size_t>(at)];
        } else if (k == CK_TAB || k == CK_LEFT || k == CK_RIGHT || k == CK_SHIFT_TAB) {
            at = 1 - at;
        } else if (k == CK_HOME) {
            at = 0;
        } else if (k == CK_END) {
            at = 1;
        } else if (k == CK_ENTER || k == CK_F10) {
            if (on[0] || on[1])
                return (on[0] ? 1 : 0) + (on[1] ? 2 : 0);
            MESSAGE("You must choose at least one box.");
        }
    }
}

// The window is closed again before the return. Five items at row 8 stand on rows 9 to 13 of a
// window from row 8 to row 14.
int pick_daypart(const GridBlock& g, const std::vector<std::string>& items, int current, int row, int col)
{
    const int n = static_cast<int>(items.size());
    OPENWIN(box(g), row, col, row + n + 1, col + 17, 1, 0);
    PROMPT("Up/down arrow keys to move cursor, [F10] to choose.");
    // Brings a stored daypart into range. `items` must not be empty, as clamp needs its lower
    // bound not above its upper one.
    int cur = std::clamp(current, 0, n - 1);
    for (;;) {
        for (int i = 0; i < n; ++i)
            ul_printat(pad(items[static_cast<size_t>(i)], 16), row + 1 + i, col + 1, i == cur ? marked(g) : normal(g));
        const int k = grid_key();
        if (k == CK_UP)
            cur = cur == 0 ? n - 1 : cur - 1;
        else if (k == CK_DOWN)
            cur = cur == n - 1 ? 0 : cur + 1;
        else if (k == CK_F10 || k == CK_ENTER || k == CK_ESC) {
            CLOSEWIN();
            return k == CK_ESC ? -1 : cur;
        }
    }
}

// Column 3 of grid 1 is Home with the location data and Away From Home without it, so the name
// depends on that flag as well as on the rank.
std::string ranked_name(const GridView& v)
{
    if (v.grid == 2)
        return kGrid2Names[std::clamp(v.rank, 1, 12)];
    if (!v.location)
        return v.rank == 1 ? "AQH Rtg" : v.rank == 2 ? "Exclusive Cume" : "Away From Home";
    return kGrid1Names[std::clamp(v.rank, 1, 5)];
}

// The numbers index a row of GridValues; they are not places on the screen. The second half of
// grid 2 leaves out income, 4 to 6, and so goes from 3 to 7.
std::vector<int> rank_columns(const GridBlock& g, const GridView& v)
{
    if (v.grid == 2)
        return v.view == 0 ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} : std::vector<int>{1, 2, 3, 7, 8, 9, 10, 11, 12};
    if (v.location)
        return {1, 2, 3, 4, 5};
    return g.birch() ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 3};
}

// `row` counts from 1 and must lie within both g.rows and the figures. The list position found
// there looks up the call and the format; a position outside those lists gives blanks.
std::string grid_row(const GridBlock& g, const GridData& d, const GridView& v, int row)
{
    const int pos = g.rows[static_cast<size_t>(row - 1)];
    const std::array<float, 13>& x = v.vals.v[static_cast<size_t>(row - 1)];
    const std::string call = pos >= 0 && static_cast<size_t>(pos) < g.calls.size() ? g.calls[static_cast<size_t>(pos)] : "";
    if (v.grid == 1) {
        const std::string fmt = pos >= 0 && static_cast<size_t>(pos) < g.formats.size() ? g.formats[static_cast<size_t>(pos)] : "";
        // The prefix is 9 + 2 + 9 + 4 = 24 characters. Page text starts in column 4, so the first
        // figure lands in column 28, under its heading.
        std::string line = pad(call, 9) + "  " + pad(fmt, 9) + "    ";
        const size_t at = line.size();
        if (v.location) {
            const size_t off[5] = {0, 12, 24, 34, 44};
            for (size_t c = 0; c < 5; ++c)
                put(&line, at + off[c], rating_text(x[c + 1]));
        } else {
            put(&line, at, rating_text(x[1]));
            put(&line, at + 9, rating_text(x[2]));
            if (!g.birch())
                put(&line, at + 23, rating_text(x[3]));
        }
        return line;
    }
    std::string line = pad(call, 9) + "   " + rating_text(x[1]) + "    " + comp_text(x[2], d.black) +
                       comp_text(x[3], d.spanish) + "   ";
    const size_t first = v.view == 0 ? 4 : 7;
    for (size_t c = first; c < first + 6; ++c)
        line += rating_text(x[c]) + (c == first + 2 ? "    " : "  ");
    // With four-character figures the line is 39 + 38 = 77 long. A figure too big for its mask
    // prints wider and would lengthen the line, hence the cut.
    return line.substr(0, std::min<size_t>(line.size(), 77));
}

namespace {

void frame(const GridBlock& g, const GridView& v)
{
    const int n = normal(g);
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(box(g), 1, 1, 21, 80, 2, 1);
    ul_printat("CRITERIA GRID DATA", 2, 31, bright(g));
    if (v.grid == 1) {
        ul_printat("Market: " + g.market_name, 3, 6, n);
        ul_printat("Period: " + g.book, 3, 48, n);
        ul_printat("Demo: " + g.demo_name, 4, 8, n);
        ul_printat("Service: " + g.service, 4, 48, n);
        ul_printat(v.location ? "Metro  Exclusive Cume    Home       Car      Other"
                              : "Metro  Excl Cume  Away From Home  Home  Car  Other",
                   7, 28, n);
        ul_printat("[" + FNTRIM(kMetroDayparts[static_cast<size_t>(v.dp.metro)], 3) + "]", 6, 28, bright(g));
        if (v.location)
            ul_printat("[" + FNTRIM(kLocationDayparts[static_cast<size_t>(v.dp.location)], 3) + "]", 6, 52, bright(g));
        else if (!g.birch())
            ul_printat("[" + FNTRIM(kAwayDayparts[static_cast<size_t>(v.dp.away)], 3) + "]", 6, 46, bright(g));
        if (!v.location) {
            const char* const lines[4] = {"Available only", "for subscribers", "to Birch", "'Lumenfold'."};
            for (int i = 0; i < 4; ++i)
                ul_printat(lines[i], 9 + i, 62, n);
        }
    } else {
        ul_printat("Daypart:  6a - 12m M-SU", 3, 6, n);
        ul_printat("Period: " + g.book, 3, 48, n);
        ul_printat("Market: " + g.market_name, 4, 6, n);
        ul_printat("Metro", 6, 15, n);
        ul_printat("Rtg", 7, 16, n);
        ul_printat("Black  Spanish    ", 6, 24, n);
        ul_printat("Comp    Comp      ", 7, 24, n);
        ul_printat(v.view == 0 ? " Income     Education " : " Education  Occupation", 6, 44, n);
        ul_printat(v.view == 0 ? " Low   Med  High    Elem  High  Collg" : "Elem  High  Collg   Nilf  BC/WC Profs", 7, 43,
                   n);
        // group_names holds income, education and occupation in that order, so the second half
        // starts at 1. The two names go to columns 44 and 64.
        const size_t first = v.view == 0 ? 0 : 1;
        for (size_t c = first; c < first + 2; ++c)
            ul_printat(pad(v.vals.group_names[c], 13), 5, static_cast<int>(44 + 20 * (c - first)), n);
    }
    ul_printat(pad("Ranked on: " + ranked_name(v), 36), 5, 3, n);
    ul_printat("[F10]: Process       [F5]: Re-Rank       [Esc]: Backup       [Alt-F10]: Quit", 24, 1, 7);
}

}  // namespace

namespace {

// Rows 8-13 and 15-20: the screen row of the page's i-th row.
int screen_row(int i) { return i < 6 ? 8 + i : 9 + i; }

// Paints twelve rows however short the list is; the padded blanks past its end wipe the former
// page.
void page(const GridBlock& g, const GridData& d, const GridView& v)
{
    const int col = v.grid == 1 ? 4 : 3;
    const int n = static_cast<int>(v.order.size());
    for (int i = 0; i < 12; ++i) {
        const int at = v.top + i;
        std::string text = at < n ? grid_row(g, d, v, v.order[static_cast<size_t>(at)]) : "";
        // Grid 1 without the location data keeps columns 62.. for its note.
        text = pad(text, static_cast<size_t>(v.grid == 1 && !v.location ? 58 : 80 - col - 1));
        ul_printat(text, screen_row(i), col, at == v.cur ? marked(g) : normal(g));
    }
    ul_printat(std::string(78, '-'), 14, 2, normal(g));
}

// F5: the ranking column picked over the headings; false after Esc.
bool pick_column(const GridBlock& g, GridView* v)
{
    const std::vector<int> cols = rank_columns(g, *v);
    const int n = static_cast<int>(cols.size());
    // `at` is a place in cols, not a column number: in the second half of grid 2 place 3 is column
    // 7. A ranking column that this half does not show, such as 12 in the first, starts the choice
    // at the first heading.
    int at = static_cast<int>(std::find(cols.begin(), cols.end(), v->rank) - cols.begin());
    if (at >= n)
        at = 0;
    PROMPT("Left/right arrow keys to move cursor to desired column.  [F10] when done.");
    for (;;) {
        // The choice is previewed on a copy, so Esc leaves the caller's rank as it was.
        GridView shown = *v;
        shown.rank = cols[static_cast<size_t>(at)];
        ul_printat(pad("Ranked on: " + ranked_name(shown), 36), 5, 3, marked(g));
        const int k = grid_key();
        if (k == CK_LEFT || k == CK_SHIFT_TAB)
            at = at == 0 ? n - 1 : at - 1;
        else if (k == CK_RIGHT || k == CK_TAB)
            at = at == n - 1 ? 0 : at + 1;
        else if (k == CK_HOME)
            at = 0;
        else if (k == CK_END)
            at = n - 1;
        else if (k == CK_F10 || k == CK_ENTER) {
            v->rank = cols[static_cast<size_t>(at)];
            return true;
        } else if (k == CK_ESC)
            return false;
    }
}

}  // namespace

bool SHOWGRID(const GridBlock& g, const GridData& d, GridView* v)
{
    const int n = static_cast<int>(v->order.size());
    const bool pages = n > 12;
    for (bool redraw = true;;) {
        if (redraw) {
            frame(g, *v);
            redraw = false;
        }
        page(g, d, *v);
        const char* prompt = v->grid == 2 ? (pages ? "All four arrow keys, [PgUp]/[PgDn] for more.  [F10] when done."
                                                   : "Left/right arrow keys for more.  [F10] when done.")
                             : pages ? "Arrow keys,[PgUp]/[PgDn] for more.  [F10] when done."
                                     : "Enter or [F10] when done.";
        PROMPT(prompt);
        const int k = grid_key();
        switch (k) {
        case CK_F10:
            return true;
        case CK_ENTER:
            if (v->grid == 1 && !pages)
                return true;
            break;
        case CK_ESC:
            return false;
        case CK_UP:
            if (v->cur == 0)
                MESSAGE("At top of list.");
            else if (--v->cur < v->top)
                v->top = v->cur;
            break;
        case CK_DOWN:
            // The page scrolls one row when the cursor would leave it: from top 0 and cursor 11
            // the cursor goes to 12 and top to 1.
            if (v->cur >= n - 1)
                MESSAGE("At bottom of list.");
            else if (++v->cur >= v->top + 12)
                v->top = v->cur - 11;
            break;
        case CK_PGUP:
            if (v->top == 0)
                MESSAGE("First page of list.");
            else
                v->top = std::max(0, v->top - 12), v->cur = v->top;
            break;
        case CK_PGDN:
            if (v->top + 12 >= n)
                MESSAGE("Last page of list.");
            else
                v->top += 12, v->cur = v->top;
            break;
        case CK_HOME:
            v->top = v->cur = 0;
            break;
        case CK_END:
            // The last page is kept full: 30 rows give cursor 29 and top 18, 5 rows give 4 and 0.
            v->cur = std::max(0, n - 1);
            v->top = std::max(0, n - 12);
            break;
        case CK_LEFT:
        case CK_RIGHT:
            if (v->grid == 2) {
                v->view = 1 - v->view;
                redraw = true;
            }
            break;
        case CK_F1 + 4:
            if (pick_column(g, v))
                grid_rerank(v->vals, v->rank, &v->order);
            // The frame is redrawn after Esc too, because pick_column() wrote over the ranked-on
            // line. The cursor keeps its place in the list, not its station.
            redraw = true;
            break;
        default:
            break;
        }
    }
}

// The texts are also the commands: grids() compares them whole, blanks included, and hands back
// those it does not handle. A text changed here must be changed there as well.
std::vector<std::string> menu_items(bool ranking, int screen)
{
    if (!ranking) {
        if (screen == 1)
            return {" Schedule Selection ", " Daypart ", " Demo ", " Print ", " Modify ", " Save "};
        if (screen == 2)
            return {" Next Screen ", " Schdeule Selection ", " Daypart ", " Demo ", " Print ", " Modify ", " Save "};
        return {" Schedule Selection ", " Demo ", " Print ", " Modify ", " Save "};
    }
    if (screen == 1)
        return {" Cost Analysis ", " Schedule Selection ", " Daypart ", " Demo ", " Print ", " Modify ", " Save "};
    if (screen == 2)
        return {" Next Screen ", " Cost Analysis ", " Schedule Selection ", " Demo ",
                " Print ",       " Modify ",        " Daypart ",            " Save "};
    return {" Cost Analysis ", " Schedule Selection ", " Demo ", " Print ", " Modify ", " Save "};
}

// Items stand four to a line on rows 21 and 22, so eight fit; items[5] goes to row 22, column 24.
// The list must contain " Modify ", which Esc looks up by name because its place differs between
// the menus.
std::string GRIDMENU(const GridBlock& g, const std::vector<std::string>& items)
{
    const int n = static_cast<int>(items.size());
    // The box holds the prompt row: no prompt over its second row of items.
    OPENWIN(box(g), 20, 3, 23, 78, 2, 0);
    int cur = 0;
    auto modify = [&] {
        return static_cast<int>(std::find(items.begin(), items.end(), " Modify ") - items.begin());
    };
    for (;;) {
        for (int i = 0; i < n; ++i)
            ul_printat(items[static_cast<size_t>(i)], 21 + i / 4, 5 + 19 * (i % 4), i == cur ? marked(g) : normal(g));
        // Up and down do the same: they swap lines where the other line has an item. Of six items,
        // places 1 and 5 swap, while 3 stays.
        const int k = grid_key();
        if (k == CK_RIGHT || k == CK_TAB || k == CK_SPACE)
            cur = (cur + 1) % n;
        else if (k == CK_LEFT || k == CK_SHIFT_TAB)
            cur = (cur + n - 1) % n;
        else if (k == CK_UP || k == CK_DOWN)
            cur = cur + 4 < n ? cur + 4 : cur >= 4 ? cur - 4 : cur;
        else if (k == CK_HOME)
            cur = 0;
        else if (k == CK_END)
            cur = n - 1;
        else if (k == CK_ENTER || k == CK_ESC) {
            const int chosen = k == CK_ESC ? modify() : cur;
            CLOSEWIN();
            return items[static_cast<size_t>(chosen)];
        } else if (k > 32 && k < 127) {
            const char c = static_cast<char>(std::toupper(k));
            // The search starts after the cursor and comes round to it last, so repeating D goes
            // from Daypart to Demo and back. A letter only moves the cursor; Enter chooses.
            for (int j = 1; j <= n; ++j)
                if (items[static_cast<size_t>((cur + j) % n)][1] == c) {
                    cur = (cur + j) % n;
                    break;
                }
        }
    }
}
