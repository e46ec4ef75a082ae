// The exposure levels: persons of each station reached at least n times,
// walked line by line over the station's spots, then the schedule's levels.
#include <algorithm>
#include <cmath>
#include <string>

#include "radio/shared/cume.h"
#include "radio/shared/reach.h"
#include "radio/shared/rround.h"
#include "radio/wdtcf/wdtcf.h"

namespace {

int stations(const BuyCommon& b) { return std::clamp<int>(b.n_selected, 0, BUY_MAXSEL); }

// True when the line before it names a daypart ending with "+", so this line is a later part of a
// combination. The first line has none before it.
bool joins(const BuyCommon& b, int d, int s)
{
    if (d <= 1)
        return false;
    const std::string& before = b.daypart_names[static_cast<size_t>(b.selection(d - 1, s))];
    return !before.empty() && before.back() == '+';
}

// The limits are exclusive: 0.5 gives row 4 and 0.51 gives row 5. 0 means no fixed row, and the
// caller then takes one for each line from its daypart class.
int ratio_row(float r) { return r > 0.75f ? 6 : r > 0.5f ? 5 : r > 0.42f ? 4 : 0; }

// The levels of station s in persons, (0) its cume.
void station_levels(const BuyCommon& b, Distribution* fd, int s)
{
    const float cume = b.cume_audience(0, s);
    const int N = b.spots(0, s, 0);
    float G = fd->gross_impressions[static_cast<size_t>(s)];
    const int Q = fd->line_qh[static_cast<size_t>(s)];
    fd->exposure_levels(0, s) = cume;
    // Keeps zero out of the divisors below. Levels 1 and up then stay at the zeros EXPOSDIST
    // stored.
    if (N <= 0 || cume <= 0 || G <= 0)
        return;
    // The average audience of a spot as a share of the cume, times the quarter hours. With G 2000,
    // N 10, cume 400 and Q 80 the share is 0.5 and m is 40.
    float m = G * static_cast<float>(Q) / (static_cast<float>(N) * cume);
    const int base = ratio_row(G / (static_cast<float>(N) * cume));
    // Nobody can be reached more often than there are spots.
    for (int n = 1; n <= std::min(FD_LEVELS, N); ++n) {
        float L = 0;
        const float P = fd->exposure_levels(n - 1, s);
        for (int k = 1; k <= 5; ++k) {
            float S = 0;
            // Counts the spots of earlier lines, so the quarter hours left, Q - t, keep falling
            // from line to line.
            int t0 = 0;
            bool done = false;
            for (int i = 1; i <= fd->lines(0, s) && !done; ++i) {
                const int d = fd->lines(i, s);
                const int spots = b.spots(d, s, 0);
                if (spots < 1)
                    continue;
                const int row = base < 4 ? daypart_class(b, b.selection(d, s)) : base;
                const float w = fd_weight(row, k) * m;
                for (int t = t0; t < t0 + spots; ++t) {
                    const float u = static_cast<float>(Q - t);
                    // With fewer quarter hours left than the weight, the share w / u would pass 1,
                    // so everyone in P counts as reached and the walk ends.
                    if (u < w) {
                        S = P;
                        done = true;
                        break;
                    }
                    // Each spot reaches a share of those not yet reached: with P 400 and w 40, u
                    // 80 brings S to 200, and u 79 then to about 301.
                    S += (P - S) * w / u;
                }
                t0 += spots;
            }
            L += S;
        }
        // The mean of the five passes, rounded to whole persons.
        L = std::floor(L / 5.0f + 0.5f);
        fd->exposure_levels(n, s) = L;
        // Each person reached at this level uses up one impression. What is left is spread over
        // the remaining spots and the L persons, who are the P of the next level.
        G = std::max(0.0f, G - L);
        if (N > n && L > 0)
            m = G * static_cast<float>(Q) / (static_cast<float>(N - n) * L);
        if (G < 1)
            break;
    }
}

}  // namespace

float fd_weight(int row, int k) { return static_cast<float>(FREQTAB(row, k)) / 20.0f; }

