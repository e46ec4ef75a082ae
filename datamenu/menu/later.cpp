// Screens that later work brings. Until then entering one ends the program
// through the fatal panel, naming the screen in the error log.
#include "datamenu/menu/menu.h"

int16_t disp_fil() { not_built("data file list screen disp_fil", ST_FILES); }
int16_t zap_fil() { not_built("data deletion screen zap_fil", ST_DELETE); }
int16_t disp_nam() { not_built("market names screen disp_nam", ST_NAMES); }
