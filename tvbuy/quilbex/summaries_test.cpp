// The daypart and buy summaries over the test buy, run whole: the screens,
// the pages and the printed summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvbuy/quilbex/qbfixrun.h"

namespace {

class Summaries : public FixtureRun {
protected:
    RunResult summ(const V& keys, const V& args = {}) { return run("qbsumm", keys, args); }
};

TEST_F(Summaries, Look) {
    std::string lpt = machine_path(m, "C:\\LPT1.OUT");
    RunResult r = run("qbsumm", {"@snap dp", "F10", "Down*3", "Enter", "End", "Enter", "F10", "Enter", "@snap p0", "Down", "@snap p1", "Down", "@snap p2",
                       "F10", "Down*2", "Enter", "Enter", "F10", "Down*2", "Enter", "Down", "Enter", "Esc", "Esc"}, {}, {"KVR_LPT1=" + lpt});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    for (const char* n : {"dp", "p0", "p1", "p2"}) {
        Snapshot s = snap(n);
        for (int i = 0; i < 25; i++) std::printf("%s\n", snap_row(s, i).c_str());
    }
    std::printf("%s", r.out.c_str());
    std::printf("%s", machine_read(m, "C:\\LPT1.OUT").c_str());
}

}  // namespace
