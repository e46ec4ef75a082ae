// The SIGNAL-TRACE product sets: their list and deletion come with the
// SIGNAL-TRACE file formats; until then the screens end through the fatal panel.
#include "common/elog.h"
#include "datamenu/menu/datafiles.h"
#include "datamenu/menu/menu.h"

int16_t disp_sgt() {
    set_rtn("disp_sgt 0.00");
    not_built("SIGNAL-TRACE list screen disp_sgt", ST_FILES);
}

int16_t zap_sgt() {
    set_rtn("zap_sgt 0.00");
    not_built("SIGNAL-TRACE deletion screen zap_sgt", ST_DELETE);
}
