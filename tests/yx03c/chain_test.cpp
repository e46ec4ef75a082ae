// The session through the ratings collection with every program real, as
// the state table leads there without spot entry: yx03a's RECLLCT (collect
// the ratings again) passes the data files screen to save as, which writes
// the work files and hands over with "savequit" (60); yx03b rates the spots
// (70); yx03a saves the schedule at save as; REPORT then runs yx03c (50) on
// it, which hands back (70); yx03a ends the session.
#include <cstdio>
#include <cstring>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/yx03c/rptrun.h"
#include "tools/sampledata/schedules.h"

namespace {

using V = std::vector<std::string>;

class Chain : public RptRun {
protected:
    void SetUp() override {
        RptRun::SetUp();
        std::remove(machine_path(m, post("LINK.$$$")).c_str());
    }
    // The first spot of a spots file, and that spot written back.
    pbact_rec first_spot(const std::string& name) {
        pbact_rec r{};
        EXPECT_TRUE(machine_enter(m, POST));
        dbcfile* f = nullptr;
        if (dbopen(name.c_str(), &f) != 0) return r;
        uint8_t rec[ACT_RECLEN] = {}, del = 0;
        EXPECT_EQ(dbgetr(f, 1, rec, &del), 0);
        get_pbact(rec, &r);
        dbclose(f);
        return r;
    }
    void put_first_spot(const std::string& name, const pbact_rec& r) {
        ASSERT_TRUE(machine_enter(m, POST));
        dbcfile* f = nullptr;
        ASSERT_EQ(dbopen(name.c_str(), &f), 0);
        uint8_t rec[ACT_RECLEN] = {};
        put_pbact(r, rec);
        EXPECT_EQ(dbupdr(f, 1, rec), 0);
        EXPECT_EQ(dbclose(f), 0);
    }
};

TEST_F(Chain, Yx03aRecollectsThroughYx03bThenReportsThroughYx03c) {
    // the first spot's ratings blanked: only the collection can put them in
    pbact_rec spoilt = first_spot("ATL89MKT.PBS");
    for (pbact_demo& d : spoilt.demo) std::memset(d.zrxrtg, ' ', sizeof d.zrxrtg);
    put_first_spot("ATL89MKT.PBS", spoilt);
    // what yx03b alone makes of the schedule (its figures are tested with it)
    for (const char* ext : {"PBH", "PBS"})
        ASSERT_TRUE(machine_write(m, post(std::string("WORK.") + ext), machine_read(m, post(std::string("ATL89MKT.") + ext))));
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_MKT, "savequit", 2, 14)));
    RunResult alone = run({}, {}, "yx03b");
    ASSERT_FALSE(alone.signaled) << failed;
    ASSERT_EQ(alone.exit_code, 70);
    const pbact_rec rated = first_spot("WORK.PBS");
    ASSERT_NE(std::string(rated.demo[0].zrxrtg, 3), "   ");
    for (const char* w : {"WORK.PBH", "WORK.PBS", "WORK.PSX", "LINK.$$$"}) std::remove(machine_path(m, post(w)).c_str());

    RunResult r = run({"Enter", "Down", "Enter", "Down*6", "Enter",   // MODIFY ATL89MKT
                       "@snap resume", "Down*5", "Enter",            // RECLLCT: 60, yx03b, 70
                       "@snap save", "F10",                          // yx03a at save as
                       "@snap menu", "Down*4", "Enter",              // REPORT
                       "Down*4", "Enter",                            // ATL89MKT, the fifth: 50
                       "@snap choice", "Space", "Enter", "Enter", "Down", "Enter",   // yx03c: FILE
                       "Down", "Enter",                                                // SAVE: 70
                       "@snap back", "Esc", "Esc"},
                      {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(snap_text(snap("resume"), 16, 25, 7), "RECLLCT");
    Snapshot s = snap("save");
    EXPECT_NE(snap_row(s, 2).find("SAVE SCHEDULE"), std::string::npos);
    EXPECT_NE(snap_row(s, 8).find("ATL89MKT"), std::string::npos);
    EXPECT_NE(snap_row(snap("menu"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_EQ(snap_row(snap("choice"), 0).substr(70), "ATL89MKT");
    EXPECT_NE(snap_row(snap("back"), 4).find("COMMANDS"), std::string::npos);
    // the collection put the ratings back and the save kept them
    pbact_rec again = first_spot("ATL89MKT.PBS");
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(std::string(again.demo[i].zrxrtg, 3), std::string(rated.demo[i].zrxrtg, 3)) << i;
    // the report of the saved schedule, and progress 30 stored
    std::string mkp = machine_read(m, "C:\\POSTBUY.MKP");
    ASSERT_EQ(mkp.size(), 19u * 136);
    EXPECT_EQ(mkp.substr(13 * 136, 22), "|MARKET SUMMARY    3 |");
    std::string pbh = machine_read(m, post("ATL89MKT.PBH"));
    EXPECT_EQ(static_cast<uint8_t>(pbh[1]) | static_cast<uint8_t>(pbh[2]) << 8, 0);   // ratings current
    EXPECT_EQ(static_cast<uint8_t>(pbh[51]) | static_cast<uint8_t>(pbh[52]) << 8, 30);
    EXPECT_FALSE(exists("LINK.$$$"));
    EXPECT_FALSE(exists("WORK.PBH"));
    // one entry only: the report program's note of the report it built
    EXPECT_EQ(elog().find("\r\n"), elog().rfind("\r\n"));
    EXPECT_EQ(first_log_line(), "rptmain rptindx = ");
}

// yx03a's half of the hand-over alone: RECLLCT ends in exit 60 with the
// schedule in the work files, its ratings marked to be collected.
TEST_F(Chain, RecollectHandsOverWithSavequitAndExit60) {
    RunResult r = run({"Enter", "Down", "Enter", "Down*6", "Enter", "Down*5", "Enter"}, {}, "yx03a");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    std::string l = machine_read(m, post("LINK.$$$"));
    ASSERT_EQ(l.size(), 33u);
    EXPECT_EQ(l.substr(0, 9), std::string("ATL89MKT") + '\0');
    EXPECT_EQ(l.substr(9, 9), std::string("savequit") + '\0');
    EXPECT_EQ(l[22] | l[23] << 8, 2);   // mode MODIFY
    EXPECT_EQ(l[24] | l[25] << 8, 0);   // eskape: the main program
    std::string pbh = machine_read(m, post("WORK.PBH"));
    ASSERT_GT(pbh.size(), 3u);
    EXPECT_EQ(pbh[1] | pbh[2] << 8, 1);
    EXPECT_EQ(machine_read(m, post("WORK.PBS")), machine_read(m, post("ATL89MKT.PBS")));
}

// A spot moved in spot entry, then REPORT: the ratings collection first
// (60), the reports after it (50), and yx03c's SAVE (70) brings yx03a to
// save as: the saved schedule holds the moved spot with its new ratings.
TEST_F(Chain, ASpotMovedInSpotEntryIsRatedReportedAndSaved) {
    ASSERT_EQ(write_sample_schedules(m.root), 0);
    const pbact_rec before = first_spot("ATL89RPT.PBS");
    ASSERT_EQ(std::string(before.spottime, 5), "0800p");
    RunResult r = run({"Enter", "Down", "Enter", "Down*10", "Enter",   // MODIFY ATL89RPT
                       "Down*4", "Enter",                             // SPOTS
                       "Space", "Enter",                              // its first invoice
                       "Enter*2", "Ctrl-End", "\"900p\"", "Enter",     // the first spot at 9:00p
                       "F10", "Right*5", "Enter",                     // REPORT: 60, yx03b, 50
                       "Space", "Enter", "Enter", "Down", "Enter",    // yx03c: FILE
                       "Down", "Enter",                               // SAVE: 70
                       "F10", "Esc", "Esc"},                          // save as, out
                      {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(first_log_line(), "rptmain rptindx = ");
    pbact_rec moved = first_spot("ATL89RPT.PBS");
    EXPECT_EQ(std::string(moved.spottime, 5), "0900p");
    EXPECT_EQ(std::string(moved.qhcode, 2), "61");
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_NE(std::string(moved.demo[i].zrxrtg, 3), std::string(before.demo[i].zrxrtg, 3));
        EXPECT_NE(std::string(moved.demo[i].zrxrtg, 3), "   ");
    }
    std::string pbh = machine_read(m, post("ATL89RPT.PBH"));
    EXPECT_EQ(static_cast<uint8_t>(pbh[1]) | static_cast<uint8_t>(pbh[2]) << 8, 0);   // ratings current
    EXPECT_EQ(machine_read(m, "C:\\POSTBUY.MKP").size() % 136, 0u);
    EXPECT_FALSE(exists("WORK.PBS"));
}

}  // namespace
