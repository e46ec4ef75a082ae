// The station selection's run: audiences, list, selection, and the way out
// by Esc or the menu bar; F3 the combos screens on the planning block.
#include "planner/shared/planchain.h"
#include "planner/shared/plancombos.h"
#include "planner/wdtpq/wdtpq.h"
#include "platform/console/keycodes.h"
#include "radio/shared/wdt.h"

int wdtpq_run()
{
    plan_start();
    PlanCommon* c = &PLANCOMMON;
    if (c->current_demo < 1 || c->current_demo > 3)
        c->current_demo = 1;
    for (;;) {
        Ranked r;
        if (!pq_audiences(*c, &r)) {
            WAITFLAG();
            plan_chain(plan_program_file(0));
        }
        pq_rank(*c, &r);
        for (bool reread = false; !reread;) {
            const int key = pq_select(c, &r);
            if (key == CK_ESC)
                plan_chain(plan_program_file(0));
            if (key == CK_F1 + 2) {
                ComboBlock b = plan_combo_block(*c);
                combos_plain(b);
                reread = true;
                continue;
            }
            for (int choice = 1;;) {
                choice = pq_bar(*c, choice);
                if (choice == 1) {
                    WAITFLAG();
                    plan_chain(plan_program_file(0));
                }
                if (choice == 3)
                    break;
                pq_print(*c, r);
            }
        }
    }
}
