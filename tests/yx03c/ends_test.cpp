// The ends of a run: saving, going back, quitting, the reports not built yet,
// and schedules that give empty reports or are damaged.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/yx03c/rptrun.h"
#include "tools/sampledata/schedules.h"

namespace {

class Ends : public RptRun {
protected:
    // The link record's where-word and eskape.
    std::string where() {
        std::string b = machine_read(m, post("LINK.$$$"));
        return b.size() == 33 ? b.substr(9, b.find('\0', 9) - 9) : "";
    }
    int eskape() {
        std::string b = machine_read(m, post("LINK.$$$"));
        return static_cast<uint8_t>(b[24]) | static_cast<uint8_t>(b[25]) << 8;
    }
    int progress() {
        std::string b = machine_read(m, post("ATL89MKT.PBH"));
        return static_cast<uint8_t>(b[51]) | static_cast<uint8_t>(b[52]) << 8;
    }
};

TEST_F(Ends, EscOnTheChoiceSavesWithEscape) {
    const std::string before = machine_read(m, post("LINK.$$$"));
    RunResult r = run({"@snap choice", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(where(), "escape");
    EXPECT_EQ(eskape(), 2);
    EXPECT_EQ(progress(), 30);
    // only the where-word and eskape changed
    std::string after = machine_read(m, post("LINK.$$$"));
    ASSERT_EQ(after.size(), 33u);
    EXPECT_EQ(after.substr(0, 9), before.substr(0, 9));
    EXPECT_EQ(after.substr(9, 7), std::string("escape") + '\0');
    EXPECT_EQ(after.substr(16, 4), "    ");
    EXPECT_EQ(after.substr(20, 4), before.substr(20, 4));
    EXPECT_EQ(after.substr(26), before.substr(26));
    Snapshot s = snap("choice");
    EXPECT_EQ(snap_row(s, 0).substr(70), "ATL89MKT");
    EXPECT_EQ(snap_text(s, 23, 7, 58), "Estimated vs. actual audience delivery at the market level");
}

TEST_F(Ends, SaveAndQuitFromTheChoiceMenu) {
    RunResult r = run({"Space", "Enter", "Right*2", "Enter"});   // S&Q
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(where(), "savequit");
    EXPECT_FALSE(machine_exists(m, "C:\\POSTBUY.MKP"));
}

TEST_F(Ends, AltF10QuitsLeavingLinkAndScheduleAndErasingTemporaries) {
    const std::string link = machine_read(m, post("LINK.$$$")), pbh = machine_read(m, post("ATL89MKT.PBH"));
    RunResult r = run({"Space", "Enter", "Enter", "Down*2", "Enter",   // VIEW builds the market summary
                       "Alt-F10", "\"y\"", "Enter"});                  // quit from the viewer's menu
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(machine_read(m, post("LINK.$$$")), link);
    EXPECT_EQ(machine_read(m, post("ATL89MKT.PBH")), pbh);
    for (const char* f : {"MKP.TP1", "MKP.TP2", "MKP.TP3", "TOP.TMP", "TMP.VEW"}) EXPECT_FALSE(exists(f)) << f;
}

TEST_F(Ends, NoReportPickedAndBackFromTheOutputScreen) {
    RunResult r = run({"Enter", "@snap none", "Enter", "Space", "Enter", "Enter", "Esc", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_row(snap("none"), 24), "A report must be picked prior to proceeding");
    // Esc on the output screen without the brand report: the report choice again
    EXPECT_NE(snap_row(snap("back"), 1).find("REPORTS"), std::string::npos);
    EXPECT_EQ(where(), "escape");
}

TEST_F(Ends, BrandReportRefusedWithoutABrand) {
    std::string pbh = machine_read(m, post("ATL89MKT.PBH"));
    pbh.replace(3, 25, std::string(25, ' '));   // reca's brand
    ASSERT_TRUE(machine_write(m, post("ATL89MKT.PBH"), pbh));
    RunResult r = run({"End", "Space", "@snap refused", "Enter", "Enter", "@snap none", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_row(snap("refused"), 24), "A Brand Report can not be generated, no brand was specified.");
    EXPECT_EQ(snap_row(snap("none"), 24), "A report must be picked prior to proceeding");
}

TEST_F(Ends, TheDaypartSummaryOfOneDaypart) {
    // One daypart (PR, every day 8 to 11 pm) holding every spot and estimate:
    // its row has the market row's figures under the daypart's days and times.
    RunResult r = run({"Down", "Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    std::string dpp = machine_read(m, "C:\\POSTBUY.DPP");
    ASSERT_EQ(dpp.size(), 27u * 136);
    EXPECT_EQ(dpp.substr(16 * 136, 22), "|MTWRFSS             |");
    EXPECT_EQ(dpp.substr(17 * 136, 55), "|08:00p-11:00p     3 |    1700    3000|  20    30  67%|");
    for (const char* f : {"TOP.TMP", "DPP.TP1", "FDAY.PAX", "FDAY.PEX"}) EXPECT_FALSE(exists(f)) << f;
}

TEST_F(Ends, NoSpotsGiveARowWithoutActualFigures) {
    // Every spot removed: the file holds no record.
    std::string pbs = machine_read(m, post("ATL89MKT.PBS"));
    int hdr = static_cast<uint8_t>(pbs[8]) | static_cast<uint8_t>(pbs[9]) << 8;
    pbs = pbs.substr(0, hdr);
    pbs[4] = pbs[5] = pbs[6] = pbs[7] = 0;
    ASSERT_TRUE(machine_write(m, post("ATL89MKT.PBS"), pbs));
    RunResult r = run({"Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    std::string mkp = machine_read(m, "C:\\POSTBUY.MKP");
    ASSERT_EQ(mkp.size(), 19u * 136);
    std::string row = mkp.substr(13 * 136, 133);
    EXPECT_EQ(row.substr(0, 38), "|MARKET SUMMARY    0 |            3000");
    EXPECT_EQ(row.substr(54, 21), "|          25.0     |");
}

}  // namespace

namespace {

class EmptyParts : public Ends {
protected:
    // The reports but the brand report, to files.
    RunResult seven_to_files() { return run({"Space*7", "Enter", "Enter", "Down", "Enter", "Down", "Enter"}); }
    // The spots file of ATL89MKT without records.
    void no_spots() {
        std::string pbs = machine_read(m, post("ATL89MKT.PBS"));
        int hdr = static_cast<uint8_t>(pbs[8]) | static_cast<uint8_t>(pbs[9]) << 8;
        pbs = pbs.substr(0, hdr);
        pbs[4] = pbs[5] = pbs[6] = pbs[7] = 0;
        ASSERT_TRUE(machine_write(m, post("ATL89MKT.PBS"), pbs));
    }
    // The records of ATL89MKT.PBH from `type` on dropped but the last (Z).
    void drop_from(char type) {
        std::string pbh = machine_read(m, post("ATL89MKT.PBH"));
        size_t at = 194;
        while (at < pbh.size() && pbh[at] < type) at += pbh[at] == 'D' ? 39 : pbh[at] == 'E' ? 18 : 29;
        ASSERT_LT(at, pbh.size());
        pbh = pbh.substr(0, at) + pbh.substr(pbh.size() - 9);
        ASSERT_EQ(pbh.back() == 'Z' || pbh[pbh.size() - 9] == 'Z', true);
        ASSERT_TRUE(machine_write(m, post("ATL89MKT.PBH"), pbh));
    }
    // The rows of a saved report: its lines that are not top, heading or footer.
    std::string file(const char* suffix) { return machine_read(m, std::string("C:\\POSTBUY.") + suffix); }
};

TEST_F(EmptyParts, NoSpotsAtAll) {
    // Rows of zero spots, no duration rows, no spot lines; the session goes on.
    no_spots();
    RunResult r = seven_to_files();
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    EXPECT_NE(file("DPP").find("|08:00p-11:00p     0 |            3000|"), std::string::npos);
    EXPECT_NE(file("STP").find("| WAAA             0 |            2000|"), std::string::npos);
    EXPECT_EQ(file("CDP").find("'s"), std::string::npos);
    EXPECT_NE(file("CDP").find("|Totals"), std::string::npos);
    EXPECT_EQ(file("SSP").find("/89 |"), std::string::npos);
    EXPECT_NE(file("SSP").find("NA - Data not available"), std::string::npos);
}

TEST_F(EmptyParts, NoReportableStationAndNoDaypart) {
    // Every E record and what follows dropped: no station or daypart rows.
    drop_from('E');
    RunResult r = seven_to_files();
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    for (const char* s : {"DPP", "STP", "DSP", "WKP", "SSP"}) {
        SCOPED_TRACE(s);
        std::string f = file(s);
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.find("WAAA"), std::string::npos);
        EXPECT_EQ(f.find("08:00p"), std::string::npos);
        EXPECT_NE(f.find("Copyright 1989"), std::string::npos);
    }
    EXPECT_NE(file("MKP").find("|MARKET SUMMARY    3 |"), std::string::npos);
}

TEST_F(EmptyParts, EscDuringEachBuildLeavesNoTemporaryFile) {
    // Esc at the first look at the keyboard of each report in turn.
    const char* stems[] = {"DPP", "STP", "DSP", "CDP", "WKP", "SSP"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(stems[i]);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_MKT, "reports")));
        std::vector<std::string> keys;
        if (i > 0) keys.push_back("Down*" + std::to_string(i + 1));
        else keys.push_back("Down");
        keys.insert(keys.end(), {"Space", "Enter", "Enter", "Down", "Enter", "@ahead Esc", "@snap choice", "Esc"});
        RunResult r = run(keys);
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 70);
        EXPECT_NE(snap_row(snap("choice"), 1).find("REPORTS"), std::string::npos);
        for (int pos = 1; pos <= 3; ++pos) EXPECT_FALSE(exists(std::string(stems[i]) + ".TP" + std::to_string(pos)));
    }
}

}  // namespace

namespace {

class Unsaved : public EmptyParts {};

TEST_F(Unsaved, AScheduleSavedWithoutSpotsGivesReportsWithoutSpotRows) {
    // ATL89JUL has no spots file: the save writes none for an empty work file
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes("ATL89JUL", "reports")));
    ASSERT_FALSE(exists("ATL89JUL.PBS"));
    RunResult r = seven_to_files();
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    for (const char* s : {"MKP", "DPP", "STP", "DSP", "CDP", "WKP", "SSP"}) {
        SCOPED_TRACE(s);
        std::string f = file(s);
        ASSERT_FALSE(f.empty());
        EXPECT_NE(f.find("Copyright 1989"), std::string::npos);   // the heading and footer
        EXPECT_EQ(f.find("/89 |"), std::string::npos);            // no spot
    }
    EXPECT_NE(file("MKP").find("|MARKET SUMMARY    0 |"), std::string::npos);
    EXPECT_FALSE(exists("ATL89JUL.PBS"));
    EXPECT_FALSE(exists("NOSPOTS.TMP"));
}

// The spot lines under a station's line in the spot detail of the first
// demographic, up to the next station's line.
int spot_lines_of(const std::string& ssp, const std::string& calls) {
    int n = 0;
    bool in = false, stations = false;
    for (size_t at = 0; at + 133 <= ssp.size(); at += 136) {
        std::string l = ssp.substr(at, 133);
        if (stations && l.find("Demographic: ") != std::string::npos) break;
        if (l[14] == '|' && l[15] != ' ') {
            in = l.substr(15, calls.size()) == calls;
            stations = true;
        } else if (in && l.find("/89 |") != std::string::npos) {
            ++n;
        }
    }
    return n;
}

TEST_F(Unsaved, TheSpotDetailListsEachSpotOnce) {
    // ATL89BUY: WDDD+ (5042) stands in both parts of PR but not in LN, which
    // lies between them; its first spot copied to WDDD+
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_BUY, "reports")));
    ASSERT_TRUE(machine_enter(m, POST));
    dbcfile* fp = nullptr;
    ASSERT_EQ(dbopen("ATL89BUY.PBS", &fp), 0);
    int32_t n = 0;
    ASSERT_EQ(dbsize(fp, &n), 0);
    uint8_t rec[ACT_RECLEN];
    uint8_t del = 1;
    int32_t first = 0;
    while (del && first < n) ASSERT_EQ(dbgetr(fp, ++first, rec, &del), 0);
    ASSERT_EQ(del, 0);
    pbact_rec a;
    get_pbact(rec, &a);
    ASSERT_EQ(std::string(a.dptcode, 2), "PR");
    std::memcpy(a.stncode, " 5042", 5);
    put_pbact(a, rec);
    ASSERT_EQ(dbputr(fp, n + 1, rec), 0);
    // WDDD+'s spots of PR, the copy among them
    int want = 0;
    for (int32_t i = 1; i <= n + 1; ++i) {
        ASSERT_EQ(dbgetr(fp, i, rec, &del), 0);
        get_pbact(rec, &a);
        if (!del && a.bdar != 'D' && std::string(a.stncode, 5) == " 5042" && std::string(a.dptcode, 3) == "PR ") ++want;
    }
    ASSERT_EQ(dbclose(fp), 0);

    RunResult r = run({"Down*6", "Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    std::string ssp = file("SSP");
    ASSERT_FALSE(ssp.empty());
    EXPECT_EQ(spot_lines_of(ssp, "WDDD+"), want);
}

TEST_F(Unsaved, TheLogOfTheRunNamesTheRoutineThatWroteIt) {
    // the weekly summary, then the spot detail: its entry is rptmain's
    RunResult r = run({"Down*5", "Space", "Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    std::string log = elog();
    ASSERT_EQ(log.substr(0, log.find("\r\n")), "rptmain rptindx = ");
    EXPECT_EQ(log.substr(log.find("\r\n") + 2, 13), "rptmain 0.07 ");
}

}  // namespace

