// Header changes of saved schedules and what they do to the estimates and
// spots files: a new market empties both and the save drops the old named
// files; a changed or removed demographic blanks its figures only.
#include <cstring>

#include "postbuy/shared/pbworkrec.h"
#include "tests/yx03a/hdrrun.h"

namespace {

class Drops : public HdrRun {};

const std::string CLEAR = "Ctrl-End\nBackspace*25";

// MODIFY the schedule at `down` rows into the list, its HEADER screen.
std::vector<std::string> modify_header(int down) {
    std::vector<std::string> v = {"Enter", "Down", "Enter"};
    if (down > 0) v.push_back("Down*" + std::to_string(down));
    v.insert(v.end(), {"Enter", "Enter"});
    return v;
}

// SAVE & QUIT from the header's menu, under the schedule's own name, back to
// the command menu and out.
const std::vector<std::string> save_and_out = {
    "Right*2", "Enter", "@expect 8 18 \"Save the schedule under the name\"", "Enter",
    "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
};

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Drops, ANewMarketEmptiesBothFilesAndTheSaveLeavesNoStaleNamedFile) {
    ASSERT_TRUE(exists("ATL89HND.PBE"));
    ASSERT_TRUE(exists("ATL89HND.PBS"));
    // AGENCY, Tab to MARKET, BOSTON, F10 from the impressions box
    RunResult r = run(script(join(join(modify_header(1), {"Enter", "Tab", CLEAR, "\"217\"", "Enter", "F10"}),
                                  save_and_out)));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_FALSE(exists("ATL89HND.PBE"));
    EXPECT_FALSE(exists("ATL89HND.PBS"));
    Sched s = sched(machine_read(m, post("ATL89HND.PBH")));
    EXPECT_EQ(std::string(s.a.mktcode, 3), "217");
    EXPECT_EQ(std::string(s.a.mktname, 26), pad("BOSTON", 26));
    EXPECT_EQ(s.a.updstat, 8);

    // Opened and saved again, the schedule still has no estimates or spots.
    r = run(script(join(join(modify_header(1), {"F10"}), save_and_out)));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_FALSE(exists("ATL89HND.PBE"));
    EXPECT_FALSE(exists("ATL89HND.PBS"));
    EXPECT_EQ(elog(), "");
}

struct DemoCase {
    const char* what;
    std::vector<std::string> keys;   // from the header's first field to the menu
    std::vector<std::string> answer; // to the demographics question, if one comes
    int slot;                        // the stored demographic that changes
    bool estimates_blanked;
    const char* code;                // its code afterwards
};

TEST_F(Drops, DemographicChangesBlankOnlyTheirFigures) {
    const std::vector<std::string> to_demo2 = {"Enter", "Tab", "Enter", "Enter", "Enter", "Enter", "Enter"};
    const DemoCase cases[] = {
        {"replaced, estimates dropped",
         join(to_demo2, {CLEAR, "\"m18-49\"", "F10"}), {"\"n\"", "Enter"}, 1, true, "M18-49"},
        {"replaced, estimates kept",
         join(to_demo2, {CLEAR, "\"m18-49\"", "F10"}), {"Enter"}, 1, false, "M18-49"},
        {"removed: no question", join(to_demo2, {"Enter", CLEAR, "F10"}), {}, 2, true, ""},
    };
    const std::string pbh0 = machine_read(m, post("ATL89BUY.PBH"));
    const std::string pbe0 = machine_read(m, post("ATL89BUY.PBE")), pbs0 = machine_read(m, post("ATL89BUY.PBS"));
    DbcRecs est0 = dbc_records(pbe0), act0 = dbc_records(pbs0);
    ASSERT_FALSE(est0.recs.empty());
    ASSERT_FALSE(act0.recs.empty());
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(machine_write(m, post("ATL89BUY.PBH"), pbh0));
        ASSERT_TRUE(machine_write(m, post("ATL89BUY.PBE"), pbe0));
        ASSERT_TRUE(machine_write(m, post("ATL89BUY.PBS"), pbs0));
        std::vector<std::string> keys = join(modify_header(0), c.keys);
        keys.insert(keys.end(), {"Right*2", "Enter"});
        if (!c.answer.empty()) keys.push_back("@expect 21 3 \"One or more DEMOGRAPHIC definitions have changed.\"");
        keys = join(keys, c.answer);
        keys = join(keys, {"@expect 8 18 \"Save the schedule under the name\"", "Enter", "Esc", "Esc"});
        RunResult r = run(script(keys));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(elog(), "");
        Sched s = sched(machine_read(m, post("ATL89BUY.PBH")));
        EXPECT_EQ(std::string(s.a.demo[c.slot], 6), pad(c.code, 6));
        EXPECT_EQ(s.a.updstat, 1);

        DbcRecs est = dbc_records(machine_read(m, post("ATL89BUY.PBE")));
        size_t live0 = 0;
        for (bool d : est0.deleted) live0 += d ? 0 : 1;
        ASSERT_EQ(est.recs.size(), live0);
        for (size_t i = 0, j = 0; i < est0.recs.size(); i++) {
            if (est0.deleted[i]) continue;
            pbest_rec a, b;
            get_pbest(reinterpret_cast<const uint8_t*>(est0.recs[i].data()), &a);
            get_pbest(reinterpret_cast<const uint8_t*>(est.recs[j++].data()), &b);
            for (int d = 0; d < 3; d++) {
                bool blank = d == c.slot && c.estimates_blanked;
                EXPECT_EQ(std::string(b.thsnds[d], 7), blank ? pad("", 7) : std::string(a.thsnds[d], 7));
                EXPECT_EQ(std::string(b.grps[d], 4), blank ? pad("", 4) : std::string(a.grps[d], 4));
                EXPECT_EQ(std::string(b.cpm[d], 6), blank ? pad("", 6) : std::string(a.cpm[d], 6));
            }
            EXPECT_EQ(std::string(b.cost, 7), std::string(a.cost, 7));
        }
        // The spots lose the changed demographic's ratings in every case;
        // deleted spots stay deleted, at their numbers.
        DbcRecs act = dbc_records(machine_read(m, post("ATL89BUY.PBS")));
        ASSERT_EQ(act.recs.size(), act0.recs.size());
        for (size_t i = 0; i < act.recs.size(); i++) {
            EXPECT_EQ(act.deleted[i], act0.deleted[i]);
            pbact_rec a, b;
            get_pbact(reinterpret_cast<const uint8_t*>(act0.recs[i].data()), &a);
            get_pbact(reinterpret_cast<const uint8_t*>(act.recs[i].data()), &b);
            if (act0.deleted[i]) {
                EXPECT_EQ(act.recs[i], act0.recs[i]);
                continue;
            }
            for (int d = 0; d < 3; d++) {
                bool blank = d == c.slot;
                EXPECT_EQ(std::string(b.demo[d].zrxrtg, 3), blank ? pad("", 3) : std::string(a.demo[d].zrxrtg, 3));
                EXPECT_EQ(std::string(b.demo[d].stnproj, 9), blank ? pad("", 9) : std::string(a.demo[d].stnproj, 9));
            }
            EXPECT_EQ(std::string(b.spotdate, 6), std::string(a.spotdate, 6));
        }
    }
}

}  // namespace
