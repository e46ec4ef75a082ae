// The product usage report's course: the category, its demographic, the
// lists and the command bar, until the planner goes back to the menu.
#include "planner/shared/planchain.h"
#include "planner/shared/reportframe.h"
#include "planner/wdtpp/wdtpp.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Drives the product usage report as a loop of steps: category, demographic, lists, command bar.
// The files are read once, and after that u carries the chosen category and demo from step to
// step. usage_figures has to run after either one changes, before lists or printing use the
// figures. The selection is shared by the SELECTALL calls at the start and on the way to the menu.
Selection selection;

[[noreturn]] void to_menu(PlanCommon& c)
{
    SELECTALL(c, selection, 1, true);
    plan_chain(plan_program_file(0));
}

const std::vector<BarItem> kBar = {
    {" Menu ", 6}, {" Next Category ", 19}, {" Demo ", 41}, {" Print ", 54}, {" Modify ", 68}};
// The numbers must follow the order of kBar, since the bar's answer is compared with them.
enum { BAR_MENU = 1, BAR_NEXT, BAR_DEMO, BAR_PRINT, BAR_MODIFY };

}  // namespace

int wdtpp_run()
{
    plan_start();
    PlanCommon& c = PLANCOMMON;
    con_cursorvisible(false);
    Usage u;
    // usage_read has already shown the reason. The selection is not yet set up, so this exit
    // bypasses to_menu.
    if (!usage_read(c, &u))
        plan_chain(plan_program_file(0));
    SELECTALL(c, selection, 0, true);
    usage_places(c, &u);
    enum { CATEGORY, DEMO, LIST, BAR } step = CATEGORY;
    for (;;) {
        switch (step) {
        case CATEGORY: {
            const int chosen = usage_category(c, u, u.category);
            if (chosen == 0)
                to_menu(c);
            u.category = chosen;
            step = DEMO;
            break;
        }
        case DEMO:
            usage_demo_choice(c, u, &u.demo);
            // Status 1 is Esc and 2 means no demographic has data; 0 and 3 both leave a valid
            // u.demo and go on to the figures.
            if (c.report_status == 1 || c.report_status == 2) {
                if (c.report_status == 2)
                    MESSAGE("There is no data available for this category.");
                step = CATEGORY;
                break;
            }
            usage_figures(&u);
            ul_printat("     ", 1, 76, 0);
            step = LIST;
            break;
        case LIST:
            usage_screen(c, u);
            // Esc in the lists goes back to the categories; any other ending key opens the bar.
            step = usage_lists(c, u) == CK_ESC ? CATEGORY : BAR;
            break;
        case BAR:
            switch (REPORTMENU(kBar, 1, BAR_MODIFY, c.colour_set)) {
            // to_menu does not return, so nothing falls into the next case.
            case BAR_MENU: to_menu(c);
            case BAR_NEXT: step = CATEGORY; break;
            case BAR_DEMO:
                // Tested here because usage_demo_choice would take a single demographic without
                // opening its window.
                if (usage_demos(u.qcn[static_cast<size_t>(u.category - 1)]).size() == 1) {
                    MESSAGE("Only one demo is available for this category.");
                    break;
                }
                usage_demo_choice(c, u, &u.demo);
                // After Esc the old demo and its figures still match, so the bar simply comes up
                // again.
                if (c.report_status == 0) {
                    usage_figures(&u);
                    step = LIST;
                }
                break;
            case BAR_PRINT: {
                const int choice = PRINTCHOICE(c.n_selected, c.colour_set);
                if (choice != 0)
                    usage_print(c, u, print_count(choice, c.n_selected));
                break;
            }
            default: step = LIST; break;
            }
            break;
        }
    }
}
