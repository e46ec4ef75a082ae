// The trend report's course: the daypart, the pair of books, the list and
// the command bar, until the planner goes back to the menu.
#include "planner/shared/planchain.h"
#include "planner/shared/plandemo.h"
#include "planner/shared/reportframe.h"
#include "planner/wdtpt/wdtpt.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/wdt.h"

namespace {

// Drives the report as a loop over steps: daypart, pair of books, reading, list, command bar. A
// step stays current until it sets another, and t carries the daypart and the figures between
// them. The loop has no return; it is left through to_menu, which chains to another program.
Selection selection;

[[noreturn]] void to_menu(PlanCommon& c)
{
    // Pairs with the SELECTALL(..., 0) in wdtpt_run, so each way out after that call goes through
    // here.
    SELECTALL(c, selection, 1);
    plan_chain(plan_program_file(0));
}

const std::vector<BarItem> kBar = {{" Menu ", 11}, {" Next Daypart ", 26}, {" Print ", 49}, {" Demo ", 65}};
// Numbered from 1 in the order of kBar; BAR_LIST has no entry there and falls to the default case.
enum { BAR_MENU = 1, BAR_NEXT, BAR_PRINT, BAR_DEMO, BAR_LIST };

}  // namespace

int wdtpt_run()
{
    plan_start();
    PlanCommon& c = PLANCOMMON;
    con_cursorvisible(false);
    // The two exits here come before SELECTALL(..., 0), so they chain directly instead of using
    // to_menu.
    if (c.avail_books == 1) {
        MESSAGE("Only one book is available for your chosen market.  You cannot trend.");
        plan_chain(plan_program_file(0));
    }
    // A header without books never reaches here; it cannot be trended either.
    if (c.book_count <= 1) {
        MESSAGE("You have chosen only one book.  You cannot trend.");
        plan_chain(plan_program_file(0));
    }
    SELECTALL(c, selection, 0);
    Trend t;
    t.average = trend_average(c.book_files[1]);
    t.order = trend_order(c.book_files, c.book_count);
    if (!trend_universes(c, &t))
        to_menu(c);
    trend_screen(c, t);
    enum { DAYPART, PAIR, READ, LIST, BAR } step = DAYPART;
    int top = 1;
    for (;;) {
        switch (step) {
        case DAYPART:
            if (!DAYPARTENTRY(&t.daypart, 3, 13, 19, 23, true, c.colour_set))
                to_menu(c);
            step = PAIR;
            break;
        case PAIR:
            step = CHGBOOK(c, &t) ? READ : DAYPART;
            break;
        // Reached after a new pair and after a new demographic, so both read the figures again
        // before the list is shown.
        case READ:
            trend_demo(c);
            if (!trend_read(c, &t))
                to_menu(c);
            step = LIST;
            break;
        case LIST:
            top = 1;
            if (TRENDLIST(c, &t, top) == CK_ESC)
                to_menu(c);
            step = BAR;
            break;
        case BAR:
            switch (REPORTMENU(kBar, 1, BAR_LIST, c.colour_set)) {
            // No break is needed, since to_menu does not return.
            case BAR_MENU: to_menu(c);
            case BAR_NEXT: step = DAYPART; break;
            case BAR_PRINT: {
                const int choice = PRINTCHOICE(c.n_selected, c.colour_set);
                if (choice != 0)
                    trend_print(c, t, print_count(choice, c.n_selected));
                break;
            }
            case BAR_DEMO:
                if (c.demo_cells(0, 0) == 1) {
                    MESSAGE("Only one demo is available.");
                    break;
                }
                PICKDEMO(c);
                // Any other status leaves step at BAR, and the menu comes up again with t
                // unchanged. After a new choice the universes are redone before the reading.
                if (c.report_status == 0) {
                    if (!trend_universes(c, &t))
                        to_menu(c);
                    step = READ;
                }
                break;
            default: step = LIST; break;
            }
            break;
        }
    }
}
