// Set-up changes followed through every file that holds what they change,
// each made through the screens, saved and opened again: a station whose
// code changes with its book, a shortened flight, the averaging switched, a
// new market for an imported buy.
#include <cstdio>
#include <fstream>

#include "common/lists/dates.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/yx03a/hdrrun.h"
#include "tests/yx03a/setuprun.h"

namespace {

using V = std::vector<std::string>;

class FollowThrough : public SetupRun {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_sample_schedules(m.root), 0);
        ASSERT_TRUE(write_market_lists(m.root));
        ASSERT_TRUE(write_buy_files(m.root));
    }
    std::vector<pbact_rec> saved_spots(const std::string& sch) { return spots_of(machine_read(m, post(sch + ".PBS"))); }
    std::vector<pbest_rec> saved_estimates(const std::string& sch) {
        return estimates_of(machine_read(m, post(sch + ".PBE")));
    }
    // The stations of a saved schedule as "code calls+marker mark".
    V saved_stations(const std::string& sch) {
        V v;
        for (const std::string& e : pbh_lists(machine_read(m, post(sch + ".PBH"))).e)
            v.push_back(e.substr(1, 5) + " " + e.substr(6, 6) + e[17]);
        return v;
    }
    std::string pending() {
        for (const char* f : {"LINK.$$$", "WORK.PBH", "WORK.PBE", "WORK.PBS", "WORK.PEX", "WORK.PSX", "WORK.PAX",
                              "SPTS_WK.TMP", "WORK.PBM", "WORK.PMX"})
            std::remove(machine_path(m, post(f)).c_str());
        return "";
    }
};

int count_code(const std::vector<pbact_rec>& v, const char* code) {
    int n = 0;
    for (const pbact_rec& r : v) n += std::string(r.stncode, 5) == code;
    return n;
}
int count_code(const std::vector<pbest_rec>& v, const char* code) {
    int n = 0;
    for (const pbest_rec& r : v) n += std::string(r.stncode, 5) == code;
    return n;
}

// MODIFY ATL89HND at its book months, both months on one book, PROCEED
// through the data files to the stations, SAVEQT there under its name.
V rebook(const char* book) {
    const std::string b = std::string("\"") + book + "\"";
    return {"Enter", "Down", "Enter", "Down", "Enter", "Down", "Enter",   // MODIFY ATL89HND, RPTPDS
            "@expect 2 25 \"POST-BUY ANALYSIS  BOOK MONTHS\"",
            "Ctrl-End", b, "Down", "Ctrl-End", b, "F10", "Enter",          // PROCEED
            "@snap stations", "F10", "Right*2", "Enter", "Enter",           // SAVEQT, its name
            "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"};
}

