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
#include "tools/sampledata/spotrtg.h"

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

// How a spot is looked up, worked out by hand from its time and date.
using Lookup = SampleLookup;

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

// Figures of one spot by the book's model (sample_rated); the program name
// as it is written over the fixtures' FIX_PGM.
inline Expect rtg_expect(const SampleMarket& m, int book, int stn, const Lookup& lk, char avgtype,
                         const char* const demos[3], bool imp_only = false) {
    Expect e;
    e.data = true;
    const SampleStation& st = m.stations[sample_station_index(m, stn) - 1];
    e.tot_found = !imp_only && !(st.absent_totals & (1u << book));
    const SampleRated r = sample_rated(m, book, stn, lk, avgtype, demos);
    for (int n = 0; n < 3; ++n) {
        e.area[n] = r.area[n];
        e.tot[n] = r.tot[n];
        e.rating[n] = r.rating[n];
    }
    e.weeks = r.weeks;
    if (!r.names.empty()) e.pgmname = sample_pgmname(r, FIX_PGM);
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
