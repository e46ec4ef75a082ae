// Schedules picked one after another in one run: each pick starts from the
// chosen schedule's own files, whatever was picked before or whichever
// program wrote the link record the run started with.
#include "tests/yx03a/pbrun.h"

#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"

namespace {

using V = std::vector<std::string>;

class Picks : public PbRun {
protected:
    // Sets a saved schedule's progress and updstat through the record codec.
    void set_state(const std::string& sch, int16_t progress, int16_t updstat) {
        std::string pbh = machine_read(m, post(sch + ".PBH"));
        ASSERT_GE(pbh.size(), static_cast<size_t>(RECA_LEN));
        pbreca a;
        get_reca(reinterpret_cast<const uint8_t*>(pbh.data()), &a);
        a.progress = progress;
        a.updstat = updstat;
        uint8_t b[RECA_LEN];
        put_reca(a, b);
        pbh.replace(0, RECA_LEN, reinterpret_cast<const char*>(b), RECA_LEN);
        ASSERT_TRUE(machine_write(m, post(sch + ".PBH"), pbh));
    }
};

// The estimates editor hands back ATL89HND without a work match file; the
// schedule picked next still gets its own match file copied in, and the
// hand-over keeps the saved one.
TEST_F(Picks, AfterTheEstimatesEditorTheNextScheduleKeepsItsMatchFile) {
    set_state("ATL89BUY", 30, 0);   // reports run: CONTINUE hands over at once
    std::string pbm = machine_read(m, post("ATL89BUY.PBM"));
    ASSERT_FALSE(pbm.empty());
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "sch_optns", 2, 3, 14, 1)));
    RunResult r = run(script({
        "Down*5", "Enter",   // CONTINUE
        "Enter",             // ATL89BUY
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 50);
    EXPECT_EQ(link().name, "ATL89BUY");
    EXPECT_EQ(machine_read(m, post("ATL89BUY.PBM")), pbm);
    EXPECT_TRUE(exists("WORK.PBM"));
    EXPECT_TRUE(exists("WORK.PMX"));
    EXPECT_EQ(elog(), "");
}

// MODIFY ATL89BUY (spot lines and a match file), back to the command menu,
// then another schedule without a match file: nothing of the first is
// handed over as the second one's.
TEST_F(Picks, ASecondPickHandsOverOnlyItsOwnFiles) {
    const V first = {"Enter", "Down", "Enter", "Enter", "Esc", "Esc"};   // MODIFY ATL89BUY, resume menu, list
    struct Case {
        const char* what;
        V keys;
        int mode;
    };
    const Case cases[] = {
        {"CONTINUE", {"Down*5", "Enter", "Down*2", "Enter"}, PB_MODIFY},
        {"REPORT", {"Down*4", "Enter", "Enter"}, PB_REPORT},   // only ATL89RPT is complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* w : {"WORK.PBH", "WORK.PBE", "WORK.PBS", "WORK.PBM", "WORK.PMX", "SPTS_WK.TMP", "LINK.$$$"})
            std::remove(machine_path(m, post(w)).c_str());
        V lines = first;
        lines.insert(lines.end(), c.keys.begin(), c.keys.end());
        RunResult r = run(script(lines));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 50);
        Link l = link();
        EXPECT_EQ(l.name, "ATL89RPT");
        EXPECT_EQ(l.mode, c.mode);
        EXPECT_FALSE(exists("WORK.PBM"));   // ATL89RPT has no match file
        EXPECT_FALSE(exists("WORK.PMX"));
        EXPECT_FALSE(exists("SPTS_WK.TMP"));
        if (c.mode == PB_MODIFY)
            EXPECT_EQ(machine_read(m, post("WORK.PBH")), machine_read(m, post("ATL89RPT.PBH")));
        else
            EXPECT_FALSE(exists("WORK.PBH"));
        EXPECT_EQ(elog(), "");
    }
}

// A schedule whose .PBH cannot be deleted keeps its other files, stays in
// the list and the user is told; the other ticked schedule goes.
TEST_F(Picks, DeleteKeepsAScheduleWhosePostBuyFileCannotBeDeleted) {
    ASSERT_EQ(chmod(machine_path(m, post("ATL89BUY.PBH")).c_str(), 0444), 0);   // read-only
    // their spots' comments go, or stay, with them
    for (const char* c : {"ATL89BUY.MSG", "ATL89HND.MSG"}) ASSERT_TRUE(machine_write(m, post(c), std::string(512, '\0')));
    RunResult r = run(script({
        "Enter", "Down*2", "Enter",
        "Space", "Space",            // tick ATL89BUY and ATL89HND
        "Enter", "\"y\"", "Enter",
        "@expect 24 0 \"ATL89BUY was not deleted (DOS error 5), please press Enter.\"",
        "Enter",
        "@snap after",
        "Esc", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    for (const char* e : {"PBH", "PBE", "PBS", "PBM", "MSG"}) EXPECT_TRUE(exists(std::string("ATL89BUY.") + e)) << e;
    for (const char* e : {"PBH", "PBE", "PBS", "MSG"}) EXPECT_FALSE(exists(std::string("ATL89HND.") + e)) << e;
    Snapshot a = snap("after");
    EXPECT_EQ(snap_text(a, 8, 19, 9), "*ATL89BUY");
    EXPECT_EQ(snap_text(a, 9, 19, 9), " ATL89RPT");
    EXPECT_EQ(snap_attr(a, 8, 20), 0x71);      // current, no longer ticked
    EXPECT_EQ(snap_row(a, 24), "");
}

// What a program writes through the DOS layer is dated by the emulated PC's
// clock: the work file of a hand-over, and the sample schedules as the
// schedule list shows them (the sample writer's clock is 15 December 1989).
TEST_F(Picks, FilesAreDatedByThePcClock) {
    EXPECT_TRUE(keyrun_make(m.root + "/keyrun",
                            script({"Enter", "Down", "Enter", "@snap list", "Esc", "Down*5", "Enter", "Down*2",
                                    "Enter"}),
                            &keys));
    std::vector<std::string> env = keys.env();
    env.push_back("KVR_TODAY=1989-12-21");
    env.push_back("KVR_TIME=10:31:20");
    env.push_back("KVR_SOUND=off");
    RunResult r = machine_run(m, "yx03a", {}, POST, env, 60);
    ASSERT_FALSE(r.signaled) << run_failed(keys.snaps);
    EXPECT_EQ(r.exit_code, 50);
    Snapshot s = snap("list");
    EXPECT_EQ(snap_text(s, 10, 19, 41).substr(15, 10), "12/15/89  ") << snap_row(s, 10);
    ASSERT_TRUE(machine_enter(m, POST));
    for (const char* f : {"WORK.PBH", "LINK.$$$"}) {
        DosFind found;
        ASSERT_EQ(dos_findfirst(f, 0, &found), 0) << f;
        EXPECT_EQ(found.date, (9 << 9) | (12 << 5) | 21) << f;
        EXPECT_EQ(found.time, (10 << 11) | (31 << 5) | 10) << f;
    }
}

}  // namespace
