// The invoice totals run from the match menu over ATL89INV with one invoice
// matched: its totals against sums worked out here from the match file,
// commission and net at 15 %, and the ways on and back.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

std::string num(int width, long v) {
    char t[16];
    std::snprintf(t, sizeof t, "%*ld", width, v);
    return t;
}

class InvTot : public MomRun {
protected:
    void SetUp() override {
        MomRun::SetUp();
        std::remove(machine_path(m, post("YX03H")).c_str());   // the real one from bin/
        mark_matched();
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        int32_t n = 0;
        dbsize(fpmtch, &n);
        for (int32_t i = 1; i <= n; ++i) recs.push_back(rec(i));
        // one invoice matched: the first; its first aired spot paired at 1,234,
        // its second not approved, its third approved by hand at no cost
        for (int32_t i = 1; i <= n; ++i) {
            mtchrec& r = recs[static_cast<size_t>(i - 1)];
            if (r.rectype == 'S') {
                if (inv == 0) inv = i;
                else r.deg_mtch = 0;
            }
        }
        const mtchrec s = recs[static_cast<size_t>(inv - 1)];
        int a = 0;
        for (mtchrec& r : recs) {
            if (r.rectype != 'A' || std::string(r.stncode, 5) != std::string(s.stncode, 5) ||
                std::string(r.invdate, 6) != std::string(s.invdate, 6))
                continue;
            if (a == 0) std::memcpy(r.m_status, "0001", 4), std::memcpy(r.cost, "  1234", 6);
            if (a == 1) r.appr = 'N';
            if (a == 2) r.appr = 'Y', r.man_mtch = 'M', std::memcpy(r.cost, "     0", 6);
            ++a;
        }
        ASSERT_GE(a, 3);
        for (int32_t i = 1; i <= n; ++i) {
            uint8_t b[MTCH_RECLEN];
            put_mtch(recs[static_cast<size_t>(i - 1)], b);
            ASSERT_EQ(dbupdr(fpmtch, i, b), 0);
        }
        dbclose(fpmtch);
        fpmtch = nullptr;
    }
    mtchrec rec(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        return x;
    }
    std::vector<mtchrec> recs;
    int32_t inv = 0;
};

struct T {
    int n = 0;
    long d = 0;
    void add(const mtchrec& r) {
        ++n;
        d += std::atol(std::string(r.cost, 6).c_str());
    }
};