// Must run before EXPOSDIST, which reads the lines, quarter hours and impressions gathered here.
void FDINIT(const BuyCommon& b, Distribution* fd)
{
    for (int s = 1; s <= stations(b); ++s) {
        int count = 0;
        SlotSet slots{};
        double impressions = 0;
        for (int d = 1; d <= std::clamp<int>(b.selection(s, 0), 0, BUY_MAXDAYPARTS); ++d) {
            if (joins(b, d, s))
                continue;
            fd->lines(++count, s) = static_cast<int16_t>(d);
            impressions += static_cast<double>(std::max(0.0f, b.audience(d, s))) * b.spots(d, s, 0);
            if (b.duration(d, s) <= 0 || b.spots(d, s, 0) <= 0)
                continue;
            const SlotSet own = daypart_slots(b, b.selection(d, s));
            // The slots are merged, so an hour shared by two lines counts once in the quarter
            // hours; 63 is three days of 21 slots.
            for (int j = 1; j <= 63; ++j)
                slots[static_cast<size_t>(j)] = slots[static_cast<size_t>(j)] || own[static_cast<size_t>(j)];
        }
        fd->lines(0, s) = static_cast<int16_t>(count);
        fd->line_qh[static_cast<size_t>(s)] = static_cast<int16_t>(std::min(slots_qh(slots), 32767));
        fd->gross_impressions[static_cast<size_t>(s)] = static_cast<float>(impressions);
    }
}

void EXPOSDIST(const BuyCommon& b, Distribution* fd)
{
    const float u = area_universe(b);
    for (int s = 1; s <= stations(b); ++s) {
        for (int n = 0; n <= FD_LEVELS; ++n)
            fd->exposure_levels(n, s) = 0;
        // Each level is worked out from the one before in persons, so the change to percent has to
        // wait until all are done. Level 0 stays in persons.
        station_levels(b, fd, s);
        for (int n = 1; n <= FD_LEVELS; ++n)
            fd->exposure_levels(n, s) = u > 0 ? fd->exposure_levels(n, s) / u * 100.0f : 0.0f;
    }
    schedule_levels(b, fd);
}

// Joins the stations' percentages level by level. K carries what the stations' sum has beyond the
// joint level into the next level, and B is the base still open. Levels of 40 and 50 give T 70, S
// 90, K 20 and B 80.
void schedule_levels(const BuyCommon& b, Distribution* fd)
{
    int B = 100;
    float K = 0;
    for (int n = 1; n <= FD_LEVELS; ++n) {
        float S = K, a1 = 0, a2 = 0;
        int c = 0;
        for (int s = 1; s <= stations(b); ++s) {
            const float l = fd->exposure_levels(n, s);
            if (l <= 0)
                continue;
            if (c == 0)
                a1 = l;
            else if (c == 1)
                a2 = l;
            S += l;
            ++c;
        }
        // With no station at this level, the carried part alone becomes the level.
        float T = K;
        const float base = static_cast<float>(B);
        if (B <= 0 && c > 0) {
            T = 0;   // no base left to reach
        } else if (c == 1) {
            T = a1;
        } else if (c == 2) {
            T = base * (1.0f - (1.0f - a1 / base) * (1.0f - a2 / base));
        } else if (c >= 3) {
            // Past three times the base the term would turn negative: the whole base is reached.
            const float left = std::max(0.0f, 1.0f - S / (3.0f * base));
            // For three or more stations: a sum of 150 on base 100 leaves 0.5, and 100 * (1 -
            // 0.125) = 87.5.
            T = base * (1.0f - left * left * left);
        }
        // A level can't exceed the one before it. The cut comes before K is taken, so the excess
        // moves on to the next level.
        if (n > 1 && T > fd->schedule_levels[static_cast<size_t>(n - 1)])
            T = fd->schedule_levels[static_cast<size_t>(n - 1)];
        fd->schedule_levels[static_cast<size_t>(n)] = T;
        K = S - T;
        B -= static_cast<int>(std::floor(K));
        // The base is kept from falling below the first level's reach.
        if (static_cast<float>(B) < fd->schedule_levels[1])
            B = rround(fd->schedule_levels[1]);
    }
}
