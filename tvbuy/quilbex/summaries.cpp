// The daypart summary (status 11) and the buy summary's three pages
// (statuses 12 and 14), read-only views of the computed buy.
#include <string>
#include <vector>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/buysumm.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/sumprint.h"
#include "tvbuy/quilbex/sumview.h"

namespace {

// Runs two interactive screens over the session's buy. Both compute the buy, draw a page, then
// loop on keys until the menu gives a status or Esc comes; they leave by setting qb_status to the
// next screen's number and returning. Moving keys are taken before the menu handler: on the
// daypart screen they scroll the list, on the buy summary they turn pages. The demographic index d
// belongs to each screen's loop, starts at 0 on entry and changes only through demo_choice.
constexpr int PRINT_ITEM = 28, FINAL_SAVE_ITEM = 150;

void clear_body() {
    for (int r = 1; r <= 20; r++) wk_write(r, 1, 78, "", 7);
}

SumRow named(const std::string& key, const std::string& text) { return SumRow{{key, text}}; }

std::string demo_name(const Session& s, int d) { return s.head ? s.head->demos[size_t(d)] : ""; }

// The demographic a menu value 141 to 143 asks for, when it has a name.
bool demo_choice(const Session& s, int v, int* d) {
    // A value outside the range or a slot without a name gives false and leaves *d as it was, so
    // the screen keeps its demographic. Value 142 gives index 1.
    if (v < DEMO_ITEM || v > DEMO_ITEM + 2 || !demo_named(s, v - DEMO_ITEM)) return false;
    *d = v - DEMO_ITEM;
    return true;
}

void draw_daypart(Session* s, int d, SumArea* a) {
    clear_body();
    draw_sum_window("sc_dp", {{"dp", {{"mark", s->market_name}, {"demo", demo_name(*s, d)}}}});
    draw_sum_window("sc_dp2", {{"dp", daypart_heading(d)}});
    sum_area(a, "dp_wa", "dp", daypart_rows(s, d));
    sum_area_draw(a);
    draw_sum_window("sc_dp3", {{"dp3", daypart_totals(*s, d)}});
}

bool moves_list(int key) {
    return key == WK_DOWN || key == WK_UP || key == WK_LEFT || key == WK_RIGHT || key == WK_PGUP || key == WK_PGDN ||
           key == WK_HOME || key == WK_END;
}

}  // namespace

void daypart_summary_screen(Session* s) {
    buy_compute(s);
    int d = 0;
    SumArea a;
    draw_daypart(s, d, &a);
    for (;;) {
        int key = wk_getkey();
        if (moves_list(key)) {
            // Left and Right act as Up and Down, and a negative current row becomes 0 before the
            // key is applied.
            int k = key == WK_LEFT ? WK_UP : key == WK_RIGHT ? WK_DOWN : key;
            a.area.current = a.area.current < 0 ? 0 : a.area.current;
            wk_area_key(&a.area, k);
            continue;
        }
        if (key == WK_ENTER) continue;
        int v = qb_key_handler(nullptr, "dp_menu", key);
        if (v == WK_ESC) {
            qb_status = 10;
            return;
        }
        if (v == 0 || v == 10 || v == 12 || v == 14 || v == 15) {
            qb_status = v;
            return;
        }
        // demo_choice sets d inside the condition. A demographic slot without a name gets no bell,
        // since the last test keeps the bell for values outside the demographic range.
        if (v == PRINT_ITEM) {
            print_daypart_summary(s);
        } else if (v != KEY_DONE && !demo_choice(*s, v, &d) && (v < DEMO_ITEM || v > DEMO_ITEM + 2)) {
            qb_bell();
        }
        // Whatever a menu or the printing left over the screen goes.
        draw_daypart(s, d, &a);
    }
}

