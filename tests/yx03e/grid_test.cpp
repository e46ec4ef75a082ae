// The estimates grid over the sample schedules: figures typed, what they
// derive (worked out here from the schedule's own numbers), saving and
// reopening, the estimates kinds.
#include "tests/yx03e/estrun.h"

#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/thsnds.h"

namespace {

std::string bytes(const pbest_rec& r) {
    std::string b(EST_RECLEN, '\0');
    put_pbest(r, reinterpret_cast<uint8_t*>(b.data()));
    return b;
}

class Grid : public EstRun {
protected:
    void set_kind(char kind, char imptype, char prec) {
        PbhFile p = pbh();
        p.c.estkind = kind;
        p.a.imptype = imptype;
        p.c.projprec = prec;
        put_pbh(p);
    }
};

// Columns of the grid on the screen: start and length of each value.
struct Cell { int col, len; };
const Cell kSpots{10, 4}, kGrps{25, 4}, kRtg{31, 4}, kThs{37, 6}, kCpp{45, 8}, kCpm{55, 7};

std::string cell(const Snapshot& s, int row, Cell c) { return snap_text(s, row, c.col, c.len); }

TEST_F(Grid, SpotsTypedByDaypartDeriveTheFiguresAndReachTheOtherDemographics) {
    for (char prec : {'0', '1'}) {
        SCOPED_TRACE(std::string("precision ") + prec);
        hand_over(SAMPLE_SCH_DONE);   // WBBB in PR: 8 spots, cost 8800, HH rating 9.0
        set_kind('D', 'D', prec);
        const double u = universe();
        ASSERT_GT(u, 0);
        const std::vector<pbest_rec> before = estimates();
        ASSERT_EQ(before.size(), 2u);
        const std::string pbh_before = machine_read(m, post("WORK.PBH"));
        RunResult r = est({"@snap before", "Ctrl-End", "\"10\"", "Tab", "@snap after", "Esc"});
        ASSERT_FALSE(r.signaled) << failed;
        ASSERT_EQ(r.exit_code, 70) << elog();

        int d = prec == '1' ? 1 : 0, w = prec == '1' ? 4 : 6;
        double grps = std::floor(9.0 * 10 + 0.5);
        double th = std::floor(grps * u / 100000 * std::pow(10, d) + 0.5) / std::pow(10, d);
        std::string ths = shown(th, w, d);
        Snapshot b = snap("before"), a = snap("after");
        EXPECT_EQ(snap_text(b, 7, 2, 5), "WBBB ");
        EXPECT_EQ(cell(b, 8, kSpots), "   8");
        EXPECT_EQ(cell(b, 8, kRtg), " 9.0");
        EXPECT_EQ(cell(a, 8, kSpots), "  10");
        EXPECT_EQ(cell(a, 8, kGrps), shown(grps, 4, 0));
        EXPECT_EQ(cell(a, 8, kCpp), shown(8800 / grps, 5, 2));
        EXPECT_EQ(cell(a, 8, kThs), ths);
        EXPECT_EQ(cell(a, 8, kCpm), ths[0] == '*' ? std::string(7, '*') : shown(8800 / th, 4, 2));
        // the station's totals: 8 spots and 72 GRPs became 10 and 90
        EXPECT_EQ(snap_text(a, 9, 2, 6), "TOTALS");
        EXPECT_EQ(cell(a, 9, kSpots), "  10");
        EXPECT_EQ(cell(a, 9, kGrps), shown(grps, 4, 0));
        EXPECT_EQ(cell(a, 9, kRtg), shown(grps / 10, 2, 1));
        EXPECT_EQ(cell(a, 9, kCpp), shown(8800 / grps, 5, 2));
        EXPECT_EQ(cell(a, 9, kThs), ths);

        // saved, field by field: the daypart's record and the station's
        // total take the row's figures for HH; the other demographics'
        // ratings follow from their GRPs (40 and 32) over the new spots;
        // every other field stays as it was
        std::vector<pbest_rec> recs = estimates();
        ASSERT_EQ(recs.size(), before.size());
        char stored[8];
        std::snprintf(stored, sizeof stored, "%7.0f", th * 10);
        for (size_t i = 0; i < recs.size(); ++i) {
            pbest_rec want = before[i];
            bool changed = std::memcmp(want.stncode, " 5023", 5) == 0 &&
                           (std::memcmp(want.dptcode, "PR ", 3) == 0 || want.stn_day == 'S');
            if (changed) {
                std::memcpy(want.nospots, "  10", 4);
                std::memcpy(want.grps[0], shown(grps, 4, 0).c_str(), 4);
                std::memcpy(want.avgrtg[0], " 90", 3);
                std::memcpy(want.avgrtg[1], " 40", 3);
                std::memcpy(want.avgrtg[2], " 32", 3);
                std::memcpy(want.cpp[0], "   9778", 7);
                if (ths[0] == '*') {
                    std::memset(want.thsnds[0], '*', 7);
                    std::memset(want.cpm[0], '*', 6);
                } else {
                    std::memcpy(want.thsnds[0], stored, 7);
                    char cpm[8];
                    std::snprintf(cpm, sizeof cpm, "%6.0f", std::floor(8800 / th * 100 + 0.5));
                    std::memcpy(want.cpm[0], cpm, 6);
                }
            }
            EXPECT_EQ(bytes(recs[i]), bytes(want)) << "record " << i + 1;
        }
        // the post-buy file: the spot line (2 spots a week, 8 in all) no
        // longer fits and is dropped; the rest as it was but the progress
        PbhFile p = pbh(), q;
        ASSERT_TRUE(pbh_parse(pbh_before, &q));
        EXPECT_TRUE(p.g.empty());
        ASSERT_EQ(q.g.size(), 1u);
        q.a.progress = 42;
        std::string g_rec = q.tail.substr(q.tail.size() - RECZ_LEN - RECG_LEN, RECG_LEN);
        EXPECT_EQ(g_rec[0], 'G');
        q.tail.erase(q.tail.size() - RECZ_LEN - RECG_LEN, RECG_LEN);
        EXPECT_EQ(pbh_bytes(p), pbh_bytes(q));
        EXPECT_EQ(p.c.estkind, 'D');
        EXPECT_EQ(p.a.progress, 42);
        EXPECT_FALSE(exists("SPTS_WK.TMP"));
        EXPECT_FALSE(exists("$$$$.PBE"));
        Link l = link();
        EXPECT_EQ(l.where, "escape");
        EXPECT_EQ(l.eskape, 3);
        EXPECT_EQ(l.rtgflag, 1);   // the schedule's ratings are current
        EXPECT_EQ(l.name, SAMPLE_SCH_DONE);
        EXPECT_EQ(l.exits, 4);

        // reopened from the files it left
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"),
                                  link_encode(SAMPLE_SCH_DONE, "estimates", 2, 0, 14, 1, 0, 0, 4)));
        r = est({"@snap reopen", "Esc"});
        ASSERT_FALSE(r.signaled) << failed;
        Snapshot o = snap("reopen");
        EXPECT_EQ(cell(o, 8, kSpots), "  10");
        EXPECT_EQ(cell(o, 8, kGrps), shown(grps, 4, 0));
        EXPECT_EQ(cell(o, 8, kThs), ths);
        EXPECT_EQ(cell(o, 8, kCpp), shown(8800 / grps, 5, 2));
    }
}

