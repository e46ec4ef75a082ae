// The title screen and the command menu.
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/header.h"
#include "postbuy/yx03a/bookmonths.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/schedules.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

namespace {

void load_panel(const char* command) {
    int rc = qel(command);
    if (rc != 0) fatal(static_cast<int16_t>(rc));
}

// Clears the schedule name on the top line.
void clear_top() { wr01("        ", ' ', ' '); }

// A command that needs an existing schedule. ENTER is not in the table, as it works without one
// and is handled apart.
struct Command {
    const char* choice;
    int16_t mode;
    const char* none;   // message when there is no schedule to work on
};

// The choice texts must match what the menu returns, letter for letter, as they are compared with
// strcmp.
const Command commands[] = {
    {"MODIFY", PB_MODIFY, "There are no schedules available to MODIFY, please press Enter."},
    {"DELETE", PB_DELETE, "There are no schedules available to DELETE, please press Enter."},
    {"REPORT", PB_REPORT, "There are no schedules available to SELECT, please press Enter."},
    {"CONTINUE", PB_CONTINUE, "There are no schedules available for CONTINUE, please press Enter."},
    {"VIEW", PB_VIEW, "There are no schedules available to VIEW, please press Enter."},
};

// ENTER: a new schedule without a match file, nor the work files, spot lines
// and header options of a schedule opened before in this run.
void enter_new() {
    leave_schedule();
    left = ROW_NEW;
    mode = PB_ENTER;
    exits |= 1 | 2 | 4 | 8;
    tabrow = ROW_NEXT;
    new_schedule(false);
    reset_options();   // a new schedule starts with the first choice of each box
    initvars();
}

}  // namespace

// Waits on the title panel for a key that leads on. Enter and F10 give ROW_NEXT; Esc and a
// confirmed Alt-F10 give ROW_NEW. Another key runs the T200 command and waits again.
int16_t PB01zd1() {
    set_rtn("PB01zd1(pnl) 0.07");
    clear_top();
    load_panel("R;PLD,pb01zd1.pnl;");
    qel("FPGRP1.VSN, 2.01;");
    for (;;) {
        key = static_cast<int16_t>(rdcon());
        if (key == KEY_ALT_F10) {
            int16_t answer = 0;
            int rc = brnoyes(1, &answer);
            if (rc != 0) log_fatal("Error in brnoyes. Rc = ", rc);
            if (answer == 1) break;
            continue;
        }
        if (key == KEY_ENTER || key == KEY_F10 || key == KEY_ESC) break;
        qel("T200,2;");
    }
    tabrow = (key == KEY_ENTER || key == KEY_F10) ? ROW_NEXT : ROW_NEW;
    return ST_TITLE;
}

// Clears what an earlier pass through the screens left behind, then runs the menu until a command
// can go ahead or the user leaves. With contflag cleared, pb02b goes by the mode chosen here.
int16_t pb02a() {
    set_rtn("pb02a 2.01");
    mode = 0;
    jumpflag = 0;
    pbflag = 0;
    contflag = 0;
    hdrseen = 0;
    bkquit = 0;
    qel("M-c;");
    load_panel("R;PLD,pb02ad1.pnl;");
    for (;;) {
        clear_top();
        wr25(' ', " ");
        if (menu_notice != nullptr) {
            qel("T200,2;");
            wr25('r', menu_notice);
            // Cleared so that the notice appears once and not on each turn of the loop.
            menu_notice = nullptr;
            rdcon();
            wr25(' ', " ");
        }
        char choice[17] = "";
        int rc = kvrcmenu("pb02ad1", "cmds", nullptr, choice, ' ', nullptr, &key, nullptr, ' ');
        if (rc != 0) log_fatal("error in kvrcmenu(), return code is: ", rc);
        if (key == KEY_ALT_F10) {
            tabrow = ROW_QUIT;
            break;
        }
        if (key == KEY_ESC) {
            tabrow = ROW_NEW;
            break;
        }
        if (std::strcmp(choice, "ENTER") == 0) {
            enter_new();
            break;
        }
        const Command* cmd = nullptr;
        for (const Command& c : commands)
            if (std::strcmp(choice, c.choice) == 0) cmd = &c;
        // An unknown choice brings the menu back.
        if (cmd == nullptr) continue;
        left = ROW_EXISTING;
        mode = cmd->mode;
        wr01("WAIT", 'r', 'b');
        // The list of an earlier choice may still be held, as picking a schedule does not free it
        // in pb02b; it must go before schlist is filled again.
        free_schedules();
        rc = getpbsch(PB_DIR "*.pbh", &schlist, &schcount);
        if (rc != 0) log_fatal("error in getpbsch(), return code is: ", rc);
        if (schcount > 0) {
            // The list stays in schlist for pb02b, which shows it without reading the directory
            // again.
            tabrow = ROW_SECOND;
            break;
        }
        qel("T200,2;");
        wr25('r', cmd->none);
        rdcon();
        // With no schedule the command is dropped. If mode were kept, Esc after an empty MODIFY
        // would still set the exits bits below.
        mode = 0;
    }
    // CONTINUE works as MODIFY once its schedule is chosen
    if (mode == PB_ENTER || mode == PB_MODIFY || mode == PB_CONTINUE) exits |= 1 | 2;
    return ST_MENU;
}
