/*
 * Runs the grid dialogue from loading the survey files to the item or message that ends it.
 * grid_session() goes from the criteria window to grids(), which alternates between a grid and its
 * menu; an empty GridEnd from grids() leads back to the criteria window. Messages travel as
 * strings, empty for success. A grid's figures must be worked out before it is ranked and shown,
 * and a new demo or daypart means working them out again.
 */
#include "radio/wdtcg/session.h"

#include <numeric>

#include "radio/shared/wdt.h"

namespace {

std::string load(const GridHost& h, const std::function<std::string()>& loader)
{
    if (h.loading)
        h.loading(true);
    std::string m = loader();
    if (h.loading)
        h.loading(false);
    return m;
}

void first_order(GridView* v)
{
    v->order.resize(v->vals.v.size());
    // Starting from 1..n again leaves ties in list order, not in the order of an earlier ranking.
    std::iota(v->order.begin(), v->order.end(), 1);
    v->top = v->cur = 0;
    grid_rerank(v->vals, v->rank, &v->order);
}

// The dayparts of grid 1 picked and its figures worked out; false after Esc.
bool grid1_dayparts(const GridBlock& g, const GridData& d, GridView* v, std::string* error)
{
    // A copy takes the picks, so Esc in the second picker leaves the view's dayparts alone. A true
    // result can still come with a message in *error, which the caller has to test.
    Grid1Dayparts dp = v->dp;
    dp.metro = pick_daypart(g, kMetroDayparts, dp.metro, 8, 28);
    if (dp.metro < 0)
        return false;
    if (d.location) {
        dp.location = pick_daypart(g, kLocationDayparts, dp.location, 8, 52);
        if (dp.location < 0)
            return false;
    } else if (!g.birch()) {
        dp.away = pick_daypart(g, kAwayDayparts, dp.away, 8, 46);
        if (dp.away < 0)
            return false;
    }
    v->dp = dp;
    *error = grid1_values(g, d, dp, &v->vals);
    first_order(v);
    return true;
}

// The grids of one mode until an item that leaves them or a message (the
// end given back), or Esc back to the criteria window (nothing given back).
GridEnd grids(GridBlock* g, const GridData& d, const GridHost& h, int mode)
{
    GridView v1, v2;
    v1.grid = 1;
    v1.location = d.location;
    v2.grid = 2;
    GridEnd end;
    int screen = mode;   // 1 grid 1 only, 2 grid 1 of two, 3 grid 2
    if (screen != 3 && !grid1_dayparts(*g, d, &v1, &end.message))
        return {};
    if (!end.message.empty())
        return end;
    bool grid2_ready = false;
    for (bool show = true;;) {
        GridView* v = screen == 3 ? &v2 : &v1;
        // Grid 2 is worked out when first shown, then kept until a new demo.
        if (screen == 3 && !grid2_ready) {
            end.message = grid2_values(*g, d, &v2.vals);
            if (!end.message.empty())
                return end;
            first_order(&v2);
            grid2_ready = true;
        }
        if (show && !SHOWGRID(*g, d, v)) {
            if (screen != 3 || mode == 3)
                return {};
            screen = 2;   // Esc on the second grid: back to the first
            continue;
        }
        // After Print, Save or a Demo not taken this stays false, and the menu returns without
        // another pass through SHOWGRID.
        show = false;
        const std::string item = h.menu(*g, screen);
        if (item == " Next Screen ") {
            screen = 3;
            show = true;
        } else if (item == " Daypart ") {
            if (grid1_dayparts(*g, d, &v1, &end.message) && !end.message.empty())
                return end;
            show = true;
        } else if (item == " Demo ") {
            if (h.demo(g)) {
                // The demo enters both grids. Grid 2 is redone only if it was worked out before;
                // otherwise its first showing does it.
                end.message = grid1_values(*g, d, v1.dp, &v1.vals);
                if (end.message.empty() && grid2_ready)
                    end.message = grid2_values(*g, d, &v2.vals);
                if (!end.message.empty())
                    return end;
                first_order(&v1);
                if (grid2_ready)
                    first_order(&v2);
                show = true;
            }
        } else if (item == " Print ") {
            h.print(*g, d, *v);
        } else if (item == " Modify ") {
            show = true;
        } else if (item == " Save ") {
            h.save();
        } else {
            end.item = item;
            return end;
        }
    }
}

}  // namespace

GridEnd grid_session(GridBlock* g, GridData* d, const GridHost& h)
{
    if (std::string m = load(h, [&] { return grid_start(*g, d); }); !m.empty())
        return {"", m};
    for (;;) {
        const int r = CRITERIA(*g, *d);
        if (r == 0)
            return {};
        // Both boxes (3) become mode 2 and the right one alone (2) becomes mode 3, the screen
        // numbers grids() starts on.
        const int mode = r == 1 ? 1 : r == 2 ? 3 : 2;
        std::string m = mode != 3 && d->location ? load(h, [&] { return grid_location(*g, d); }) : "";
        if (m.empty() && mode != 1)
            m = load(h, [&] { return grid_profile(*g, d); });
        if (!m.empty())
            return {"", m};
        GridEnd e = grids(g, *d, h, mode);
        if (!e.item.empty() || !e.message.empty())
            return e;
    }
}
