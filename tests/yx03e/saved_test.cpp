// What the grid saves: every figure typed or calculated reaches the
// estimates file as it was worked out, checked against figures worked out
// here from the schedule's own numbers.
#include <cmath>

#include "tests/yx03e/estrun.h"

#include "postbuy/shared/thsnds.h"

namespace {

const char* const kSaveAndQuit[] = {"F10", "End", "Enter"};

class Saved : public EstRun {
protected:
    void set_prec(char prec) {
        PbhFile p = pbh();
        p.c.projprec = prec;
        put_pbh(p);
    }
    RunResult save(std::vector<std::string> keys) {
        for (const char* k : kSaveAndQuit) keys.push_back(k);
        RunResult r = est(keys);
        EXPECT_EQ(r.exit_code, 70) << elog();
        EXPECT_EQ(link().where, "savequit");
        return r;
    }
    // One stored record of work.pbe rewritten.
    void rewrite(const char* stn, const char* dpt, char kind, void (*change)(pbest_rec*)) {
        ASSERT_TRUE(machine_enter(m, POST));
        dbcfile* fp = nullptr;
        ASSERT_EQ(dbopen("WORK.PBE", &fp), 0);
        uint8_t rec[EST_RECLEN];
        bool done = false;
        for (int32_t r = 1; !done; ++r) {
            uint8_t del = 0;
            if (dbgetr(fp, r, rec, &del) != 0) break;
            pbest_rec e;
            get_pbest(rec, &e);
            if (del || std::memcmp(e.stncode, stn, 5) != 0 || std::memcmp(e.dptcode, dpt, 3) != 0 || e.stn_day != kind)
                continue;
            change(&e);
            put_pbest(e, rec);
            ASSERT_EQ(dbupdr(fp, r, rec), 0);
            done = true;
        }
        dbclose(fp);
        ASSERT_TRUE(done);
    }
};

double num(const char* field, int n) { return std::atof(f(field, n).c_str()); }

// The thousands of a value as stored: one implied decimal in 7 characters.
std::string stored_ths(double th) {
    char t[16];
    std::snprintf(t, sizeof t, "%7.0f", std::floor(th * 10 + 0.5));
    return t;
}

TEST_F(Saved, GrpsAloneAreKeptAcrossADemographicSwitch) {
    // ATL89HND: WAAA DT has no spots and no record; HH GRPs 20 typed there,
    // then W25-54, then Save & Quit
    hand_over(SAMPLE_SCH_HAND);
    const pbest_rec* was = nullptr;
    std::vector<pbest_rec> before = estimates();
    ASSERT_EQ(find(before, " 5011", "DT ", 'D'), nullptr);
    was = find(before, " 5011", "   ", 'S');
    ASSERT_NE(was, nullptr);
    RunResult r = save({"Down", "Tab", "Tab", "Ctrl-End", "\"20\"", "Tab", "F10", "Right", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* dt = find(recs, " 5011", "DT ", 'D');
    ASSERT_NE(dt, nullptr) << "the GRPs-only record was lost";
    EXPECT_EQ(f(dt->grps[0], 4), "  20");
    EXPECT_NE(f(dt->avgrtg[0], 2), "-1");   // HH holds an estimate now
    EXPECT_EQ(f(dt->avgrtg[1], 2), "-1");
    EXPECT_EQ(f(dt->avgrtg[2], 2), "-1");
    // the station's total is the sum of its dayparts' GRPs
    double sum = 0;
    for (const pbest_rec& e : recs)
        if (std::memcmp(e.stncode, " 5011", 5) == 0 && e.stn_day == 'D') sum += num(e.grps[0], 4);
    const pbest_rec* tot = find(recs, " 5011", "   ", 'S');
    ASSERT_NE(tot, nullptr);
    EXPECT_EQ(num(tot->grps[0], 4), sum);
    EXPECT_EQ(sum, num(was->grps[0], 4) + 20);
}

TEST_F(Saved, AFigureTooLargeMakesItsTotalTooLargeAndIsSavedSo) {
    // ATL89RPT, one decimal: WBBB PR (8 spots) is the station's only daypart
    hand_over(SAMPLE_SCH_DONE);
    set_prec('1');
    const double u = universe();
    std::vector<pbest_rec> before = estimates();
    const pbest_rec* pr0 = find(before, " 5023", "PR ", 'D');
    ASSERT_NE(pr0, nullptr);
    const double spots = num(pr0->nospots, 4), cost = num(pr0->cost, 7);
    RunResult r = save({"Tab", "Tab", "Tab", "Ctrl-End", "\"99.9\"", "Tab", "@snap typed"});
    ASSERT_FALSE(r.signaled) << failed;
    const double grps = std::floor(99.9 * spots + 0.5);
    const double th = grps * u / 100000;
    ASSERT_GT(th, 9999.9);   // too wide for four digits and a decimal
    Snapshot s = snap("typed");
    EXPECT_EQ(snap_text(s, 8, 37, 6), "******");
    EXPECT_EQ(snap_text(s, 9, 37, 6), "******");   // the total over it
    EXPECT_EQ(snap_text(s, 9, 55, 7), "*******");

    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* pr = find(recs, " 5023", "PR ", 'D');
    const pbest_rec* tot = find(recs, " 5023", "   ", 'S');
    ASSERT_NE(pr, nullptr);
    ASSERT_NE(tot, nullptr);
    for (const pbest_rec* e : {pr, tot}) {
        EXPECT_EQ(num(e->grps[0], 4), grps);
        EXPECT_EQ(f(e->thsnds[0], 7), "*******");   // what was calculated, not the old figure
        EXPECT_EQ(f(e->cpm[0], 6), "******");
        EXPECT_EQ(num(e->cpp[0], 7), std::floor(cost / grps * 100 + 0.5));
    }
}

TEST_F(Saved, TypedThousandsGiveTheTotalTheDaypartsAddUpTo) {
    // ATL89HND, one decimal: 9500 typed into WAAA EM's thousands
    hand_over(SAMPLE_SCH_HAND);
    std::vector<pbest_rec> before = estimates();
    RunResult r = save({"Tab", "Tab", "Tab", "Tab", "Ctrl-End", "\"9500\"", "Tab"});
    ASSERT_FALSE(r.signaled) << failed;
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* em = find(recs, " 5011", "EM ", 'D');
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(f(em->thsnds[0], 7), stored_ths(9500));
    double sum = 0;
    for (const pbest_rec& e : recs)
        if (std::memcmp(e.stncode, " 5011", 5) == 0 && e.stn_day == 'D') {
            double v = 0;
            ASSERT_TRUE(thsnds_get(e.thsnds[0], &v));
            sum += v;
        }
    const pbest_rec* tot = find(recs, " 5011", "   ", 'S');
    ASSERT_NE(tot, nullptr);
    // the dayparts' sum does not fit four digits and a decimal
    EXPECT_EQ(f(tot->thsnds[0], 7), sum > 9999.9 ? std::string(7, '*') : stored_ths(sum));
    EXPECT_GT(sum, 9999.9);
}

TEST_F(Saved, AFigureTypedOverAnotherReplacesIt) {
    // the cost of ATL89RPT's WBBB PR typed over, without clearing it first
    hand_over(SAMPLE_SCH_DONE);
    std::vector<pbest_rec> before = estimates();
    const pbest_rec* pr0 = find(before, " 5023", "PR ", 'D');
    ASSERT_NE(pr0, nullptr);
    ASSERT_GT(num(pr0->cost, 7), 0);
    const double grps = num(pr0->grps[0], 4);
    RunResult r = save({"Tab", "\"1200\"", "Tab", "@snap typed"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("typed"), 8, 16, 7), "   1200");
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* pr = find(recs, " 5023", "PR ", 'D');
    const pbest_rec* tot = find(recs, " 5023", "   ", 'S');
    ASSERT_NE(pr, nullptr);
    ASSERT_NE(tot, nullptr);
    EXPECT_EQ(f(pr->cost, 7), "   1200");
    EXPECT_EQ(f(tot->cost, 7), "   1200");   // its only daypart
    EXPECT_EQ(num(pr->cpp[0], 7), std::floor(1200 / grps * 100 + 0.5));
}

TEST_F(Saved, ABlankPrecisionByteCalculatesWithOneDecimal) {
    hand_over(SAMPLE_SCH_DONE);
    set_prec(' ');
    const double u = universe();
    ASSERT_GT(u, 0);
    // GRPs whose thousands have a tenth
    int grps = 0;
    double th = 0;
    for (int g = 10; g < 100 && grps == 0; ++g) {
        double t = std::floor(g * u / 100000 * 10 + 0.5) / 10;
        if (std::fmod(t * 10, 10) != 0 && t <= 9999.9) grps = g, th = t;
    }
    ASSERT_GT(grps, 0);
    RunResult r = save({"Tab", "Tab", "Ctrl-End", "\"" + std::to_string(grps) + "\"", "Tab"});
    ASSERT_FALSE(r.signaled) << failed;
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* pr = find(recs, " 5023", "PR ", 'D');
    const pbest_rec* tot = find(recs, " 5023", "   ", 'S');
    ASSERT_NE(pr, nullptr);
    ASSERT_NE(tot, nullptr);
    EXPECT_EQ(f(pr->thsnds[0], 7), stored_ths(th));
    EXPECT_EQ(f(tot->thsnds[0], 7), stored_ths(th));
}

TEST_F(Saved, AStoredHalfShowsRoundedUpInWholeThousands) {
    hand_over(SAMPLE_SCH_DONE);
    set_prec('0');
    rewrite(" 5023", "PR ", 'D', [](pbest_rec* e) { std::memcpy(e->thsnds[0], " 105845", 7); });
    // a cost typed: the thousands are not calculated again and keep their tenth
    RunResult r = save({"@snap grid", "Tab", "\"1200\"", "Tab"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("grid"), 8, 37, 6), " 10585");
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* pr = find(recs, " 5023", "PR ", 'D');
    ASSERT_NE(pr, nullptr);
    EXPECT_EQ(f(pr->thsnds[0], 7), " 105845");
    EXPECT_EQ(num(pr->cpm[0], 6), std::floor(1200 / 10585.0 * 100 + 0.5));
}

}  // namespace
