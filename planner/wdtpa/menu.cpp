// The planner menu's screen and its switches.
#include "planner/shared/planchain.h"
#include "planner/wdtpa/wdtpa.h"
#include "platform/console/console.h"
#include "platform/dos/chain.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// A choice is the index into this table, and program 0 marks the entry that leaves the menu.
// PLANMENU takes the second character of a label as its initial, so each label starts with one
// blank and a capital. C and H occur twice; pressing the letter again reaches the other one.
const PlanChoice PLAN_MENU[PLAN_CHOICES] = {
    {" Trends               ", PLN_WDTPT, "Trend up to five surveys, showing percent changes and multi-book averages"},
    {" Criteria Grid        ", PLN_WDTPB, "Exclusive cume ratings and selected audience break-outs"},
    {" Audience Composition ", PLN_WDTPC, "See the target demographic's percent composition for each station"},
    {" Cume Duplication     ", PLN_WDTPD,
     "The percentage of one station's audience that also listens to another station"},
    {" Hour-by-Hour         ", PLN_WDTPE, "Monday-Friday Hour-by-Hour ratings for each station"},
    {" Header Data          ", PLN_WDTPH, "Select market, survey periods, and audience demographics"},
    {" Major Dayparts       ", PLN_WDTPM, "Ratings for all twelve major dayparts"},
    {" Station Selection    ", PLN_WDTPQ, "Choose a set of stations for each analysis"},
    {" Product Usage        ", PLN_WDTPP, "Qualitative information for Birch rating reports"},
    {" Exit                 ", 0, "Return to Radio Quilbexer Main Menu"},
};

namespace {

void draw_screen(int normal)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 1, 31, 3, 47, 2, 1);
    OPENWIN(14, 5, 1, 21, 80, 2, 1);
    for (int row = 6; row <= 20; ++row)
        ul_printat(std::string(78, ' '), row, 2, normal);
    ul_printat("RADIO PLANNER", 2, 33, 15);
    ul_printat("Version 1.0", 4, 34, 7);
    const std::string line = std::string("Move cursor to menu option or type its initial, then press ") + ENTER_SIGN;
    // Centres the line, with 0.5 added to round: 63 characters give 8.5 + 1 + 0.5, column 10.
    ul_printat(line, 7, static_cast<int>((80 - static_cast<int>(line.size())) / 2.0 + 1 + 0.5), normal);
    KEYLINE(0);
}

}  // namespace

int wdtpa_run()
{
    plan_start();
    PlanCommon& c = PLANCOMMON;
    // Taken before the loop overwrites chosen_program; it decides below whether Header Data has to
    // run first.
    c.prev_program = c.chosen_program;
    c.program_suffix = "";
    if (!READCTL())
        return 0;
    // READCTL must have run by now, as it fills in colour_set.
    const int normal = c.colour_set * 16 + 7;
    con_cursorvisible(false);
    draw_screen(normal);
    std::string labels[PLAN_CHOICES];
    const char* helps[PLAN_CHOICES];
    for (int i = 0; i < PLAN_CHOICES; ++i) {
        labels[i] = PLAN_MENU[i].label;
        helps[i] = PLAN_MENU[i].help;
    }
    int choice = 0;
    for (;;) {
        ul_printat("     ", 1, 76, 0);
        const int key = PLANMENU(labels, helps, choice, PLAN_CHOICES - 1, normal, 8, 2);
        if (key == PM_ESC)
            break;
        // `choice` is kept across the loop, so the menu comes back with the same highlight.
        if (key == PM_ALT_F10) {
            QUITASK();
            continue;
        }
        const int program = PLAN_MENU[choice].program;
        if (program == 0)
            break;
        c.chosen_program = static_cast<int16_t>(program);
        WAITFLAG();
        // With no program chosen before, Header Data runs first whatever was picked, while
        // chosen_program still holds the pick.
        const int target = c.prev_program == 0 ? PLN_WDTPH : program;
        plan_menu_chain(plan_program_file(target) + c.program_suffix);
    }
    // Both Esc and Exit end up here.
    WAITFLAG();
    if (dos_chain_fresh("wdta.exe") != 0)
        MESSAGE("Program file missing.");
    return 0;
}
