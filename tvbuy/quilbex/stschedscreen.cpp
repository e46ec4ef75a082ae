#include "tvbuy/quilbex/screens.h"

void station_schedule_screen(Session*) { screen_not_built("station schedule"); }
