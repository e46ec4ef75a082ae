// The station schedule's flow: the station choice, the grid, its menu bar
// and its chains.
#include <string>
#include <vector>

#include "radio/shared/buychain.h"
#include "radio/shared/fixer.h"
#include "radio/shared/menubar.h"
#include "radio/shared/savesched.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

// Runs the program from its start check to Alt-X. wdtcs_run alternates between editing the grid
// and acting on the key that ended the edit, and a Next value tells it how much to redo: nothing
// for STAY, a redraw for NEW_STATION, the figures as well for NEW_DEMO. Chaining may come back, so
// chain_to leaves the rating file open again for the loop.
enum Next { STAY, NEW_STATION, NEW_DEMO };

void chain_to(BuyCommon* b, StationSched* w, char letter)
{
    source_close(&w->file);
    WAITFLAG();
    buy_chain(chain_name(letter));
    const std::string name = b->data_dir + b->file_base + ".rtg";
    source_open(&w->file, name.c_str(), b->n_stations_all - b->n_combos);
    wdtcs_waitdone();
}

// A station from the choice (the current one first); false after Esc.
bool choose(BuyCommon* b, StationSched* w)
{
    if (b->n_selected <= 1) {
        w->station = 1;
        return true;
    }
    const int s = station_choice(*b, w->station);
    // Esc leaves w->station as it was, so the caller can carry on with the old one.
    if (s == 0)
        return false;
    w->station = s;
    return true;
}

// Cursor and scroll origin are reset together, because a position from the previous station may
// lie past the new one's last cell.
void first_page(StationSched* w)
{
    w->top = 1;
    w->cell = 1;
    w->zone = 3;
    w->column = 1;
    w->first_column = 1;
}

// "Next Station": the choice again, or wdtcm with one station.
Next next_station(BuyCommon* b, StationSched* w)
{
    if (b->n_selected <= 1) {
        chain_to(b, w, 'm');
        return STAY;
    }
    if (!choose(b, w))
        return STAY;
    first_page(w);
    return NEW_STATION;
}

Next menu(BuyCommon* b, StationSched* w)
{
    const std::vector<std::string> labels = {" Next Station ", " Schedule Selection ", " Demographic ",
                                             " Print        ", " Modify             ", " Save        "};
    const std::vector<int> columns = {8, 32, 62, 8, 32, 62};
    // Kept outside the loop so that the bar comes back on the item last picked.
    int choice = 0;
    for (;;) {
        MENUBAR(labels, columns, choice, 5, BarKeys{4, station_bar_move});
        switch (choice) {
        case 0: {
            const Next n = next_station(b, w);
            if (n != STAY)
                return n;
            break;
        }
        case 1: chain_to(b, w, 'm'); break;
        case 2: {
            if (zone_demo_change(b))
                return NEW_DEMO;
            break;
        }
        case 3: wdtcs_print(*b, *w); break;
        // Printing, like saving, ends in another round of the bar; Modify is the way back to the
        // grid.
        case 4: return STAY;
        case 5:
            SAVESCHED();
            wdtcs_waitdone();
            break;
        default: break;
        }
    }
}

}  // namespace

int wdtcs_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    StationSched w;
    if (wdtcs_start(b, &w) != 0)
        return 1;
    first_page(&w);
    if (!choose(b, &w)) {
        chain_to(b, &w, 'm');
        return 1;
    }
    OPENWIN(14, 1, 1, 21, 80, 2, 1);   // the program's frame stays: not on the stack
    bool fresh = true;
    for (;;) {
        if (fresh) {
            WAITFLAG();
            wdtcs_figures(b, &w);
            wdtcs_draw(*b, w);
            wdtcs_waitdone();
            fresh = false;
        }
        const int key = wdtcs_edit(b, &w);
        // Noted after every edit, before a menu item or a chain can leave the program.
        b->progress = PRG_WDTCS;
        b->current_program = PRG_WDTCS;
        if (key == FK_ALT_X)
            return 0;
        const Next n = key == FK_ESC ? next_station(b, &w) : menu(b, &w);
        // The figures do not depend on w.station, so another station needs just a redraw.
        if (n == NEW_STATION) {
            wdtcs_draw(*b, w);
        } else if (n == NEW_DEMO) {
            fresh = true;
        }
    }
}
