// The reach model worked out on its own for the tests: five classes of
// listeners, the spots laid on the quarter-hours one after another.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace reachcalc {

inline const int kTab[6][5] = {{60, 21, 11, 6, 2},   {52, 24, 14, 7, 3},   {47, 24, 16, 9, 4},
                               {40, 26, 16, 11, 7},  {26, 26, 21, 16, 11}, {20, 20, 20, 20, 20}};

// The class of a daypart of `qh` quarter-hours, `morning` when it holds any
// hour from 6 to 10 a.m. Monday to Friday.
inline int klass_of(int qh, bool morning) { return qh > 503 ? 1 : (qh <= 280 && morning) ? 3 : 2; }

inline int row_of(float r, int otherwise) { return r > 0.75f ? 6 : r > 0.5f ? 5 : r > 0.42f ? 4 : otherwise; }

// One class of listeners over `spots` spots from quarter-hour t0 on.
inline float lay(float S, float cume, float w, int qh, int t0, int spots, bool* full)
{
    for (int t = t0; t < t0 + spots; ++t) {
        if (qh - t < w) {
            *full = true;
            return cume;
        }
        S = S + (cume - S) * w / static_cast<float>(qh - t);
    }
    return S;
}

inline float cell_reach(float aqh, float cume, int qh, int spots, int klass)
{
    if (spots == 0 || aqh == 0 || cume == 0)
        return 0;
    if (spots >= qh)
        return cume;
    const int row = row_of(aqh / cume, klass);
    const float m = qh * aqh / (20 * cume);
    float sum = 0;
    for (int k = 0; k < 5; ++k) {
        bool full = false;
        sum += lay(0, cume, m * kTab[row - 1][k], qh, 0, spots, &full);
    }
    return std::min(sum / 5, cume);
}

struct Cell {
    int spots, klass;
};
// `exhausted` counts the classes whose walk ended before their last cell.
inline float station_reach(float imp, float cume, int qh, const std::vector<Cell>& cells, int* exhausted = nullptr)
{
    int spots = 0;
    for (const Cell& c : cells)
        spots += c.spots;
    if (spots == 0 || imp == 0 || cume == 0 || qh == 0)
        return 0;
    const float r = imp / (spots * cume), m = imp * qh / (20 * cume * spots);
    float sum = 0;
    for (int k = 0; k < 5; ++k) {
        float S = 0;
        int t0 = 0;
        bool full = false;
        for (const Cell& c : cells) {
            if (c.spots == 0)
                continue;
            const int row = row_of(r, 2) < 4 ? c.klass : row_of(r, 2);
            S = lay(S, cume, m * kTab[row - 1][k], qh, t0, c.spots, &full);
            t0 += c.spots;
            if (full) {
                if (exhausted && t0 < spots)
                    ++*exhausted;
                break;
            }
        }
        sum += S;
    }
    return sum / 5;
}

// The schedule's reach in percent from the stations' reaches.
inline float schedule_reach(const std::vector<float>& stations)
{
    std::vector<float> r;
    for (float x : stations)
        if (x > 0)
            r.push_back(x);
    float sum = 0;
    for (float x : r)
        sum += x;
    if (r.empty())
        return 0;
    if (r.size() == 1)
        return r[0];
    if (r.size() == 2)
        return 100 * (1 - (1 - r[0] / 100) * (1 - r[1] / 100));
    return 100 * (1 - std::pow(1 - sum / 300, 3.0f));
}

}  // namespace reachcalc
