// The rating grids' screen, list, column block, print-out and course.
#include "planner/shared/planchain.h"
#include "planner/shared/plandemo.h"
#include "planner/shared/ratinggrid.h"
#include "planner/shared/reportframe.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/lprint.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Stations on a printed page. A list of exactly 50 does not count as paged; the 51st starts page
// 2.
constexpr int kPerPage = 50;
// The headings step by seven characters, as column_x does for this grid, so a change to one needs
// the other.
constexpr const char* kDaypartHead1 = "M-F    M-F    M-F    M-F    M-F  6a-10a   M-F  SA-SU   M-SU";
constexpr const char* kDaypartHead2 = "6a-10a 10a-3p  3p-7p 7p-12m  6a-7p +3p-7p 6a-12m 6a-12m 6a-12m";
constexpr const char* kDaypartRule = "------ ------ ------ ------ ------ ------ ------ ------ ------";

// The state of one run. `v` is indexed by column, then by place in the selection, both from 1.
// `top` and `first` say which part of it is on the screen; from 0 and to -1 stand for no block.
struct Grid {
    const GridSpec* g;
    PlanCommon* c;
    ReportAttr a;
    std::vector<std::vector<float>> v;
    int top = 1;
    int first = 1;          // first visible column
    int from = 0, to = -1;  // the block
    bool block = false;
    Selection selection;

    int visible() const { return g->hours ? 13 : static_cast<int>(g->records.size()); }
    int max_first() const { return grid_max_first(*g, c->service); }
    // The hour grid's 13 columns start at 14, 19 and so on to 74, whichever is first. The daypart
    // columns stand still, the first at 16.
    int column_x(int k) const { return g->hours ? 5 * (k - first) + 14 : 7 * k + 9; }
    // The block is held in column numbers, not screen places, so it stays on its hours when the
    // grid scrolls.
    bool lit(int k) const { return block && from <= k && k <= to; }
    // Places 1 to 6 are rows 8 to 13 and places 7 to 12 are rows 15 to 20, with row 14 left free
    // between them.
    static int row_of(int pos) { return pos <= 6 ? 7 + pos : 8 + pos; }
};

[[noreturn]] void to_menu(Grid& t)
{
    // Counterpart of the call with 0 at the start of grid_run. It must come before the switch, as
    // plan_chain does not return.
    SELECTALL(*t.c, t.selection, 1);
    plan_chain(plan_program_file(0));
}

void draw_cell(const Grid& t, int pos, int k)
{
    // With `top` 5, place 3 shows station 7. Places past the end of the selection are left as they
    // are.
    const int i = t.top + pos - 1;
    if (i > t.c->n_selected)
        return;
    ul_printat(grid_cell(t.v[static_cast<size_t>(k)][static_cast<size_t>(i)], t.c->demo_universe), Grid::row_of(pos),
               t.column_x(k), t.lit(k) ? t.a.reverse : t.a.normal);
}

// A visible column: its heading (hour grid) and its cells.
void draw_column(const Grid& t, int k)
{
    if (t.g->hours)
        ul_printat(t.g->headings[static_cast<size_t>(k - 1)], 7, t.column_x(k), t.lit(k) ? t.a.reverse : t.a.bright);
    for (int pos = 1; pos <= 12; ++pos)
        draw_cell(t, pos, k);
}

// `index` gives only the call letters; draw_cell works out its station from `top`, so both must
// mean the same one.
void draw_row(const Grid& t, int pos, int index)
{
    const int r = Grid::row_of(pos);
    // The whole row is cleared first, because draw_cell writes nothing past the end of the
    // selection.
    ul_printat(std::string(76, ' '), r, 3, t.a.normal);
    std::string call = t.c->call_letters[static_cast<size_t>(t.c->selected_stations[static_cast<size_t>(index)])];
    call = call.substr(0, 9);
    // Nine characters from column 4 end at 12, clear of the first hour column at 14.
    call.resize(9, ' ');
    ul_printat(call, r, 4, t.a.normal);
    for (int q = 0; q < t.visible(); ++q)
        draw_cell(t, pos, t.first + q);
}

