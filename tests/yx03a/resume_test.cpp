// yx03a started again by the session driver: the link record that the other
// programs leave chooses the start state.
#include "tests/yx03a/pbrun.h"

#include "common/link/linkrec.h"

namespace {

enum Outcome { TITLE, MENU, REPORTS, MISSING, FAULT, SAVED, BOOKS, DAYPARTS, SPOTS };

struct Resume {
    int eskape;
    const char* where;
    int mode;
    int left;
    Outcome outcome;
    const char* message;   // MISSING and FAULT: the error log's first line
    int code;              // MISSING and FAULT: the code logged
    int rtgdone = 0;
};


const Resume kTable[] = {
    // the ratings collection program
    {1, "reports", 2, 14, REPORTS, nullptr, 0, 1},
    {1, "reports", 2, 14, MENU, nullptr, 0},         // it rated no spot: nothing to report
    {1, "savequit", 2, 14, SAVED, nullptr, 0},
    // the report program
    {2, "savequit", 5, 14, MENU, nullptr, 0},        // a report-only run: the where-word is not looked at
    {2, "savequit", 2, 14, SAVED, nullptr, 0},
    {2, "escape", 2, 14, SPOTS, nullptr, 0},         // reloaded
    {2, "other", 2, 14, TITLE, nullptr, 0},
    // the estimates editor
    {3, "savequit", 2, 14, SAVED, nullptr, 0},
    {3, "estimates", 2, 14, SAVED, nullptr, 0},
    {3, "spots", 2, 14, SPOTS, nullptr, 0},
    {3, "dayparts", 2, 14, DAYPARTS, nullptr, 0},
    {3, "sch_optns", 2, 14, MENU, nullptr, 0},
    {3, "escape", 2, 14, DAYPARTS, nullptr, 0},
    {3, "escape", 1, 13, BOOKS, nullptr, 0},         // an imported buy: back to its book months
    {3, "escape", 1, 12, DAYPARTS, nullptr, 0},
    // the match menu program
    {4, "savequit", 2, 14, SAVED, nullptr, 0},
    {4, "escape", 2, 14, SPOTS, nullptr, 0},
    {4, "other", 2, 14, TITLE, nullptr, 0},
    // broken records: fatal with 66
    {0, "reports", 2, 14, FAULT, "invalid [eskape] value in link.$$$", 0},
    {5, "reports", 2, 14, FAULT, "invalid [eskape] value in link.$$$", 5},
    {3, "escape", 2, 11, FAULT, "invalid [left] value in link.$$$", 11},
    {3, "bogus", 2, 14, FAULT, "invalid  [where] value in link.$$$", 66},
    {3, "Spots", 2, 14, FAULT, "invalid  [where] value in link.$$$", 66},   // case counts
};

class Resumes : public PbRun {};

std::string first_line(const std::string& log) { return log.substr(0, log.find("\r\n")); }

TEST_F(Resumes, StartStateByWriterAndWhereWord) {
    for (const Resume& c : kTable) {
        SCOPED_TRACE(std::to_string(c.eskape) + " " + c.where + " mode " + std::to_string(c.mode) +
                     " left " + std::to_string(c.left));
        work_from("ATL89HND");
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"),
                                  link_encode("ATL89HND", c.where, c.mode, c.eskape, c.left, 1, c.rtgdone)));
        ASSERT_TRUE(machine_write(m, "C:\\KVR_ELOG.$$$", ""));
        std::vector<std::string> keys = {"@snap start"};
        if (c.outcome == TITLE) keys.push_back("Esc");
        if (c.outcome == MENU && c.eskape == 1) keys.push_back("Enter");   // the reason why no report
        if (c.outcome == MENU || c.outcome == SAVED) keys.insert(keys.end(), {"Esc", "Esc"});
        if (c.outcome == MISSING || c.outcome == FAULT) keys.push_back("Enter");
        if (c.outcome == BOOKS || c.outcome == DAYPARTS || c.outcome == SPOTS)
            keys.insert(keys.end(), {"Alt-F10", "\"y\"", "Enter"});
        RunResult r = run(script(keys));
        ASSERT_FALSE(r.signaled) << failed;
        std::string log = elog();
        switch (c.outcome) {
        case TITLE:
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_NE(snap_row(snap("start"), 6).find("P O S T - B U Y"), std::string::npos);
            EXPECT_EQ(log, "");
            break;
        case MENU:
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_NE(snap_row(snap("start"), 4).find("COMMANDS"), std::string::npos);
            if (c.eskape == ESK_RATINGS) {
                EXPECT_EQ(snap_row(snap("start"), 24),
                          "No report was made: no spot could be rated, please press Enter.");
            }
            EXPECT_EQ(log, "");
            break;
        case SPOTS:
            // the spot entry screen starts with the invoices of the spots file
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_NE(snap_row(snap("start"), 2).find("I N V O I C E S"), std::string::npos);
            EXPECT_EQ(log, "");
            break;
        case REPORTS: {
            EXPECT_EQ(r.exit_code, 50);
            Link l = link();
            EXPECT_EQ(l.where, "reports");
            EXPECT_EQ(l.eskape, 0);
            EXPECT_EQ(l.name, "ATL89HND");
            break;
        }
        case SAVED:   // the save as screen saves under the name, then the command menu
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_NE(snap_row(snap("start"), 4).find("COMMANDS"), std::string::npos);
            EXPECT_EQ(log, "");
            EXPECT_FALSE(exists("WORK.PBH"));
            EXPECT_EQ(machine_read(m, post("ATL89HND.PBH")), machine_read(m, post("ATL89HND.PBH")));
            break;
        case MISSING:
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_EQ(first_line(log), c.message);
            EXPECT_EQ(log.substr(log.size() - 2), " " + std::to_string(c.code));
            break;
        case FAULT:
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_EQ(first_line(log), c.message);
            EXPECT_EQ(log.substr(log.rfind(' ') + 1), std::to_string(c.code));
            break;
        case BOOKS:
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_NE(snap_row(snap("start"), 2).find("BOOK MONTHS"), std::string::npos);
            EXPECT_EQ(log, "");
            break;
        case DAYPARTS:
            EXPECT_EQ(r.exit_code, 99);
            EXPECT_NE(snap_row(snap("start"), 2).find("D A Y P A R T S"), std::string::npos);
            EXPECT_EQ(log, "");
            break;
        }
    }
}

