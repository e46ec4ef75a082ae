// The estimates grid over the sample schedules: figures typed, what they
// derive (worked out here from the schedule's own numbers), saving and
// reopening, the estimates kinds.
#include "tests/yx03e/estrun.h"

namespace {

class Grid : public EstRun {
protected:
    // The universe of the first demographic in the flight month of the
    // latest book month.
    double universe() {
        PbhFile p = pbh();
        std::string best;
        double u = 0;
        for (const pbrecd& d : p.d) {
            std::string ym = f(d.bkmonth + 2, 4) + f(d.bkmonth, 2);
            if (!best.empty() && ym <= best) continue;
            best = ym;
            u = d.univ[0];
        }
        return u;
    }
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
const Cell kSpots{10, 4}, kCost{16, 7}, kGrps{25, 4}, kRtg{31, 4}, kThs{37, 6}, kCpp{45, 8}, kCpm{55, 7};

std::string cell(const Snapshot& s, int row, Cell c) { return snap_text(s, row, c.col, c.len); }

TEST_F(Grid, SpotsTypedByDaypartDeriveTheFiguresAndReachTheOtherDemographics) {
    for (char prec : {'0', '1'}) {
        SCOPED_TRACE(std::string("precision ") + prec);
        hand_over(SAMPLE_SCH_DONE);   // WBBB in PR: 8 spots, cost 8800, HH rating 9.0
        set_kind('D', 'D', prec);
        const double u = universe();
        ASSERT_GT(u, 0);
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

        // saved: the record of the daypart, the other demographics' ratings
        // from their GRPs over the new spots (40 and 32 GRPs)
        std::vector<pbest_rec> recs = estimates();
        const pbest_rec* e = find(recs, " 5023", "PR ", 'D');
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(f(e->nospots, 4), "  10");
        EXPECT_EQ(f(e->cost, 7), "   8800");
        EXPECT_EQ(f(e->grps[0], 4), shown(grps, 4, 0));
        EXPECT_EQ(f(e->avgrtg[0], 3), " 90");
        EXPECT_EQ(f(e->avgrtg[1], 3), " 40");
        EXPECT_EQ(f(e->avgrtg[2], 3), " 32");
        EXPECT_EQ(f(e->grps[1], 4), "  40");
        char stored[8];
        std::snprintf(stored, sizeof stored, "%7.0f", th * 10);
        if (ths[0] != '*') {
            EXPECT_EQ(f(e->thsnds[0], 7), stored);
        }
        EXPECT_EQ(f(e->cpp[0], 7), "   9778");
        ASSERT_NE(find(recs, " 5023", "   ", 'S'), nullptr);   // the station total stays
        // the spot line (2 spots a week, 8 in all) no longer fits: dropped
        PbhFile p = pbh();
        EXPECT_TRUE(p.g.empty());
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
