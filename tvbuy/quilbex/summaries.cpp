#include "tvbuy/quilbex/screens.h"

void daypart_summary_screen(Session*) { screen_not_built("daypart summary"); }

void buy_summary_screen(Session*) { screen_not_built("buy summary"); }
