/*
 * Runs the schedule input screen as a loop that redraws, reads one key and offers it first to the
 * line view, then to the menu. A menu value ends the loop only when sched_leaves_for lists it and
 * the schedule may be left; it then goes into qb_status for the caller.
 */
#include "tvbuy/quilbex/screens.h"

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/schedlines.h"
#include "tvbuy/quilbex/schedview.h"
#include "tvbuy/quilbex/session.h"

bool sched_leaves_for(int r) {
    switch (r) {
    case 0: case 4: case 5: case 6: case 8: case 9: case 11: case 12: case 14: case 15: return true;
    default: return false;
    }
}

bool sched_may_leave(Session* s, int r) {
    // Only values above 10 need spots in the schedule.
    if (r <= 10 || schedule_has_spots(s)) return true;
    wk_message(MSG_NO_SPOTS);
    return false;
}

void schedule_screen(Session* s) {
    SchedView v;
    if (!view_make(&v, s, "in_", "sc_input", "sc2_input", "sc3_input", 4)) {
        screen_not_built("schedule input");
        return;
    }
    for (;;) {
        if (const WmbObject* w = wk_find_any("w_sch", WMB_WINDOW)) wk_draw_window(*w);
        view_draw(&v);
        con_cursorvisible(true);
        int key = wk_getkey();
        if (key == SCH_KEY_F9) {
            view_daypart_status(&v);
            continue;
        }
        if (view_key(&v, key)) continue;
        int r = qb_key_handler(&v.lw, "in_menu", key);
        view_after_menu(&v);
        if (r == KEY_DONE) continue;
        if (view_menu_value(&v, r)) continue;
        // Escape counts as 8, so it leaves without the spot check. 9 passes sched_leaves_for but
        // keeps this loop running.
        if (r == WK_ESC) r = 8;
        if (sched_leaves_for(r) && r != 9 && sched_may_leave(s, r)) {
            qb_status = r;
            break;
        }
    }
    con_cursorvisible(false);
    spot_flush(s);
}

