/*
 * Works out the figures a spot should get from the sample market's model. sample_week_of turns a
 * date into the survey week that the lookup carries; sample_rated picks the records of each
 * quarter hour by that week, averages them by weight and derives the ratings; sample_pgmname then
 * makes one field of the names met on the way. Nothing is kept between calls.
 */
#include "tools/sampledata/spotrtg.h"

#include <cstdio>

#include "postbuy/shared/editdemo.h"

namespace {

int station_index(const SampleMarket& m, int code) {
    for (size_t i = 0; i < m.stations.size(); ++i)
        if (m.stations[i].code == code) return static_cast<int>(i) + 1;
    return -1;
}

// Days from the start of the century of a julian date (yyddd).
long day_number(int32_t julian) {
    int year = julian / 1000;
    long days = 0;
    // Callers need only the order and distance of days: 88366 gives 32508 and 89001 gives 32509,
    // so a week can run across New Year.
    for (int y = 0; y < year; ++y) days += y % 4 == 0 ? 366 : 365;
    return days + julian % 1000;
}

}  // namespace

SampleRated sample_rated(const SampleMarket& m, int book, int stn, const SampleLookup& lk, char avgtype,
                         const char* const demos[3]) {
    SampleRated e;
    const int si = station_index(m, stn);
    // An unknown station gets the zeros of a fresh SampleRated, so its ratings are 0, not -1.
    if (si < 0) return e;
    int16_t rc[3][DEMO_CELLS], uc[3][DEMO_CELLS];
    for (int n = 0; n < 3; ++n) {
        char code[8];
        std::snprintf(code, sizeof code, "%s", demos[n]);
        edit_demo(code, rc[n], uc[n]);
    }
    // The first pass fills area and gathers the names, the second fills tot.
    for (int pass = 0; pass < 2; ++pass) {
        const bool totals = pass == 1;
        uint64_t s[3] = {}, v[3] = {};
        for (int k = 0; k < lk.nqh; ++k) {
            const int q = lk.qh[k];
            SamplePart parts[4];
            const int np = sample_parts(si, lk.slot, q, parts);
            std::vector<int> used;
            if (avgtype == 'P') {
                for (int p = 0; p < np && used.empty(); ++p) {
                    const int bits = parts[p].weeks >> 4;
                    const bool single = bits == 8 || bits == 4 || bits == 2 || bits == 1;
                    // Week 3 tests 8 >> 2, which is 2, so a record of weeks 3 and 4 (bits 3) is
                    // taken. The loop ends at the first record that fits.
                    if (lk.week ? (bits & (8 >> (lk.week - 1))) != 0 : !single) used.push_back(p);
                }
            }
            if (used.empty())
                for (int p = 0; p < np; ++p) used.push_back(p);
            for (int p : used) {
                e.weeks |= static_cast<uint16_t>(parts[p].weeks >> 4);
                if (!totals) {
                    const uint16_t pg = sample_program(m, book, si, lk.slot, q, p);
                    const auto& all = sample_program_names();
                    if (pg < all.size()) {
                        const std::string name = (all[pg] + "              ").substr(0, 14);
                        bool seen = false;
                        for (const auto& d : e.names) seen = seen || d == name;
                        if (!seen) e.names.push_back(name);
                    }
                }
                for (int n = 0; n < 3; ++n) {
                    uint64_t a = 0;
                    for (int i = 0; rc[n][i] != DEMO_END; ++i)
                        a += sample_audience(m, book, si, lk.slot, q, rc[n][i], p, totals);
                    // A weighted mean: audiences of 300 and 100 with weights 3 and 1 give 1000 / 4
                    // = 250.
                    s[n] += a * parts[p].weight;
                    v[n] += parts[p].weight;
                }
            }
        }
        for (int n = 0; n < 3; ++n) (totals ? e.tot : e.area)[n] = v[n] ? s[n] / v[n] : 0;
    }
    for (int n = 0; n < 3; ++n) {
        uint64_t u = 0;
        for (int i = 0; uc[n][i] != DEMO_END; ++i) u += sample_universe(m, book, uc[n][i]);
        // Adding 0.05 before the cut rounds to tenths: an area of 3060 over a universe of 100000
        // makes 3.06, then 3.11, then 31. A universe of 0 gives -1.
        e.rating[n] = u ? static_cast<int32_t>((static_cast<double>(e.area[n]) * 100.0 / u + 0.05) * 10) : -1;
    }
    return e;
}

std::string sample_pgmname(const SampleRated& r, const char* before) {
    if (r.names.size() == 1) return r.names[0];
    // Here and when no name was met, before must hold at least 14 characters.
    if (r.names.size() == 2) return r.names[0].substr(0, 6) + "(" + r.names[1].substr(0, 6) + before[13];
    if (r.names.size() > 2) return "VARIOUS       ";
    return std::string(before, 14);
}

int sample_week_of(const SampleMarket& m, int book, int32_t julian) {
    const long day = day_number(julian);
    long s[4];
    for (int w = 0; w < 4; ++w) s[w] = day_number(static_cast<int32_t>(sample_week_start(m, book, w)));
    if (day < s[0] || day > s[0] + 27) return 0;
    for (int w = 0; w < 3; ++w)
        if (s[w] <= day && day < s[w + 1]) return w + 1;
    // The last week has no next start to end it, so it is held to seven days.
    return day <= s[3] + 6 ? 4 : 0;
}
