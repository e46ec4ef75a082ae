// Screens that later work brings. Until then entering one ends the program
// through fatal, naming the screen in the error log.
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

int16_t pb03z() { not_built("schedule header screen pb03z", ST_HEADER); }
int16_t PB04z() { not_built("book months screen PB04z", ST_BOOKS); }
int16_t pb05z() { not_built("ratings data files screen pb05z", ST_DATAFILES); }
int16_t pb06z() { not_built("stations screen pb06z", ST_STATIONS); }
int16_t pb07z() { not_built("dayparts screen pb07z", ST_DAYPARTS); }
int16_t pb17z() { not_built("save as screen pb17z", ST_SAVEAS); }
int16_t pb18z() { not_built("estimate overrides screen pb18z", ST_OVERRIDES); }
void bld_bkmnth() { not_built("book month list", ST_CHOICE); }
