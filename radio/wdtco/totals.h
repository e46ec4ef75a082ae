// The schedule totals the optimiser steers by.
#pragma once
#include "radio/shared/buycommon.h"

struct OptTotals {
    float cost = 0;
    float grps = 0;
    float reach = 0;   // percent, one decimal
    float freq = 0;    // one decimal
};

// One decimal: INT(x x 10 + 0.5) / 10.
float round1(float x);
// SCHTOTALS: the reach from the stations' reaches (`reach`(0, s), percent),
// never above 100, and the frequency, GRPs over that reach before it is
// rounded; both to one decimal.
OptTotals SCHTOTALS(const BuyCommon& b, float grps, float cost);
