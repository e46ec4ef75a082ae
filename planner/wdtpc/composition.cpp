// The composition report's course: the daypart, the list and the command
// bar, until the planner goes back to the menu.
#include "planner/shared/planchain.h"
#include "planner/shared/plandemo.h"
#include "planner/shared/reportframe.h"
#include "planner/wdtpc/wdtpc.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/wdt.h"

namespace {

// Filled by the first SELECTALL call in wdtpc_run and handed back by to_menu, which is why it
// lives outside both functions.
Selection selection;

// Every way out of the report passes here, so the selection is put back before the menu program is
// chained to. It does not return, and the BAR_MENU case, which has no break, relies on that.
[[noreturn]] void to_menu(PlanCommon& c)
{
    SELECTALL(c, selection, 1);
    plan_chain(plan_program_file(0));
}

const std::vector<BarItem> kBar = {{" Menu ", 9}, {" Next Daypart ", 25}, {" Demo ", 50}, {" Print ", 67}};
// BAR_LIST is one more than the items of the bar. As REPORTMENU's third argument it is a result
// that no item has, and the switch sends it back to the list.
enum { BAR_MENU = 1, BAR_NEXT, BAR_DEMO, BAR_PRINT, BAR_LIST };

}  // namespace

int wdtpc_run()
{
    plan_start();
    PlanCommon& c = PLANCOMMON;
    con_cursorvisible(false);
    SELECTALL(c, selection, 0);
    Composition k;
    // The frame is drawn once; the headings are drawn at each READ because they depend on the
    // demographic.
    comp_screen(c);
    k.mask = sex_mask(c);
    enum { DAYPART, READ, LIST, BAR } step = DAYPART;
    for (;;) {
        switch (step) {
        case DAYPART:
            if (!DAYPARTENTRY(&k.daypart, 4, 12, 18, 22, false, c.colour_set))
                to_menu(c);
            step = READ;
            break;
        case READ:
            k.mask = sex_mask(c);
            comp_headings(c, k);
            if (!comp_read(c, &k))
                to_menu(c);
            step = LIST;
            break;
        case LIST:
            if (comp_list(c, k) == CK_ESC)
                to_menu(c);
            step = BAR;
            break;
        case BAR:
            switch (REPORTMENU(kBar, 1, BAR_LIST, c.colour_set)) {
            case BAR_MENU: to_menu(c);
            case BAR_NEXT: step = DAYPART; break;
            case BAR_DEMO:
                // Both this break and the one after printing leave the step at BAR, so the command
                // bar comes up again.
                if (c.demo_cells(0, 0) == 1) {
                    MESSAGE("Only one demo is available.");
                    break;
                }
                PICKDEMO(c);
                // A new demographic needs new figures but keeps the daypart already entered, so
                // the DAYPART step is passed over.
                step = READ;
                break;
            case BAR_PRINT: {
                const int choice = PRINTCHOICE(c.n_selected, c.colour_set);
                if (choice != 0)
                    comp_print(c, k, print_count(choice, c.n_selected));
                break;
            }
            default: step = LIST; break;
            }
            break;
        }
    }
}
