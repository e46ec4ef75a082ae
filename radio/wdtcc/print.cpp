// COSTPRINT: the cost analysis on the printer, pages of at most 50 lines.
#include "platform/dos/dos.h"
#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcc/wdtcc.h"

namespace {

// Prints the cost analysis as a list of stations, with one line for each cell of the schedule. The
// comments are read before the printer is opened, so a missing comments file ends the job with a
// message and no paper used. A first pass over the stations decides whether the pages are
// numbered, and a second prints them, starting a new page with its own heading where a station
// would not fit.
std::string area_name(int area) { return area == 2 ? "ADI" : area == 3 ? "TSA" : "Metro"; }

void header(Printout* lp, const BuyCommon& b, bool numbered, int page)
{
    lp_text(lp, "KVR Radio Quilbexer");
    if (numbered) {
        lp_tab(lp, 72);
        lp_text(lp, "Page " + std::to_string(page));
    }
    lp_line(lp);
    lp_tab(lp, 33);
    lp_text(lp, "COST ANALYSIS");
    lp_line(lp);
    lp_text(lp, "  Market: " + b.market_name + " " + b.service);
    lp_tab(lp, 47);
    lp_text(lp, "Period: " + b.book);
    lp_line(lp);
    lp_text(lp, "    Area: " + area_name(b.primary_area));
    lp_tab(lp, 49);
    // A demographic outside 0 to 3 falls back to name 0, which keeps the index inside the array.
    lp_text(lp, "Demo: " + b.demo_names[static_cast<size_t>(b.current_demo >= 0 && b.current_demo <= 3 ? b.current_demo : 0)]);
    lp_line(lp);
    lp_line(lp);
    lp_tab(lp, 21);
    lp_text(lp, "DUR     COST       CPP     CPM         COMMENTS");
    lp_line(lp);
    lp_tab(lp, 21);
    lp_text(lp, "---   --------   ------  ------  ------------------------");
    lp_line(lp);
}

}  // namespace

void COSTPRINT(const BuyCommon& b)
{
    const std::string path = comments_path(b);
    if (ul_exists(path) != 0) {
        MESSAGE("Comment file missing.");
        return;
    }
    const std::vector<std::string> records = comments_read(path);
    Printout lp;
    if (!lp_open(&lp))
        return;
    // Starting at -1 makes this total equal the test n + counter for the last station, so numbers
    // appear just when a second page does. Two stations of 23 cells give 49 and no number; two of
    // 24 give 51, and the second station moves to page 2.
    int lines = -1;
    for (int s = 1; s <= b.n_selected; ++s)
        lines += cost_cells(b, s) + 2;
    const bool numbered = lines > 50;
    int page = 1;
    header(&lp, b, numbered, page);
    int counter = 1;
    for (int s = 1; s <= b.n_selected; ++s) {
        const int n = cost_cells(b, s);
        // A station is kept whole: it moves to the next page with all its cells. The counter
        // covers station lines, not the heading's own.
        if (n + counter > 50) {
            counter = 1;
            lp_raw(&lp, b.page_eject);
            header(&lp, b, numbered, ++page);
        }
        const int station = b.selection(0, s) >= 0 && b.selection(0, s) <= BUY_MAXSTATIONS ? b.selection(0, s) : 0;
        lp_text(&lp, b.call_letters[static_cast<size_t>(station)] + "  " + b.station_formats[static_cast<size_t>(station)]);
        lp_line(&lp);
        for (int k = 1; k <= n; ++k) {
            const int d = b.selection(k, s);
            lp_text(&lp, d >= 1 && d <= 25 ? b.daypart_names[static_cast<size_t>(d)] : "");
            lp_tab(&lp, 22);
            // A cell that continues a group prints its daypart name alone, since the figures and
            // comment stand on the group's first line.
            if (!cost_continues(b, s, k)) {
                lp_text(&lp, FNMASK(b.duration(k, s), "##"));
                lp_tab(&lp, 27);
                lp_text(&lp, FNMASK(b.unit_cost(k, s), ",####.##"));
                lp_tab(&lp, 38);
                lp_text(&lp, FNMASK(cost_cpp(b, s, k), "###.##"));
                lp_tab(&lp, 46);
                lp_text(&lp, FNMASK(cost_cpm(b, s, k), "###.##"));
                lp_tab(&lp, 54);
                // Records count from 1 across all stations, and a file too short for this cell
                // gives a blank comment.
                const size_t r = static_cast<size_t>(cost_record(b, s, k));
                lp_text(&lp, r < records.size() ? records[r] : "");
            }
            lp_line(&lp);
        }
        lp_line(&lp);
        counter += n + 2;
    }
    lp_raw(&lp, b.page_eject);
    lp_close(&lp);
}
