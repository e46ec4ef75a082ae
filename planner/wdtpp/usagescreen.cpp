// The product usage report's screens: the category list, the demographic
// choice, and the usage and composition lists.
#include <algorithm>

#include "planner/shared/reportframe.h"
#include "planner/wdtpp/wdtpp.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/getkey.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Draws the report's screens and handles their keys. usage_category returns the chosen number or
// 0, usage_demo_choice reports through c.report_status, and usage_lists returns the key that ended
// it. usage_screen paints just the frame and titles, so it goes before usage_lists, which adds
// headings and rows. The rows show the figures of the last usage_figures call, which must match
// u.category and u.demo.
constexpr int kNames = 14;

void name_at(const Usage& u, int category, int row, int attr)
{
    std::string name = u.qcn[static_cast<size_t>(category - 1)].name;
    // Names fill columns 18 to 61 exactly, which keeps them clear of the right-hand marker at 63.
    name.resize(44, ' ');
    ul_printat(name, row, 18, attr);
}

// Positions 1 to 6 are rows 8 to 13, and 7 to 12 are rows 15 to 20; row 14 stays free between the
// two blocks.
int row_of(int pos) { return pos <= 6 ? 7 + pos : 8 + pos; }

}  // namespace

int usage_category(const PlanCommon& c, const Usage& u, int current)
{
    const ReportAttr a = report_attr(c.colour_set);
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(a.frame, 1, 27, 3, 54, 2, 1);
    ul_printat("PRODUCT USAGE CATEGORIES", 2, 29, a.title);
    OPENWIN(a.frame, 4, 1, 21, 80, 2, 1);
    OPENWIN(a.normal, 5, 2, 20, 79, 0, 1);
    const int q = u.categories;
    PROMPT(q > kNames ? "Arrow keys, [PgUp]/[PgDn] to move cursor.  'Enter' or [F10] to choose."
                      : "Up- and down-arrow keys to move cursor, 'Enter' or [F10] to choose.");
    KEYLINE(0);
    int cursor = std::clamp(current, 1, q);
    // A cursor past the first page opens on the bottom row: category 20 of 30 gives top 7, showing
    // 7 to 20. The inner max keeps the upper limit at 1 when the list is shorter than the window.
    int top = std::clamp(cursor - kNames + 1, 1, std::max(1, q - kNames + 1));
    auto draw = [&]() {
        for (int p = 0; p < kNames; ++p) {
            // Blanking columns 15 to 70 also removes the old markers at 16 and 63.
            ul_printat(std::string(56, ' '), 6 + p, 15, a.normal);
            if (top + p <= q)
                name_at(u, top + p, 6 + p, a.normal);
        }
        // In the PC character set these two codes are triangles pointing at the name from both
        // sides.
        ul_printat("\x10", 6 + cursor - top, 16, a.frame);
        ul_printat("\x11", 6 + cursor - top, 63, a.frame);
    };
    draw();
    for (;;) {
        const int key = con_getkey();
        // Clears the last message before the key is handled, so a message stays until the next
        // key.
        ul_printat(std::string(30, ' '), 25, 1, 7);
        std::string message;
        switch (key) {
        case CK_ENTER:
        case CK_F10:
            // The chosen name is repainted in yellow on the set's background before the wait
            // begins.
            name_at(u, cursor, 6 + cursor - top, c.colour_set * 16 + 14);
            WAITFLAG();
            return cursor;
        case CK_ESC: return 0;
        case CK_ALT_F10: QUITASK(); continue;
        case CK_UP:
            if (cursor > 1)
                --cursor;
            else
                message = "At top of list.";
            break;
        case CK_DOWN:
            if (cursor < q)
                ++cursor;
            else
                message = "At bottom of list.";
            break;
        case CK_PGUP:
            // With the whole list in view there is no page to turn, and no message either.
            if (q <= kNames)
                break;
            // Pages move by 13, so one name carries over. From top 1 of 30 names, PgDn goes to 14
            // and then to 17, the last full page; the cursor lands on the top name.
            if (top == 1)
                message = "First page of list.";
            else
                cursor = top = std::max(1, top - (kNames - 1));
            break;
        case CK_PGDN:
            if (q <= kNames)
                break;
            if (top + kNames - 1 >= q)
                message = "Last page of list.";
            else
                cursor = top = std::min(q - kNames + 1, top + (kNames - 1));
            break;
        case CK_HOME: cursor = 1; break;
        case CK_END: cursor = q; break;
        default: continue;
        }
        // Moves the window just far enough to hold the cursor: cursor 15 with top 1 gives top 2.
        // Home and End rely on this as well, since they set the cursor alone.
        top = std::clamp(top, cursor - kNames + 1, cursor);
        if (!message.empty())
            ul_printat(message, 25, 1, 7);
        draw();
    }
}