// Shows on which side hour columns are hidden. The blanks remove an arrow that no longer applies.
void draw_arrows(const Grid& t)
{
    if (!t.g->hours)
        return;
    if (t.first > 1)
        ul_printat("\x11\xCD\xCD\xCD\xCD", 6, 14, t.a.hint);
    else
        ul_printat("     ", 6, 14, t.a.normal);
    if (t.first < t.max_first())
        ul_printat("\xCD\xCD\xCD\xCD\x10", 6, 74, t.a.hint);
    else
        ul_printat("     ", 6, 74, t.a.normal);
}

// The hour grid one column on (+1) or back (-1).
void shift(Grid& t, int step)
{
    // Callers test `first` against its limits beforehand; nothing here stops it from running past
    // them.
    if (step > 0) {
        // Five characters are one column, and rows 7 to 20 take the headings along. Only the
        // column that comes into view is drawn anew, here the 13th: from `first` 1, column 14.
        ul_scrollleft(7, 14, 20, 78, 5);
        ++t.first;
        draw_column(t, t.first + 12);
    } else {
        ul_scrollright(7, 14, 20, 78, 5);
        --t.first;
        draw_column(t, t.first);
    }
}

// Draws the frame, titles and headings only. The station rows come from the draw callback that
// grid_list gives the list.
void draw_screen(Grid& t)
{
    const PlanCommon& c = *t.c;
    const std::string demo = "Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)];
    const std::string period = "Period: " + c.book_names[static_cast<size_t>(c.book_index)];
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    if (t.g->hours) {
        OPENWIN(t.a.frame, 3, 1, 21, 80, 2, 1);
        OPENWIN(t.a.frame, 1, 33, 3, 48, 2, 1);
        // Sixteen characters, columns 33 to 48: the bottom edge of the title box drawn over the
        // top of the large frame.
        ul_printat("\xCA" + std::string(14, '\xCD') + "\xCA", 3, 33, t.a.frame);
        ul_printat(t.g->title, 2, 35, t.a.title);
        OPENWIN(t.a.normal, 4, 2, 20, 79, 0, 1);
        ul_printat(demo, 4, 8, t.a.normal);
        ul_printat(period, 4, 48, t.a.normal);
        ul_printat("Market: " + c.market_name, 5, 6, t.a.normal);
        ul_printat("Area: Metro", 5, 50, t.a.normal);
        ul_printat("M-F", 7, 7, t.a.normal);
        // The headings are drawn unlit, which fits because grid_run clears the block before it
        // calls this.
        for (int q = 0; q < t.visible(); ++q)
            ul_printat(t.g->headings[static_cast<size_t>(t.first + q - 1)], 7, 5 * (q + 1) + 9, t.a.bright);
        draw_arrows(t);
        ul_printat("[F10]: Process      [F5]: Major Dayparts       [Esc]: Backup     [Alt-F10]: Quit", 24, 1, 7);
    } else {
        OPENWIN(t.a.frame, 1, 1, 21, 80, 2, 1);
        OPENWIN(t.a.normal, 2, 2, 20, 79, 0, 1);
        // The colour set goes into the upper four bits, the background of a text attribute: set 1
        // gives 27.
        ul_printat(t.g->title, 2, 32, c.colour_set * 16 + 11);
        ul_printat(demo, 3, 8, t.a.normal);
        ul_printat(period, 3, 48, t.a.normal);
        ul_printat("Market: " + c.market_name, 4, 6, t.a.normal);
        ul_printat("Area: Metro", 4, 50, t.a.normal);
        ul_printat(kDaypartHead1, 6, 17, t.a.bright);
        ul_printat(kDaypartHead2, 7, 15, t.a.bright);
        ul_printat("[F10]: Process       [F5]: Hour by Hour        [Esc]: Backup     [Alt-F10]: Quit", 24, 1, 7);
    }
}

// Used when the highlight changes, since the cells and, in the hour grid, the headings change
// colour with it.
void redraw_columns(const Grid& t)
{
    for (int q = 0; q < t.visible(); ++q)
        draw_column(t, t.first + q);
}

