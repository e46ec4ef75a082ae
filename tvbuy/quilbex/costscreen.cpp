#include "tvbuy/quilbex/screens.h"

void cost_screen(Session*) { screen_not_built("costs"); }