void usage_demo_choice(PlanCommon& c, const Usage& u, int* demo)
{
    const std::vector<int> demos = usage_demos(u.qcn[static_cast<size_t>(u.category - 1)]);
    // No window opens without a real choice. A single demographic is taken at once with status 3;
    // with none the status is 2 and *demo stays as it was.
    if (demos.size() <= 1) {
        c.report_status = demos.empty() ? 2 : 3;
        if (!demos.empty())
            *demo = demos[0];
        return;
    }
    const ReportAttr a = report_attr(c.colour_set);
    const int n = static_cast<int>(demos.size());
    // The frame leaves n rows from 12 on, and columns 31 to 43 for the 13 characters of an item.
    OPENWIN(a.frame, 11, 30, 12 + n, 44, 2, 0);
    int cursor = 0;
    for (int j = 0; j < n; ++j)
        ul_printat(usage_demo_item(demos[static_cast<size_t>(j)]), 12 + j, 31, j == cursor ? a.reverse : a.normal);
    int status = -1;
    while (status < 0) {
        const int code = GETKEY();
        // An unknown key leaves next at the cursor, so nothing is redrawn. Up and Down wrap round;
        // adding n before the remainder makes Up from 0 of 3 give 2, not -1.
        int next = cursor;
        if (code == 13 || code == GK_F10)
            status = 0;
        else if (code == 27)
            status = 1;
        else if (code == GK_UP)
            next = (cursor + n - 1) % n;
        else if (code == GK_DOWN)
            next = (cursor + 1) % n;
        else if (code == GK_HOME)
            next = 0;
        else if (code == GK_END)
            next = n - 1;
        if (next != cursor) {
            ul_printat(usage_demo_item(demos[static_cast<size_t>(cursor)]), 12 + cursor, 31, a.normal);
            cursor = next;
            ul_printat(usage_demo_item(demos[static_cast<size_t>(cursor)]), 12 + cursor, 31, a.reverse);
        }
    }
    CLOSEWIN();
    // Status 0 is a choice and 1 is Esc; after Esc *demo keeps its old value, which the command
    // bar relies on.
    c.report_status = static_cast<int16_t>(status);
    if (status == 0)
        *demo = demos[static_cast<size_t>(cursor)];
}

void usage_screen(const PlanCommon& c, const Usage& u)
{
    const ReportAttr a = report_attr(c.colour_set);
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(a.frame, 1, 1, 21, 80, 2, 1);
    OPENWIN(a.normal, 2, 2, 20, 79, 0, 1);
    ul_printat("PRODUCT USAGE", 2, 33, a.title);
    ul_printat("Demo: " + usage_demo_name(u.demo), 3, 5, a.normal);
    ul_printat("Period: " + c.book_names[static_cast<size_t>(c.book_index)], 3, 48, a.normal);
    ul_printat("Market: " + c.market_name, 4, 3, a.normal);
    ul_printat("Area: Metro", 4, 50, a.normal);
    const std::string name = FNTRIM(u.qcn[static_cast<size_t>(u.category - 1)].name, 0);
    // Centres the name on column 41: one of 20 characters starts at 31.
    ul_printat(name, 5, 41 - static_cast<int>(name.size()) / 2, a.bright);
    ul_printat("[F10]: Process     [F4]: Change Screens      [Esc]: Backup     [Alt-F10]: Quit", 24, 1, 7);
}

