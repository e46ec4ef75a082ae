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
    t.reach = round1(TOTREACH(b));
    t.freq = t.reach > 0 ? round1(grps / t.reach) : 0.0f;
    return t;
}
