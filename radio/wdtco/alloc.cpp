/*
 * Turns weights and goals into spots: first per station, then per cell of a station, then per week
 * of a cell. allocate adds up cumes in the given order until the target is passed, STNALLOC hands
 * out chunks by gain in reach, and OPTSPREAD divides evenly. combined_cume prepares the input of
 * an estimate. The functions share no state and pass results only through return values and out
 * parameters.
 */
#include "radio/wdtco/alloc.h"

#include <algorithm>
#include <cmath>

#include "radio/shared/reach.h"
#include "radio/wdtco/goals.h"

float station_need(float v2, const StationIn& st)
{
    // With v2 504, cume 1000 and audience 50 the need is 20 spots. The callers here test the
    // audience first, since 0 would divide by zero.
    return v2 * st.cume / (504.0f * st.aud);
}

bool goals_too_high(float v2, const std::vector<StationIn>& st)
{
    float sum = 0;
    for (const StationIn& s : st)
        if (s.aud > 0)
            sum += station_need(v2, s);
    return sum > 25000.0f;
}

Allocation allocate(int bits, float v1, float v2, float u, const std::vector<StationIn>& st,
                    const std::vector<int>& order)
{
    Allocation a;
    a.spots.assign(st.size(), 0);
    a.cume.assign(st.size(), 0.0f);
    // v1 is a percentage: 40 of a universe of 200,000 makes a target of 80,000 persons.
    const float target = v1 * u / 100.0f;
    const bool budget = (bits & GOAL_BUDGET) != 0;
    float c = 0;
    for (int i : order) {
        const StationIn& s = st[static_cast<size_t>(i)];
        const bool carries = s.aud > 0 && s.cume > 0 && s.active;
        // Rounded to the nearest spot, then raised to one per cell: a need of 3.4 with 5 cells
        // gives 5.
        const int need = carries ? std::max({static_cast<int>(std::floor(station_need(v2, s) + 0.5f)), s.cells, 1}) : 0;
        // Tested before this station's cume is added, so the station that crosses the target still
        // gets its spots. With bits at 2 or below the target stops nothing.
        if ((bits > 2 && target < c) || (!s.active && budget)) {
            // Only the first usable station turned away is kept; its spots and cume stay 0 in the
            // lists.
            if (a.reserve < 0 && carries) {
                a.reserve = i;
                a.reserve_spots = need;
                a.reserve_cume = s.cume;
            }
            continue;
        }
        if (carries) {
            a.spots[static_cast<size_t>(i)] = need;
            a.cume[static_cast<size_t>(i)] = s.cume;
            c += s.cume;
        }
    }
    return a;
}

float CELLDIST(const CellIn& c, int spots)
{
    return FREQDIST(c.aqh, c.cume, c.qh, spots, c.klass);
}

std::vector<int> STNALLOC(const std::vector<CellIn>& cells, int total, bool budget)
{
    const int h = static_cast<int>(cells.size());
    std::vector<int> spots(cells.size(), 0);
    if (h == 0 || total <= 0)
        return spots;
    if (h == 1) {
        spots[0] = total;
        return spots;
    }
    for (int& n : spots)
        n = 1;
    // The spot each cell already has comes off first. A total of 3 over 5 cells still gives 5
    // spots.
    int r = std::max(0, total - h);
    // Larger remainders go out in larger chunks: 52 spots over 5 cells give 10 / 5 + 0.5 = 2.5,
    // rounded to chunks of 3.
    const float x = std::floor(static_cast<float>(r / h)) / 5.0f + 0.5f;
    const int chunk = std::max(1, static_cast<int>(std::floor(x + 0.5f)));
    std::vector<float> now(cells.size());   // each cell's reach with the spots it has
    for (size_t p = 0; p < cells.size(); ++p)
        now[p] = CELLDIST(cells[p], spots[p]);
    while (r > 0) {
        const int step = std::min(chunk, r);
        int best = -1;
        float best_gain = 0;
        for (int p = 0; p < h; ++p) {
            const CellIn& c = cells[static_cast<size_t>(p)];
            // A cell without a cost can't be ranked by gain per cost and would divide by zero.
            if (budget && c.cost <= 0)
                continue;
            float gain = CELLDIST(c, spots[static_cast<size_t>(p)] + step) - now[static_cast<size_t>(p)];
            if (budget)
                gain /= c.cost;
            // The strict test gives ties to the earlier cell and leaves best at -1 when no cell
            // gains.
            if (gain > best_gain) {
                best_gain = gain;
                best = p;
            }
        }
        if (best < 0) {
            // With no gain anywhere the rest is dealt evenly: 7 over 3 cells adds 3, 2 and 2.
            const int each = r / h;
            int left = r - each * h;
            for (int p = 0; p < h; ++p) {
                spots[static_cast<size_t>(p)] += each + (left > 0 ? 1 : 0);
                if (left > 0)
                    --left;
            }
            break;
        }
        spots[static_cast<size_t>(best)] += step;
        // Only this cell's spots changed, so the other stored reaches still hold.
        now[static_cast<size_t>(best)] = CELLDIST(cells[static_cast<size_t>(best)], spots[static_cast<size_t>(best)]);
        r -= step;
    }
    return spots;
}

std::vector<int> OPTSPREAD(int total, const std::vector<bool>& airs, int* new_total)
{
    const int weeks = static_cast<int>(airs.size());
    std::vector<int> out(airs.size(), 0);
    *new_total = 0;
    if (weeks == 0 || total <= 0)
        return out;
    if (weeks > 14) {
        // Slot 0 carries a weekly figure and airs is not consulted: 100 spots over 16 weeks give 6
        // a week and a new total of 96.
        const int weekly = total / weeks;
        out[0] = weekly;
        *new_total = weekly * weeks;
        return out;
    }
    const int m = static_cast<int>(std::count(airs.begin(), airs.end(), true));
    if (m == 0)
        return out;
    // The remainder goes one each to the earliest airing weeks: 11 over 4 gives 3, 3, 3 and 2.
    int left = total - (total / m) * m;
    for (int w = 0; w < weeks; ++w) {
        if (!airs[static_cast<size_t>(w)])
            continue;
        out[static_cast<size_t>(w)] = total / m + (left > 0 ? 1 : 0);
        if (left > 0)
            --left;
    }
    *new_total = total;
    return out;
}

int combined_cume(const std::vector<StationIn>& st, float u, float a00, EstInput* in)
{
    float x = 0;
    int active = 0;
    for (const StationIn& s : st) {
        if (!s.active || s.cells <= 0)
            continue;
        // Counted even without an audience, so the band can reflect more stations than x does.
        ++active;
        if (s.aud > 0 && s.cume > 0)
            x += s.cume;
    }
    if (x <= 0 || u <= 0)
        return 1;
    in->band = station_band(active);
    in->x = x / u;
    // p0 is a percentage while x stays a fraction: 5,000 of 200,000 gives 2.5.
    in->p0 = a00 / u * 100.0f;
    return 0;
}
