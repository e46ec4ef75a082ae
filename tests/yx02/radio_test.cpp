// Radio survey diskettes copied into the radio data directory: the files of
// every survey of a listed market, each compared, the others named; a market
// not listed, a period line that is not there, and a full disk.
#include <filesystem>

#include "tests/yx02/loadrun.h"

namespace {

using V = std::vector<std::string>;

const char* const birch_files[] = {"027SP89F.ARB", "027SP89F.RTG", "027SP89F.SCN", "027SP89G.ARB", "027SP89G.RTG",
                                   "044SP89F.ARB"};
const char* const arb_files[] = {"027FA891.ARB", "027FA891.RTG"};
const char* const qual_files[] = {"027SP89F.CTR", "027SP89F.QCN", "027SP89F.QDF"};

class RadioLoad : public LoadRun {
protected:
    void expect_copied(const char* const* names, size_t n, const std::string& why) {
        for (size_t i = 0; i < n; ++i) {
            std::string dos = std::string("C:\\WDTDATA\\") + names[i];
            std::string want = installed(std::string("wdtdata/") + names[i]);
            ASSERT_FALSE(want.empty()) << names[i];
            EXPECT_TRUE(machine_read(m, dos) == want) << why << ": " << names[i];
            EXPECT_FALSE(read_only(dos)) << why << ": " << names[i];
        }
    }
};

}  // namespace

TEST_F(RadioLoad, EachServiceIsShownAndEverySurveyCopied) {
    RunResult r = load({disk("birch-027sp89"), "Enter", "@expect 24 0 \"File not copied: READ.ME\"", "@snap note",
                        "Enter", "F9", disk("arb-027fa89"), "Enter", "F9", disk("qual-027sp89"), "Enter", "F10"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    expect_copied(birch_files, 6, "birch");
    expect_copied(arb_files, 2, "arb");
    expect_copied(qual_files, 3, "qualitative");
    // Boston's survey on the Birch diskette too; only the note stays there,
    // named while the heading of the survey shown stays
    EXPECT_EQ(files_in("C:\\WDTDATA"),
              (V{"027fa891.arb", "027fa891.rtg", "027sp89f.arb", "027sp89f.ctr", "027sp89f.qcn", "027sp89f.qdf",
                 "027sp89f.rtg", "027sp89f.scn", "027sp89g.arb", "027sp89g.rtg", "044sp89f.arb", "zrxnames.mkt"}));
    EXPECT_EQ(snap_text(snap("note"), 12, 52, 11), "Birch Radio");
    EXPECT_EQ(elog(), "");
}

// A second survey of a market the list does not hold is not copied: its
// files are named, the survey shown is copied.
TEST_F(RadioLoad, ASecondSurveyOfAnUnlistedMarketIsNamedNotCopied) {
    std::string dir = m.root + "/two";
    std::filesystem::copy(m.root + "/diskettes/birch-027sp89", dir);
    std::filesystem::copy(m.root + "/diskettes/radio-unlisted/999FA891.ARB", dir + "/999FA891.ARB");
    std::filesystem::remove(dir + "/READ.ME");
    RunResult r = load({"@disk A: " + dir, "Enter", "@expect 24 0 \"Unable to find mkt code in zrxnames.mkt33\"",
                        "Enter", "@expect 24 0 \"File not copied: 999FA891.ARB\"", "Enter", "F10"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    expect_copied(birch_files, 6, "birch");
    EXPECT_FALSE(machine_exists(m, "C:\\WDTDATA\\999FA891.ARB"));
}

TEST_F(RadioLoad, UnknownMarketsAndServicesCopyNothing) {
    RunResult r = load({disk("radio-unlisted"), "Enter", "@expect 24 0 \"Unable to find mkt code in zrxnames.mkt33\"",
                        "Enter", "@snap finished", "F9", disk("radio-5"), "Enter",
                        "@expect 24 0 \"This diskette does not contain recognizable data\"", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("finished"), 4, 7, 26), " Finished current restore.");
    EXPECT_EQ(files_in("C:\\WDTDATA"), V{"zrxnames.mkt"});
}

// A survey file without its period line ends the loader with 11, 22 or 33 by
// what is missing; nothing is copied.
TEST_F(RadioLoad, AMalformedPeriodLineEndsTheLoader) {
    struct Case {
        const char* third;
        int code;
    } cases[] = {{nullptr, 11}, {"SPRING 1989,METRO", 22}, {"\"SPRING 1989,METRO", 33}};
    for (const Case& c : cases) {
        std::string text = "13,0\r\n\"ATLANTA\"\r\n";
        if (c.third) text += std::string(c.third) + "\r\n1,2,3\r\n";
        std::string dir = m.root + "/bad" + std::to_string(c.code);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(host_write(dir + "/027SP89F.ARB", text));
        RunResult r = load({"@disk A: " + dir, "Enter",
                            "@expect 24 0 \"Error while getting time period. put_hd()" + std::to_string(c.code) + "\"",
                            "Enter"});
        ASSERT_FALSE(r.signaled) << c.code << ": " << failed;
        EXPECT_EQ(r.exit_code, c.code);
        EXPECT_EQ(files_in("C:\\WDTDATA"), V{"zrxnames.mkt"}) << c.code;
    }
}

// A copy that fails is said, with the survey's heading on the screen, and
// leaves the surveys installed before as they were.
TEST_F(RadioLoad, AFailedCopyIsReportedAndChangesNothing) {
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\027SP89F.ARB", "the survey installed before"));
    struct Shown {
        const char* set;
        const char* first;   // the first file copied
        const char* service;
        const char* period;
    } shown[] = {{"birch-027sp89", "027SP89F.ARB", "Birch Radio", "SPRING 1989"},
                 {"arb-027fa89", "027FA891.ARB", "ARB Radio", "FALL 1989"},
                 {"qual-027sp89", "027SP89F.CTR", "Birch Qualitative", "SPRING 1989 QUALITA"}};
    for (const Shown& w : shown) {
        RunResult r = load({disk(w.set), "Enter", "@expect 24 0 \"Disk full - unable to copy " + std::string(w.first) + ".\"",
                            "@snap failed", "Enter",
                            "@expect 24 0 \"Load not finished - the files it had begun were removed.\"", "Enter"},
                           {"KVR_DISKFULL=C:"});
        ASSERT_FALSE(r.signaled) << w.set << ": " << failed;
        EXPECT_EQ(r.exit_code, 0);
        Snapshot s = snap("failed");
        EXPECT_EQ(snap_text(s, 12, 52, 17), (w.service + std::string(17, ' ')).substr(0, 17)) << w.set;
        EXPECT_EQ(snap_text(s, 14, 52, 3), "105") << w.set;   // the market code of radio market 027
        // the period's last columns beside the pop-up
        EXPECT_EQ(snap_text(s, 16, 69, 2), (w.period + std::string(19, ' ')).substr(17, 2)) << w.set;
        EXPECT_EQ(machine_read(m, "C:\\WDTDATA\\027SP89F.ARB"), "the survey installed before");
        EXPECT_EQ(files_in("C:\\WDTDATA"), (V{"027sp89f.arb", "zrxnames.mkt"})) << w.set;
    }
}
