// Running yx03b on a test machine made from the sample PC, and working out
// from the sample data's own model what it must write.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "postbuy/shared/editdemo.h"
#include "tests/support/machine.h"
#include "tests/yx03b/rtgfix.h"
#include "tools/sampledata/sample.h"

// A machine with the sample PC, entered at \kvrpost\.
inline Machine rtg_machine() {
    Machine m = machine_make(true);
    EXPECT_FALSE(m.root.empty());
    EXPECT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    return m;
}

// Runs yx03b headless with the key script (empty: no key is ever needed).
inline RunResult rtg_run(const Machine& m, const std::string& keys = "") {
    std::ofstream(m.root + "/keys") << keys;
    RunResult r = machine_run(m, "yx03b", {}, "C:\\KVRPOST",
                              {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"}, 60);
    machine_enter(m, "C:\\KVRPOST");
    return r;
}

inline std::string rtg_elog(const Machine& m) { return machine_read(m, "C:\\KVR_ELOG.$$$"); }

// ---- the figures a spot must get, from the sample model ----

// How a spot is looked up, worked out by hand from its time and date: the day
// slot (0 Monday .. 6 Sunday, 7 the Monday-to-Friday block), the quarter hours
// averaged, and the survey week of its date (0: outside the book's weeks).
struct Lookup {
    int slot;
    int qh[2];
    int nqh;
    int week;
};

struct Expect {
    bool data = false;       // the spot has figures (else the no-data values)
    uint64_t area[3] = {}, tot[3] = {};
    bool tot_found = true;
    int32_t rating[3] = {};
    uint16_t weeks = 0;
    std::string pgmname = "              ";
};

inline int sample_station_index(const SampleMarket& m, int code) {
    for (size_t i = 0; i < m.stations.size(); ++i)
        if (m.stations[i].code == code) return static_cast<int>(i) + 1;
    return -1;
}

// Figures of one spot by the book's model: every record of each quarter hour
// for the four-week average ('F'); for the pure projection the first record
// that covers the spot's week (outside the book: the first that covers not
// exactly one week), else the quarter hour's four-week average.
inline Expect rtg_expect(const SampleMarket& m, int book, int stn, const Lookup& lk, char avgtype,
                         const char* const demos[3], bool imp_only = false) {
    Expect e;
    e.data = true;
    int si = sample_station_index(m, stn);
    int16_t rc[3][DEMO_CELLS], uc[3][DEMO_CELLS];
    for (int n = 0; n < 3; ++n) {
        char code[8];
        std::snprintf(code, sizeof code, "%s", demos[n]);
        edit_demo(code, rc[n], uc[n]);
    }
    const SampleStation& st = m.stations[si - 1];
    e.tot_found = !imp_only && !(st.absent_totals & (1u << book));
    std::vector<std::string> names;
    for (int pass = 0; pass < 2; ++pass) {
        bool totals = pass == 1;
        uint64_t s[3] = {}, v[3] = {};
        for (int k = 0; k < lk.nqh; ++k) {
            int q = lk.qh[k];
            SamplePart parts[4];
            int np = sample_parts(si, lk.slot, q, parts);
            std::vector<int> used;
            if (avgtype == 'P') {
                for (int p = 0; p < np && used.empty(); ++p) {
                    int bits = parts[p].weeks >> 4;
                    bool single = bits == 8 || bits == 4 || bits == 2 || bits == 1;
                    if (lk.week ? (bits & (8 >> (lk.week - 1))) != 0 : !single) used.push_back(p);
                }
            }
            if (used.empty())
                for (int p = 0; p < np; ++p) used.push_back(p);
            for (int p : used) {
                e.weeks |= static_cast<uint16_t>(parts[p].weeks >> 4);
                if (!totals) {
                    uint16_t pg = sample_program(m, book, si, lk.slot, q, p);
                    const auto& all = sample_program_names();
                    if (pg < all.size()) names.push_back(all[pg]);
                }
                for (int n = 0; n < 3; ++n) {
                    uint64_t a = 0;
                    for (int i = 0; rc[n][i] != DEMO_END; ++i)
                        a += sample_audience(m, book, si, lk.slot, q, rc[n][i], p, totals);
                    s[n] += a * parts[p].weight;
                    v[n] += parts[p].weight;
                }
            }
        }
        for (int n = 0; n < 3; ++n) (totals ? e.tot : e.area)[n] = s[n] / v[n];
    }
    for (int n = 0; n < 3; ++n) {
        uint64_t u = 0;
        for (int i = 0; uc[n][i] != DEMO_END; ++i) u += sample_universe(m, book, uc[n][i]);
        e.rating[n] = static_cast<int32_t>((static_cast<double>(e.area[n]) * 100.0 / u + 0.05) * 10);
    }
    // Distinct names in the order met: one is shown as it is, two as six and
    // six with '(' over the first 13 characters (the 14th stays as preset),
    // more as VARIOUS.
    std::vector<std::string> distinct;
    for (const auto& n : names) {
        std::string p = (n + "              ").substr(0, 14);
        bool seen = false;
        for (const auto& d : distinct) seen = seen || d == p;
        if (!seen) distinct.push_back(p);
    }
    if (distinct.size() == 1) e.pgmname = distinct[0];
    if (distinct.size() == 2) e.pgmname = distinct[0].substr(0, 6) + "(" + distinct[1].substr(0, 6) + FIX_PGM[13];
    if (distinct.size() > 2) e.pgmname = "VARIOUS       ";
    return e;
}

inline std::string rtg_right(long v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*ld", width, v);
    return buf;
}

inline std::string rtg_weeks(uint16_t bits) {
    std::string s = "    ";
    for (int w = 0; w < 4; ++w)
        if (bits & (8 >> w)) s[w] = static_cast<char>('1' + w);
    return s;
}