// WGGG is reported by the May book but not by February's: on the February
// book it becomes a station typed by hand (1000) and on the May book a
// reportable one again (5071); each time its spots and estimates follow it,
// its invoice opens in spot entry and the ratings collection rates its
// spots under the code it has.
TEST_F(FollowThrough, AStationsRecordsFollowItsCodeWhenTheBookChanges) {
    const std::vector<pbact_rec> before = saved_spots("ATL89HND");
    const int spots = count_code(before, " 5071");
    const int estimates = count_code(saved_estimates("ATL89HND"), " 5071");
    ASSERT_GT(spots, 0);
    ASSERT_GT(estimates, 0);
    struct Step {
        const char* book;
        const char* code;
        const char* gone;
    } steps[] = {{"FEB 89", " 1000", " 5071"}, {"MAY 89", " 5071", " 1000"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.book);
        pending();
        RunResult r = run(script(rebook(s.book)));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        ASSERT_EQ(elog(), "");
        V st = saved_stations("ATL89HND");
        EXPECT_NE(std::find(st.begin(), st.end(), std::string(s.code) + " WGGG  Y"), st.end()) << ::testing::PrintToString(st);
        std::vector<pbact_rec> now = saved_spots("ATL89HND");
        EXPECT_EQ(count_code(now, s.code), spots);
        EXPECT_EQ(count_code(now, s.gone), 0);
        std::vector<pbest_rec> est = saved_estimates("ATL89HND");
        EXPECT_EQ(count_code(est, s.code), estimates);
        EXPECT_EQ(count_code(est, s.gone), 0);

        // its invoice opened in spot entry and left with Esc: nothing is lost
        auto at_spots = [&] {
            pending();
            work_from("ATL89HND");
            ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "spots", 2, 3, 14, 1)));
        };
        at_spots();
        r = run(script({"@snap invoices", "Esc", "Alt-F10", "\"y\"", "Enter"}));
        ASSERT_FALSE(r.signaled) << failed;
        Snapshot list = snap("invoices");
        int first = -1, row = -1;
        for (int k = 0; k < 25; k++) {
            std::string t = snap_row(list, k);
            if (first < 0 && t.find("-") != std::string::npos && t.find("/89") != std::string::npos) first = k;
            if (row < 0 && t.find("WGGG") != std::string::npos) row = k;
        }
        ASSERT_GE(row, 0) << snap_row(list, 7);
        at_spots();
        V keys;
        if (row > first) keys.push_back("Down*" + std::to_string(row - first));
        r = run(script(join({keys, {"Space", "Enter", "@snap invoice", "Esc", "Alt-F10", "\"y\"", "Enter"}})));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(elog(), "");
        Snapshot inv = snap("invoice");
        EXPECT_NE(snap_row(inv, 4).find("WGGG"), std::string::npos) << snap_row(inv, 4);
        EXPECT_NE(snap_row(inv, 8).find("/89"), std::string::npos);
        EXPECT_EQ(count_code(spots_of(work("PBS")), s.code), spots);
    }

    // the ratings collection rates WGGG's spots under 5071 in the May book
    pending();
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "savequit", 2, 3, 14, 1)));
    std::ofstream(m.root + "/keys") << "";
    RunResult b = machine_run(m, "yx03b", {}, POST,
                              {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"}, 60);
    ASSERT_FALSE(b.signaled);
    EXPECT_EQ(b.exit_code, 70);
    int rated = 0;
    for (const pbact_rec& r : spots_of(work("PBS")))
        if (std::string(r.stncode, 5) == " 5071" && std::string(r.demo[0].zrxrtg, 3) != "   " &&
            std::string(r.demo[0].zrxrtg, 3) != " -1")
            rated++;
    EXPECT_EQ(rated, spots);
}

// MODIFY the schedule `down` rows into the list, its HEADER screen.
V modify_header(int down) {
    V v = {"Enter", "Down", "Enter"};
    if (down > 0) v.push_back("Down*" + std::to_string(down));
    v.insert(v.end(), {"Enter", "Enter"});
    return v;
}
// SAVE & QUIT from the header's menu under the schedule's own name, out.
const V kHeaderSaved = {"F10", "Right*2", "Enter", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc",
                        "Esc"};

int32_t julian(const char* mmddyy) {
    char ymd[7] = {mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3], 0};
    int32_t j = 0;
    ctoj(ymd, &j);
    return j;
}

