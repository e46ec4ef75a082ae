// The figures of a spot record the estimate, cost and ranking screens work
// from: the estimates, the projections and the costs, by demographic.
#pragma once
#include <cstdint>

#include "tvbuy/quilbex/spotstore.h"

enum : int {
    SPOT_NAME = 6, SPOT_DAYS = 24, SPOT_START = 26, SPOT_END = 28,
    SPOT_SHARE = 30, SPOT_RATING = 42, SPOT_AUDIENCE = 54, SPOT_THOUSANDS = 66,
    SPOT_PSHARE = 430, SPOT_PRATING = 442, SPOT_PAUDIENCE = 454, SPOT_PTHOUSANDS = 466,
    SPOT_COST = 486, SPOT_CPP = 498, SPOT_CPM = 510, SPOT_EDITED = 571, SPOT_SECOND = 648,
};
constexpr int SPOT_NAME_CHARS = 16;
// Change flag bit 2: the buy must be computed again.
constexpr uint8_t CHANGE_BUY = 0x04;

// The real at a byte offset, and of demographic d (0 to 2) of a triple.
float spot_real(const SpotRecord& r, int at);
void spot_set_real(SpotRecord* r, int at, float v);
inline float spot_demo(const SpotRecord& r, int at, int d) { return spot_real(r, at + 4 * d); }
inline void spot_set_demo(SpotRecord* r, int at, int d, float v) { spot_set_real(r, at + 4 * d, v); }
