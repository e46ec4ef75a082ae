// The estimates of the target cume and the weekly spot weight for the goals.
#pragma once
#include <array>

struct EstInput {
    float x = 0;      // combined cume, fraction of the universe
    float p0 = 0;     // rating sum, percent
    int n = 0;        // mean weekly quarter-hours of the active stations
    int band = 1;     // station band
    int row = 1;      // frequency table row
    float reach = 0;  // R*
    float freq = 0;   // F*
};

struct EstResult {
    float v1 = 0;     // target cume, percent
    float v2 = 0;     // weekly spot weight
};

// The level sums S(0..10) of MIXEST, kept from one estimate to the next in a run.
using LevelSums = std::array<float, 11>;

// Each returns 0, or 1 when the inputs leave nothing to divide by.
int REACHEST(const EstInput& in, EstResult* out);
int FREQEST(const EstInput& in, EstResult* out);
int MIXEST(const EstInput& in, LevelSums* sums, EstResult* out);
// The estimate for the goal bits (1 FREQEST, 2 REACHEST, 3 to 12 MIXEST).
int estimate(int bits, const EstInput& in, LevelSums* sums, EstResult* out);