// The mark of a visible column on row 6.
void mark(const Grid& t, int q)
{
    // `q` is the place on the screen from 1, not the column number: with `first` 3, place 7 is
    // column 9.
    ul_printat("\x19", 6, t.column_x(t.first + q - 1) + 1, t.a.hint);
}

// One end of the block: the visible column chosen, or 0 after Esc.
int block_end(Grid& t, const std::string& prompt, int start)
{
    PROMPT(prompt);
    // Starts at the middle of the 13 hour columns. The result is also a screen place, which the
    // caller turns into a column number.
    int q = 7;
    const int n = t.visible();
    for (;;) {
        // Clearing row 6 on each turn removes the old marks, and also the scroll arrows, which
        // block_dialogue draws again at the end.
        ul_printat(std::string(78, ' '), 6, 2, t.a.normal);
        // The start of the block is marked only while its column is in view.
        if (start > 0 && start >= t.first && start < t.first + n)
            mark(t, start - t.first + 1);
        mark(t, q);
        const int key = con_getkey();
        if (key == CK_TAB || key == CK_SPACE || key == CK_RIGHT) {
            // At the edge the cursor stays in its place and the grid moves under it, so the choice
            // still goes on by one column.
            if (q < n)
                ++q;
            else if (t.g->hours && t.first < t.max_first())
                shift(t, 1);
        } else if (key == CK_LEFT || key == CK_SHIFT_TAB) {
            if (q > 1)
                --q;
            else if (t.g->hours && t.first > 1)
                shift(t, -1);
        } else if (key == CK_ENTER || key == CK_F10) {
            return q;
        } else if (key == CK_ESC) {
            return 0;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        }
    }
}

void block_dialogue(Grid& t)
{
    // F4 works as a switch: with a block shown it only removes it. This returns before the prompt
    // window is opened, so there is none to close.
    if (t.block) {
        t.block = false;
        t.from = 0;
        t.to = -1;
        redraw_columns(t);
        return;
    }
    ul_printat(std::string(78, ' '), 6, 2, t.a.normal);
    // Paired with CLOSEWIN at the end; from here on every way through, Esc included, must reach
    // it.
    OPENWIN(0, 22, 1, 22, 80, 0, 0);
    t.from = 0;
    const int q1 = block_end(t, "Use Arrow keys to move cursor to beginning of block, then press Enter.", 0);
    if (q1 > 0) {
        // Turned into a column number at once, because choosing the other end may scroll the grid
        // and change `first`.
        t.from = t.first + q1 - 1;
        const int q2 = block_end(t, "Use arrow keys to move cursor to end of block, then press Enter.", t.from);
        if (q2 > 0) {
            t.to = t.first + q2 - 1;
            // The ends may be chosen in either order; lit() needs the lower one in `from`.
            if (t.to < t.from)
                std::swap(t.from, t.to);
            // Set before the redraw, as lit() shows nothing without it.
            t.block = true;
            redraw_columns(t);
        }
    }
    // Reached with Esc at either end. At the second one `from` is already set and has to be taken
    // back.
    if (!t.block) {
        t.from = 0;
        t.to = -1;
    }
    ul_printat(std::string(78, ' '), 6, 2, t.a.normal);
    draw_arrows(t);
    CLOSEWIN();
}

