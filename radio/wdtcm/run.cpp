// The schedule selection's keys, its menu bar and its chains.
#include <string>
#include <vector>

#include "radio/shared/buychain.h"
#include "radio/shared/fixer.h"
#include "radio/shared/menubar.h"
#include "radio/shared/savesched.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcm/wdtcm.h"

namespace {

// The rating file closed, the WAIT flag, oldvars.dat, and the chain; back
// here with the file open again only when the program is missing.
void leave_for(BuyCommon* b, Selection* w, const std::string& target)
{
    source_close(&w->file);
    WAITFLAG();
    OLDVOUT();
    buy_chain(target);
    const std::string name = b->data_dir + b->file_base + ".rtg";
    source_open(&w->file, name.c_str(), b->n_stations_all - b->n_combos);
}

// The menu bar until an item leaves it: true to go back to the grid.
bool menu(BuyCommon* b, Selection* w)
{
    const std::vector<std::string> labels = {" Frequency Distr ", " Optimizer ", " Station Schedule ", "",
                                             " Demographic ", " Print ", " Modify ", " Save "};
    const std::vector<int> columns = {9, 30, 45, 67, 9, 30, 45, 67};
    int choice = 0;
    for (;;) {
        MENUBAR(labels, columns, choice, 7);
        switch (choice) {
        case 0: leave_for(b, w, chain_name('f')); break;
        case 1:
            b->combos(0, 1) = 7;
            leave_for(b, w, chain_name('o'));
            break;
        case 2: leave_for(b, w, chain_name('s')); break;
        case 4: {
            if (zone_demo_change(b)) {
                wdtcm_figures(b, w);
                wdtcm_draw(*b, *w);
            }
            break;
        }
        case 5: wdtcm_print(*b, *w); break;
        case 6: return true;
        case 7: SAVESCHED(); break;
        default: break;
        }
    }
}

}  // namespace

int wdtcm_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    Selection w;
    const int rc = wdtcm_start(b, &w);
    if (rc != 0)
        return rc;
    wdtcm_draw(*b, w);
    for (;;) {
        const int key = wdtcm_edit(b, &w);
        if (key == FK_ALT_X)
            return 0;
        b->progress = PRG_WDTCM;
        b->current_program = PRG_WDTCM;
        if (key == FK_F10) {
            menu(b, &w);
            continue;
        }
        const char back = b->front_choice == 1 ? 'q' : b->daypart_tag[0] == 1 ? 'c' : 'r';
        leave_for(b, &w, chain_name(back));
    }
}
