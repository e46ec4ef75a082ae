// The composition report's screen: its frame, headings and list.
#include "planner/shared/reportframe.h"
#include "planner/wdtpc/wdtpc.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Positions 1 to 6 fall on rows 8 to 13 and 7 to 12 on rows 15 to 20. Row 14 stays free as a gap
// between the two blocks.
int row_of(int pos) { return pos <= 6 ? 7 + pos : 8 + pos; }

}  // namespace

void comp_screen(const PlanCommon& c)
{
    const ReportAttr a = report_attr(c.colour_set);
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(a.frame, 3, 1, 21, 80, 2, 1);
    OPENWIN(a.frame, 1, 29, 3, 52, 2, 1);
    // The title box ends on row 3, where the large frame begins. Its bottom edge is drawn over
    // with 1 + 22 + 1 characters, columns 29 to 52, so that the two borders join; this must follow
    // both windows.
    ul_printat("\xCA" + std::string(22, '\xCD') + "\xCA", 3, 29, a.frame);
    ul_printat("AUDIENCE COMPOSITION", 2, 31, a.title);
    OPENWIN(a.normal, 4, 2, 20, 79, 0, 1);
    ul_printat("Daypart:", 4, 3, a.normal);
    ul_printat("Period: " + c.book_names[static_cast<size_t>(c.book_index)], 4, 48, a.normal);
    ul_printat("Market: " + c.market_name, 5, 4, a.normal);
    ul_printat("Area: Metro", 5, 50, a.normal);
    KEYLINE(0);
}

void comp_headings(const PlanCommon& c, const Composition& k)
{
    const ReportAttr a = report_attr(c.colour_set);
    const std::string l = sex_letter(k.mask);
    // The whole row is blanked first, or a short heading such as "M18+" would leave the tail of a
    // longer one behind.
    ul_printat(std::string(78, ' '), 7, 2, a.normal);
    ul_printat("Rtg", 7, 15, a.bright);
    ul_printat(l + age_text(c.demo_names[static_cast<size_t>(c.current_demo)]), 7, 19, a.bright);
    static const char* const kAges[] = {"12-17", "18-24", "25-34", "35-49", "50-54", "55-64", "65+"};
    // The headings end flush with the shares below them. "65+" is two characters shorter, so it
    // starts at 72 and not at 70.
    for (int g = 0; g < 7; ++g)
        ul_printat(l + kAges[g], 7, g == 6 ? 72 : 28 + 7 * g, a.bright);
}

int comp_list(const PlanCommon& c, const Composition& k)
{
    const ReportAttr a = report_attr(c.colour_set);
    ReportList list;
    list.rows = 12;
    list.msg_width = 25;
    list.two_blocks = true;
    list.blank = [&](int pos) { ul_printat(std::string(77, ' '), row_of(pos), 3, a.normal); };
    list.draw = [&](int pos, int index) {
        const int e = c.selected_stations[static_cast<size_t>(index)];
        // A row's text ends at column 75, while blanking reaches column 79, so nothing of the
        // former row remains.
        list.blank(pos);
        ul_printat(comp_line(c.call_letters[static_cast<size_t>(e)], k.rows[static_cast<size_t>(e)], c.demo_universe,
                             "  "),
                   row_of(pos), 3, a.normal);
        // The bar replaces the second blank of the separator, which lies at 3 + 22 + 1 = 26.
        ul_printat("\xB3", row_of(pos), 26, a.frame);
    };
    // Each block scrolls by itself, which keeps row 14 out of the movement.
    list.scroll = [](bool up) {
        if (up) {
            ul_scrollup(8, 3, 13, 79, 1);
            ul_scrollup(15, 3, 20, 79, 1);
        } else {
            ul_scrolldown(8, 3, 13, 79, 1);
            ul_scrolldown(15, 3, 20, 79, 1);
        }
    };
    // A fresh top on each call means the list opens at the first station again after the command
    // bar.
    int top = 1;
    return report_list(list, c.n_selected, top);
}
