// yx03b in a session: yx03 starts a stand-in yx03a that leaves the
// schedule's work files and link record and exits 60; yx03 starts yx03b,
// whose exit code picks the next program (a stand-in yx03a or yx03c that
// keeps a copy of the files and ends the session).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/yx03b/rtgrun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

struct Session {
    std::vector<std::string> log;   // the stand-ins' runs
    RunResult yx03;
};

// Leaves the schedule in <root>/stage/in, runs the session, brings the files
// kept by the last stand-in back into \kvrpost\.
Session run_session(const Machine& m, const char* where) {
    Session s;
    const std::vector<FixSpot> spots = {
        {5102, "020689", "0815p", "021989"},
        {5115, "021089", "0940a", "021989"},
        {5102, "020689", "0815p", "999999"},
    };
    FixSchedule sch;
    sch.flights = {{"021989", "021989", "217feb89"}};
    EXPECT_TRUE(fix_write_schedule(sch, spots));
    EXPECT_TRUE(fix_write_link("BOS89", where));
    const fs::path post = machine_path(m, "C:\\KVRPOST");
    const fs::path stage = fs::path(m.root) / "stage";
    fs::create_directories(stage / "in");
    for (const char* f : {"work.pbh", "work.pbs", "link.$$$"}) fs::rename(post / f, stage / "in" / f);
    std::ofstream(stage / "stage.plan") << "in=in exit=60\nout=after exit=99\n";
    EXPECT_TRUE(machine_install(m, RTGSTAGE, "C:\\KVRPOST\\YX03A"));
    EXPECT_TRUE(machine_install(m, RTGSTAGE, "C:\\KVRPOST\\YX03C"));
    std::ofstream(m.root + "/keys") << "";
    s.yx03 = machine_run(m, "yx03", {}, "C:\\KVRPOST",
                         {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps",
                          "KVR_STAGE_DIR=" + stage.string()},
                         60);
    s.log = lines_of((stage / "stage.log").string());
    for (const char* f : {"work.pbs", "link.$$$"})
        if (fs::exists(stage / "after" / f)) fs::copy_file(stage / "after" / f, post / f);
    machine_enter(m, "C:\\KVRPOST");
    return s;
}

TEST(Yx03bSession, WhereWordPicksTheNextProgram) {
    struct Case {
        const char* where;
        const char* next;   // the program yx03 started after yx03b
    };
    for (const Case& c : {Case{"savequit", "yx03a"}, Case{"reports", "yx03c"}}) {
        SCOPED_TRACE(c.where);
        Machine m = rtg_machine();
        Session s = run_session(m, c.where);
        ASSERT_FALSE(s.yx03.signaled);
        EXPECT_EQ(s.yx03.exit_code, 0);
        ASSERT_EQ(s.log.size(), 2u);
        EXPECT_EQ(s.log[0], "yx03a in=in exit=60");
        EXPECT_EQ(s.log[1], std::string(c.next) + " out=after exit=99");

        std::vector<pbact_rec> out = fix_read_spots();
        ASSERT_EQ(out.size(), 3u);
        const char* const demos[3] = {"HH", "W25-54", "A18-49"};
        const SampleMarket& bos = *sample_market(217);
        Expect e0 = rtg_expect(bos, 0, 5102, {0, {58}, 1, 1}, 'P', demos);
        Expect e1 = rtg_expect(bos, 0, 5115, {7, {15}, 1, 2}, 'P', demos);
        EXPECT_EQ(fix_text(out[0].demo[0].zrxproj, 8), rtg_right(static_cast<long>(e0.area[0]), 8));
        EXPECT_EQ(fix_text(out[0].demo[2].stnproj, 9), rtg_right(static_cast<long>(e0.tot[2]), 9));
        EXPECT_EQ(fix_text(out[1].demo[1].zrxrtg, 3), rtg_right(e1.rating[1], 3));
        EXPECT_EQ(fix_text(out[1].pgmname, 14), e1.pgmname);
        EXPECT_EQ(fix_text(out[2].demo[0].zrxproj, 8), "      -1");

        FixLink link;
        ASSERT_TRUE(fix_read_link(&link));
        EXPECT_EQ(link.name, "BOS89");
        EXPECT_EQ(link.where, c.where);
        EXPECT_EQ(link.eskape, 1);
        EXPECT_EQ(link.rtgdone, 1);
        // The session is over: the driver cleared the work files.
        EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBH"));
        EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PSX"));
    }
}

}  // namespace
