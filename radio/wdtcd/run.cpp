// The daypart selection's run: the grid, its definitions, the bar and the
// chains on and back.
#include <string>

#include "platform/console/keycodes.h"
#include "radio/shared/buychain.h"
#include "radio/shared/combos.h"
#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcd/wdtcd.h"

namespace {

// A schedule laid out whose selection changed is re-fitted first.
void refit(BuyCommon* b)
{
    // The value 3 is bit 1 together with the change bit 0. Storing 2 drops the change bit, so a
    // second call does nothing until the selection changes again.
    if (b->selection(0, 0) == 3) {
        fixsel(*b);
        b->selection(0, 0) = 2;
    }
}

// The re-fit comes before the chain, so the next program finds a fitted schedule in the block.
// Callers go on looping if the chain comes back.
void leave_for(BuyCommon* b, char letter)
{
    WAITFLAG();
    refit(b);
    buy_chain(chain_name(letter));
    ul_printat("    ", 1, 77, 7);
}

}  // namespace

int wdtcd_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    // Grid and cursor are made once and outlive the trips to the bar, so Modify returns to the
    // same cell.
    DpGrid grid = grid_from_block(*b);
    DpCursor cursor;
    for (;;) {
        dp_draw(*b);
        const int key = dp_grid(b, &grid, &cursor);
        if (grid.changed) {
            grid_to_block(grid, b);
            // Without this reset the next pass would rebuild the definitions from an untouched
            // grid.
            grid.changed = false;
        } else {
            b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) & ~1);
        }
        // Tested before the check for marks, so an empty grid can still be left with Esc.
        if (key == CK_ESC) {
            leave_for(b, b->county_count != 0 ? 'b' : 'h');
            continue;
        }
        if (grid.marks == 0) {
            MESSAGE("You cannot proceed until at least one daypart is present.");
            continue;
        }
        // Print, Save and choice 0 stay at the bar; combinations and Modify end this loop and
        // return to the grid.
        for (bool bar = true; bar;) {
            switch (dp_bar(*b)) {
            case 0: leave_for(b, b->front_choice == 2 ? 'r' : 'q'); break;
            case 1:
                refit(b);
                combos_run(*b, DP_COMBOS);
                bar = false;
                break;
            case 2: dp_print(*b); break;
            case 3: bar = false; break;
            default:
                refit(b);
                SAVESCHED();
                break;
            }
        }
    }
}