// The list: the key that ended it (Enter, Esc or F10).
int grid_list(Grid& t)
{
    ReportList list;
    list.rows = 12;
    list.msg_width = 25;
    list.two_blocks = true;
    // Keys the list hands back to the loop below. CK_F1 + 3 is F4 and CK_F1 + 4 is F5.
    list.extra_keys = {CK_TAB, CK_RIGHT, CK_LEFT, CK_SHIFT_TAB, CK_F1 + 3, CK_F1 + 4};
    list.draw = [&](int pos, int index) { draw_row(t, pos, index); };
    list.blank = [&](int pos) { ul_printat(std::string(76, ' '), Grid::row_of(pos), 3, t.a.normal); };
    // The halves scroll separately to keep row 14 free, so a line that passes from one half to the
    // other is not carried across by these calls.
    list.scroll = [](bool up) {
        if (up) {
            ul_scrollup(8, 2, 13, 79, 1);
            ul_scrollup(15, 2, 20, 79, 1);
        } else {
            ul_scrolldown(8, 2, 13, 79, 1);
            ul_scrolldown(15, 2, 20, 79, 1);
        }
    };
    const int n = t.c->n_selected;
    const std::string more = "Arrow keys, [PgUp]/[PgDn] for more.  [F4] to (un)highlight.  [F10] when done.";
    const std::string few = t.g->hours ? "Left/Right Arrow keys for more.  [F4] to (un)highlight.  [F10] when done."
                                       : "[F4] to (un)highlight.  [F10] when done.";
    for (;;) {
        // Twelve stations fit on the screen, so paging is mentioned from 13 on.
        const int key = report_list(list, n, t.top, n < 13 ? few : more);
        if (key == CK_TAB || key == CK_RIGHT) {
            if (t.g->hours && t.first < t.max_first())
                shift(t, 1);
        } else if (key == CK_LEFT || key == CK_SHIFT_TAB) {
            if (t.g->hours && t.first > 1)
                shift(t, -1);
        } else if (key == CK_F1 + 3) {
            block_dialogue(t);
        } else if (key == CK_F1 + 4) {
            SELECTALL(*t.c, t.selection, 1);
            plan_chain(t.g->other);
        } else {
            // The list is not left with a block highlighted: with one set, block_dialogue just
            // removes it.
            if (t.block)
                block_dialogue(t);
            return key;
        }
        // A shift may have brought `first` to one of its limits or away from it.
        draw_arrows(t);
    }
}

void print_header(Printout* p, const Grid& t, bool paged, int page)
{
    const PlanCommon& c = *t.c;
    const std::string demo = "Demo: " + c.demo_names[static_cast<size_t>(c.current_demo)];
    const std::string period = "Period: " + c.book_names[static_cast<size_t>(c.book_index)];
    header_start(p, paged, page, t.g->hours ? 125 : 70);
    if (t.g->hours) {
        lp_tab(p, 59);
        lp_text(p, t.g->title);
        lp_line(p);
        lp_tab(p, 7);
        lp_text(p, demo);
        lp_tab(p, 95);
        lp_text(p, period);
        lp_line(p);
        lp_text(p, "    Market: " + c.market_name + " " + c.service);
        lp_tab(p, 97);
        lp_text(p, "Area: Metro");
        lp_line(p);
        lp_line(p);
        // The print has all the service's columns, not just the 13 in view, whatever the scroll
        // position.
        const int K = grid_columns(*t.g, c.service);
        // After the tab to 5, eight characters bring the first heading to column 13. The rule has
        // eleven characters and a blank before its dashes, so they begin there too.
        std::string head = "M-F     ", rule = " --------- ";
        for (int k = 1; k <= K; ++k) {
            head += t.g->headings[static_cast<size_t>(k - 1)] + " ";
            rule += " ----";
        }
        lp_tab(p, 5);
        lp_text(p, head);
        lp_line(p);
        lp_text(p, rule);
        lp_line(p);
    } else {
        lp_tab(p, 32);
        lp_text(p, t.g->title);
        lp_line(p);
        lp_text(p, "  " + demo);
        lp_tab(p, 48);
        lp_text(p, period);
        lp_line(p);
        lp_text(p, "Market: " + c.market_name + " " + c.service);
        lp_tab(p, 50);
        lp_text(p, "Area: Metro");
        lp_line(p);
        lp_line(p);
        lp_tab(p, 14);
        lp_text(p, std::string("  ") + kDaypartHead1);
        lp_line(p);
        lp_tab(p, 16);
        lp_text(p, kDaypartHead2);
        lp_line(p);
        lp_tab(p, 16);
        lp_text(p, kDaypartRule);
        lp_line(p);
    }
}

