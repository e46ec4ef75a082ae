// A session: yx03 runs yx03a, which hands over to yx03e (80), which hands
// back (70) with the link record; yx03a takes the session up again.
#include "tests/yx03e/estrun.h"

namespace {

class Session : public EstRun {};

TEST_F(Session, Yx03ToYx03aToYx03eAndBack) {
    ASSERT_TRUE(machine_install(m, HANDOVER, post("yx03a")));
    std::vector<std::string> keys = {
        "@snap grid",            // yx03e on the schedule yx03a handed over
        "F10", "Right", "@snap menu", "Enter",
        "@snap back",            // yx03a again, at its command menu
        "Esc", "Esc",
    };
    EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script(keys), &this->keys));
    std::vector<std::string> env = this->keys.env();
    env.push_back("KVR_TODAY=1989-12-15");
    env.push_back("KVR_SOUND=off");
    RunResult r = machine_run(m, "yx03", {}, POST, env, 60);
    failed = run_failed(this->keys.snaps);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    Snapshot g = snap("grid");
    EXPECT_NE(snap_row(g, 1).find("DAYPART ESTIMATES"), std::string::npos);
    EXPECT_EQ(snap_text(g, 0, 70, 8), "ATL89RPT");
    EXPECT_NE(snap_row(snap("menu"), 21).find("Schedule Options"), std::string::npos);
    EXPECT_NE(snap_row(snap("back"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_FALSE(exists("LINK.$$$"));
    EXPECT_FALSE(exists("WORK.PBH"));
    EXPECT_FALSE(exists("WORK.PBE"));
    EXPECT_FALSE(exists("YX03A"));   // the first pass gave way to the real program
    EXPECT_TRUE(exists("ATL89RPT.PBH"));
}

// What yx03e leaves for yx03a, read by yx03a's own start-state choice.
TEST_F(Session, TheLinkRecordYx03eWritesForEachWayOut) {
    hand_over(SAMPLE_SCH_DONE, 4);
    RunResult r = est({"F10", "Right", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    Link l = link();
    EXPECT_EQ(l.where, "sch_optns");
    EXPECT_EQ(l.eskape, 3);
    EXPECT_EQ(l.mode, 4);
    EXPECT_EQ(l.left, 14);
    EXPECT_EQ(l.pbflag, 1);

    hand_over(SAMPLE_SCH_DONE, 2);
    r = est({"F10", "End", "Enter"});   // Save & Quit
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(link().where, "savequit");
    EXPECT_FALSE(exists("WORK.PEX"));
    EXPECT_EQ(estimates().size(), 2u);   // compacted: the daypart and the station total
}

}  // namespace
