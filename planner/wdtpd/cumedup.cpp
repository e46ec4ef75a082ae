// The duplication report's course: the matrix and the command bar, until the
// planner goes back to the menu.
#include "planner/shared/planchain.h"
#include "planner/shared/plandemo.h"
#include "planner/shared/reportframe.h"
#include "planner/wdtpd/wdtpd.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/wdt.h"

namespace {

Selection selection;

// Puts the selection back, with the same last argument as the opening SELECTALL call, and chains
// to the menu. As it never returns, the BAR_MENU case needs no break.
[[noreturn]] void to_menu(PlanCommon& c)
{
    SELECTALL(c, selection, 1, true);
    plan_chain(plan_program_file(0));
}

const std::vector<BarItem> kBar = {{" Menu ", 11}, {" Demo ", 28}, {" Print ", 45}, {" Modify ", 62}};
enum { BAR_MENU = 1, BAR_DEMO, BAR_PRINT, BAR_MODIFY };

}  // namespace

int wdtpd_run()
{
    plan_start();
    PlanCommon& c = PLANCOMMON;
    con_cursorvisible(false);
    SELECTALL(c, selection, 0, true);
    CumeDup d;
    // The stations depend on the book alone, so they are read once, before the loop. The table
    // depends on the demographic and is read again at each READ; it needs the station count set
    // here.
    if (!dup_stations(c, &d))
        to_menu(c);
    enum { READ, MATRIX, BAR } step = READ;
    for (;;) {
        switch (step) {
        case READ:
            if (!dup_table(c, &d))
                to_menu(c);
            step = MATRIX;
            break;
        case MATRIX:
            // The screen is drawn anew on each entry, since the demographic may have changed in
            // between.
            dup_screen(c, d);
            if (dup_matrix(c, d) == CK_ESC)
                to_menu(c);
            step = BAR;
            break;
        case BAR:
            switch (REPORTMENU(kBar, 1, BAR_MODIFY, c.colour_set)) {
            case BAR_MENU: to_menu(c);
            case BAR_DEMO:
                if (c.demo_cells(0, 0) == 1) {
                    MESSAGE("Only one demo is available.");
                    break;
                }
                PICKDEMO(c);
                // With any other status the old table stays in use and the bar is offered again.
                if (c.report_status == 0)
                    step = READ;
                break;
            case BAR_PRINT: {
                const int choice = PRINTCHOICE(c.n_selected, c.colour_set);
                if (choice != 0)
                    dup_print(c, d, print_count(choice, c.n_selected));
                break;
            }
            // BAR_MODIFY, the last item and also REPORTMENU's third argument, leads back into the
            // matrix.
            default: step = MATRIX; break;
            }
            break;
        }
    }
}