// Prints the first `count` selected stations from the top of the selection, wherever the list
// stands. Nothing is sent when the printer cannot be opened.
void grid_print(const Grid& t, int count)
{
    const PlanCommon& c = *t.c;
    Printout p;
    if (!lp_open(&p))
        return;
    // Only the wide hour grid sends the start code, and the end code below has the same condition
    // so that the two stay paired.
    if (t.g->hours)
        lp_raw(&p, std::string(1, static_cast<char>(c.printer_start_code)));
    const std::string eject(1, static_cast<char>(c.page_eject_code));
    const bool paged = count > kPerPage;
    int page = 1;
    print_header(&p, t, paged, page);
    const int K = grid_columns(*t.g, c.service);
    for (int i = 1; i <= count; ++i) {
        // True before stations 51, 101 and so on. 100 stations make two pages, with no empty
        // third, as the last eject comes after the loop.
        if (i > 1 && (i - 1) % kPerPage == 0) {
            lp_raw(&p, eject);
            print_header(&p, t, paged, ++page);
        }
        std::string call = c.call_letters[static_cast<size_t>(c.selected_stations[static_cast<size_t>(i)])].substr(0, 9);
        call.resize(9, ' ');
        std::string line = " " + call;
        // Each cell brings its own leading blanks, so the widths in grid_print_cell alone set the
        // print columns.
        for (int k = 1; k <= K; ++k)
            line += grid_print_cell(*t.g, t.v[static_cast<size_t>(k)][static_cast<size_t>(i)], c.demo_universe);
        lp_text(&p, line);
        lp_line(&p);
    }
    lp_raw(&p, eject);
    if (t.g->hours)
        lp_raw(&p, std::string(1, static_cast<char>(c.printer_end_code)));
    lp_close(&p);
}

const std::vector<BarItem> kBar = {{" Menu ", 11}, {" Demo ", 28}, {" Print ", 45}, {" Modify ", 62}};
// Numbered from 1 in the order of kBar; a change to one list must be made in the other.
enum { BAR_MENU = 1, BAR_DEMO, BAR_PRINT, BAR_MODIFY };

}  // namespace

// Goes round between the list and the menu bar until a switch to another program ends it; the loop
// has no other exit of its own. Esc in the list goes to the planner menu, Enter and F10 to the
// bar.
int grid_run(const GridSpec& g)
{
    // Must come first: it fills PLANCOMMON, from which the colours and the selection below are
    // taken.
    plan_start();
    Grid t;
    t.g = &g;
    t.c = &PLANCOMMON;
    t.a = report_attr(t.c->colour_set);
    con_cursorvisible(false);
    SELECTALL(*t.c, t.selection, 0);
    bool read = true;
    for (;;) {
        // The audiences are sums over the cells of one demographic, so a new choice needs the file
        // read again. The view goes back to the first station and column, without a block.
        if (read) {
            WAITFLAG();
            // Without figures there is nothing to show. to_menu does not return, so the drawing
            // below has a full table.
            if (!grid_read(g, *t.c, &t.v))
                to_menu(t);
            t.top = 1;
            t.first = 1;
            t.block = false;
            t.from = 0;
            t.to = -1;
            draw_screen(t);
            read = false;
        }
        if (grid_list(t) == CK_ESC)
            to_menu(t);
        for (bool bar = true; bar;) {
            switch (REPORTMENU(kBar, 1, BAR_MODIFY, t.c->colour_set)) {
            // Needs no break, as to_menu never returns.
            case BAR_MENU: to_menu(t);
            case BAR_DEMO:
                // demo_cells(0, 0) holds the number of demographics.
                if (t.c->demo_cells(0, 0) == 1) {
                    MESSAGE("Only one demo is available.");
                    break;
                }
                PICKDEMO(*t.c);
                // Set after Esc in the picker too: the kept demographic is read and drawn afresh.
                read = true;
                bar = false;
                break;
            case BAR_PRINT: {
                // A choice of 0 prints nothing, and the bar stays up either way.
                const int choice = PRINTCHOICE(t.c->n_selected, t.c->colour_set);
                if (choice != 0)
                    grid_print(t, print_count(choice, t.c->n_selected));
                break;
            }
            // Modify goes back to the list without a new read, so the scroll position is kept.
            default: bar = false; break;
            }
        }
    }
}
