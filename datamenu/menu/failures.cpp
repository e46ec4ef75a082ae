// The menu's ways out after a failure, and two small helpers its screens share.
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"

// Ends the program after a failure, by way of kvrexit, and gives the screens a text writer and an
// exit-key test. mrerr and ftl_menu both call rdcon before leaving, so the message can be read.
void mrerr(int16_t code, int16_t value) {
    char text[60];
    std::snprintf(text, sizeof text, "Internal error: %d (%d).", code, value);
    wr25('r', text);
    qel("T800,4;T0,10;");
    rdcon();
    mrexit(99);
}

void mrexit(int16_t code) { kvrexit(code); }

void ftl_menu(int16_t code) {
    // Appends the menu state and the code to the routine name, cut to the room left: whatdata 1.00
    // in state 0 with code 8 becomes whatdata 1.00 0 8.
    size_t len = std::strlen(curr_rtn);
    std::snprintf(curr_rtn + len, CURR_RTN_LEN - len, " %d %d", menu_state, code);
    qel("PLD,mnu_fatl.pnl;");
    qel("BV22,2,+0,+76,$;", 4);
    qel("BP22,10,+0,+60,$;", curr_rtn);
    rdcon();
    kvrexit(99);
}

int wrt_msg(int16_t row, int16_t col, int16_t attr, const char* text) {
    int len = static_cast<int>(std::strlen(text));
    int rc = qel("A$,$;", row, col);
    if (rc == 0) rc = qel("BV$,$,+0,+$,$;", row, col, len, attr);
    if (rc == 0) rc = qel("BP*,$;", text);
    return rc;
}

// Leaves *action untouched for other keys.
int esc_af10(int16_t* action) {
    if (lastkey == KEY_ESC) {
        *action = ACT_BACK;
        return 1;
    }
    if (lastkey == KEY_ALT_F10) {
        *action = ACT_QUIT;
        return 1;
    }
    return 0;
}
