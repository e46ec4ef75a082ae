#include "radio/wdtco/totals.h"

#include <cmath>

#include "radio/shared/reach.h"

float round1(float x)
{
    return std::floor(x * 10.0f + 0.5f) / 10.0f;
}

OptTotals SCHTOTALS(const BuyCommon& b, float grps, float cost)
{
    OptTotals t;
    t.cost = cost;
    t.grps = grps;
    // The frequency from the reach as worked out, as the schedule program
    // has it: from the rounded reach it could come out 0.1 apart.
    const float reach = TOTREACH(b);
    t.reach = round1(reach);
    t.freq = reach > 0 ? round1(grps / reach) : 0.0f;
    return t;
}
