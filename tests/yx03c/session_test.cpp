// yx03c in a session run by yx03: yx03a's REPORT starts it, its exit 70
// brings yx03a back; and after the ratings collection yx03b, on the work
// files, with the where-word that yx03b leaves.
#include <filesystem>
#include <fstream>
#include <iterator>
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
                              "ATL89NEW", "ATL89DEC", "ATL90FEB", "BOS89DEC"})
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

TEST_F(Session, AfterTheRatingsCollection) {
    // A stand-in yx03a leaves ATL89MKT's work files and the link record for
    // the reports and exits 60; yx03b rates the spots and exits 50; yx03c
    // reports on the work files and exits 70; the stand-in yx03a keeps what
    // it finds and ends the session.
    const fs::path stage = fs::path(m.root) / "stage";
    fs::create_directories(stage / "in");
    for (const char* ext : {"pbh", "pbs", "pbe"})
        std::ofstream(stage / "in" / (std::string("work.") + ext), std::ios::binary)
            << machine_read(m, post(std::string("ATL89MKT.") + ext));
    std::ofstream(stage / "in" / "link.$$$", std::ios::binary) << link_bytes(SAMPLE_SCH_MKT, "reports", 2, 14);
    std::ofstream(stage / "stage.plan") << "in=in exit=60\nout=after exit=99\n";
    ASSERT_TRUE(machine_install(m, RTGSTAGE, post("YX03A")));
    RunResult r = run({"@snap choice", "Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"},
                      {"KVR_STAGE_DIR=" + stage.string()}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    std::ifstream log(stage / "stage.log");
    std::string first, second;
    std::getline(log, first);
    std::getline(log, second);
    EXPECT_EQ(first, "yx03a in=in exit=60");
    EXPECT_EQ(second, "yx03a out=after exit=99");
    EXPECT_EQ(snap_row(snap("choice"), 0).substr(70), "ATL89MKT");
    // the report of the work files, which the ratings collection rewrote
    std::string mkp = machine_read(m, "C:\\POSTBUY.MKP");
    ASSERT_EQ(mkp.size(), 19u * 136);
    EXPECT_EQ(mkp.substr(13 * 136, 22), "|MARKET SUMMARY    3 |");
    std::ifstream in(stage / "after" / "link.$$$", std::ios::binary);
    std::string link(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(link.size(), 33u);
    EXPECT_EQ(link.substr(0, 9), std::string("ATL89MKT") + '\0');
    EXPECT_EQ(link.substr(9, 9), std::string("savequit") + '\0');
    EXPECT_EQ(link[24], 2);
    std::ifstream pin(stage / "after" / "work.pbh", std::ios::binary);
    std::string pbh(std::istreambuf_iterator<char>(pin), {});
    ASSERT_GT(pbh.size(), 53u);
    EXPECT_EQ(static_cast<uint8_t>(pbh[51]), 30);
    // the session is over: the driver cleared the work files
    EXPECT_FALSE(exists("WORK.PBH"));
}

}  // namespace
