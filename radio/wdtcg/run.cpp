// The criteria grid's run: the start-up files, the criteria window, the
// grids in the chosen mode, the menu and the chains on.
#include <numeric>

#include "radio/shared/buychain.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/savesched.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcg/screen.h"

namespace {

char back_letter(const BuyCommon& b) { return b.front_choice == 1 ? 'q' : 'r'; }

void leave_for(char letter)
{
    WAITFLAG();
    buy_chain(chain_name(letter));
}

// A fatal message and the chain back; the missing survey control file goes
// to the main menu.
int fatal(const BuyCommon& b, const std::string& message)
{
    MESSAGE(message);
    if (message == "Survey control file missing")
        buy_to_main();
    else
        buy_chain(chain_name(back_letter(b)));
    return 1;
}

void first_order(GridView* v)
{
    v->order.resize(v->vals.v.size());
    std::iota(v->order.begin(), v->order.end(), 1);
    v->top = v->cur = 0;
    grid_rerank(v->vals, v->rank, &v->order);
}

// The dayparts of grid 1 picked and its figures worked out; false after Esc.
bool grid1_dayparts(const GridBlock& g, const GridData& d, GridView* v, std::string* error)
{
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

enum class Next { Criteria, Leave };

// The grids of one mode until a chain (Leave) or Esc back to the criteria window.
Next grids(BuyCommon* b, GridBlock* g, const GridData& d, int mode, std::string* error)
{
    GridView v1, v2;
    v1.grid = 1;
    v1.location = d.location;
    v2.grid = 2;
    const bool ranking = b->front_choice == 2;
    int screen = mode == 3 ? 3 : mode;   // 1 grid 1 only, 2 grid 1 of two, 3 grid 2
    if (screen != 3 && !grid1_dayparts(*g, d, &v1, error))
        return Next::Criteria;
    if (!error->empty())
        return Next::Leave;
    bool grid2_ready = false;
    for (bool show = true;;) {
        GridView* v = screen == 3 ? &v2 : &v1;
        if (screen == 3 && !grid2_ready) {
            *error = grid2_values(*g, d, &v2.vals);
            if (!error->empty())
                return Next::Leave;
            first_order(&v2);
            grid2_ready = true;
        }
        if (show && !SHOWGRID(*g, d, v)) {
            if (screen != 3 || mode == 3)
                return Next::Criteria;
            screen = 2;   // Esc on the second grid: back to the first
            continue;
        }
        show = false;
        const std::string item = GRIDMENU(*g, menu_items(ranking, screen));
        if (item == " Next Screen ") {
            screen = 3;
            show = true;
        } else if (item == " Cost Analysis ") {
            leave_for('c');
        } else if (item == " Schedule Selection " || item == " Schdeule Selection ") {
            leave_for('m');
        } else if (item == " Daypart ") {
            if (grid1_dayparts(*g, d, &v1, error) && !error->empty())
                return Next::Leave;
            show = true;
        } else if (item == " Demo ") {
            if (b->demo_cells(0, 0) <= 1) {
                MESSAGE("Only one demo is available.");
            } else if (PICKDEMO(*b, "Use arrows to move to a demographic, then press Enter to select")) {
                *g = grid_from_buy(*b);
                *error = grid1_values(*g, d, v1.dp, &v1.vals);
                if (error->empty() && grid2_ready)
                    *error = grid2_values(*g, d, &v2.vals);
                if (!error->empty())
                    return Next::Leave;
                first_order(&v1);
                if (grid2_ready)
                    first_order(&v2);
                show = true;
            }
        } else if (item == " Print ") {
            GRIDPRINT(*g, d, *v);
        } else if (item == " Modify ") {
            show = true;
        } else if (item == " Save ") {
            WAITFLAG();
            SAVESCHED();
        }
    }
}

}  // namespace

int wdtcg_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    GridBlock g = grid_from_buy(*b);
    GridData d;
    if (const std::string m = grid_start(g, &d); !m.empty())
        return fatal(*b, m);
    for (;;) {
        const int r = CRITERIA(g, d);
        if (r == 0) {
            buy_chain(chain_name(back_letter(*b)));
            return 1;
        }
        const int mode = r == 1 ? 1 : r == 2 ? 3 : 2;
        std::string m = mode != 3 && d.location ? grid_location(g, &d) : "";
        if (m.empty() && mode != 1)
            m = grid_profile(g, &d);
        if (!m.empty())
            return fatal(*b, m);
        if (grids(b, &g, d, mode, &m) == Next::Leave && !m.empty())
            return fatal(*b, m);
    }
}
