// Loading from diskettes (state 1): the loader yx02 runs as a child program.
#include <cstdio>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "datamenu/menu/menu.h"
#include "platform/dos/dos.h"

int16_t load() {
    set_rtn("load 1.00");
    DosExecResult result;
    int rc = dos_exec("yx02", {}, &result);
    if (rc != 0) {
        // the loader could not be started: say so, then the main menu
        char text[70];
        std::snprintf(text, sizeof text, "Error loading YX02, rc = %d.  Press any key.", rc);
        qel("T200,2;");
        wr25('r', text);
        rdcon();
        wr25(' ', " ");
        menu_action = ACT_BACK;
    } else {
        menu_action = !result.abnormal && result.exit_code == 99 ? ACT_QUIT : ACT_BACK;
    }
    qel("M-c;");
    return ST_LOAD;
}
