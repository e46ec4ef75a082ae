// The cume duplication report wdtpd as a real program, entered from the
// planner menu through the stand-in header over FRESNO (72 stations); its
// cells checked against the test's own reading of the duplication file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "formats/radiosurvey.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

class Wdtpd : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpd", std::string(kProg) + "WDTPD"));
        for (const char* n : {"WDTPH", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* ext : {".arb", ".rtg", ".ctr", ".scn"})
            copy("surveys", std::string("032sp89f") + ext);
        copy("plandup", "032sp89f.ddf");
        // What the test reads: the station list, the control stations, the table.
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
        ASSERT_EQ(arb_read("C:\\WDTDATA\\032SP89F.ARB", 100, &arb), 0);
        ASSERT_EQ(scn_read("C:\\WDTDATA\\032SP89F.SCN", &scn), 0);
        ASSERT_EQ(ddf_read("C:\\WDTDATA\\032SP89F.DDF", 72, &ddf), 0);
        ASSERT_EQ(scn.size(), 72u);
    }
    void copy(const std::string& variant, const std::string& file)
    {
        ASSERT_TRUE(machine_install(m, m.root + "/variants/" + variant + "/wdtdata/" + file,
                                    std::string("C:\\WDTDATA\\") + file));
    }
    // wdtpa, then Cume Duplication (the fourth choice) through the stand-in header.
    RunResult run(const V& script, const V& settings)
    {
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "PLANPROBE_BOOKS=032SP89F"};
        env.insert(env.end(), settings.begin(), settings.end());
        V keys = {"Right", "Right", "Right", "Enter"};
        keys.insert(keys.end(), script.begin(), script.end());
        return keyed_run(m, keys, machine_path(m, std::string(kProg) + "WDTPA"), {}, "C:\\WDTDATA", env, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::string printed()
    {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The list entry (1..) of the station of control record k (1..).
    int entry_of(int k) const
    {
        for (size_t e = 0; e < arb.stations.size(); ++e)
            if (arb.stations[e][0] == scn[static_cast<size_t>(k - 1)].call)
                return static_cast<int>(e + 1);
        return 0;
    }
    int control_of(int entry) const
    {
        for (size_t k = 0; k < scn.size(); ++k)
            if (scn[k].call == arb.stations[static_cast<size_t>(entry - 1)][0])
                return static_cast<int>(k + 1);
        return 0;
    }
    // The cell as it is to read, from the stored tenths.
    std::string cell(int group, int a, int b) const
    {
        if (a == b)
            return a ? "****" : "    ";
        if (a == 0 || b == 0)
            return "    ";
        const int v = ddf[static_cast<size_t>(group * 72 + a - 1)][static_cast<size_t>(b - 1)];
        if (v >= 999)
            return " 100";
        if (v == 0)
            return "    ";
        char t[16];
        std::snprintf(t, sizeof t, "%2d.%d", v / 10, v % 10);
        return t;
    }
    std::string call4(int entry) const
    {
        std::string s = arb.stations[static_cast<size_t>(entry - 1)][0].substr(0, 4);
        s.resize(4, ' ');
        return s;
    }
    // The selection: control stations 1-5 first, then list entries from 1 on, `count` in all.
    std::vector<int> selection(int count) const
    {
        std::vector<int> sel;
        for (int k = 1; k <= 5; ++k)
            sel.push_back(entry_of(k));
        for (int e = 1; static_cast<int>(sel.size()) < count; ++e)
            if (std::find(sel.begin(), sel.end(), e) == sel.end())
                sel.push_back(e);
        return sel;
    }
    static std::string setting(const std::vector<int>& sel)
    {
        std::string s = "PLANPROBE_SELECT=";
        for (size_t i = 0; i < sel.size(); ++i)
            s += (i ? "," : "") + std::to_string(sel[i]);
        return s;
    }
    // Screen row p (1..6) of the matrix from list places first_row, first_col.
    std::string screen_row(const std::vector<int>& sel, int group, int row, int first_col, int cols) const
    {
        std::string s = call4(sel[static_cast<size_t>(row - 1)]) + "   \u2502";
        for (int j = 0; j < cols; ++j)
            s += cell(group, control_of(sel[static_cast<size_t>(row - 1)]),
                      control_of(sel[static_cast<size_t>(first_col + j - 1)])) +
                 "\u2502";
        return s;
    }
    ArbSurvey arb;
    std::vector<ScnStation> scn;
    DdfTable ddf;
    KeyedRun keyed;
};

std::string trim(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST_F(Wdtpd, EachDemographicReadsItsOwnBlock)
{
    const std::vector<int> sel = selection(8);
    struct Case {
        const char* snap;
        int group;
        const char* demo;
    } cases[] = {{"first", 6, "Demo: Women 25-54"}, {"second", 8, "Demo: Adults 18+"},
                 {"third", 11, "Demo: Teens 12-17"}, {"working", 4, "Demo: Women 18+"}};
    auto check = [&](const Case& c) {
        const Snapshot s = snap(c.snap);
        EXPECT_EQ(snap_text(s, 1, 31, 16), "CUME DUPLICATION") << c.snap;
        EXPECT_EQ(trim(snap_text(s, 4, 54, 25)), c.demo) << c.snap;
        EXPECT_EQ(snap_text(s, 4, 3, 14), "Market: FRESNO") << c.snap;
        EXPECT_EQ(snap_text(s, 5, 51, 23), "Daypart:  6a - 12m M-SU") << c.snap;
        std::string heads;
        for (int e : sel)
            heads += call4(e) + " ";
        EXPECT_EQ(snap_text(s, 7, 11, 40), heads) << c.snap;
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(snap_text(s, 2 * p + 6, 3, 48), screen_row(sel, c.group, p, 1, 8)) << c.snap << " " << p;
        EXPECT_EQ(snap_text(s, 9, 9, 7), "\u2500\u253c\u2500\u2500\u2500\u2500\u253c") << c.snap;
    };
    // Women 25-54, Adults 35-64 (adults 18+'s block), Teens 12-17 through the picker.
    const V pick = {"Enter", "\"d\"", "Enter", "Down", "Enter"};
    V keys = {"@snap first"};
    for (const char* s : {"second", "third"}) {
        keys.insert(keys.end(), pick.begin(), pick.end());
        keys.push_back(std::string("@snap ") + s);
    }
    keys.insert(keys.end(), {"Enter", "Enter", "Esc"});
    const RunResult r = run(keys, {setting(sel), "PLANPROBE_NAMES=WOMEN 25-54,ADULTS 35-64,TEENS 12-17"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    for (int i = 0; i < 3; ++i)
        check(cases[i]);
    // A women's demographic of no block of its own: women 18+'s.
    V working = pick;
    working.insert(working.end(), {"@snap working", "Enter", "Enter", "Esc"});
    const RunResult w = run(working, {setting(sel)});
    ASSERT_FALSE(w.signaled) << keyed.failed << w.err << w.out;
    check(cases[3]);
    // The first station's row: 999 is " 100", 998 "99.8", 0 blank, 1500 " 100".
    EXPECT_EQ(screen_row(sel, 4, 1, 1, 5), call4(sel[0]) + "   \u2502****\u2502 100\u250299.8\u2502    \u2502 100\u2502");
}

}  // namespace