TEST_F(Grid, StationEstimatesWithStationTotalImpressions) {
    hand_over(SAMPLE_SCH_HAND);
    set_kind('S', 'S', '1');
    RunResult r = est({"@snap before", "Tab", "Tab", "Ctrl-End", "\"50\"", "Tab", "@snap after",
                       "Ctrl-End", "\"150\"", "Tab", "@snap refused", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    Snapshot b = snap("before"), a = snap("after");
    EXPECT_EQ(snap_text(b, 7, 2, 5), "WAAA ");
    EXPECT_EQ(snap_text(b, 8, 2, 5), "WBBB ");
    EXPECT_EQ(snap_text(b, 9, 2, 5), "WGGG ");
    EXPECT_EQ(snap_row(b, 5).find("STATION"), std::string::npos);
    EXPECT_NE(snap_row(b, 1).find("STATION ESTIMATES"), std::string::npos);
    EXPECT_EQ(snap_text(b, 3, 75, 1), "S");
    // the WAAA total: 21 spots and 10500 of cost over its dayparts
    EXPECT_EQ(cell(b, 7, kSpots), "  21");
    EXPECT_EQ(cell(a, 7, kGrps), "  50");
    EXPECT_EQ(cell(a, 7, kRtg), shown(50.0 / 21, 2, 1));
    EXPECT_EQ(cell(a, 7, kCpp), shown(10500.0 / 50, 5, 2));
    EXPECT_EQ(cell(a, 7, kThs), cell(b, 7, kThs));   // station totals: no thousands from GRPs
    // a rating beyond 99.9 is refused and changes nothing
    Snapshot x = snap("refused");
    EXPECT_EQ(cell(x, 7, kRtg), cell(a, 7, kRtg));
    EXPECT_EQ(snap_row(x, 24), "Invalid entry.");

    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* e = find(recs, " 5011", "   ", 'S');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(f(e->grps[0], 4), "  50");
    EXPECT_EQ(f(e->cpp[0], 7), "  21000");
    EXPECT_EQ(pbh().c.estkind, 'S');
    EXPECT_EQ(pbh().a.progress, 43);
}

TEST_F(Grid, TheKindIsAskedWhenNoneIsChosen) {
    struct Case { char kind; const char* keys; char want; int progress; const char* where; };
    const Case cases[] = {
        {'N', "Enter", 'D', 42, "escape"},
        {' ', "Down", 'S', 43, "escape"},
        {'N', "Down Down", 'N', 41, "spots"},   // the third choice: back to spot entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        hand_over(SAMPLE_SCH_HAND);
        set_kind(c.kind, 'D', '1');
        std::vector<std::string> keys = {"@snap menu"};
        std::string k = c.keys;
        for (size_t i = 0; i <= k.size();) {
            size_t j = k.find(' ', i);
            if (j == std::string::npos) j = k.size();
            keys.push_back(k.substr(i, j - i));
            i = j + 1;
        }
        if (std::string(c.keys) != "Enter") keys.push_back("Enter");
        if (c.want != 'N') {
            keys.push_back("@snap grid");
            for (const char* k : {"Ctrl-End", "\"5\"", "Tab"}) keys.push_back(k);
            keys.push_back("Esc");
        }
        RunResult r = est(keys);
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 70) << elog();
        EXPECT_NE(snap_row(snap("menu"), 9).find("By daypart within station"), std::string::npos);
        if (c.want != 'N') {
            EXPECT_NE(snap_row(snap("grid"), 1).find(c.want == 'D' ? "DAYPART" : "STATION"), std::string::npos);
        }
        PbhFile p = pbh();
        EXPECT_EQ(p.c.estkind, c.want);
        EXPECT_EQ(p.a.progress, c.progress);
        EXPECT_EQ(link().where, c.where);
        if (c.want != 'N') {
            // the spots typed into the first row: WAAA EM, or WAAA as a whole
            std::vector<pbest_rec> recs = estimates();
            const pbest_rec* e =
                c.want == 'D' ? find(recs, " 5011", "EM ", 'D') : find(recs, " 5011", "   ", 'S');
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(f(e->nospots, 4), "   5");
        }
    }
}

TEST_F(Grid, AltF10QuitsAndLeavesTheLinkRecordAsItWas) {
    hand_over(SAMPLE_SCH_DONE);
    std::string before = machine_read(m, post("LINK.$$$"));
    RunResult r = est({"Ctrl-End", "\"10\"", "Tab", "Alt-F10", "\"y\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(machine_read(m, post("LINK.$$$")), before);
}

}  // namespace

namespace {

class Grid2 : public Grid {};

TEST_F(Grid2, StarredTotalsTheLimitsAndAUniverseOfZero) {
    // ATL89HND: one decimal, market impressions, and a latest book month
    // (March) without a book: a universe of 0
    hand_over(SAMPLE_SCH_HAND);
    // the sample's thousands: GRPs of the February book's universe
    const std::vector<pbest_rec> saved = estimates();
    double feb = 0;
    for (const pbrecd& d : pbh().d)
        if (f(d.bkmonth, 6) == "021989") feb = d.univ[0];
    auto ths = [&](const char* dpt) {
        const pbest_rec* e = find(saved, " 5011", dpt, 'D');
        double v = -1;
        if (e != nullptr) thsnds_get(e->thsnds[0], &v);
        return v;
    };
    const double em_th = ths("EM "), pr_th = ths("PR ");
    EXPECT_NEAR(em_th, 28 * feb / 100000, 0.051);
    EXPECT_NEAR(pr_th, 63 * feb / 100000, 0.051);
    RunResult r = est({"@snap before", "Tab", "Tab", "Tab", "Tab", "Ctrl-End", "\"9500\"", "Tab", "@snap ths",
                       "Down", "@snap warn", "Shift-Tab", "Shift-Tab", "Shift-Tab", "Shift-Tab", "Shift-Tab",
                       "Ctrl-End", "\"9999\"", "Tab", "@snap limit", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    Snapshot b = snap("before"), t = snap("ths"), w = snap("warn"), l = snap("limit");
    // WAAA: EM (row 8), DT (9, no estimate), PR (10), TOTALS (11)
    EXPECT_EQ(cell(b, 11, kThs), shown(em_th + pr_th, 4, 1));
    EXPECT_EQ(cell(b, 8, kGrps), "  28");
    EXPECT_EQ(cell(t, 8, kThs), "9500.0");
    EXPECT_EQ(cell(t, 11, kThs), "******");   // rebuilt from the dayparts: too wide
    EXPECT_EQ(cell(t, 8, kGrps), "    ");     // no universe: no GRPs
    EXPECT_EQ(cell(t, 11, kGrps), shown(91 - 28, 4, 0));
    EXPECT_EQ(cell(t, 8, kCpm), shown(2100 / 9500.0, 4, 2));
    EXPECT_EQ(cell(t, 11, kCpm), "*******");   // from the total that does not fit
    EXPECT_EQ(cell(t, 11, kCpp), shown(10500 / 63.0, 5, 2));
    EXPECT_EQ(cell(t, 11, kRtg), shown(63 / 21.0, 2, 1));
    // the row has blanks beside figures: the warning when it is left downwards
    EXPECT_EQ(snap_row(w, 24), "Incomplete line, total line affected.");
    // 9999 spots fit; the station's 10020 do not
    EXPECT_EQ(cell(l, 9, kSpots), "9999");
    EXPECT_EQ(cell(l, 11, kSpots), "****");

    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* em = find(recs, " 5011", "EM ", 'D');
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(f(em->thsnds[0], 7), "  95000");   // stored with its implied decimal
    EXPECT_EQ(f(em->grps[0], 4), "    ");
    EXPECT_EQ(f(em->cpm[0], 6), "   022");
    EXPECT_EQ(f(em->thsnds[1], 7), f(find(saved, " 5011", "EM ", 'D')->thsnds[1], 7));   // the other demographics' stay
    const pbest_rec* dt = find(recs, " 5011", "DT ", 'D');
    ASSERT_NE(dt, nullptr);
    EXPECT_EQ(f(dt->nospots, 4), "9999");
    EXPECT_EQ(f(dt->avgrtg[1], 3), "-1 ");         // a new record: no estimate for the others
    EXPECT_EQ(f(dt->avgrtg[2], 3), "-1 ");
    const pbest_rec* tot = find(recs, " 5011", "   ", 'S');
    ASSERT_NE(tot, nullptr);
    EXPECT_EQ(f(tot->nospots, 4), "****");
}

TEST_F(Grid2, TheImportedDataWarningUntilTheFirstChange) {
    hand_over(SAMPLE_SCH_BUY);
    ASSERT_TRUE(machine_write(m, post("WORK.PBM"), machine_read(m, post(std::string(SAMPLE_SCH_BUY) + ".PBM"))));
    RunResult r = est({"@snap warn", "Enter", "@snap grid", "Ctrl-End", "\"3\"", "Tab", "F10", "\"M\"", "Enter",
                       "@snap again", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    EXPECT_NE(snap_row(snap("warn"), 13).find("This screen contains data"), std::string::npos);
    EXPECT_NE(snap_row(snap("warn"), 19).find(">> press any key to continue <<"), std::string::npos);
    EXPECT_EQ(snap_row(snap("grid"), 13).find("This screen"), std::string::npos);
    // the change deleted the match file: the form starts again without it
    EXPECT_EQ(snap_row(snap("again"), 13).find("This screen"), std::string::npos);
    EXPECT_FALSE(exists("WORK.PBM"));
}

TEST_F(Grid2, AnotherDemographicFromTheCommandMenu) {
    hand_over(SAMPLE_SCH_DONE);
    RunResult r = est({"F10", "Right", "@snap menu", "Enter", "@snap w2554", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    EXPECT_EQ(snap_text(snap("menu"), 20, 23, 8), "W25-54  ");
    Snapshot s = snap("w2554");
    EXPECT_EQ(snap_text(s, 3, 16, 6), "W25-54");
    EXPECT_EQ(cell(s, 8, kGrps), "  40");
    EXPECT_EQ(cell(s, 8, kRtg), " 5.0");
    // 40 GRPs of the May book's W25-54
    double u = 0;
    for (const pbrecd& d : pbh().d) u = d.univ[1];
    EXPECT_EQ(cell(s, 8, kThs), shown(40 * u / 100000, 4, 1));
}

}  // namespace

namespace {

class Kinds : public Grid {};

TEST_F(Kinds, AnEmptyEstimatesFileAsksTheKindAgainAfterEsc) {
    hand_over(SAMPLE_SCH_HAND);
    set_kind('S', 'D', '1');
    ASSERT_TRUE(machine_enter(m, POST));
    ASSERT_EQ(dbcreate("WORK.PBE", EST_COUNT, pbfields + EST_FIRST), 0);   // no estimates
    RunResult r = est({"@snap menu1", "Enter", "@snap grid", "Esc", "@snap menu2", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    EXPECT_NE(snap_row(snap("menu1"), 9).find("By daypart within station"), std::string::npos);
    Snapshot g = snap("grid");
    EXPECT_NE(snap_row(g, 1).find("DAYPART ESTIMATES"), std::string::npos);
    EXPECT_EQ(cell(g, 8, kSpots), "    ");
    // nothing was entered: the choice again, and Esc there goes back
    EXPECT_NE(snap_row(snap("menu2"), 9).find("By daypart within station"), std::string::npos);
    EXPECT_EQ(link().where, "escape");
    EXPECT_EQ(pbh().c.estkind, 'N');
    EXPECT_TRUE(estimates().empty());
}

TEST_F(Kinds, ViewingAScheduleWhoseRatingsAreNotCurrent) {
    hand_over(SAMPLE_SCH_HAND, 4);   // updstat 1
    RunResult r = est({"Ctrl-End", "\"7\"", "Tab", "F10", "@snap menu", "Enter", "@snap refused", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    Snapshot m1 = snap("menu");
    EXPECT_NE(snap_row(m1, 21).find("Proceed"), std::string::npos);
    EXPECT_NE(snap_row(m1, 21).find("Schedule Options"), std::string::npos);
    EXPECT_EQ(snap_row(snap("refused"), 24), "End of this schedule file, unable to proceed any further.");
    EXPECT_EQ(link().where, "sch_optns");
    // viewing changes nothing
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* em = find(recs, " 5011", "EM ", 'D');
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(f(em->nospots, 4), "  14");
}

}  // namespace

namespace {

class Moves : public Grid {};

// The cursor keeps to the daypart rows and the value columns.
TEST_F(Moves, PastStationAndTotalsRows) {
    hand_over(SAMPLE_SCH_HAND);   // WAAA 7-11, WBBB 12-16, WGGG 17-20
    struct Step { const char* keys; int row, col; const char* message; };
    const Step steps[] = {
        {"", 8, 10, nullptr},                            // the first daypart, spots
        {"Up", 8, 10, "At top of list."},
        {"Shift-Tab", 8, 10, nullptr},                   // nothing before the first value
        {"Down Down", 10, 10, nullptr},                  // WAAA PR
        {"Tab Tab Tab Tab Tab Tab", 10, 55, nullptr},    // its CPM
        {"Tab", 13, 10, nullptr},                        // on to WBBB EM
        {"Up", 10, 10, nullptr},                         // back over the station and totals rows
        {"End", 19, 10, nullptr},                        // WGGG PR, the last daypart
        {"Down", 19, 10, "At bottom of list."},
        {"Home", 8, 10, nullptr},
        {"Left", 8, 10, nullptr},
    };
    std::vector<std::string> keys;
    int n = 0;
    for (const Step& s : steps) {
        std::string k = s.keys;
        for (size_t i = 0; i < k.size();) {
            size_t j = k.find(' ', i);
            if (j == std::string::npos) j = k.size();
            keys.push_back(k.substr(i, j - i));
            i = j + 1;
        }
        keys.push_back("@snap s" + std::to_string(n++));
    }
    keys.push_back("Esc");
    RunResult r = est(keys);
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        Snapshot x = snap("s" + std::to_string(n++));
        EXPECT_EQ(x.cursor_row, s.row);
        EXPECT_EQ(x.cursor_col, s.col);
        if (s.message) {
            EXPECT_EQ(snap_row(x, 24), s.message);
        }
    }
}

}  // namespace

namespace {

TEST_F(Moves, TheStationOfTheTopRowAfterAPage) {
    hand_over(SAMPLE_SCH_BUY);
    RunResult r = est({"@snap top", "PgDn", "@snap page", "PgUp", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    Snapshot t = snap("top"), p = snap("page"), b = snap("back");
    EXPECT_EQ(snap_text(t, 6, 2, 13), std::string(13, ' '));
    EXPECT_EQ(snap_row(t, 15), "  WBBB");
    EXPECT_EQ(snap_text(t, 5, 9, 5), "Spots");
    // a page down: the top row is one of WBBB's, whose station row is gone
    EXPECT_EQ(snap_text(p, 6, 2, 13), "WBBB cont'd  ");
    EXPECT_EQ(snap_text(p, 7, 2, 6), "   LN ");
    EXPECT_EQ(p.cursor_row, 8);
    EXPECT_EQ(p.cursor_col, 10);
    EXPECT_EQ(snap_text(b, 6, 2, 13), std::string(13, ' '));
    EXPECT_EQ(snap_row(b, 7), "  WAAA");
    EXPECT_EQ(b.cursor_row, 8);
}

}  // namespace
