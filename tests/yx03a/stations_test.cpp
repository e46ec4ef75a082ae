// The stations screen over the sample schedules: stations typed, removed
// (their spots and estimates dropped) and kept, hand-given codes, a schedule
// of 21 reporting stations and one without any.
#include "tests/yx03a/setuprun.h"

namespace {

using V = std::vector<std::string>;

class Stations : public SetupRun {};

// WGGG removed and KONE, KTWO typed: WGGG's spots and estimates go, it stays
// in the list as reportable but not used; the new stations get 1000 and 1001.
// A second visit that removes KONE keeps KTWO's 1001 and gives KTHR 1002.
TEST_F(Stations, RemovedStationsLoseTheirSpotsAndNewOnesKeepTheirCodes) {
    at_dayparts("ATL89HND");
    ASSERT_GT(spots_of_station(" 5071"), 0);
    ASSERT_GT(estimates_of_station(" 5071"), 0);
    RunResult r = run(script(join({
        kToStations,
        {"@snap entry", "Down*2", "Ctrl-End", "Down", "\"KONE\"", "Down", "@snap warned", "\"KTWO\"",
         "Down", "\"AB\"", "Down", "@snap short", "Ctrl-End", "\"WAAA\"", "Down", "@snap twice", "Ctrl-End"},
        kProceedTwice,
    })));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    Snapshot s = snap("entry");
    EXPECT_EQ(snap_text(s, 6, 12, 5), "WAAA ");
    EXPECT_EQ(snap_text(s, 8, 12, 5), "WGGG ");
    EXPECT_EQ(snap_text(s, 6, 50, 5), "WAAA ");   // the reportable stations
    EXPECT_EQ(snap_text(s, 8, 50, 5), "WGGG ");
    EXPECT_EQ(snap_row(snap("warned"), 24).substr(0, 44), "Station entered is not a reportable station.");
    EXPECT_EQ(snap_row(snap("short"), 24).substr(0, 56), "Station call letters must be at least 3 characters long.");
    EXPECT_EQ(snap_row(snap("twice"), 24).substr(0, 48), "This station is already entered. Please correct.");
    EXPECT_EQ(stations(), (V{" 5011 WAAA  Y", " 5023 WBBB  Y", " 1000 KONE  Y", " 1001 KTWO  Y", " 5071 WGGG  N"}));
    EXPECT_EQ(spots_of_station(" 5071"), 0);
    EXPECT_EQ(estimates_of_station(" 5071"), 0);
    EXPECT_GT(spots_of_station(" 5011"), 0);
    EXPECT_GT(estimates_of_station(" 5023"), 0);

    // the next visit: KONE removed, KTHR typed
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "dayparts", 2, 3, 14, 1)));
    r = run(script(join({kToStations, {"Down*2", "Ctrl-End", "Down*2", "\"KTHR\""}, kProceedTwice})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(stations(), (V{" 5011 WAAA  Y", " 5023 WBBB  Y", " 1001 KTWO  Y", " 1002 KTHR  Y", " 5071 WGGG  N"}));
}

// 21 reporting stations: the screen shows 20 with a message; the 21st stays
// in the schedule with its spots and estimates, and the session goes on.
TEST_F(Stations, TwentyOneReportingStations) {
    ASSERT_EQ(write_setup_schedules(m.root), 0);
    at_dayparts("ATL89BIG");
    RunResult r = run(script(join({kToStations, {"@snap big"}, kProceedTwice})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    Snapshot s = snap("big");
    EXPECT_EQ(snap_text(s, 15, 24, 5), "KTXY ");   // the twentieth field
    EXPECT_EQ(snap_text(s, 15, 62, 5), "KTXY ");
    EXPECT_EQ(snap_row(s, 24).substr(0, 57), "More than 20 reportable stations: the first 20 are shown.");
    V st = stations();
    ASSERT_EQ(st.size(), 21u);
    EXPECT_EQ(st[19], " 5020 KTXY  Y");
    EXPECT_EQ(st[20], " 5021 KUXY  Y");
    EXPECT_EQ(spots_of_station(" 5021"), 1);
    EXPECT_EQ(estimates_of_station(" 5021"), 2);   // its daypart and its total
    // the daypart keeps the 21st station though no toggle shows it
    PbhLists l = pbh_lists(work("PBH"));
    ASSERT_EQ(l.s.size(), 1u);
    EXPECT_EQ(l.s[0].size(), 21u * 6);
    EXPECT_EQ(l.s[0].substr(120), "KUXY  ");
}

// Only stations typed by hand: nothing reportable, the screen is shown and
// changed, the codes stay.
TEST_F(Stations, NoReportableStation) {
    ASSERT_EQ(write_setup_schedules(m.root), 0);
    at_dayparts("ATL89OWN");
    RunResult r = run(script(join({kToStations, {"@snap own", "Down*2", "\"KTRE\""}, kProceedTwice})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(snap_text(snap("own"), 6, 50, 5), "     ");
    EXPECT_EQ(stations(), (V{" 1000 KONE  Y", " 1001 KTWO  Y", " 1002 KTRE  Y"}));
    EXPECT_EQ(spots_of_station(" 1001"), 1);
}

}  // namespace
