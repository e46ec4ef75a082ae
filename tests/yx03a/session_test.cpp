// A post-buy session: the session driver yx03 runs yx03a, and stand-ins for
// the other programs of the chain hand back to it through the link record.
#include <fstream>
#include <sstream>

#include "tests/yx03a/pbrun.h"

namespace {

const char* const kWorkFiles[] = {
    "WORK.PBS", "WORK.PBH", "WORK.PBE", "WORK.PSX", "WORK.PEX", "WORK.PAX", "WORK.PBM",
    "WORK.PMX", "WORK.PX2", "WORK.PX3", "WORK.MSG", "WORK.UQX", "SPTS_WK.TMP", "LINK.$$$",
};

class Session : public PbRun {
protected:
    void SetUp() override {
        PbRun::SetUp();
        for (const char* p : {"yx03b", "yx03c", "yx03e", "yx03f"})
            ASSERT_TRUE(machine_install(m, PBSTUB, post(p)));
    }
    void plan(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        ASSERT_TRUE(machine_write(m, post("PBSTUB.PLAN"), text));
    }
    std::vector<std::string> stub_runs() {
        std::vector<std::string> v;
        std::istringstream in(machine_read(m, post("PBSTUB.LOG")));
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
    std::vector<std::string> work_left() {
        std::vector<std::string> v;
        for (const char* w : kWorkFiles)
            if (exists(w)) v.push_back(w);
        return v;
    }
};

TEST_F(Session, ReportsOfASavedScheduleAndBackToTheMenu) {
    plan({"where=escape eskape=2 exit=70"});
    RunResult r = run(script({
        "@snap title",
        "Enter", "Down*4", "Enter", "Enter",   // REPORT ATL89RPT: yx03a exits 50
        "@snap back",                          // yx03c has run; yx03a takes the session up again
        "Esc", "Esc",                          // to the title, and quit
    }), {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    std::vector<std::string> runs = stub_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], "yx03c name=ATL89RPT where=reports mode=5 eskape=0 left=14 exits=0");
    // a report-only run comes back at the command menu
    EXPECT_NE(snap_row(snap("back"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_NE(snap_row(snap("title"), 6).find("P O S T - B U Y"), std::string::npos);
    EXPECT_TRUE(work_left().empty()) << work_left()[0];
    EXPECT_TRUE(exists("ATL89RPT.PBH"));
    EXPECT_TRUE(exists("ATL89RPT.PBS"));
}

TEST_F(Session, LeftoverLinkRecordGivesAFreshStart) {
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "savequit", 2, 2, 14)));
    ASSERT_TRUE(machine_write(m, post("WORK.PBH"), "old"));
    RunResult r = run(script({"@snap first", "Esc"}), {"big"}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    // the old link record was removed before yx03a started: a fresh start
    EXPECT_NE(snap_row(snap("first"), 6).find("P O S T - B U Y"), std::string::npos);
    EXPECT_TRUE(work_left().empty());
}

TEST_F(Session, ResumptionIntoSpotEntryAndOutOfTheSession) {
    // CONTINUE a schedule whose reports were run: the reports again (50);
    // the report program leaves with "escape", which reloads the schedule for
    // spot entry; Alt-F10 there ends the session, which removes the work files
    plan({"where=escape eskape=2 exit=70"});
    RunResult r = run(script({"Enter", "Down*5", "Enter", "Down*2", "Enter", "@snap spots", "Alt-F10", "\"y\"", "Enter"}), {},
                      "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    std::vector<std::string> runs = stub_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], "yx03c name=ATL89RPT where=reports mode=2 eskape=0 left=14 exits=3");
    EXPECT_EQ(elog(), "");
    EXPECT_NE(snap_row(snap("spots"), 2).find("I N V O I C E S"), std::string::npos);
    EXPECT_TRUE(work_left().empty());
}

}  // namespace
