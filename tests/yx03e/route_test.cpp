// The route to the estimates editor through yx03a's own screens: VIEW of a
// saved schedule passes the header, the book months, the stations and the
// dayparts, whose PROCEED hands over (80); yx03e hands back (70) and the
// real yx03a takes the session up again.
#include "tests/yx03e/estrun.h"

namespace {

using V = std::vector<std::string>;

// VIEW ATL89RPT and PROCEED on each of its set-up screens.
const V kViewToEstimates = {
    "Enter", "Down*3", "Enter", "Down*2", "Enter",   // command menu, VIEW, the third schedule
    "@snap header", "F10", "Enter",                  // header: PROCEED
    "@snap books", "F10", "Enter",                   // book months
    "@snap stations", "F10", "Enter",                // stations
    "@snap dayparts", "F10", "Enter",                // dayparts: on to the estimates
};
// yx03e's command menu: back to the schedule options.
const V kBackToOptions = {"@snap grid", "F10", "Right", "Enter"};

class Route : public EstRun {
protected:
    RunResult program(const std::string& name, const V& lines) {
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script(lines), &keys));
        std::vector<std::string> env = keys.env();
        env.push_back("KVR_TODAY=1989-12-15");
        env.push_back("KVR_SOUND=off");
        RunResult r = machine_run(m, name, {}, POST, env, 60);
        failed = run_failed(keys.snaps);
        return r;
    }
    void expect_route_screens() {
        EXPECT_NE(snap_row(snap("header"), 2).find("SCHEDULE HEADER"), std::string::npos);
        EXPECT_NE(snap_row(snap("books"), 2).find("BOOK MONTHS"), std::string::npos);
        EXPECT_NE(snap_row(snap("stations"), 2).find("S T A T I O N S"), std::string::npos);
        EXPECT_NE(snap_row(snap("dayparts"), 2).find("D A Y P A R T S"), std::string::npos);
    }
};

TEST_F(Route, Yx03ToYx03aSetUpScreensToYx03eAndBack) {
    const std::string pbh = machine_read(m, post("ATL89RPT.PBH"));
    RunResult r = program("yx03", join({kViewToEstimates, kBackToOptions, {"@snap back", "Esc", "Esc"}}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(elog(), "");
    expect_route_screens();
    Snapshot g = snap("grid");
    EXPECT_NE(snap_row(g, 1).find("DAYPART ESTIMATES"), std::string::npos);
    EXPECT_EQ(snap_text(g, 0, 70, 8), "ATL89RPT");
    EXPECT_EQ(snap_text(g, 7, 2, 4), "WBBB");
    EXPECT_NE(snap_row(snap("back"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_FALSE(exists("LINK.$$$"));
    EXPECT_FALSE(exists("WORK.PBH"));
    EXPECT_FALSE(exists("WORK.PBE"));
    EXPECT_EQ(machine_read(m, post("ATL89RPT.PBH")), pbh);   // VIEW changes nothing
}

// The same route one program at a time: the exit code and the link record
// each one leaves are what the next one starts on.
TEST_F(Route, EachProgramOfTheRouteLeavesItsLinkRecordAndExitCode) {
    RunResult r = program("yx03a", kViewToEstimates);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    expect_route_screens();
    Link l = link();
    EXPECT_EQ(l.name, "ATL89RPT");
    EXPECT_EQ(l.where, "estimates");
    EXPECT_EQ(l.mode, 4);
    EXPECT_EQ(l.eskape, 0);
    EXPECT_EQ(l.left, 14);
    EXPECT_EQ(l.exits, 4);
    // the schedule as saved; the dayparts screen marks its ratings (updstat 1)
    std::string work = machine_read(m, post("WORK.PBH")), saved = machine_read(m, post("ATL89RPT.PBH"));
    ASSERT_EQ(work.size(), saved.size());
    EXPECT_EQ(work.substr(3), saved.substr(3));
    EXPECT_EQ(work.substr(0, 3), std::string("A\x01\0", 3));
    ASSERT_TRUE(exists("WORK.PBE"));

    r = program("yx03e", kBackToOptions);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    l = link();
    EXPECT_EQ(l.where, "sch_optns");
    EXPECT_EQ(l.eskape, 3);
    EXPECT_EQ(l.mode, 4);
    EXPECT_EQ(l.exits, 4);

    r = program("yx03a", {"@snap back", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_NE(snap_row(snap("back"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_EQ(elog(), "");
}

}  // namespace
