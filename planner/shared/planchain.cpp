/*
 * Hands the planning block from one program to the next and takes it back at the start. plan_start
 * fills PLANCOMMON and binds the window state to it; the chaining functions encode its current
 * contents just before the console is shut down. When no program can be started, plan_chain and
 * plan_to_main end the program.
 */
#include "planner/shared/planchain.h"

#include "platform/console/console.h"
#include "platform/dos/chain.h"
#include "platform/dos/dos.h"

namespace {

// Returns only when the program could not be started.
int chain(const std::string& target)
{
    const std::vector<uint8_t> block = plan_encode(PLANCOMMON);
    con_shutdown();
    return dos_chain(target.c_str(), PLAN_KIND, PLAN_VERSION, block.data(),
                     static_cast<uint32_t>(block.size()));
}

[[noreturn]] void end_program()
{
    con_shutdown();
    dos_exit(0);
}

void to_main_bound() { plan_to_main(); }

}  // namespace

// Looks for the file first, so a missing program is reported before the console is shut down and
// the menu can go on.
int plan_menu_chain(const std::string& target)
{
    if (!dos_chain_exists(target.c_str())) {
        MESSAGE("Program file missing.");
        return DOS_ENOENT;
    }
    const int rc = chain(target);
    MESSAGE("Program file missing.");
    return rc;
}

// Does not return: after a failed start it tries program 0, unless that was the target, and then
// the main menu.
void plan_chain(const std::string& target)
{
    chain(target);
    MESSAGE("Program file missing.");
    if (target != plan_program_file(0))
        chain(plan_program_file(0));
    plan_to_main();
}

void plan_to_main()
{
    chain("wdta.exe");
    end_program();
}

// Holds addresses inside c, so c must outlive every use of the result.
WinStack plan_winstack(PlanCommon& c)
{
    return {&c.window_depth, &c.win_attr, &c.win_top, &c.win_left, &c.win_bottom, &c.win_save};
}

int plan_receive(PlanCommon* c)
{
    std::vector<uint8_t> bytes;
    const int rc = dos_chain_receive(PLAN_KIND, PLAN_VERSION, plan_maxsize(), &bytes);
    if (rc == CHAIN_NONE) {
        *c = PlanCommon{};
        return PLAN_FRESH;
    }
    // A failed decode may have filled some fields, so the block is reset before it is reported as
    // damaged.
    if (rc != CHAIN_OK || !plan_decode(bytes, c)) {
        *c = PlanCommon{};
        return PLAN_DAMAGED;
    }
    return PLAN_KEPT;
}

int plan_start()
{
    const int rc = plan_receive(&PLANCOMMON);
    wdt_bind(plan_winstack(PLANCOMMON), to_main_bound);
    // plan_to_main does not come back, so callers get only PLAN_FRESH or PLAN_KEPT.
    if (rc == PLAN_DAMAGED) {
        MESSAGE("The planning block handed on is damaged.");
        plan_to_main();
    }
    return rc;
}