namespace {

// The pages of the buy summary: 0 only for fewer than 15 weeks.
int first_page(const Session& s) { return s.head && s.head->weeks < 15 ? 0 : 1; }

// Counts from the first page, so the cycle skips page 0 when there is no flowchart. C++ keeps the
// sign in %, hence the added n: of three pages, page 0 with step -1 gives -1, then 2. With 15
// weeks, page 1 goes back to 2.
int next_page(const Session& s, int page, int step) {
    int first = first_page(s), n = 3 - first;
    return first + ((page - first + step) % n + n) % n;
}

void draw_page(Session* s, int page, int d, SumArea* a) {
    clear_body();
    const Header& h = *s->head;
    draw_sum_window("bs_head", {{"bsh", {{"agency", h.agency}, {"client", h.client}, {"brand", h.brand}}}});
    // Page 0 is the flowchart, which does not depend on d. Page 1 lists stations in the bs3
    // windows and page 2 spot lines in the bs2 windows, both under the bs2 title.
    if (page == 0) {
        draw_sum_window("bs1_title", {});
        draw_sum_window("bs1_mark", {{"bs1m", named("name", s->market_name)}});
        draw_sum_window("bs1_head", {});
        draw_sum_window("bs1_body", {});
        sum_area(a, "bs1_wa2", "bs1", flowchart_rows(s));
        sum_area_draw(a);
        draw_sum_window("bs1a_foot", {{"bs1a", flowchart_spots(*s)}});
        // The footer window is drawn once to collect its fields, which then serve for every GRP
        // row, with i telling the rows apart.
        std::vector<KitField> fields;
        draw_sum_window("bs1b_foot", {}, &fields);
        std::vector<SumRow> grps = flowchart_grps(*s);
        for (size_t i = 0; i < grps.size(); i++) show_fields(nullptr, &fields, "bs1", grps[i], 7, int(i));
        return;
    }
    draw_sum_window("bs2_title", {});
    draw_sum_window("bs2_mark", {{"bs2m", named("name", s->market_name)}});
    if (page == 1) {
        draw_sum_window("bs3_head", {});
        draw_sum_window("bs3_demo", {{"bs3d", named("name", demo_name(*s, d))}});
        draw_sum_window("bs3_body", {});
        sum_area(a, "bs3_wa", "bs3", station_rows(*s, d));
        sum_area_draw(a);
        draw_sum_window("bs3_foot", {{"bs3", schedule_totals(*s, d)}});
        return;
    }
    draw_sum_window("bs2_head", {});
    draw_sum_window("bs2_demo", {{"bs2d", named("name", demo_name(*s, d))}});
    draw_sum_window("bs2_body", {});
    sum_area(a, "bs2_wa2", "bs2", line_rows(s, d));
    sum_area_draw(a);
    draw_sum_window("bs2_foot", {{"bs2", schedule_totals(*s, d)}});
}

}  // namespace

void buy_summary_screen(Session* s) {
    buy_compute(s);
    buy_station_lists(s);
    int page = first_page(*s), d = 0;
    SumArea a;
    draw_page(s, page, d, &a);
    for (;;) {
        int key = wk_getkey();
        int step = 0;
        if (key == WK_DOWN || key == WK_RIGHT || key == WK_PGDN || key == WK_ENTER) step = 1;
        if (key == WK_UP || key == WK_LEFT || key == WK_PGUP) step = -1;
        if (step) {
            page = next_page(*s, page, step);
            draw_page(s, page, d, &a);
            continue;
        }
        int v = qb_key_handler(nullptr, "bs_menu", key);
        if (v == WK_ESC) {
            qb_status = 11;
            return;
        }
        if (v == 0 || v == 10 || v == 11 || v == 12 || v == 14 || v == 15) {
            qb_status = v;
            return;
        }
        if (v == PRINT_ITEM) {
            print_buy_summary(s);
        } else if (v == FINAL_SAVE_ITEM) {
            final_save(s);
        } else {
            // The result is not needed: an unknown value leaves d alone and the page is simply
            // drawn again, without the daypart screen's bell.
            demo_choice(*s, v, &d);
        }
        draw_page(s, page, d, &a);
    }
}
