#include "tvbuy/quilbex/screens.h"

void estimate_overview(Session*) {}
