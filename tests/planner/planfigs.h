// What the planner reports' tests read of the survey files themselves, to
// check the figures the programs show against.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "formats/radiosurvey.h"
#include "tests/support/machine.h"

namespace planfigs {

using V = std::vector<std::string>;

// A survey as the test reads it.
struct Book {
    ArbSurvey arb;
    RtgFile rtg;
};

// The figures of one station entry in one book, as the report is to show them.
struct Fig {
    bool absent = false;
    double v = 0, total = 0, universe = 0;
};

inline std::string trim(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

inline std::string fmt1(double x, int width)
{
    char b[32];
    std::snprintf(b, sizeof b, "%*.1f", width, std::floor(x * 10 + 0.5) / 10);
    return b;
}

// A standard daypart's record: the station's cells summed, the market's, the universe.
inline Fig standard(const Book& b, const std::string& call, int record, const std::vector<int>& cells)
{
    Fig f;
    int block = 0;
    for (int k = 1; k <= b.arb.station_count() && block == 0; ++k)
        if (b.arb.stations[static_cast<size_t>(k - 1)][0] == call)
            block = k;
    f.absent = block == 0;
    for (int c : cells) {
        f.universe += static_cast<double>(b.arb.universes[static_cast<size_t>(c)]);
        f.total += rtg_cell(rtg_record(b.rtg, record), 0, c);
        if (block)
            f.v += rtg_cell(rtg_record(b.rtg, record), block, c);
    }
    return f;
}

// A daypart built from hour records: the weighted sum of its slots' records
// over the quarter hours it covers.
inline Fig built(const Book& b, const std::string& call, const std::vector<std::pair<int, int>>& records, int factor,
          const std::vector<int>& cells)
{
    Fig out;
    for (const auto& [record, weight] : records) {
        const Fig f = standard(b, call, record, cells);
        out.absent = f.absent;
        out.universe = f.universe;
        out.v += weight * f.v;
        out.total += weight * f.total;
    }
    out.v /= factor;
    out.total /= factor;
    return out;
}

inline V with(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A survey of the machine's \WDTDATA\, read in this process; empty when it cannot be.
inline Book read_book(const Machine& m, const std::string& base)
{
    Book b;
    const std::string path = "C:\\WDTDATA\\" + base;
    if (!machine_enter(m, "C:\\WDTDATA", {}) || arb_read((path + ".ARB").c_str(), 100, &b.arb) != 0 ||
        rtg_read((path + ".RTG").c_str(), b.arb.station_count(), &b.rtg) != 0)
        return Book{};
    return b;
}

// The cells of a block of a record, summed.
inline double cells(const Book& b, int block, int record, const std::vector<int>& which)
{
    double sum = 0;
    for (int c : which)
        sum += rtg_cell(rtg_record(b.rtg, record), block, c);
    return sum;
}

}  // namespace planfigs
