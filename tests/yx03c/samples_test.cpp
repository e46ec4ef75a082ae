// REPORT on the sample schedule whose ratings are collected (ATL89RPT), as
// a newcomer runs it from the post-buy title: the market summary written to
// a file, each figure against the one worked out here from the sample
// book's model and the schedule's estimates.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "postbuy/shared/editdemo.h"
#include "tests/yx03c/rptrun.h"
#include "tools/sampledata/schedules.h"
#include "tools/sampledata/spotrtg.h"

namespace {

using V = std::vector<std::string>;

class SampleReports : public ::testing::Test, protected KeyedRun {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
    }
    RunResult run(const V& lines) {
        return keyed_run(m, lines, "yx03", {}, POST, {"KVR_TODAY=1989-12-15", "KVR_TIME=10:30:00", "KVR_SOUND=off"},
                         this);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(*this, name); }
    Machine m;
};

// Rounded half up to n places, as the reports print it.
std::string fixed(double v, int n) {
    const double p = std::pow(10.0, n);
    char out[40];
    std::snprintf(out, sizeof out, "%.*f", n, std::floor(v * p + 0.5) / p);
    return out;
}
double value(const std::string& s) { return std::atof(s.c_str()); }
std::string percent(double ratio) { return fixed(ratio * 100.0, 0) + "%"; }

// The words of each column of a report row (the columns between its bars).
std::vector<V> columns(const std::string& row) {
    std::vector<V> cols;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');
    while (std::getline(in, cell, '|')) {
        V words;
        std::stringstream w(cell);
        for (std::string s; w >> s;) words.push_back(s);
        cols.push_back(words);
    }
    return cols;
}

// The schedule: WBBB (5023) in the May 1989 book, two spots of 1100 rated
// by the collection, one estimate of 8 spots, 8800 and 72, 40 and 32 GRPs
// (HH, W25-54, A18-49) of the station's PRIME, one decimal.
struct Worked {
    double imp, univ, egrps, eimp;
};

Worked worked(int k) {
    const SampleMarket& atl = *sample_market(105);
    const char* const demos[3] = {"HH", "W25-54", "A18-49"};
    const int book = 1;
    // Tuesday May 2 at 8:00p (before the book's weeks), Wednesday May 10 at 9:00p
    const SampleLookup spots[2] = {{1, {56, 57}, 2, 0}, {2, {60, 61}, 2, 1}};
    Worked w{};
    for (const SampleLookup& lk : spots) w.imp += static_cast<double>(sample_rated(atl, book, 5023, lk, 'P', demos).area[k]);
    char code[8];
    std::snprintf(code, sizeof code, "%s", demos[k]);
    int16_t rc[DEMO_CELLS], uc[DEMO_CELLS];
    edit_demo(code, rc, uc);
    for (int i = 0; uc[i] != DEMO_END; ++i) w.univ += sample_universe(atl, book, uc[i]);
    const double grps[3] = {72, 40, 32};
    w.egrps = grps[k];
    w.eimp = value(fixed(grps[k] * w.univ / 100.0 / 1000.0, 1));   // thousands, stored to the tenth
    return w;
}

TEST_F(SampleReports, TheMarketSummaryOfTheRatedSampleHoldsItsWorkedOutFigures) {
    RunResult r = run({"Enter", "Down*4", "Enter",                                     // REPORT
                       "@expect 8 20 \"ATL89RPT\"", "Enter",                          // ATL89RPT: 50
                       "Space", "Enter", "Enter", "Down", "Enter",                     // the market summary to FILE
                       "Down", "Enter",                                                // SAVE: 70
                       "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    const std::string mkp = machine_read(m, "C:\\POSTBUY.MKP");
    ASSERT_GE(mkp.size(), 16u * 136);
    const double cost = 2200, spots = 2, ecost = 8800, espots = 8;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::string row = mkp.substr((13 + k) * 136, 133);
        SCOPED_TRACE(row);
        EXPECT_EQ(row.find('*'), std::string::npos);
        std::vector<V> all = columns(row);
        // the summary's spots and cost; the other demographics' name only
        ASSERT_EQ(all.size(), k == 0 ? 7u : 6u);
        if (k == 0) {
            EXPECT_EQ(all[0], (V{"MARKET", "SUMMARY", "2"}));
            EXPECT_EQ(all[1], (V{"2200", "8800"}));
        } else {
            EXPECT_EQ(all[0], (V{"Demographic", k == 1 ? "W25-54" : "A18-49"}));
        }
        const std::vector<V> c(all.end() - 5, all.end());
        const Worked w = worked(k);
        // GRPs: the projections over the universe
        const double g = value(fixed(w.imp / w.univ * 100.0, 5));
        EXPECT_EQ(c[0], (V{fixed(g, 0), fixed(w.egrps, 0), percent(g / w.egrps)}));
        // thousands: whole persons shown to the tenth of a thousand
        const double a = std::trunc((w.imp + 50) / 100) / 10;
        EXPECT_EQ(c[1], (V{fixed(a, 1), fixed(w.eimp, 1), percent(a / w.eimp)}));
        const double avg = g / spots, eavg = w.egrps / espots;
        EXPECT_EQ(c[2], (V{fixed(avg, 1), fixed(eavg, 1), percent(avg / eavg)}));
        const double cpp = value(fixed(cost / g, 2)), ecpp = value(fixed(ecost / w.egrps, 2));
        EXPECT_EQ(c[3], (V{fixed(cpp, 2), fixed(ecpp, 2), percent(cpp / ecpp)}));
        const double cpm = value(fixed(cost / w.imp * 1000, 2)), ecpm = value(fixed(ecost / w.eimp, 2));
        EXPECT_EQ(c[4], (V{fixed(cpm, 2), fixed(ecpm, 2), percent(cpm / ecpm)}));
        // the estimate and the delivery are of one size: no index far off 100%
        EXPECT_GT(g / w.egrps, 0.25);
        EXPECT_LT(g / w.egrps, 4.0);
    }
}

}  // namespace
