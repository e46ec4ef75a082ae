/*
 * Turns a reach target, a frequency target or both into a target cume and a weekly spot weight.
 * REACHEST and FREQEST split the combined cume over the station band, run passes of spots over
 * five listener classes and scale the cume by the target over the share reached. MIXEST looks
 * instead for the first tenth of the cume that gives the target. It leaves level sums behind for
 * the next call, so its results depend on the order of calls in a run.
 */
#include "radio/wdtco/estimate.h"

#include <algorithm>
#include <cmath>

#include "radio/shared/reach.h"

namespace {

using Classes = std::array<float, 5>;

Classes class_shares(int row)
{
    Classes a{};
    for (int i = 0; i < 5; ++i)
        a[static_cast<size_t>(i)] = static_cast<float>(FREQTAB(row, i + 1)) / 20.0f;
    return a;
}

// One pass of the spots over the listener classes; adds the reached share to *s.
void class_pass(const Classes& a, float f, Classes* d, float* s)
{
    // A class cannot give more than it has left, so its remainder stops at 0; s grows by the mean
    // over the five classes.
    for (size_t i = 0; i < 5; ++i) {
        const float c = std::min((*d)[i] * a[i] * f, (*d)[i]);
        *s += c / 5.0f;
        (*d)[i] -= c;
    }
}

bool usable(const EstInput& in)
{
    return in.x > 0 && in.p0 > 0 && in.n > 0 && in.band > 0;
}

int finish(float p, float s, float t, float weight, EstResult* out)
{
    if (s <= 0)
        return 1;
    // This equals p x t / s: with p = 30, s = 0.3 and t = 0.15 the target cume is 15 percent.
    out->v1 = p - (s - t) * p / s;
    if (out->v1 <= 0)
        return 1;
    out->v2 = weight / out->v1;
    return 0;
}

}  // namespace

int REACHEST(const EstInput& in, EstResult* out)
{
    if (!usable(in))
        return 1;
    const float b = static_cast<float>(in.band);
    const float p = 100.0f * in.x;
    // The share one of b equal stations must reach for the target: 36 percent over two stations
    // needs 1 - sqrt(0.64) = 0.2.
    const float t = 1.0f - std::pow(1.0f - in.reach / 100.0f, 1.0f / b);
    const Classes a = class_shares(in.row);
    const float share = p / (100.0f * b);
    Classes d;
    d.fill(share);
    const float q = static_cast<float>(in.n) * (in.p0 / 100.0f) / share;
    float s = 0, prev = 0;
    int k = in.n;
    for (int m = 1; m <= in.n; ++m) {
        class_pass(a, q / static_cast<float>(in.n - m + 1), &d, &s);
        if (s >= t) {
            k = m;
            break;
        }
        prev = s;
    }
    // The pass that crossed t may lie further from it than the one before: with t = 0.20 and sums
    // of 0.19 and 0.23, k drops by one, while s keeps the later sum.
    if (std::fabs(prev - t) < std::fabs(s - t))
        --k;
    return finish(p, s, t, b * static_cast<float>(k) * in.p0 * 504.0f, out);
}

int FREQEST(const EstInput& in, EstResult* out)
{
    if (!usable(in))
        return 1;
    const float b = static_cast<float>(in.band);
    const float p = 100.0f * in.x;
    const float g50 = 50.0f * in.freq;
    const float t = 1.0f - std::pow(0.5f, 1.0f / b);
    int k = static_cast<int>(std::floor(g50 / in.p0 + 0.5f));
    // With k at most n, the divisor n - m + 1 below stays at 1 or more.
    k = std::clamp(k, 1, in.n);
    const Classes a = class_shares(in.row);
    const float share = p / (100.0f * b);
    Classes d;
    d.fill(share);
    const float q = static_cast<float>(in.n) * g50 / (100.0f * static_cast<float>(k) * b) / share;
    float s = 0;
    for (int m = 1; m <= k; ++m)
        class_pass(a, q / static_cast<float>(in.n - m + 1), &d, &s);
    return finish(p, s, t, g50 * 504.0f, out);
}

int MIXEST(const EstInput& in, LevelSums* sums, EstResult* out)
{
    if (!usable(in))
        return 1;
    LevelSums& S = *sums;
    const float b = static_cast<float>(in.band);
    const float rmax = 100.0f * (1.0f - std::pow(1.0f - in.x / b, b));
    const float reach = std::min(in.reach, rmax);
    const float g = reach * in.freq;
    const Classes a = class_shares(in.row);
    std::array<float, 11> t{};
    t[0] = reach / 100.0f;
    auto level_done = [&](int k) {
        const float prev_t = t[static_cast<size_t>(k - 1)];
        const float den = S[static_cast<size_t>(k)] -
                          (prev_t > 0 ? S[static_cast<size_t>(k - 1)] * t[static_cast<size_t>(k)] / prev_t : 0.0f);
        const float phi = den != 0 ? (S[static_cast<size_t>(k)] - t[static_cast<size_t>(k)]) / den : 0.0f;
        // With x = 0.30, k = 9, S[9] = 0.27, t[9] = 0.25 and S[8] = 0, phi is 0.02 / 0.27 = 0.074
        // and v1 about 26.7.
        out->v1 = 10.0f * in.x * (static_cast<float>(k) - phi - 0.5f * phi * (1.0f - phi));
        // Cleared before v1 is tested, so a refused estimate resets these two levels as well; sums
        // of other levels stay for the next call.
        S[static_cast<size_t>(k)] = 0;
        S[static_cast<size_t>(k - 1)] = 0;
        if (out->v1 <= 0)
            return 1;
        out->v2 = g * 504.0f / out->v1;
        return 0;
    };
    for (int k = 1; k <= 10; ++k) {
        const size_t kk = static_cast<size_t>(k);
        const float levels = static_cast<float>(std::min(k, in.band));
        const float z = (static_cast<float>(k) / 10.0f) * in.x / levels;
        // Set before the level can be skipped, because the next level's interpolation divides by
        // it.
        t[kk] = 1.0f - std::pow(1.0f - reach / 100.0f, 1.0f / levels);
        if (z < t[kk])
            continue;
        const int passes = static_cast<int>(std::floor(g / (static_cast<float>(k) * in.p0) + 0.5f));
        S[kk] = 0;
        if (in.n >= passes) {
            S[kk] = z;
        } else {
            const float share = g / (100.0f * levels * static_cast<float>(passes));
            const float q = share * static_cast<float>(in.n) / z;
            Classes d;
            d.fill(z);
            // Past the week's quarter-hours there is no slot left to spread over.
            for (int m = 1; m <= std::min(passes, in.n); ++m)
                class_pass(a, q / static_cast<float>(in.n - m + 1), &d, &S[kk]);
        }
        if (S[kk] < t[kk]) {
            S[kk - 1] = 0;
            continue;
        }
        return level_done(k);
    }
    // With the sum equal to its target phi is 0, so v1 becomes 100 x in.x, the whole cume.
    S[10] = t[10];
    return level_done(10);
}

int estimate(int bits, const EstInput& in, LevelSums* sums, EstResult* out)
{
    if (bits == 1)
        return FREQEST(in, out);
    if (bits == 2)
        return REACHEST(in, out);
    return MIXEST(in, sums, out);
}
