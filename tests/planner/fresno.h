// What the tests of the reports on FRESNO's Birch survey (032SP89F, 72
// stations) share: the planner menu, the report under test and stand-ins
// for the header (which fills the block from the survey), Hour-by-Hour and
// the radio main menu; the survey's station list and control stations as
// the test reads them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/radiosurvey.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace fresno {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

class FresnoReport : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun keyed;
    ArbSurvey arb;
    std::vector<ScnStation> scn;
    // The report `program` (lower case), the n-th choice of the planner menu.
    void start(const std::string& program, int choice)
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        std::string upper = program;
        for (char& ch : upper)
            ch = static_cast<char>(ch - 'a' + 'A');
        ASSERT_TRUE(machine_install(m, bin_dir() + "/" + program, kProg + upper));
        for (const char* n : {"WDTPH", "WDTPE", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* ext : {".arb", ".rtg", ".ctr", ".scn", ".qcn"})
            copy("surveys", std::string("032sp89f") + ext);
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
        ASSERT_EQ(arb_read("C:\\WDTDATA\\032SP89F.ARB", 100, &arb), 0);
        ASSERT_EQ(scn_read("C:\\WDTDATA\\032SP89F.SCN", &scn), 0);
        ASSERT_EQ(scn.size(), 72u);
        choice_ = choice;
    }
    void copy(const std::string& variant, const std::string& file)
    {
        ASSERT_TRUE(machine_install(m, m.root + "/variants/" + variant + "/wdtdata/" + file,
                                    std::string("C:\\WDTDATA\\") + file));
    }
    // wdtpa, then the report through the stand-in header; Hour-by-Hour, a
    // stand-in too, says the selection it is handed.
    RunResult run(const V& script, const V& settings)
    {
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "PLANPROBE_BOOKS=032SP89F"};
        env.insert(env.end(), settings.begin(), settings.end());
        V keys(static_cast<size_t>(choice_ - 1), "Right");
        keys.push_back("Enter");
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
    // Control stations 1..`firsts` first, then list entries from 1 on, `count` in all.
    std::vector<int> selection(int firsts, int count) const
    {
        std::vector<int> sel;
        for (int k = 1; k <= firsts; ++k)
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

private:
    int choice_ = 1;
};

inline std::string trim(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace fresno
