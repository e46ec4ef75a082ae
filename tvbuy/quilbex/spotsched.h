// What a schedule line does to its spot record: the spots placed and the
// costs per point and per thousand.
#pragma once
#include "tvbuy/quilbex/spotstore.h"

// The spot's schedule part back to none: no spots, the default spots per
// week, mark 0, "30\"".
void spot_unschedule(SpotRecord* r);
// The '<' mark from the total spots.
void spot_mark(SpotRecord* r);
// Cost per point and per thousand of every demographic from the cost.
void spot_price_figures(SpotRecord* r, bool hundreds_mode);
