#include "tvbuy/quilbex/screens.h"

void trend_screen(Session*) { screen_not_built("estimates and trends"); }
