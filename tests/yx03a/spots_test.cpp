// Spot entry as a whole program: invoices typed in line by line, saved,
// loaded back; the duplicate invoice; deleted and added lines; the book
// months; the printout; the save dialog; and the chain after it.
#include "tests/yx03a/pbrun.h"

#include <cstring>

#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbworkrec.h"

namespace {

using V = std::vector<std::string>;

class Spots : public PbRun {
protected:
    // The estimates editor hands ATL89HND back for spot entry.
    void from_estimates(const std::string& sch = "ATL89HND") {
        work_from(sch);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode(sch, "spots", 2, 3, 14, 1)));
    }
    std::string dump(const std::string& name) {
        Snapshot s = snap(name);
        std::string t;
        for (auto& r : s.rows) t += r + "\n";
        return t;
    }
};

TEST_F(Spots, Explore) {
    from_estimates();
    RunResult r = run(script({"@snap tgl", "Enter", "@snap hdr", "\"WAAA\"", "Enter", "\"020689\"", "Enter",
                              "\"021289\"", "F10", "@snap grid",
                              "\"020689\"", "@snap typed", "Enter", "@snap day", "Enter", "\"830p\"", "Enter",
                              "\"125\"", "Enter", "Enter", "\"F1\"", "Enter", "@snap line1", "\"07\"", "Enter", "Enter", "\"8p\"", "Enter", "@snap line2", "F10", "@snap menu", "Esc", "@snap after"}));
    std::cerr << failed << "\n" << dump("grid") << dump("typed") << dump("day") << dump("line1") << dump("line2") << dump("menu") << dump("after") << elog();
}

}  // namespace