// ATL89HND as a schedule whose spots were all typed in spot entry holds no
// span of spot dates in its header. A spot typed on 3/20/89 and saved puts
// the span there; the flight's end moved to 3/12/89 then warns of the spot
// outside it, and the saved spot has no book month and no ratings.
TEST_F(FollowThrough, AFlightShortenedAfterSpotsWereTypedLeavesThemOut) {
    std::string pbh = machine_read(m, post("ATL89HND.PBH"));
    Sched h = sched(pbh);
    h.c.firstspot = h.c.lastspot = 0;
    uint8_t* p = reinterpret_cast<uint8_t*>(pbh.data());
    put_recc(h.c, p + RECA_LEN + RECB_LEN);
    ASSERT_TRUE(machine_write(m, post("ATL89HND.PBH"), pbh));
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "spots", 2, 3, 14, 1)));
    RunResult r = run(script({"Enter", "\"WAAA\"", "Enter", "\"032089\"", "Enter", "\"032689\"", "Enter", "\"INV9\"",
                              "Enter", "\"C9\"", "F10",                                   // the invoice's header
                              "\"032089\"", "Enter", "Enter", "\"800p\"", "Enter", "\"125\"", "Enter", "Enter", "\"F1\"",
                              "Enter", "F10", "Right*9", "Enter", "Enter",                 // SAVE, and continue
                              "Alt-F10", "\"y\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(elog(), "");
    Sched saved = sched(machine_read(m, post("ATL89HND.PBH")));
    EXPECT_EQ(saved.c.firstspot, julian("020789"));
    EXPECT_EQ(saved.c.lastspot, julian("032089"));

    pending();
    r = run(script(join({modify_header(1),
                         {"Enter*5", "Ctrl-End", "Backspace*25", "\"031289\"", "Enter",
                          "@expect 24 0 \"Caution, at least one spot is outside the flight period.\"", "Enter"},
                         kHeaderSaved})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    int outside = 0;
    for (const pbact_rec& s : saved_spots("ATL89HND")) {
        if (std::string(s.spotdate, 6) != "032089") {
            EXPECT_NE(std::string(s.bkmnth, 6), "999999");
            continue;
        }
        outside++;
        EXPECT_EQ(std::string(s.bkmnth, 6), "999999");
        EXPECT_EQ(std::string(s.demo[0].zrxrtg, 3), "   ");
    }
    EXPECT_EQ(outside, 1);
    EXPECT_NE(sched(machine_read(m, post("ATL89HND.PBH"))).a.updstat, 0);
}

// ATL89RPT's ratings are collected: REPORT offers it. Its averaging switched
// on the header blanks the ratings and marks them to be collected: SAVE &
// QUIT hands the schedule to the ratings collection before it is saved, and
// REPORT offers it again once the ratings are there.
TEST_F(FollowThrough, AveragingSwitchedMarksTheRatingsToCollect) {
    ASSERT_EQ(sched(machine_read(m, post("ATL89RPT.PBH"))).a.updstat, 0);
    const char before = sched(machine_read(m, post("ATL89RPT.PBH"))).a.avgtype;
    RunResult r = run(script(join({modify_header(2),
                                   {"Enter", "Tab", "Enter", "Enter", "Right", "Enter",   // MARKET, both boxes
                                    "F10", "Right*2", "Enter"}})));                       // SAVE & QUIT
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(link().where, "savequit");
    Sched w = sched(work("PBH"));
    EXPECT_NE(w.a.avgtype, before);
    EXPECT_NE(w.a.updstat, 0);
    std::vector<pbact_rec> blanked = spots_of(work("PBS"));
    ASSERT_FALSE(blanked.empty());
    for (const pbact_rec& a : blanked) EXPECT_EQ(std::string(a.demo[0].zrxrtg, 3), "   ");

    std::ofstream(m.root + "/keys") << "";
    RunResult b = machine_run(m, "yx03b", {}, POST,
                              {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"}, 60);
    ASSERT_FALSE(b.signaled);
    EXPECT_EQ(b.exit_code, 70);
    r = run(script({"@expect 8 18 \"Save the schedule under the name ATL89RPT\"", "Enter",
                    "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    Sched s = sched(machine_read(m, post("ATL89RPT.PBH")));
    EXPECT_NE(s.a.avgtype, before);
    EXPECT_EQ(s.a.updstat, 0);
    for (const pbact_rec& a : saved_spots("ATL89RPT")) EXPECT_NE(std::string(a.demo[0].zrxrtg, 3), "   ");

    pending();
    r = run(script({"Enter", "Down*4", "Enter", "@snap list", "Esc", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_NE(snap_row(snap("list"), 8).find("ATL89RPT"), std::string::npos);
}

// The sample buy of Atlanta imported, then its market changed to Boston on
// the header: nothing of Atlanta stays in the saved schedule (stations,
// dayparts, ordered spot lines, the match file), and going on from the
// header leads through the stations screen as for a schedule typed by hand.
TEST_F(FollowThrough, AnImportedBuyGivenANewMarketKeepsNothingOfTheOld) {
    const V imported = {"Enter", "Enter", "\"buy105\"", "Enter",
                        "@expect 5 29 \"Import the buy file of this name?\"", "Enter",   // YES
                        "\"100289\"", "Enter", "\"122489\"", "Enter", "Enter", "Enter", "Enter",   // to MARKET
                        "Ctrl-End", "Backspace*25", "\"217\"", "Enter", "@snap boston", "F10"};
    RunResult r = run(script(join({imported, {"Right*2", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"",
                                              "Esc", "Esc"}})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(snap_text(snap("boston"), 7, 46, 10), "217 BOSTON");
    std::string pbh = machine_read(m, post("BUY105.PBH"));
    ASSERT_FALSE(pbh.empty());
    Sched h = sched(pbh);
    EXPECT_EQ(std::string(h.a.mktcode, 3), "217");
    PbhLists l = pbh_lists(pbh);
    EXPECT_EQ(l.e, V{});
    EXPECT_EQ(l.f, V{});
    EXPECT_EQ(pbh.find('G', RECA_LEN + RECB_LEN + RECC_LEN), std::string::npos);
    EXPECT_FALSE(exists("BUY105.PBM"));
    EXPECT_FALSE(exists("BUY105.PBE"));
    EXPECT_EQ(h.c.estkind, 'N');

    // PROCEED instead: the book months, the data files, then the stations
    std::remove(machine_path(m, post("BUY105.PBH")).c_str());
    pending();
    const V november = {"Ctrl-End", "\"NOV 89\"", "Down", "Ctrl-End", "\"NOV 89\"", "Down", "Ctrl-End", "\"NOV 89\""};
    r = run(script(join({imported, {"Enter", "@snap books"}, november,
                         {"F10", "Enter", "@snap next", "Alt-F10", "\"y\"", "Enter"}})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_NE(snap_row(snap("books"), 2).find("BOOK MONTHS"), std::string::npos);
    Snapshot next = snap("next");
    EXPECT_NE(snap_row(next, 2).find("S T A T I O N S"), std::string::npos) << snap_row(next, 2);
    EXPECT_EQ(snap_text(next, 6, 12, 5), "     ");   // no station of Atlanta entered
    EXPECT_EQ(snap_text(next, 6, 50, 5), "WKAA ");
}

// MODIFY ATL89BUY: its third demographic replaced on the header, its
// estimates blanked (NO); through the book months, stations and dayparts to
// spot entry, a spot typed, "Save and Continue" under its name, then out
// without another save: the schedule's estimates are those of the header
// change, as its post-buy file is.
TEST_F(FollowThrough, SaveAndContinueKeepsEstimatesChangedOnTheSetUpScreens) {
    const std::vector<pbest_rec> before = saved_estimates("ATL89BUY");
    int figures = 0;
    for (const pbest_rec& e : before) figures += std::string(e.thsnds[2], 7) != std::string(7, ' ');
    ASSERT_GT(figures, 0);
    const V keys = join({modify_header(0),
                         {"Enter", "Tab", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",   // to the third demo
                          "Ctrl-End", "Backspace*25", "\"m18-49\"", "F10", "Enter",             // PROCEED
                          "@expect 21 3 \"One or more DEMOGRAPHIC definitions have changed.\"", "\"n\"", "Enter",
                          "F10", "Enter",                                   // the book months
                          "F10", "Enter",                                   // the stations
                          "@expect 2 31 \"D A Y P A R T S\"", "F10", "Right*4", "Enter",   // SPOT
                          "Enter", "\"WAAA\"", "Enter", "\"112789\"", "Enter", "\"120389\"", "Enter", "Enter", "F10",
                          "\"112789\"", "Enter", "Enter", "\"800p\"", "Enter", "\"125\"", "Enter", "Enter", "\"F1\"",
                          "Enter", "F10", "Right*9", "Enter", "Enter",      // SAVE, and continue
                          "@snap named", "Enter",                           // under its name
                          "Alt-F10", "\"y\"", "Enter"}});
    RunResult r = run(script(keys));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    Sched h = sched(machine_read(m, post("ATL89BUY.PBH")));
    EXPECT_EQ(std::string(h.a.demo[2], 6), "M18-49");
    std::vector<pbact_rec> spots = saved_spots("ATL89BUY");
    ASSERT_FALSE(spots.empty());
    EXPECT_EQ(std::string(spots.back().spotdate, 6), "112789");
    const std::vector<pbest_rec> after = saved_estimates("ATL89BUY");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); i++) {
        EXPECT_EQ(std::string(after[i].thsnds[2], 7), std::string(7, ' ')) << i;
        EXPECT_EQ(std::string(after[i].thsnds[0], 7), std::string(before[i].thsnds[0], 7)) << i;
    }
}

// MODIFY ATL89BUY with the market changed to Boston on the header, through
// the book months, one station and one daypart to the estimates editor and
// back, before any save. Quitting then keeps the saved schedule and its match
// file as they were. Going on to a spot and REPORT (the ratings collection and
// the reports) before the save, or saving at once, leaves no match file of
// Atlanta: none is brought back into the work files on the way.
TEST_F(FollowThrough, AMarketChangedBeforeAHandOverBringsNoMatchFileBack) {
    const std::string pbh = machine_read(m, post("ATL89BUY.PBH")), pbm = machine_read(m, post("ATL89BUY.PBM"));
    ASSERT_FALSE(pbm.empty());
    const V boston = join({modify_header(0),
                           {"Enter", "Tab", "Ctrl-End", "Backspace*25", "\"217\"", "Enter", "F10", "Enter",
                            "Ctrl-End", "\"NOV 89\"", "Down", "Ctrl-End", "\"NOV 89\"", "F10", "Enter",   // the books
                            "\"WKAA\"", "Enter", "F10", "Enter",                                         // a station
                            "\"8p\"", "Tab", "\"11p\"", "Tab", "Space", "Tab", "\"PR\"", "Enter", "Space", "Enter",
                            "F10", "Enter",                                                              // the editor: 80
                            "@expect 7 20 \"How are the estimates of this schedule kept?\"", "Esc",       // back: 70
                            "@expect 2 31 \"D A Y P A R T S\""}});
    RunResult r = run(script(join({boston, {"Alt-F10", "\"y\"", "Enter"}})), {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(machine_read(m, post("ATL89BUY.PBH")), pbh);
    EXPECT_EQ(machine_read(m, post("ATL89BUY.PBM")), pbm);

    // a spot typed and REPORT: the ratings collection (60) and the reports
    // (50) before the save as screen
    r = run(script(join({boston, {"F10", "Right*4", "Enter",   // SPOT
                                  "Enter", "\"WKAA\"", "Enter", "\"112789\"", "Enter", "\"120389\"", "Enter", "Enter",
                                  "F10", "\"112789\"", "Enter", "Enter", "\"800p\"", "Enter", "\"125\"", "Enter",
                                  "Enter", "\"F1\"", "Enter", "F10", "Right*5", "Enter",   // REPORT
                                  "Space", "Enter", "Enter", "Down", "Enter",          // yx03c: FILE
                                  "Down", "Enter",                                                    // SAVE: 70
                                  "@snap saveas", "F10", "@snap menu", "Esc", "Esc"}})),
            {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    // the one entry: the report program's note of the report it built
    EXPECT_EQ(elog().substr(0, elog().find("\r\n")), "rptmain rptindx = ");
    EXPECT_NE(snap_row(snap("saveas"), 2).find("SAVE SCHEDULE"), std::string::npos);
    EXPECT_NE(snap_row(snap("menu"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_EQ(std::string(sched(machine_read(m, post("ATL89BUY.PBH"))).a.mktcode, 3), "217");
    EXPECT_FALSE(exists("ATL89BUY.PBM"));

    std::remove(machine_path(m, "C:\\KVR_ELOG.$$$").c_str());
    ASSERT_TRUE(machine_write(m, post("ATL89BUY.PBH"), pbh));
    ASSERT_TRUE(machine_write(m, post("ATL89BUY.PBM"), pbm));
    r = run(script(join({boston, {"F10", "Right*5", "Enter",   // S&Q
                                  "@expect 8 18 \"Save the schedule under the name ATL89BUY\"", "Enter",
                                  "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}})),
            {}, "yx03");
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(std::string(sched(machine_read(m, post("ATL89BUY.PBH"))).a.mktcode, 3), "217");
    EXPECT_FALSE(exists("ATL89BUY.PBM"));
}

}  // namespace
