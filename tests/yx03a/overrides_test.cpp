// The estimate overrides screen over the sample schedules: the marked spots
// listed, ratings and projections converted both ways with the universe of
// the spot's month, the override indicators written into work.pbs.
#include "tests/yx03a/setuprun.h"

namespace {

using V = std::vector<std::string>;

class Overrides : public SetupRun {
protected:
    RunResult run_at(const std::string& keys) { return run(keys, {}, PBAT); }
};

TEST_F(Overrides, Explore) {
    at_dayparts("ATL89HND");
    RunResult r = run_at(script({"@snap a", "Esc"}));
    std::cout << elog();
    ASSERT_FALSE(r.signaled) << failed;
    for (auto& row : snap("a").rows) std::cout << row << "\n";
    std::cout << elog() << r.exit_code << "\n";
}

}  // namespace
