// For the estimates tests: the sample's own figures of a station over a
// book's reads (weights and weight x the demographic's cells) and of a
// demographic's universe, worked out from tools/sampledata's functions.
#pragma once
#include <vector>

#include "formats/book.h"
#include "tools/sampledata/sample.h"
#include "tvbuy/quilbex/stgcalc.h"

struct SampleSums {
    int weights = 0;
    double sum = 0;
};

// `st` 0 is the market total, i + 1 the sample station i.
inline SampleSums sample_sums(const SampleMarket& mk, int book, int st, const DayRead* reads, int n,
                              const std::vector<int>& cells, bool totals = false) {
    SampleSums s;
    if (st > 0) {
        const SampleStation& ss = mk.stations[size_t(st - 1)];
        if ((ss.absent_books >> book & 1) || (totals && (ss.absent_totals >> book & 1))) return s;
    }
    for (int r = 0; r < n; ++r)
        for (int q = reads[r].start; q < reads[r].end; ++q) {
            if (q < sample_first_qh(reads[r].slot) || q > sample_last_qh(reads[r].slot)) continue;
            SamplePart parts[4];
            const int np = sample_parts(st, reads[r].slot, q, parts);
            for (int p = 0; p < np; ++p) {
                s.weights += parts[p].weight;
                for (int c : cells)
                    s.sum += double(parts[p].weight) * sample_audience(mk, book, st, reads[r].slot, q, c, p, totals);
            }
        }
    return s;
}

inline double sample_demo_universe(const SampleMarket& mk, int book, const std::vector<int>& cells) {
    double u = 0;
    for (int c : cells) u += sample_universe(mk, book, book_cell_univ[c]);
    return u;
}
