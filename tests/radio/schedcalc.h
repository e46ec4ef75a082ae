// The schedule programs' tests: saved schedules opened through the stand-in
// of the saved-schedules program, variants of them written with the
// schedule codec, and the figures the tests work out on their own.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "radio/shared/cume.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/reach.h"
#include "radio/shared/schedfile.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace schedcalc {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

inline BuyCommon load(const std::string& dos_path)
{
    BuyCommon b;
    std::string why;
    EXPECT_EQ(sched_load(dos_path, &b, &why), 0) << why;
    return b;
}

// A variant of a saved schedule, written where the sample ones lie.
inline void write(const Machine& m, const std::string& name, const BuyCommon& b)
{
    const std::vector<uint8_t> bytes = sched_encode(b);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\" + name, std::string(bytes.begin(), bytes.end())));
}

// The audiences and cumes of every cell, from the sample survey.
inline void audiences(BuyCommon* b, Ratings* rt)
{
    RecordSource src;
    ASSERT_EQ(source_open(&src, "C:\\WDTDATA\\030FA89F.RTG", b->n_stations_all - b->n_combos), 0);
    ASSERT_EQ(read_ratings(*b, &src, rt), 0);
    source_close(&src);
    cell_audiences(b, *rt);
}

// The figures of the schedule by their definitions.
struct Figures {
    float u = 0;
    double rating(const BuyCommon& b, int d, int s) const { return b.audience(d, s) / u * 100.0; }
    double grp(const BuyCommon& b, int d, int s) const { return rating(b, d, s) * b.spots(d, s, 0); }
    double cost(const BuyCommon& b, int s) const
    {
        double c = 0;
        for (int j = s ? s : 1; j <= (s ? s : b.n_selected); ++j)
            for (int d = 1; d <= b.selection(j, 0); ++d)
                c += static_cast<double>(b.unit_cost(d, j)) * b.spots(d, j, 0);
        return c;
    }
    double grps(const BuyCommon& b, int s) const
    {
        double g = 0;
        for (int j = s ? s : 1; j <= (s ? s : b.n_selected); ++j)
            for (int d = 1; d <= b.selection(j, 0); ++d)
                g += grp(b, d, j);
        return g;
    }
    double impressions(const BuyCommon& b, int s) const
    {
        double i = 0;
        for (int j = s ? s : 1; j <= (s ? s : b.n_selected); ++j)
            for (int d = 1; d <= b.selection(j, 0); ++d)
                i += static_cast<double>(b.audience(d, j)) * b.spots(d, j, 0);
        return i;
    }
    long spots(const BuyCommon& b, int s) const
    {
        long n = 0;
        for (int j = s ? s : 1; j <= (s ? s : b.n_selected); ++j)
            for (int d = 1; d <= b.selection(j, 0); ++d)
                n += b.spots(d, j, 0);
        return n;
    }
};

// Reach and frequency of the model for the block as it stands.
struct Reach {
    ReachState st;
    BuyCommon b;
};
inline Reach reach_of(const BuyCommon& b, const Ratings& rt)
{
    Reach r{{}, b};
    CELLRF(&r.b, &r.st, rt);
    return r;
}

// The keyed run of a schedule file through the stand-in.
struct Runner {
    Machine& m;
    KeyedRun keyed;
    bool printer = false;   // the main menu's printer codes in the block
    RunResult open(const std::string& file, const V& script, const std::vector<std::string>& env = {})
    {
        std::vector<std::string> all = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_TIME=10:30:00",
                                        "KVR_LPT1=" + m.root + "/lpt1.prn"};
        all.insert(all.end(), env.begin(), env.end());
        std::remove((m.root + "/lpt1.prn").c_str());   // each run's print on its own
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTCK"), printer ? V{"open", "C:\\WDTDATA\\" + file, "printer"} : V{"open", "C:\\WDTDATA\\" + file},
                         "C:\\WDTDATA", all, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::vector<std::string> messages() { return run_messages(keyed.keys.snaps); }
    std::string printed()
    {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

inline std::string fmt(double v, const char* picture) { return FNFMT(v, picture); }

// A printed line put together column by column (TAB as the printer has it).
struct Line {
    std::string text;
    Line& at(int col, const std::string& s)
    {
        if (static_cast<int>(text.size()) < col - 1)
            text.resize(static_cast<size_t>(col - 1), ' ');
        text += s;
        return *this;
    }
    std::string end() const { return text + "\r\n"; }
};


}  // namespace schedcalc
