// The daypart printout: the header lines, then the dayparts in two columns.
#include <string>
#include <vector>

#include <algorithm>

#include "radio/shared/lprint.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcd/wdtcd.h"

namespace {

// Any value other than 2 or 3, 0 included, prints as Metro.
std::string area_name(int area) { return area == 2 ? "ADI" : area == 3 ? "TSA" : "Metro"; }

}  // namespace

// If the printout can't be opened nothing is printed, but the corner of the screen is blanked
// either way.
void dp_print(const BuyCommon& b)
{
    WAITFLAG();
    Printout p;
    if (lp_open(&p)) {
        lp_text(&p, "KVR Radio Quilbexer");
        lp_line(&p);
        lp_line(&p);
        lp_tab(&p, 27);
        lp_text(&p, "DAYPART SELECTION");
        lp_line(&p);
        lp_line(&p);
        lp_tab(&p, 7);
        lp_text(&p, "Market: " + b.market_name + " " + b.service);
        lp_tab(&p, 55);
        lp_text(&p, "Brand: " + b.brand);
        lp_line(&p);
        lp_tab(&p, 9);
        lp_text(&p, "Area: " + area_name(b.primary_area));
        lp_tab(&p, 51);
        lp_text(&p, "Flt Dates: " + b.flight_text);
        lp_line(&p);
        lp_line(&p);
        // The stored count is held to 0-BUY_MAXDAYPARTS, because it sets how far the names and
        // tags are indexed.
        const int n = b.daypart_defs(0, 0) < 0 ? 0 : b.daypart_defs(0, 0) > BUY_MAXDAYPARTS ? BUY_MAXDAYPARTS
                                                                                              : b.daypart_defs(0, 0);
        std::vector<std::string> items;
        int number = 0;
        for (int d = 1; d <= n; ++d) {
            // A tag above 0 on the definition before means this one continues it and gets no
            // number. Tags 2, 1, 0, -1 print as 1, blank, blank, 2.
            const bool continues = d > 1 && b.daypart_tag[static_cast<size_t>(d - 1)] > 0;
            std::string lead = "     ";
            if (!continues) {
                const std::string s = std::to_string(++number);
                // Number, point and two blanks take five characters, as wide as the blank lead, so
                // the names line up. The min keeps the subtraction from wrapping for a longer
                // number.
                lead = std::string(2 - std::min<size_t>(2, s.size()), ' ') + s + ".  ";
            }
            items.push_back(lead + b.daypart_names[static_cast<size_t>(d)]);
        }
        // The left column takes the larger half, then grows until no combination is broken across
        // the columns. With four dayparts and tags -1, 1, 0, -1 the split moves from 2 to 3. It
        // never shrinks, so the right column is never the longer one and the loop below reaches
        // every item.
        int split = (n + 1) / 2;
        while (split < n && split >= 1 && b.daypart_tag[static_cast<size_t>(split)] > 0)
            ++split;
        for (int i = 0; i < split; ++i) {
            lp_text(&p, items[static_cast<size_t>(i)]);
            if (split + i < n) {
                lp_tab(&p, 45);
                lp_text(&p, items[static_cast<size_t>(split + i)]);
            }
            lp_line(&p);
        }
        lp_raw(&p, b.page_eject);
        lp_close(&p);
    }
    ul_printat("    ", 1, 77, 7);
}
