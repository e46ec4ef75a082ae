// The station schedule run headless over a buy of market 105 made by the
// program's own routines (qbstsched): the station choice, the lines and
// their arithmetic, new and deleted lines, the week pages and headings,
// the menu and the printed orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tvbuy/quilbex/qbrun.h"

namespace {

class StationSchedule : public Quilbex {
protected:
    std::string out;
    RunResult sched(int weeks, const V& keys, const V& env = {}) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        V e = k.env();
        e.push_back("KVR_LPT1=" + machine_path(m, "C:\\LPT1.OUT"));
        e.insert(e.end(), env.begin(), env.end());
        RunResult r = machine_run(m, "qbstsched", {std::to_string(weeks)}, "C:\\KVRSPOT\\", e, 60);
        out = r.out;
        return r;
    }
    // The dump's line that starts with `head`.
    std::string line(const std::string& head) {
        size_t at = out.find(head);
        if (at == std::string::npos) return "";
        return out.substr(at, out.find('\n', at) - at);
    }
};

TEST_F(StationSchedule, Explore) {
    RunResult r = sched(6, {"@snap choice", "\"XXX\"", "Enter", "@snap m414", "Backspace*3", "Esc"});
    std::printf("%s\n", out.c_str());
    std::string st0 = line("station 0 ").substr(10, 5);
    r = sched(6, {"\"" + st0 + "\"", "Enter", "@snap heads", "\"W1\"", "Enter", "\"a\"", "Enter", "Enter*10", "@snap lines", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::printf("%s\n", out.c_str());
    Snapshot s = snap("heads");
    for (int i = 0; i < 25; i++) std::printf("%s\n", snap_row(s, i).c_str());
    s = snap("lines");
    for (int i = 0; i < 25; i++) std::printf("%s\n", snap_row(s, i).c_str());
}

}  // namespace
