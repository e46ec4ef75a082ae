#include "tvbuy/quilbex/screens.h"

void ranking_setup_screen(Session*) { screen_not_built("ranking set-up"); }

void ranking_sort_screen(Session*) { screen_not_built("ranking sort"); }

void ranking_screen(Session*) { screen_not_built("ranking"); }
