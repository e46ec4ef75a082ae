#include "tvbuy/quilbex/screens.h"

void schedule_screen(Session*) { screen_not_built("schedule input"); }

int split_screen(Session*) { return 0; }
