// Screens that later work brings. Until then entering one ends the program
// through the fatal panel, naming the screen in the error log.
#include "common/elog.h"
#include "datamenu/menu/menu.h"

int16_t disp_fil() {
    set_rtn("disp_fil 0.00");
    not_built("data file list screen disp_fil", ST_FILES);
}

int16_t zap_fil() {
    set_rtn("zap_fil 0.00");
    not_built("data deletion screen zap_fil", ST_DELETE);
}

int16_t disp_nam() {
    set_rtn("disp_nam 0.00");
    not_built("market names screen disp_nam", ST_NAMES);
}
