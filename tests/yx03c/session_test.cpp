// yx03c in a session run by yx03: yx03a's REPORT starts it, its exit 70
// brings yx03a back; and after the ratings collection yx03b, on the work
// files, with the where-word that yx03b leaves.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/yx03c/rptrun.h"

namespace fs = std::filesystem;

namespace {

class Session : public RptRun {
protected:
    void SetUp() override {
        RptRun::SetUp();
        std::remove(machine_path(m, post("LINK.$$$")).c_str());
        // the list of yx03a: the sample schedules and ATL89MKT
        for (const char* n : {"ATL89JUL", "ATL89LOW", "ATL89SUM", "ATL89OVL", "ATL89ENC", "BOS89MAY", "ATL89OTH",
                              "ATL89NEW"})
            for (const char* ext : {".PBH", ".PBE", ".PBS"}) std::remove(machine_path(m, post(std::string(n) + ext)).c_str());
    }
};

TEST_F(Session, ReportFromTheCommandMenuAndBack) {
    RunResult r = run({"Enter", "Down*4", "Enter", "@snap list", "Enter",   // REPORT ATL89MKT: 50
                       "@snap choice", "Space", "Enter", "Enter", "Down", "Enter",    // yx03c: FILE
                       "Down", "Enter",                                                // SAVE: 70
                       "@snap back", "Esc", "Esc"},                                    // yx03a, quit
                      {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("list"), 8, 20, 8), "ATL89MKT");
    EXPECT_EQ(snap_row(snap("choice"), 0).substr(70), "ATL89MKT");
    EXPECT_NE(snap_row(snap("back"), 4).find("COMMANDS"), std::string::npos);
    std::string mkp = machine_read(m, "C:\\POSTBUY.MKP");
    ASSERT_EQ(mkp.size(), 19u * 136);
    EXPECT_EQ(mkp.substr(13 * 136, 22), "|MARKET SUMMARY    3 |");
    // reported: progress 30 in the saved schedule, the session's files gone
    std::string pbh = machine_read(m, post("ATL89MKT.PBH"));
    EXPECT_EQ(static_cast<uint8_t>(pbh[51]) | static_cast<uint8_t>(pbh[52]) << 8, 30);
    EXPECT_FALSE(exists("LINK.$$$"));
    EXPECT_FALSE(exists("WORK.PBH"));
}

}  // namespace
