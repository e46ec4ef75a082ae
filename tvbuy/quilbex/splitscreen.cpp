/*
 * Runs a loop of drawing and key handling over the schedule lines and an optional borrowed list,
 * until Esc or a permitted screen change ends it. split_lend has to come before split_screen,
 * which uses the lent pointer for one run. A key meets the F5 and F9 checks first, then the half
 * with the focus, and what that half leaves goes to the menu handler, whose result decides between
 * staying and leaving.
 */
#include "tvbuy/quilbex/splitscreen.h"

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/kit/kitwin.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/schedlines.h"
#include "tvbuy/quilbex/schedview.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"

namespace {

constexpr int UPPER_ROW = 2, UPPER_ROWS = 4, KEY_F5 = WK_F1 - 4;
const SplitUpper* g_upper = nullptr;

// Enter on the list: its spot to the first empty line or a new one.
void add_highlighted(SchedView* v, const SplitUpper& u) {
    int n = u.spot ? u.spot(u.context) : 0;
    if (n <= 0) {
        qb_bell();
        return;
    }
    const Schedule& sc = *v->s->schedule;
    size_t pos = 0;
    while (pos < sc.lines.size() && sc.lines[pos] != 0) pos++;
    qb_trace("Adding spot %d to position %d", n, int(pos + 1));
    // A negative result skips only this reload; the line entry and the reload below run either
    // way.
    if (schedule_add_spot(v->s, n) >= 0) view_load_all(v);
    line_enter(v->s, v->s->schedule->current);
    view_load_all(v);
}

}  // namespace

void split_lend(const SplitUpper* upper) { g_upper = upper; }

int split_screen(Session* s) {
    const SplitUpper* upper = g_upper;
    // Cleared before the view is made, so a failed start uses up the lent list too. Only the
    // pointer is kept, so the caller's SplitUpper must live until this function returns.
    g_upper = nullptr;
    SchedView v;
    if (!view_make(&v, s, "sp_", "sp_input", "sp2_input", "sp3_input", 2)) return 0;
    bool on_upper = upper != nullptr;
    int result = 0;
    for (;;) {
        if (const WmbObject* w = wk_find_any("w_split", WMB_WINDOW)) wk_draw_window(*w);
        if (upper && upper->draw) upper->draw(upper->context, UPPER_ROW, UPPER_ROWS, on_upper);
        v.focus = !on_upper;
        view_draw(&v);
        con_cursorvisible(!on_upper);
        int key = wk_getkey();
        if (key == KEY_F5 && upper) {
            on_upper = !on_upper;
            continue;
        }
        if (key == SCH_KEY_F9) {
            view_daypart_status(&v);
            continue;
        }
        if (on_upper) {
            if (key == WK_ENTER) {
                add_highlighted(&v, *upper);
                continue;
            }
            if (upper->key && upper->key(upper->context, key)) continue;
        } else if (view_key(&v, key)) {
            continue;
        }
        int r = qb_key_handler(&v.lw, "one_menu", key);
        view_after_menu(&v);
        if (r == KEY_DONE) continue;
        // Without a lent list the focus stays below and the loop just goes on.
        if (r == WK_ENTER && !on_upper) {
            on_upper = upper != nullptr;
            continue;
        }
        if (view_menu_value(&v, r)) continue;
        if (r == WK_ESC) break;
        // 0 is already the result for Esc and for a failed start, so it can't name a screen to go
        // to.
        if (sched_leaves_for(r) && r != 0 && sched_may_leave(s, r)) {
            result = r;
            break;
        }
    }
    con_cursorvisible(false);
    spot_flush(s);
    return result;
}
