// The planner's criteria grid: every station when none is selected, the
// planner's menu bar, demographic picker and report, and every way out back
// to the planner menu with the selection as it was.
#include "planner/shared/planchain.h"
#include "planner/shared/plandemo.h"
#include "planner/shared/reportframe.h"
#include "planner/wdtpb/wdtpb.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcg/session.h"

int wdtpb_run()
{
    plan_start();
    PlanCommon& c = PLANCOMMON;
    Selection selection;
    SELECTALL(c, selection, 0);
    GridBlock g = grid_from_plan(c);
    GridData d;
    GridHost h;
    h.menu = [&c](const GridBlock&, int screen) { return plan_grid_menu(screen, c.colour_set); };
    h.demo = [&c](GridBlock* block) {
        if (c.demo_cells(0, 0) == 1) {
            MESSAGE("Only one demo is available.");
            return false;
        }
        PICKDEMO(c);
        if (c.report_status != 0)
            return false;
        *block = grid_from_plan(c);
        return true;
    };
    h.print = [&c](const GridBlock& block, const GridData& data, const GridView& v) {
        const int n = static_cast<int>(v.order.size());
        const int choice = v.grid == 1 ? PRINTCHOICE(n, c.colour_set) : 1;
        if (choice != 0)
            GRIDPRINT(block, data, v, print_count(choice, n));
    };
    h.save = [] {};
    h.loading = [](bool on) {
        if (on) {
            OPENWIN(0, 1, 77, 1, 80, 0, 0);
            WAITFLAG();
        } else {
            CLOSEWIN();
        }
    };
    const GridEnd end = grid_session(&g, &d, h);
    if (!end.message.empty())
        MESSAGE(end.message);
    SELECTALL(c, selection, 1);
    plan_chain(plan_program_file(0));
}
