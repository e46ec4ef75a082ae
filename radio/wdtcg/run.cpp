// The criteria grid of the buying programs: its menus by route, the chains
// on, and the way back for Esc and for each file that cannot be read.
#include "radio/shared/buychain.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/savesched.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcg/session.h"

namespace {

char back_letter(const BuyCommon& b) { return b.front_choice == 1 ? 'q' : 'r'; }

}  // namespace

int wdtcg_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    GridBlock g = grid_from_buy(*b);
    GridData d;
    GridHost h;
    h.menu = [b](const GridBlock& block, int screen) {
        return GRIDMENU(block, menu_items(b->front_choice == 2, screen));
    };
    h.demo = [b](GridBlock* block) {
        if (b->demo_cells(0, 0) <= 1) {
            MESSAGE("Only one demo is available.");
            return false;
        }
        if (!PICKDEMO(*b, "Use arrows to move to a demographic, then press Enter to select"))
            return false;
        *block = grid_from_buy(*b);
        return true;
    };
    h.print = [](const GridBlock& block, const GridData& data, const GridView& v) { GRIDPRINT(block, data, v); };
    h.save = [] {
        WAITFLAG();
        SAVESCHED();
    };
    const GridEnd end = grid_session(&g, &d, h);
    if (end.item == " Cost Analysis ") {
        WAITFLAG();
        buy_chain(chain_name('c'));
    } else if (end.item == " Schedule Selection " || end.item == " Schdeule Selection ") {
        WAITFLAG();
        buy_chain(chain_name('m'));
    }
    // Esc on the criteria window, or a file that cannot be read: back where
    // the grid came from; a missing survey control file goes to the main menu.
    if (!end.message.empty())
        MESSAGE(end.message);
    if (end.message == "Survey control file missing")
        buy_to_main();
    else
        buy_chain(chain_name(back_letter(*b)));
    return 1;
}