TEST_F(InvTot, TheTotalsOfTheChosenInvoice) {
    RunResult r = run({"Down", "Enter", "@snap list", "Enter", "@snap none", "Space", "Enter", "@snap tot", "F10",
                       "@snap pop", "Right*3", "Enter", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    // worked out from the records: the invoice's A records and its E records
    // from the Monday of its first week to its last date
    const mtchrec& s = recs[static_cast<size_t>(inv - 1)];
    auto ymd = [](const char* mmddyy) { return std::atol((std::string(mmddyy + 4, 2) + std::string(mmddyy, 4)).c_str()); };
    T ordered, invoiced, matched, manual, not_aired, unordered, not_approved, unresolved;
    for (const mtchrec& x : recs) {
        if (std::string(x.stncode, 5) != std::string(s.stncode, 5)) continue;
        const bool open = std::string(x.m_status, 4) == "0000";
        if (x.rectype == 'A' && std::string(x.invdate, 6) == std::string(s.invdate, 6)) {
            invoiced.add(x);
            if (!open && x.man_mtch == ' ') matched.add(x);
            if (x.appr == 'Y' && x.man_mtch == 'M') manual.add(x);
            if (open && x.man_mtch == ' ') unordered.add(x);
            if (x.appr == 'N') not_approved.add(x);
            if (open && x.appr == ' ') unresolved.add(x);
        }
        // the sample invoices start on Mondays
        if (x.rectype == 'E' && ymd(x.invdate) >= ymd(s.invdate) && ymd(x.invdate) <= ymd(s.invdat2)) {
            ordered.add(x);
            if (open) not_aired.add(x);
        }
    }
    const Snapshot t = snap("tot");
    const struct {
        int row;
        T t;
    } rows[] = {{6, ordered}, {7, invoiced}, {8, matched}, {9, manual}, {11, not_aired}, {12, unordered},
                {13, not_approved}, {14, unresolved}};
    for (const auto& x : rows) {
        EXPECT_EQ(snap_text(t, x.row, 35, 6), num(6, x.t.n)) << x.row;
        EXPECT_EQ(snap_text(t, x.row, 45, 7), num(7, x.t.d)) << x.row;
    }
    EXPECT_EQ(matched.d, 1234);
    const long gross = matched.d + manual.d;
    EXPECT_EQ(snap_text(t, 18, 35, 6), num(6, matched.n + manual.n));
    EXPECT_EQ(snap_text(t, 18, 45, 7), num(7, gross));
    EXPECT_EQ(snap_text(t, 19, 37, 3), "15 ");
    EXPECT_EQ(snap_text(t, 19, 45, 7), num(7, gross * 15 / 100));
    EXPECT_EQ(snap_text(t, 20, 45, 7), num(7, gross - gross * 15 / 100));
    EXPECT_EQ(gross, 1234);
    EXPECT_EQ(manual.n, 1);
    EXPECT_EQ(snap_text(t, 19, 45, 7), "    185");
    EXPECT_EQ(snap_text(t, 20, 45, 7), "   1049");
    // Enter with nothing chosen
    EXPECT_EQ(snap_text(snap("none"), 24, 0, 44), "No invoices have been selected for matching.");
    EXPECT_NE(snap_row(snap("pop"), 22).find("Station(s) Summary"), std::string::npos);
    // MENU: back to the match menu
    EXPECT_NE(snap_row(snap("back"), 5).find("I N V O I C E   M A T C H I N G"), std::string::npos);
}

TEST_F(InvTot, NextInvoiceAndOnToTheStationSummary) {
    // NXTINV past the one invoice; STASUM with invoices unmatched asks first
    RunResult r = run({"Down", "Enter", "Space", "Enter", "F10", "Enter", "@snap nomore", "F10", "Right*2", "Enter",
                       "@snap ask", "Enter", "@snap back", "Esc"},
                      {""});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog() << keys.failed;
    EXPECT_EQ(snap_text(snap("nomore"), 24, 0, 17), "No more invoices.");
    EXPECT_NE(snap_row(snap("ask"), 11).find("All invoices have not been processed."), std::string::npos);
    const V log = kid_log();
    ASSERT_EQ(log.size(), 1u);   // yx03i (mailkid) started straight on
    EXPECT_NE(log[0].find(" next=STASUM "), std::string::npos) << log[0];
}

TEST_F(InvTot, StartedByTheMatchingOnItsInvoiceAndEscBackToIt) {
    // yx03g (mailkid) goes on to the totals of the invoice at record `inv`;
    // Esc there sends the user back to yx03g with "esc back"
    const std::string s = "ret=111 next=INVTOT recnr=" + std::to_string(inv) + " stn=WAAA pbflag=1";
    RunResult r = run({"Enter", "@snap tot", "F10", "Enter", "@snap nomore", "Esc", "@snap back", "Esc"}, {s, ""});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    EXPECT_EQ(snap_text(snap("tot"), 8, 45, 7), "   1234");       // no list: the invoice yx03g named
    EXPECT_EQ(snap_text(snap("tot"), 2, 11, 5), "WAAA ");
    EXPECT_EQ(snap_text(snap("nomore"), 24, 0, 17), "No more invoices.");
    const V log = kid_log();
    ASSERT_EQ(log.size(), 2u);   // yx03g, then yx03g again
    EXPECT_NE(log[1].find(" next=esc back "), std::string::npos) << log[1];
    EXPECT_NE(log[1].find(" recnr=" + std::to_string(inv) + " "), std::string::npos) << log[1];
}

TEST_F(InvTot, APercentageTypedWorksCommissionAndNetOutAgain) {
    RunResult r = run({"Down", "Enter", "Space", "Enter", "Ctrl-End", "\"20\"", "Enter", "@snap twenty", "Ctrl-End",
                       "\"0\"", "Enter", "@snap zero", "Esc", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    EXPECT_EQ(snap_text(snap("twenty"), 19, 45, 7), "    246");   // 1,234 x 20 / 100, the remainder dropped
    EXPECT_EQ(snap_text(snap("twenty"), 20, 45, 7), "    988");
    EXPECT_EQ(snap_text(snap("zero"), 19, 45, 7), "      0");
    EXPECT_EQ(snap_text(snap("zero"), 20, 45, 7), "   1234");
}

}  // namespace
