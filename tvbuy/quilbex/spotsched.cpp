/*
 * Resets, marks and prices the schedule part of a spot record in memory; writing it to the file is
 * left to the caller.
 */
#include "tvbuy/quilbex/spotsched.h"

#include <cstring>

#include "tvbuy/quilbex/costper.h"

void spot_unschedule(SpotRecord* r) {
    r->b[SPOT_MARK] = 0;
    r->set16(SPOT_TOTAL, 0);
    spot_setf32(r, SPOT_PER_WEEK, 0);
    std::memset(&r->b[SPOT_LENGTH], 0, 4);
    std::memcpy(&r->b[SPOT_LENGTH], "30\"", 3);
    // 14 weeks of two bytes, 530 to 557, ending just before SPOT_LINE_GRP at 558.
    std::memset(&r->b[SPOT_WEEKS], 0, 28);
    r->b[SPOT_FLAGS] |= SPOT_CHANGED;
}

// Depends on SPOT_TOTAL, so call it after the total is set.
void spot_mark(SpotRecord* r) { r->b[SPOT_MARK] = spot_total(*r) >= 1 ? SPOT_SCHEDULED : 0; }

void spot_price_figures(SpotRecord* r, bool hundreds_mode) {
    double cost = spot_cost(*r);
    for (int d = 0; d < 3; d++) {
        spot_setf32(r, SPOT_CPP + 4 * d, float(cost_per_point(cost, spot_rating(*r, d))));
        spot_setf32(r, SPOT_CPM + 4 * d, float(cost_per_thousand(cost, spot_thousands(*r, d), hundreds_mode)));
    }
}