namespace {

void headings(const PlanCommon& c, const Usage& u, bool comp)
{
    const ReportAttr a = report_attr(c.colour_set);
    const QcnCategory& q = u.qcn[static_cast<size_t>(u.category - 1)];
    // The two sets of headings use different columns, so both rows are wiped before either is
    // written.
    ul_printat(std::string(64, ' '), 6, 14, a.normal);
    ul_printat(std::string(64, ' '), 7, 14, a.normal);
    if (!comp) {
        ul_printat("Total Audience", 6, 16, a.bright);
        // The labels stand 15 columns apart, over the index and penetration pairs of usage_part.
        for (int k = 0; k < 3; ++k)
            ul_printat(q.labels[static_cast<size_t>(k)], 6, 38 + 15 * k, a.bright);
        ul_printat("AQH       Cume        %Ind  %Pen     %Ind  %Pen     %Ind  %Pen", 7, 16, a.bright);
        return;
    }
    // Character C4 is the horizontal line of the PC character set and draws the rule on both sides
    // of the title.
    ul_printat(std::string(5, '\xC4') + " AQH Composition " + std::string(6, '\xC4'), 6, 14, a.bright);
    ul_printat(std::string(5, '\xC4') + " Cume Composition " + std::string(5, '\xC4'), 6, 47, a.bright);
    for (int k = 0; k < 3; ++k) {
        ul_printat(q.labels[static_cast<size_t>(k)], 7, 14 + 10 * k, a.bright);
        ul_printat(q.labels[static_cast<size_t>(k)], 7, 47 + 10 * k, a.bright);
    }
}

}  // namespace

int usage_lists(const PlanCommon& c, const Usage& u)
{
    const ReportAttr a = report_attr(c.colour_set);
    // The draw function below captures this flag by reference, so switching it changes the next
    // drawing without a new list.
    bool comp = false;
    ReportList list;
    list.rows = 12;
    list.msg_width = 30;
    list.two_blocks = true;
    // This is F4, counted on from F1; naming it as an extra key lets report_list hand it back to
    // the loop below.
    list.extra_keys = {CK_F1 + 3};
    list.blank = [&](int pos) { ul_printat(std::string(77, ' '), row_of(pos), 3, a.normal); };
    list.draw = [&](int pos, int index) {
        std::string call = c.call_letters[static_cast<size_t>(c.selected_stations[static_cast<size_t>(index)])].substr(0, 9);
        // Nine places for the call put the figures at column 12, where the heading positions
        // expect them.
        call.resize(9, ' ');
        const int s = u.x[static_cast<size_t>(index)];
        // The row is wiped first, as the usage and composition lines differ in length and layout.
        list.blank(pos);
        ul_printat(call + (comp ? comp_part(u, s) : usage_part(u, s)), row_of(pos), 3, a.normal);
    };
    list.scroll = [](bool up) {
        // The two blocks scroll separately so that the free row 14 between them stays in place.
        if (up) {
            ul_scrollup(8, 3, 13, 79, 1);
            ul_scrollup(15, 3, 20, 79, 1);
        } else {
            ul_scrolldown(8, 3, 13, 79, 1);
            ul_scrolldown(15, 3, 20, 79, 1);
        }
    };
    const std::string prompt = c.n_selected > 12 ? "Arrow keys,[PgUp]/[PgDn] for more.  [F10] when done."
                                                 : "Enter or [F10] when done.";
    int top = 1;
    for (;;) {
        headings(c, u, comp);
        const int key = report_list(list, c.n_selected, top, prompt);
        // F4 swaps between usage and composition and goes round again with new headings; every
        // other ending key goes to the caller, which tests it for Esc.
        if (key != CK_F1 + 3)
            return key;
        comp = !comp;
    }
}
