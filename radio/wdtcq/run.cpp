// The station ranker's run: audiences, list, selection, the combos module
// on F3, the command bar and the chains on and back.
#include <string>
#include <vector>

#include "platform/console/keycodes.h"
#include "radio/shared/buychain.h"
#include "radio/shared/combos.h"
#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcq/wdtcq.h"

namespace {

// A schedule laid out whose selection changed is re-fitted first.
void refit(BuyCommon* b)
{
    if (b->selection(0, 0) == 3) {
        fixsel(*b);
        b->selection(0, 0) = 2;
    }
}

void leave_for(BuyCommon* b, char letter, bool wait)
{
    if (wait)
        WAITFLAG();
    refit(b);
    buy_chain(chain_name(letter));
    ul_printat("    ", 1, 77, 7);
}

// The choice of the screen into the block: the state word's changed bit
// and `progress` back to 4 when a schedule's stations were changed.
void store(BuyCommon* b, const QRanked& r, const std::vector<std::string>& at_start)
{
    cq_store(b, r.chosen);
    if (r.chosen != at_start && !at_start.empty()) {
        b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) | 1);
        if (b->progress > PRG_WDTCQ)
            b->progress = PRG_WDTCQ;
    }
}

}  // namespace

int wdtcq_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    const std::vector<std::string> at_start = cq_chosen(*b);
    for (;;) {
        QRanked r;
        if (!cq_rank(*b, &r)) {
            WAITFLAG();
            buy_chain(chain_name('d'));
            return 1;
        }
        r.chosen = cq_chosen(*b);
        for (bool reread = false; !reread;) {
            const int key = cq_select(*b, &r);
            store(b, r, at_start);
            if (key == CK_ESC) {
                leave_for(b, 'd', false);
                continue;
            }
            if (key == CK_F1 + 2) {
                refit(b);
                combos_run(*b, COMBO_RANKERS);
                reread = true;
                continue;
            }
            for (bool bar = true; bar;) {
                switch (cq_bar(*b)) {
                case 0: leave_for(b, 'm', true); break;
                case 1: leave_for(b, 'g', true); break;
                case 2: cq_print(*b, r); break;
                case 3: bar = false; break;
                default:
                    refit(b);
                    b->current_program = PRG_WDTCQ;
                    SAVESCHED();
                    break;
                }
            }
        }
    }
}
