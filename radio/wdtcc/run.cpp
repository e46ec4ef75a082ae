// The cost analysis's run: the layout, the ratings, the grid and the bar,
// and the chains on.
#include "radio/shared/buychain.h"
#include "radio/shared/fixer.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/savesched.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcc/wdtcc.h"

namespace {

// The chain without the existence test; back here when it failed.
void leave_for(char letter)
{
    WAITFLAG();
    buy_chain_untested(chain_name(letter));
}

}  // namespace

int wdtcc_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    b->combos(0, 1) = PRG_WDTCC;
    b->daypart_tag[0] = 1;
    if ((b->selection(0, 0) & 2) == 0)
        COSTINIT(b);
    b->current_program = PRG_WDTCC;
    for (;;) {   // start step 3: again after a change of demographic
        if (b->ratings_loaded != -1) {
            b->ratings_loaded = -1;
            if (!COSTREAD(b)) {
                MESSAGE("Rating file missing.");
                leave_for(b->front_choice == 1 ? 'q' : 'r');
                return 1;
            }
        }
        if (b->progress < PRG_WDTCC)
            b->progress = PRG_WDTCC;
        CostGrid g;
        g.b = b;
        bool screen = true;
        int choice = 1;
        bool again = false;
        while (!again) {
            if (screen) {
                if (!COSTSCREEN(&g))
                    MESSAGE("Comment file missing.");   // the prices can still be typed
                const bool done = COSTGRID(&g);
                OLDVOUT();
                if (!done)
                    leave_for('r');   // back here only when the chain failed
                screen = false;
                choice = 1;
            }
            choice = COSTBAR(*b, choice);
            switch (choice) {
            case 1: leave_for('m'); break;
            case 2: leave_for('o'); break;
            case 3:
                if (b->demo_cells(0, 0) <= 1) {
                    MESSAGE("The current demographic is the only available one.");
                } else if (PICKDEMO(*b)) {
                    // The new demographic's ratings here, and its cumes and
                    // reach in the schedule programs.
                    b->ratings_loaded = 0;
                    b->totals_ready = 0;
                    again = true;
                }
                break;
            case 4: COSTPRINT(*b); break;
            case 5: screen = true; break;
            case 6:
                b->current_program = PRG_WDTCC;
                SAVESCHED();
                break;
            default: break;
            }
        }
    }
}
