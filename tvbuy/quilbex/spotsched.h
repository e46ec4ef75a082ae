// The fields of a spot record that a schedule line reads and writes: the
// estimates it is priced on, its cost and the spots placed.
#pragma once
#include <cstdint>

#include "tvbuy/quilbex/spotstore.h"

enum : int {
    SPOT_START = 26, SPOT_RATING = 42, SPOT_THOUSANDS = 66, SPOT_COST = 486, SPOT_LINE_COST = 494,
    SPOT_CPP = 498, SPOT_CPM = 510, SPOT_LINE_GRP = 558,
};
constexpr uint8_t SPOT_SCHEDULED = '<';
constexpr int SPOTS_MAX = 32000;   // a line's total spots

float spot_real(const SpotRecord& r, int at);
void spot_set_real(SpotRecord* r, int at, float v);

inline float spot_rating(const SpotRecord& r, int d) { return spot_real(r, SPOT_RATING + 4 * d); }
inline float spot_thousands(const SpotRecord& r, int d) { return spot_real(r, SPOT_THOUSANDS + 4 * d); }
inline float spot_cost(const SpotRecord& r) { return spot_real(r, SPOT_COST); }
inline int16_t spot_total(const SpotRecord& r) { return r.i16(SPOT_TOTAL); }
inline float spot_per_week(const SpotRecord& r) { return spot_real(r, SPOT_PER_WEEK); }
inline int16_t spot_week(const SpotRecord& r, int w) { return r.i16(SPOT_WEEKS + 2 * w); }
inline void spot_set_week(SpotRecord* r, int w, int16_t v) { r->set16(SPOT_WEEKS + 2 * w, v); }

// The spot's schedule part back to none: no spots, the default spots per
// week, mark 0, "30\"".
void spot_unschedule(SpotRecord* r);
// The '<' mark from the total spots.
void spot_mark(SpotRecord* r);
// Cost per point and per thousand of every demographic from the cost.
void spot_price_figures(SpotRecord* r, bool hundreds_mode);
