// The dayparts screen over the sample schedules: rows, day and station
// toggles, the F and S records written back and the work files brought
// into line with them.
#include "tests/yx03a/setuprun.h"

namespace {

using V = std::vector<std::string>;

class Dayparts : public SetupRun {};

TEST_F(Dayparts, Explore) {
    at_dayparts("ATL89HND");
    RunResult r = run(script({"@snap a", "Tab", "Tab", "@snap b", "F10", "Right*3", "Enter", "@snap c", "Down", "\"KXYZ\"", "Enter", "@snap d", "F10", "Enter", "F10", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    for (const char* n : {"b", "c", "d"}) {
        Snapshot s = snap(n);
        for (auto& row : s.rows) std::cout << row << "\n";
    }
    std::cout << elog();
}

}  // namespace
