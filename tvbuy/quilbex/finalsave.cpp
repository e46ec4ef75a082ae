#include "tvbuy/quilbex/screens.h"

void final_save(Session*) {}
