// GRIDPRINT: the grid on the printer, its rows in the current order.
#include <algorithm>

#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/wdtcg/screen.h"

namespace {

// Prints three lines of its own, so a second box lands below the first and not beside it.
void boxed(Printout* lp, int col, const std::string& text)
{
    const std::string t = FNTRIM(text, 3);
    // The rule covers the text and a blank on either side: 12 characters give 14 dashes between
    // the plus signs.
    const std::string rule = "+" + std::string(t.size() + 2, '-') + "+";
    lp_tab(lp, col);
    lp_text(lp, rule);
    lp_line(lp);
    lp_tab(lp, col);
    lp_text(lp, "| " + t + " |");
    lp_line(lp);
    lp_tab(lp, col);
    lp_text(lp, rule);
    lp_line(lp);
}

}  // namespace

std::string group_title(const std::string& name)
{
    // An empty or blank title has no letter to expand and is returned as it is.
    if (name.empty() || name[0] == ' ')
        return name;
    // The first letter is replaced by its word, so "M18-34" becomes "Men 18-34". Any letter other
    // than M, W or A gives Persons.
    const char* word = name[0] == 'M' ? "Men " : name[0] == 'W' ? "Women " : name[0] == 'A' ? "Adults " : "Persons ";
    return word + name.substr(1);
}

// Prints the rows in the order of v.order, so the paper follows the sorting on the screen. A
// negative `rows` prints them all; otherwise it is an upper limit.
void GRIDPRINT(const GridBlock& g, const GridData& d, const GridView& v, int rows)
{
    Printout lp;
    // Nothing is printed when the printer cannot be opened.
    if (!lp_open(&lp))
        return;
    lp_text(&lp, g.planner ? "KVR Radio Planner" : "KVR Radio Quilbexer");
    lp_line(&lp);
    lp_tab(&lp, 33);
    lp_text(&lp, "CRITERIA GRID");
    lp_line(&lp);
    lp_text(&lp, "  Market: " + g.market_name);
    lp_tab(&lp, 48);
    lp_text(&lp, "Period: " + g.book);
    lp_line(&lp);
    lp_text(&lp, "    Demo: " + g.demo_name);
    lp_tab(&lp, 47);
    lp_text(&lp, "Service: " + g.service);
    lp_line(&lp);
    if (v.grid == 2) {
        lp_text(&lp, "    Area: Metro");
        lp_line(&lp);
        for (size_t c = 0; c < 3; ++c) {
            // The three group titles stand 12 columns apart, at 40, 52 and 64.
            lp_tab(&lp, 40 + 12 * static_cast<int>(c));
            lp_text(&lp, g.planner ? group_title(v.vals.group_names[c]) : v.vals.group_names[c]);
        }
        lp_line(&lp);
    }
    lp_line(&lp);
    if (v.grid == 1) {
        // The metro box is always printed. The second one depends on the view: location when that
        // is on, otherwise away from home, which Birch does not get.
        boxed(&lp, 28, kMetroDayparts[static_cast<size_t>(v.dp.metro)]);
        if (v.location)
            boxed(&lp, 52, kLocationDayparts[static_cast<size_t>(v.dp.location)]);
        else if (!g.birch())
            boxed(&lp, 46, kAwayDayparts[static_cast<size_t>(v.dp.away)]);
        lp_tab(&lp, 28);
        lp_text(&lp, v.location ? "Metro    Exclusive Cume           Home    Car    Other"
                                : "Metro  Excl Cume  Away From Home  Home  Car  Other");
        lp_line(&lp);
    } else {
        boxed(&lp, 3, "6a - 12m M-SU");
        lp_tab(&lp, 15);
        lp_text(&lp, "Metro       Black  Spanish");
        lp_tab(&lp, 46);
        lp_text(&lp, " Income ");
        lp_tab(&lp, 60);
        lp_text(&lp, " Education ");
        lp_tab(&lp, 74);
        lp_text(&lp, " Occupation ");
        lp_line(&lp);
        lp_tab(&lp, 16);
        lp_text(&lp, "Rtg        Comp    Comp");
        lp_tab(&lp, 44);
        lp_text(&lp, "Low   Med  High      Elem  High");
        lp_text(&lp, "  Collg     Nilf  BC/WC Profs");
        lp_line(&lp);
    }
    lp_line(&lp);
    // The limit is cut to the number of rows in the order, so a larger value cannot run past its
    // end.
    const size_t count = rows < 0 ? v.order.size() : std::min(v.order.size(), static_cast<size_t>(rows));
    for (size_t i = 0; i < count; ++i) {
        // The order holds row numbers counted from 1, hence the minus one for g.rows and the
        // values.
        const int row = v.order[i];
        const int pos = g.rows[static_cast<size_t>(row - 1)];
        const std::array<float, 13>& x = v.vals.v[static_cast<size_t>(row - 1)];
        if (v.grid == 1) {
            lp_tab(&lp, 4);
            lp_text(&lp, grid_row(g, d, v, row));
        } else {
            // A position outside the call list prints as blanks, and the row keeps its columns.
            const std::string call =
                pos >= 0 && static_cast<size_t>(pos) < g.calls.size() ? g.calls[static_cast<size_t>(pos)] : "";
            lp_tab(&lp, 3);
            lp_text(&lp, (call + std::string(9, ' ')).substr(0, 9));
            lp_tab(&lp, 15);
            lp_text(&lp, rating_text(x[1]));
            for (size_t c = 2; c <= 3; ++c) {
                lp_tab(&lp, c == 2 ? 26 : 34);
                // Whether a figure is available comes from the county flags, one for each column.
                const bool avail = c == 2 ? d.black : d.spanish;
                const std::string t = comp_text(x[c], avail);
                // Only four characters go on paper, so " 100%   " is printed as " 100" without its
                // percent sign.
                lp_text(&lp, t == " 100%   " ? " 100" : t.substr(0, 4));
            }
            for (size_t c = 4; c <= 12; ++c) {
                // Columns are 6 apart with 2 more before each new group: income at 43, 49 and 55,
                // education at 63, 69 and 75, occupation at 83, 89 and 95.
                lp_tab(&lp, 43 + 6 * static_cast<int>(c - 4) + (c >= 7 ? 2 : 0) + (c >= 10 ? 2 : 0));
                lp_text(&lp, rating_text(x[c]));
            }
        }
        lp_line(&lp);
    }
    // The page eject is sent raw because it is a printer control string and not text of the
    // report.
    lp_raw(&lp, g.page_eject);
    lp_close(&lp);
}
