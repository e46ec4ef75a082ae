// Screens that later work brings. Until then entering one ends the program
// through fatal, naming the screen in the error log.
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

int16_t pb09z() { not_built("spot entry screen pb09z", ST_SPOTS); }
