/*
 * Starts the post-buy program and runs its screens as a state machine. PBMAIN sets up memory and
 * the screen, takes the starting state from the link file when there is one, and calls run_states.
 * Each screen leaves its wish in tabrow and returns its state code, from which next_state finds
 * the next whereto. From ST_QUIT upward there is no screen: final_state writes the link where one
 * is needed and ends the program with an exit code.
 */
#include "postbuy/yx03a/pbmain.h"

#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/lists/mempool.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/schedules.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

int16_t whereto = 0;
int16_t tabrow = 0;
int16_t lastrc = 0;
int16_t jumpflag = 0;
int16_t jumpto = 0;
int16_t imported = 0;
int16_t contflag = 0;
int16_t key = 0;
int16_t formopen = 0;
const char* menu_notice = nullptr;

char mktcode_text[4] = "";
char mktname_text[27] = "";
int16_t mktimp = 1;

namespace {

using Screen = int16_t (*)();

// The screens of the states 0 to 10.
const Screen screens[STATE_COLS] = {
    PB01zd1, pb02a, pb02b, pb03z, PB04z, pb05z, pb06z, pb07z, pb09z, pb17z, pb18z,
};

// The leading colons are needed: without them the name would mean this function, which takes no
// arguments.
void check_link_name() { ::check_link_name(schname, "invalid [name] value in link.$$$"); }

void reload_schedule() {
    check_link_name();
    reload = 1;
    initvars();
}

// The exit bits are added with OR, 4 for the estimates and 8 for matching, so those of earlier
// exits stay.
[[noreturn]] void hand_over(const char* where, uint8_t more_exits, int code) {
    eskape = ESK_MAIN;
    exits |= more_exits;
    wrtlink(where);
    estlink();
    sav_pbm();
    close_pbm();
    kvrexit(code);
}

}  // namespace

// Turns the two leaving keys into rows for the state table. Returns 1 when the caller should
// leave, and 0 with tabrow untouched for other keys.
int16_t direct() {
    if (key == KEY_ESC) {
        tabrow = ROW_ESC_MARK;
        formopen = 0;
        return 1;
    }
    if (key == KEY_ALT_F10) {
        tabrow = ROW_QUIT;
        formopen = 0;
        return 1;
    }
    return 0;
}

int16_t flow() {
    set_rtn("flow 0.00");
    return 0;
}

void PBMAIN(int argc, char** argv) {
    // Counts only as the single argument and only in these two spellings; it raises the pool from
    // 80 to 150.
    bool big = argc == 2 && (std::strcmp(argv[1], "big") == 0 || std::strcmp(argv[1], "BIG") == 0);
    if (bldmem(big ? 150 : 80) != 0) log_fatal("Not enough internal memory to continue ", 0);
    pb_register_eoj();

    qel_work = 8700;
    int rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    qel("M-c;");

    lastrc = 0;
    imported = 0;
    namesave = 1;
    reload = 0;
    exits = 0;
    whereto = ST_TITLE;
    new_schedule(false);

    if (pbexists(LINK_FILE)) {
        rdlink_main(&whereto, reload_schedule);
        check_link_name();
        // A reports run of the ratings collection that rated no spot comes
        // back instead of going on to the reports: there is nothing to report.
        if (eskape == ESK_RATINGS && whereto == ST_REPORTS && rtgdone == 0) {
            whereto = ST_MENU;
            menu_notice = "No report was made: no spot could be rated, please press Enter.";
        }
        if (left == ROW_IMPORTED) imported = 1;
        // Finished ratings give 0. Otherwise the value becomes 1, but a 69 stays, since the spot
        // screen reads it as its mark of bad dayparts.
        if (rtgdone != 0)
            reca.updstat = 0;
        else if (reca.updstat != 69)
            reca.updstat = 1;
    } else {
        whereto = ST_TITLE;
        reca.updstat = 1;
    }
    rtgflag = reca.updstat == 0 ? 1 : 0;

    // The other starting states get a fresh schedule list, with the old one freed first.
    if (whereto != ST_TITLE && whereto != ST_SAVEAS) {
        wr01("WAIT", 'r', 'b');
        free_schedules();
        rc = getpbsch(PB_DIR "*.pbh", &schlist, &schcount);
        if (rc != 0) log_fatal("error in getpbsch(), return code is: ", rc);
    }

    run_states();
}

void run_states() {
    while (whereto < ST_QUIT) {
        // a state without a screen (a jump to a progress value that is no
        // state) ends through the fault of the final states
        if (whereto < 0 || whereto >= STATE_COLS) break;
        curr_state = whereto;
        wr25(' ', " ");
        int16_t result = screens[whereto]();
        lastrc = result;
        // Uses the tabrow the screen has just set, so a screen must set it before it returns.
        whereto = next_state(tabrow, result, &jumpflag, jumpto);
    }
    final_state();
}

// The cases need no break, as each ends the program.
void final_state() {
    curr_state = whereto;
    switch (whereto) {
    case ST_QUIT:
        kvrexit(99);
    case ST_REPORTS:
        eskape = ESK_MAIN;
        wrtlink("reports");
        // A reports run closes its files without saving the post-buy; otherwise it is saved only
        // when the last screen was spots, overrides or choice.
        if (mode == PB_REPORT) {
            close_pbm();
            close_work_files();
            kvrexit(50);
        }
        if (lastrc == ST_SPOTS || lastrc == ST_OVERRIDES || lastrc == ST_CHOICE) {
            estlink();
            sav_pbm();
            close_pbm();
        }
        kvrexit(50);
    case ST_SAVEQUIT:
        eskape = ESK_MAIN;
        if (tabrow == ROW_NEXT) {
            wrtlink("reports");
            estlink();
        } else {
            // the save as screen has written the post-buy file itself
            wrtlink("savequit");
        }
        sav_pbm();
        close_pbm();
        kvrexit(60);
    case ST_ESTIMATES:
        hand_over("estimates", 4, 80);
    case ST_MATCH:
        hand_over("match", 8, 90);
    case ST_UNDEFINED:
        log_fatal("undefined state requested in state table. ", 66);
    default:
        log_fatal("whereto error in pbmain, whereto is ", whereto);
    }
}