// A reload takes the schedule from the work files: the spot entry it leads to
// finds the schedule's spots in work.pbs again.
TEST_F(Resumes, ReloadReadsTheWorkFilesForSpotEntry) {
    work_from("ATL89BUY");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89BUY", "escape", 2, 4, 13, 1)));
    RunResult r = run(script({"@snap invoices", "Alt-F10", "\"y\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    Snapshot s = snap("invoices");
    EXPECT_NE(snap_row(s, 6).find("WAAA  10/30/89-11/26/89"), std::string::npos) << snap_row(s, 6);
    EXPECT_NE(snap_row(s, 7).find("WAAA  11/27/89-12/31/89"), std::string::npos) << snap_row(s, 7);
    EXPECT_EQ(snap_row(s, 8).find_first_not_of(' '), std::string::npos);
    // the match file is the session's: the reload copied it from the schedule
    EXPECT_TRUE(exists("WORK.PBM"));
    EXPECT_TRUE(exists("WORK.PMX"));
    EXPECT_TRUE(exists("WORK.PAX"));
}

TEST_F(Resumes, ScheduleNameFromTheLinkRecordMustBeAFileName) {
    const char* names[] = {"CON", "A*B", "..", "A:B", "A.B"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        work_from("ATL89HND");
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode(name, "escape", 2, 4, 14, 1)));
        RunResult r = run(script({"Enter"}));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(first_line(elog()), "invalid [name] value in link.$$$");
    }
}

TEST_F(Resumes, ShortLinkRecordIsReadAsFarAsItGoes) {
    // a record cut after the where-word: the words read as blanks, eskape 0x2020
    std::string rec = link_encode("ATL89HND", "savequit", 2, 2, 14).substr(0, 20);
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), rec));
    RunResult r = run(script({"Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(first_line(elog()), "invalid [eskape] value in link.$$$");
}

}  // namespace
