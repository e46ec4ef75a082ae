// The columns of the ranking, the figures of a daypart and the ranked list.
#include <algorithm>
#include <cmath>

#include "radio/shared/rankgrid.h"
#include "radio/shared/stationrank.h"
#include "radio/wdtcr/wdtcr.h"

// Hundreds give 1 to 3, the cume 6, the county groups 7 and 8, and ratings 11 to 13. For a county
// column the area field holds the group number. rank_column looks columns up by these codes, so
// the two must change together.
int RColumn::code() const
{
    switch (kind) {
    case COL_RTG: return 10 + area;
    case COL_HUN: return area;
    case COL_CUME: return 6;
    default: return 6 + area;
    }
}

// Lays the columns out from left to right and returns in format_col the first screen column after
// the cume. Three areas with both statistics take 17 + 36 + 7 = 60, which stays clear of the
// county columns fixed at 64 and 72.
std::vector<RColumn> rank_columns(const BuyCommon& b, const std::vector<RArea>& areas, bool counties, int* format_col)
{
    std::vector<RColumn> cols;
    int x = 17;
    for (const RArea& a : areas) {
        if (b.statistics[static_cast<size_t>(a.area)]) {
            cols.push_back({COL_RTG, a.area, x});
            x += 6;
        }
        if (b.statistics[static_cast<size_t>(a.area + 3)]) {
            cols.push_back({COL_HUN, a.area, x});
            x += 6;
        }
    }
    // Added whatever the settings are, so the list is never empty and index 0 is a valid fallback
    // in rank_column.
    cols.push_back({COL_CUME, areas.empty() ? 1 : areas[0].area, x});
    x += 7;
    *format_col = x;
    if (counties && b.county_group1[0] > 0)
        cols.push_back({COL_COUNTY, 1, 64});
    if (counties && b.county_group2[0] > 0)
        cols.push_back({COL_COUNTY, 2, 72});
    return cols;
}

int rank_column(const std::vector<RColumn>& cols, int code, const BuyCommon& b)
{
    auto find = [&](int want) {
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].code() == want)
                return static_cast<int>(i);
        return -1;
    };
    if (code > 0) {
        // Above 9 the last digit is the area, or a cume or county code. Code 12 stays 12, the
        // rating of area 2, but 17 becomes 7 because county columns have no separate rating code.
        const int c = code > 9 ? code % 10 : code;
        const int want = c >= 6 ? c : code > 9 ? 10 + c : c;
        if (const int at = find(want); at >= 0)
            return at;
    }
    // Reached for code 0 and for a column that isn't shown: the primary area's rating is tried
    // first, then its hundreds, then the first column.
    const int primary = std::clamp<int>(b.primary_area, 1, 3);
    if (const int at = find(10 + primary); at >= 0)
        return at;
    if (const int at = find(primary); at >= 0)
        return at;
    return 0;
}

// Despite its name, rank_code is an index into columns here, as rank_column returned it, and not a
// statistic code.
float rank_key(const RankWork& w, int entry)
{
    if (w.columns.empty() || entry < 1 || entry > w.n)
        return 0;
    const RColumn& c = w.columns[static_cast<size_t>(w.rank_code)];
    const size_t e = static_cast<size_t>(entry);
    switch (c.kind) {
    case COL_RTG: return w.rating[static_cast<size_t>(c.area)][e];
    case COL_HUN: return w.aqh[static_cast<size_t>(c.area)][e];
    case COL_CUME: return w.cume[e];
    default: return w.county[static_cast<size_t>(c.area)][e];
    }
}

void rank_sort(const BuyCommon& b, RankWork* w)
{
    std::vector<float> keys(static_cast<size_t>(w->n) + 1, 0.0f);
    for (int i = 1; i <= w->n; ++i)
        keys[static_cast<size_t>(i)] = rank_key(*w, i);
    const RankStations s{w->survey, w->n - w->survey, &b.combos, b.call_letters.data(), b.include_components != 0};
    w->list = rank_list(s, keys);
    // Ratings tie on what one decimal shows.
    const int kind = w->columns.empty() ? COL_HUN : w->columns[static_cast<size_t>(w->rank_code)].kind;
    const bool tenths = kind == COL_RTG || kind == COL_COUNTY;
    std::vector<float> equal;
    for (const int e : w->list) {
        const float k = keys[static_cast<size_t>(e)];
        // Only the tie test sees rounded values; the order came from the exact keys. So 3.04
        // stands before 2.96, yet both round to 3.0 and share a rank.
        equal.push_back(tenths ? std::floor(k * 10.0f + 0.5f) / 10.0f : k);
    }
    w->ranks = rank_texts(equal);
}

// Fills w for one daypart. The order matters: the areas decide the columns, the columns decide the
// rank column, and rank_sort needs that column and all the figures.
void rank_compute(const BuyCommon& b, const CountyData& c, int d, RankWork* w)
{
    const int n = std::clamp<int>(b.n_stations_all, 0, BUY_MAXSTATIONS);
    w->n = n;
    w->survey = std::max(0, n - std::clamp<int>(b.n_combos, 0, BUY_MAXCOMBOS));
    w->messages.clear();
    w->areas = rank_areas(b, &w->messages);
    w->columns = rank_columns(b, w->areas, c.on, &w->format_col);
    // Cleared for every area, because one listed for an earlier daypart or setting may be absent
    // now and would keep its old figures.
    for (auto& t : w->aqh)
        t.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (auto& t : w->rating)
        t.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (const RArea& a : w->areas) {
        std::string message;
        w->aqh[static_cast<size_t>(a.area)] = area_aqh(b, a, d, &message);
        if (!message.empty())
            w->messages.push_back(message);
        const float u = b.book_universe[static_cast<size_t>(a.area - 1)];
        // An area without a universe keeps ratings of 0. Otherwise an audience of 30 in a universe
        // of 1000 gives 3.0.
        for (int i = 1; i <= n && u > 0; ++i)
            w->rating[static_cast<size_t>(a.area)][static_cast<size_t>(i)] =
                w->aqh[static_cast<size_t>(a.area)][static_cast<size_t>(i)] / u * 100.0f;
    }
    std::string message;
    w->cume = entry_cumes(b, d, &message);
    // The primary area's audiences and the cumes come from the same rating file, so a missing file
    // would otherwise be reported twice.
    if (!message.empty() && std::find(w->messages.begin(), w->messages.end(), message) == w->messages.end())
        w->messages.push_back(message);
    w->county[1] = county_ratings(b, c, 1);
    w->county[2] = county_ratings(b, c, 2);
    w->rank_code = rank_column(w->columns, b.rank_statistic, b);
    rank_sort(b, w);
}
