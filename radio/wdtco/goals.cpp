/*
 * Completes the reach and frequency targets from the goals, tests the reach against the saturation
 * and keeps the goal bits in step with edited fields.
 */
#include "radio/wdtco/goals.h"

#include <bit>
#include <cmath>

int station_band(int active_stations)
{
    if (active_stations <= 1)
        return 1;
    return active_stations <= 5 ? 2 : 3;
}

float max_saturation(float x, int band)
{
    const float b = static_cast<float>(band);
    return 96.5f * (1.0f - std::pow(1.0f - x / b, b));
}

int derive_targets(OptTargets* t, float x, int band, float* m)
{
    *m = 0;
    if (t->bits == GOAL_FREQ)
        return 0;
    *m = max_saturation(x, band);
    if (t->bits & (GOAL_GRPS | GOAL_BUDGET)) {
        if (t->bits & GOAL_FREQ) {
            t->reach = t->grps / t->freq;
        } else if (t->bits & GOAL_REACH) {
            t->freq = t->grps / t->reach;
        } else {
            t->reach = 0.98f * *m;
            t->freq = t->grps / t->reach;
            // A frequency below 1 is raised to 1 and the reach cut to match: 30 GRPs against a
            // saturation of 49.2 give 30 / 48.2 = 0.62, so the reach becomes 30.
            if (t->freq < 1) {
                t->freq = 1;
                t->reach = t->grps;
            }
        }
    }
    return t->reach > *m ? 1 : 0;
}

bool goal_editable(int bits, int field_bit)
{
    return (bits & field_bit) != 0 || std::popcount(static_cast<unsigned>(bits)) < 2;
}

int goal_bits_after(int bits, int field_bit, float old_value, float new_value)
{
    if (old_value == 0 && new_value != 0)
        return bits | field_bit;
    if (new_value == 0)
        return bits & ~field_bit;
    return bits;
}
