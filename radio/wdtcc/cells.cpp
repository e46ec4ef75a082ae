// The cells of the cost analysis: groups of joined dayparts, records of the
// comments file, the cost per point and per thousand.
#include <algorithm>

#include "radio/shared/reach.h"
#include "radio/wdtcc/wdtcc.h"

// Reads the schedule as stations s with cells k and works out groups, comment records and cost
// ratios from it. The count of a station's cells is clamped to the table here, and cost_heads and
// cost_record build on that. A group is a head followed by the cells cost_continues joins to it.
int cost_cells(const BuyCommon& b, int s)
{
    return s >= 1 && s <= BUY_MAXSEL ? std::clamp<int>(b.selection(s, 0), 0, BUY_MAXDAYPARTS) : 0;
}

bool cost_continues(const BuyCommon& b, int s, int k)
{
    if (k <= 1)
        return false;
    // The cell before decides: a name ending in '+' pulls the next cell into its group, trailing
    // blanks aside.
    const int p = b.selection(k - 1, s);
    if (p < 1 || p > 25)
        return false;
    const std::string& name = b.daypart_names[static_cast<size_t>(p)];
    const size_t end = name.find_last_not_of(' ');
    return end != std::string::npos && name[end] == '+';
}

std::vector<CostPos> cost_heads(const BuyCommon& b)
{
    std::vector<CostPos> v;
    for (int s = 1; s <= std::clamp<int>(b.n_selected, 0, BUY_MAXSEL); ++s)
        for (int k = 1; k <= cost_cells(b, s); ++k)
            if (!cost_continues(b, s, k))
                v.push_back({s, k});
    return v;
}

int cost_record(const BuyCommon& b, int s, int k)
{
    // Records run on from station to station, counted from 1: after a station of 3 cells, cell 2
    // of the next is record 5.
    int r = k;
    for (int t = 1; t < s; ++t)
        r += cost_cells(b, t);
    return r;
}

float cost_cpp(const BuyCommon& b, int s, int k)
{
    const float a = b.audience(k, s), c = b.unit_cost(k, s), u = area_universe(b);
    return a > 0 && c > 0 ? c * u / (a * 100.0f) : 0.0f;
}

float cost_cpm(const BuyCommon& b, int s, int k)
{
    const float a = b.audience(k, s), c = b.unit_cost(k, s);
    return a > 0 && c > 0 ? c / a * 10.0f : 0.0f;
}

// Solves cost_cpp and cost_cpm for the unit cost. Without an audience no cost follows from a
// ratio, so the old one stays.
float cost_typed(int column, double value, float a, float u, float old)
{
    const float v = static_cast<float>(value);
    switch (column) {
    case 2: return v;
    case 3: return a > 0 ? a / u * v * 100.0f : old;
    case 4: return a > 0 ? a * v / 10.0f : old;
    default: return old;
    }
}
