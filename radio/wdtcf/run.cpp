// The frequency distribution's flow: the list, its menu and the chains.
#include <string>

#include "radio/shared/buychain.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcf/wdtcf.h"

namespace {

// WAIT and the chain, the target not tested first; back here (said) when
// it could not be started.
void chain_to(char letter)
{
    WAITFLAG();
    buy_chain_untested(chain_name(letter));
}

}  // namespace

int wdtcf_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    Distribution fd;
    FDINIT(*b, &fd);
    b->combos(0, 1) = PRG_WDTCF;
    FDSCREEN(*b);
    OPENWIN(0, 1, 76, 1, 80, 0, 0);
    WAITFLAG();
    EXPOSDIST(*b, &fd);
    CLOSEWIN();
    int item = 1;
    bool from_list = true;
    for (;;) {
        if (from_list) {
            if (!PAGELIST(*b, fd)) {
                chain_to('m');
                continue;
            }
            item = 1;
        }
        item = FDMENU(*b, item);
        from_list = false;
        switch (item) {
        case 1: chain_to('s'); break;
        case 2: chain_to('o'); break;
        case 3: chain_to('m'); break;
        case 4:
            if (b->demo_cells(0, 0) == 1) {
                MESSAGE("Only one demo is available.");
                break;
            }
            if (PICKDEMO(*b)) {
                WAITFLAG();
                b->ratings_loaded = 0;
                b->totals_ready = 0;
                b->combos(0, 0) = -1;
                chain_to('s');
                b->combos(0, 0) = 0;
            }
            break;
        case 5: FDPRINT(*b, fd); break;
        default: from_list = true; break;
        }
    }
}
