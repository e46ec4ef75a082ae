// The county selection's run: the files, the screen, the list and the bar.
#include <string>

#include "radio/shared/buychain.h"
#include "radio/shared/savesched.h"
#include "radio/shared/setupbar.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcb/wdtcb.h"

namespace {

// Runs the county selection from start to leaving. wdtcb_run takes the marks from the block, loads
// the counties, then loops over drawing the screen, the list and the menu bar. The marks live
// through the whole loop and are written back to the block after each pass of the list. Both
// frames are opened without saving, so no CLOSEWIN belongs to them.
void screen(const BuyCommon& b)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 1, 31, 3, 50, 2, 1);
    ul_printat("COUNTY SELECTION", 2, 33, 15);
    OPENWIN(16 * b.colour_set + 7, 4, 1, 21, 80, 2, 1);
    ul_printat("Group  1", 6, 16, 16 * b.colour_set + 15);
    ul_printat("Group  2", 6, 58, 16 * b.colour_set + 15);
}

}  // namespace

int wdtcb_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    // Progress is only raised here, so a schedule further on keeps its stage until a county is
    // toggled.
    if (b->progress < 2)
        b->progress = 2;
    CountyMarks marks = marks_of(*b);
    if (const std::string why = load_counties(b); !why.empty()) {
        MESSAGE(why);
        // Without county files the numbers in the groups have no names to refer to, so count,
        // groups and names are emptied together before the chain.
        b->county_count = 0;
        b->county_group1 = {};
        b->county_group2 = {};
        for (std::string& n : b->county_names)
            n.clear();
        WAITFLAG();
        buy_chain(chain_name('h'));
        return 0;
    }
    for (;;) {
        screen(*b);
        const bool done = county_list(b, &marks);
        // Stored for Esc as well as for F10, before any chain or save can use the block.
        store_groups(b, marks);
        if (!done) {
            WAITFLAG();
            buy_chain(chain_name('h'));
            continue;
        }
        // The bar comes back after a save or a returning chain; only Modify leads back to the
        // list.
        for (bool again = true; again;) {
            switch (SETUPBAR(b->colour_set, 1, 80, true)) {
            case BAR_PROCESS:
                WAITFLAG();
                buy_chain(chain_name('d'));
                break;
            case BAR_MODIFY: again = false; break;
            default:
                b->current_program = PRG_WDTCB;
                SAVESCHED();
                break;
            }
        }
    }
}
