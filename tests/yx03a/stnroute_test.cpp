// The stations screen reached through yx03a's own set-up screens over the
// sample PC and a ratings book of 21 reporting stations: the first 20 shown
// with a message, every reportable station in the schedule's list, the
// stations kept across a change of the impressions type made on the header
// screen, and the session going on to the estimates editor.
#include <cstdio>

#include "tests/yx03a/setuprun.h"
#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

// MODIFY the n-th schedule (ATL89BIG, ATL89BUY, ATL89HND, ATL89OWN, ...).
V modify(int schedule) {
    V keys = {"Enter", "Down", "Enter"};
    if (schedule > 0) keys.push_back("Down*" + std::to_string(schedule));
    keys.push_back("Enter");
    return keys;
}
// The book months: both flight months (November, December 1989) take the
// December book, PROCEED; the data files screen finds it and goes on to the
// stations.
const V kDecemberBook = {"Ctrl-End", "\"DEC 89\"", "Down", "Ctrl-End", "\"DEC 89\"", "F10", "Enter"};
// RPTPDS of the resume menu, then the book months.
V to_stations(int schedule) { return join({modify(schedule), {"Down", "Enter"}, kDecemberBook}); }

class BigBook : public SetupRun {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_sample_schedules(m.root), 0);
        ASSERT_EQ(write_setup_schedules(m.root), 0);
        ASSERT_TRUE(write_big_book(m.root));
    }
    // The screen shows the first 20 of the book's stations and nothing of
    // the 21st.
    void expect_twenty(const Snapshot& s) {
        EXPECT_EQ(snap_text(s, 6, 50, 5), "KAXY ");
        EXPECT_EQ(snap_text(s, 15, 62, 5), "KTXY ");   // the twentieth
        EXPECT_EQ(snap_row(s, 24).substr(0, 57), "More than 20 reportable stations: the first 20 are shown.");
        for (int row = 0; row < 24; ++row) EXPECT_EQ(snap_row(s, row).find("KUXY"), std::string::npos) << row;
    }
};

// An imported buy of the 21 stations: the 21st keeps its place, its spot
// and its estimates though no field shows it.
TEST_F(BigBook, TheTwentyFirstStationOfAnImportedBuyStays) {
    RunResult r = run(script(join({to_stations(0), {"@snap big"}, kProceedTwice})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    Snapshot s = snap("big");
    expect_twenty(s);
    EXPECT_EQ(snap_text(s, 15, 24, 5), "KTXY ");   // the twentieth field
    V st = stations();
    ASSERT_EQ(st.size(), 21u);
    EXPECT_EQ(st[19], " 5020 KTXY  Y");
    EXPECT_EQ(st[20], " 5021 KUXY  Y");
    EXPECT_EQ(spots_of_station(" 5021"), 1);
    EXPECT_EQ(estimates_of_station(" 5021"), 2);
    // the D records name the book the data files screen read
    std::string pbh = work("PBH");
    EXPECT_NE(pbh.find("105DEC89"), std::string::npos);
}

// Stations typed by hand only: the book's 21 go into the schedule's list as
// reportable and not used, after the typed ones, which keep their codes.
TEST_F(BigBook, EveryReportableStationGoesIntoTheList) {
    RunResult r = run(script(join({to_stations(3), {"@snap own"}, kProceedTwice})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    Snapshot s = snap("own");
    expect_twenty(s);
    EXPECT_EQ(snap_text(s, 6, 12, 5), "KONE ");
    EXPECT_EQ(snap_text(s, 7, 12, 5), "KTWO ");
    EXPECT_EQ(snap_text(s, 8, 12, 5), "     ");
    V st = stations();
    ASSERT_EQ(st.size(), 23u);
    EXPECT_EQ(st[0], " 1000 KONE  Y");
    EXPECT_EQ(st[1], " 1001 KTWO  Y");
    for (int i = 0; i < 21; ++i) {
        char want[16];
        std::snprintf(want, sizeof want, " %d K%cXY  N", 5001 + i, 'A' + i);
        EXPECT_EQ(st[static_cast<size_t>(i) + 2], want);
    }
    EXPECT_EQ(spots_of_station(" 1001"), 1);
}

// The header screen turns ATL89BIG to station totals, in whose file KAXY is
// missing: the stations screen keeps every station of the schedule; KAXY,
// no longer a reportable station, is given a code of its own and its spot
// and estimates follow it; the others keep their codes and their records.
TEST_F(BigBook, StationsKeptAcrossAChangeOfTheImpressionsType) {
    RunResult r = run(script(join({
        modify(0),
        {"Enter",                                  // HEADER
         "Enter*10", "Right", "@snap totals",      // the impressions box: STATION TOTALS
         "Enter", "@snap asked", "Enter",          // the estimates' figures kept (YES)
         "F10", "Enter"},                          // PROCEED
        kDecemberBook,
        {"@snap stations"},
        kProceedTwice,
    })));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(snap_attr(snap("totals"), 9, 64), 0x71);
    EXPECT_EQ(snap_row(snap("asked"), 21).substr(0, 59), "   Type of IMPRESSIONS (ZRX or Station Totals) has changed.");
    Snapshot s = snap("stations");
    EXPECT_EQ(snap_text(s, 6, 12, 5), "KAXY ");   // the schedule's stations as they were
    EXPECT_EQ(snap_text(s, 15, 24, 5), "KTXY ");
    EXPECT_EQ(snap_text(s, 6, 50, 5), "KBXY ");   // the station totals' 20
    EXPECT_EQ(snap_text(s, 15, 62, 5), "KUXY ");
    EXPECT_EQ(snap_row(s, 24).find("More than 20"), std::string::npos);

    std::string pbh = work("PBH");
    pbreca a;
    get_reca(reinterpret_cast<const uint8_t*>(pbh.data()), &a);
    EXPECT_EQ(a.imptype, 'S');
    V st = stations();
    ASSERT_EQ(st.size(), 21u);
    EXPECT_EQ(st[0], " 1000 KAXY  Y");
    for (int i = 1; i < 21; ++i) {
        char want[16];
        std::snprintf(want, sizeof want, " %d K%cXY  Y", 5001 + i, 'A' + i);
        EXPECT_EQ(st[static_cast<size_t>(i)], want);
    }
    EXPECT_EQ(spots_of_station(" 5001"), 0);
    EXPECT_EQ(estimates_of_station(" 5001"), 0);
    EXPECT_EQ(spots_of_station(" 1000"), 1);
    EXPECT_EQ(spots_of_station(" 5021"), 1);
    EXPECT_EQ(estimates_of_station(" 5021"), 2);
    // KAXY's estimates moved with their figures
    int moved = 0;
    for (const pbest_rec& e : estimates_of(work("PBE"))) {
        if (std::string(e.stncode, 5) != " 1000") continue;
        ++moved;
        EXPECT_NE(std::string(e.grps[0], 4), "    ");
    }
    EXPECT_EQ(moved, 2);
}

}  // namespace
