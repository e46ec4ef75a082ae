// The menu's main loop: the screen of each state, the transition table, and
// the start and the end of the program.
#include <cctype>
#include <cstring>

#include "common/screen/elog.h"
#include "common/lists/mempool.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"
#include "platform/dos/dos.h"

int16_t menu_state = ST_MAIN;
int16_t menu_action = -1;
char menu_field[17] = "ACT00";
char datatype[11] = "          ";
uint8_t datamask = 0;
int16_t datacount = 0;
char loaddrive[3] = "";
char datapath[13] = "";
int16_t optical_start = 0;
int16_t optical_path = 0;
int16_t notice_pending = 1;

namespace {

using Screen = int16_t (*)();

const Screen menu_screens[MENU_STATES] = {
    dsp_menu, load, disp_fil, disk_use, zap_fil, ctl_menu, app_menu, disp_nam,
};

// clang-format off
const int16_t menu_next[MENU_ACTIONS][MENU_STATES] = {
    /*  0 stay        */ {  0,   1,   2,   3,   4,   5,   6,   7},
    /*  1 quit        */ {990, 990, 990, 990, 990, 990, 990, 990},
    /*  2 back        */ {990,   0,   0,   0,   0,   0,   0,   0},
    /*  3 loading     */ {  1, 999, 999, 999, 999, 999, 999, 999},
    /*  4 file lists  */ {  2, 999, 999, 999, 999, 999, 999, 999},
    /*  5 disk space  */ {  3, 999, 999, 999, 999, 999, 999, 999},
    /*  6 deleting    */ {  4, 999, 999, 999, 999, 999, 999, 999},
    /*  7 control     */ {  5, 999, 999, 999, 999, 999, 999, 999},
    /*  8 apps        */ {  6, 999, 999, 999, 999, 999, 999, 999},
    /*  9 names       */ {  7, 999, 999, 999, 999, 999, 999, 999},
    /* 10 main menu   */ {  0,   0,   0,   0,   0,   0,   0,   0},
};
// clang-format on

// The menu has no work files of its own for fatal to clean up.
int no_eoj(int16_t) { return 0; }

void yxinit() {
    if (bldmem(80) != 0) {
        debuglog("Error obtaining memory in yxinit(). ", -1);
        dos_exit(255);
    }
    qel_work = 8700;
    int rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    menu_state = ST_MAIN;
    notice_pending = 1;
    qel("M-c;");
}

}  // namespace

int16_t menu_next_state(int16_t action, int16_t state) {
    if (action < 0 || action >= MENU_ACTIONS || state < 0 || state >= MENU_STATES) return ST_INTERNAL;
    return menu_next[action][state];
}

void menu_main(int argc, char** argv) {
    if (argc > 1) {
        char first = static_cast<char>(std::toupper(static_cast<unsigned char>(argv[1][0])));
        optical_start = first == 'O' ? 1 : 0;
    }
    set_eoj(no_eoj);
    yxinit();

    int16_t result = 0;
    while (menu_state < ST_QUIT) {
        menu_action = -1;
        curr_state = menu_state;
        result = menu_screens[menu_state]();
        if (result != menu_state) mrerr(1, result);
        if (menu_action == -1) mrerr(2, result);
        menu_state = menu_next_state(menu_action, result);
    }
    int16_t status = 0;
    initprn("lpt1", &status);
    if (menu_state == ST_QUIT) kvrexit(99);
    if (menu_state == ST_INTERNAL) mrerr(3, result);
    mrerr(4, result);
}
