// The invoice totals run from the match menu over ATL89INV with one invoice
// matched: its totals against sums worked out here from the match file,
// commission and net at 15 %, and the ways on and back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/yx03f/momrun.h"

namespace {

std::string machine_read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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

// Records of the match file flagged deleted count in no total: the invoice's
// paired spot and one of its ordered spots.
TEST_F(InvTot, DeletedMatchRecordsAreLeftOut) {
    const mtchrec& s = recs[static_cast<size_t>(inv - 1)];
    auto ymd = [](const char* mmddyy) { return std::atol((std::string(mmddyy + 4, 2) + std::string(mmddyy, 4)).c_str()); };
    int32_t paired = 0, ordered_one = 0;
    T ordered, invoiced;
    for (size_t i = 0; i < recs.size(); ++i) {
        const mtchrec& x = recs[i];
        if (std::string(x.stncode, 5) != std::string(s.stncode, 5)) continue;
        if (x.rectype == 'A' && std::string(x.invdate, 6) == std::string(s.invdate, 6)) {
            if (paired == 0 && std::string(x.m_status, 4) == "0001") {
                paired = static_cast<int32_t>(i + 1);
                continue;
            }
            invoiced.add(x);
        }
        if (x.rectype == 'E' && ymd(x.invdate) >= ymd(s.invdate) && ymd(x.invdate) <= ymd(s.invdat2)) {
            if (ordered_one == 0 && std::atol(std::string(x.cost, 6).c_str()) > 0) {
                ordered_one = static_cast<int32_t>(i + 1);
                continue;
            }
            ordered.add(x);
        }
    }
    ASSERT_GT(paired, 0);
    ASSERT_GT(ordered_one, 0);
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    ASSERT_EQ(dbdelete(fpmtch, paired), 0);
    ASSERT_EQ(dbdelete(fpmtch, ordered_one), 0);
    ASSERT_EQ(dbclose(fpmtch), 0);
    fpmtch = nullptr;
    RunResult r = run({"Down", "Enter", "Space", "Enter", "@snap tot", "F10", "Right*3", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    const Snapshot t = snap("tot");
    EXPECT_EQ(snap_text(t, 6, 35, 6), num(6, ordered.n));
    EXPECT_EQ(snap_text(t, 6, 45, 7), num(7, ordered.d));
    EXPECT_EQ(snap_text(t, 7, 35, 6), num(6, invoiced.n));
    EXPECT_EQ(snap_text(t, 7, 45, 7), num(7, invoiced.d));
    EXPECT_EQ(snap_text(t, 8, 35, 6), num(6, 0));   // the paired spot was the one matched
}

TEST_F(InvTot, NextInvoiceAndOnToTheStationSummary) {
    // NXTINV past the one invoice; STASUM with invoices unmatched asks first
    RunResult r = run({"Down", "Enter", "Space", "Enter", "F10", "Enter", "@snap nomore", "Right*2", "Enter",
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
    RunResult r = run({"Enter", "@snap tot", "F10", "Enter", "@snap nomore", "Esc", "Esc", "@snap back", "Esc"},
                      {s, ""});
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

// PRINT on the pop-up: the totals of the invoice on "prn", byte for byte: the
// page head of 12 lines, the 16 lines of counts and dollars, the form feed.
TEST_F(InvTot, ThePrintoutOfTheTotals) {
    RunResult r = run({"Down", "Enter", "Space", "Enter", "F10", "Right*4", "Enter", "@snap printed",
                       "Right*3", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(snap_text(snap("printed"), 8, 45, 7), "   1234");   // the totals screen is back
    // the head: the sample schedule's agency, client, brand and market;
    // the invoice's first aired spot gives the invoice and contract numbers
    const mtchrec& s = recs[static_cast<size_t>(inv - 1)];
    ASSERT_EQ(dbopen(WORK_PBS, &pbact), 0);
    pbact_rec sp;
    for (const mtchrec& x : recs)
        if (x.rectype == 'A' && std::string(x.stncode, 5) == std::string(s.stncode, 5) &&
            std::string(x.invdate, 6) == std::string(s.invdate, 6)) {
            uint8_t b[ACT_RECLEN], del = 0;
            ASSERT_EQ(dbgetr(pbact, static_cast<int32_t>(x.dbc_recnr), b, &del), 0);
            get_pbact(b, &sp);
            break;
        }
    dbclose(pbact);
    pbact = nullptr;
    auto at = [](std::string l, int col, const std::string& t) { return l.replace(col, t.size(), t); };
    auto f = [](const char* t, size_t n) { return std::string(t, strnlen(t, n)); };
    const std::string blank(80, ' ');
    V want = {blank, at(blank, 32, "INVOICE TOTALS"), blank, blank,
              at(at(at(at(blank, 8, "Agency:"), 16, "SMITH & JONES ADVERTISING"), 51, "Station:"), 60, "WAAA "),
              at(at(at(at(blank, 8, "Client:"), 16, "ACME FOODS"), 48, "Flt. Dates:"), 60, "11/06/89 - 12/03/89"),
              at(at(at(at(blank, 9, "Brand:"), 16, "Crunchy Oats"), 49, "Invoice #:"), 60, f(sp.invnum, 9)),
              at(at(at(at(blank, 8, "Market:"), 16, "ATLANTA"), 48, "Contract #:"), 60, f(sp.contrct, 9)),
              blank, blank, at(at(blank, 39, "NUMBER"), 59, "DOLLARS"), blank};
    // the sums of the invoice as the screen test works them out: 1,234 matched,
    // one not approved, one approved by hand at no cost
    const Snapshot t = snap("printed");
    auto n_of = [&](int row) { return std::atol(snap_text(t, row, 35, 6).c_str()); };
    auto d_of = [&](int row) { return std::atol(snap_text(t, row, 45, 7).c_str()); };
    const struct { const char* label; int col; int row; } body[] = {
        {"Ordered:", 23, 6}, {"Invoiced:", 22, 7}, {"Matched:", 23, 8}, {"Approved:", 23, 9}, {nullptr, 0, 0},
        {"Not Aired:", 21, 11}, {"Unordered:", 21, 12}, {"Not Approved:", 18, 13}, {"Unresolved:", 20, 14}};
    for (const auto& b : body) {
        if (!b.label) {
            want.push_back(blank);
            continue;
        }
        want.push_back(at(at(at(blank, b.col, b.label), 42, num(4, n_of(b.row))), 61, num(6, d_of(b.row))));
    }
    want[12] = at(want[12], 9, "SPOTS");
    EXPECT_EQ(d_of(8), 1234);
    want.push_back(blank);
    want.push_back(blank);
    want.push_back(at(blank, 9, "APPROVED SPOTS"));
    want.push_back(blank);
    want.push_back(at(at(at(blank, 25, "Gross:"), 42, num(4, n_of(18))), 61, num(6, 1234)));
    want.push_back(at(at(at(blank, 20, "Commission:"), 42, num(4, 15)), 61, num(6, 185)));
    want.push_back(at(at(blank, 20, "Net Dollar:"), 61, num(6, 1049)));
    std::string expect;
    for (const std::string& l : want) expect += l + "\r\n";
    const std::string got = machine_read_host(m.root + "/lpt1.prn");
    // after the set-up codes the match menu sent at its start
    ASSERT_GE(got.size(), expect.size() + 2) << got;
    const size_t from = got.size() - expect.size() - 2;
    EXPECT_EQ(got.substr(0, from).find('\n'), std::string::npos) << got;
    EXPECT_EQ(got.substr(from), expect + std::string("\x0c\x00", 2));
}

// A printer out of paper: its message, nothing printed, the totals screen back.
TEST_F(InvTot, APrinterNotReadyGivesItsMessageAndTheTotalsComeBack) {
    // the menu asks for the printer at its start too
    RunResult r = run({"Space", "Down", "Enter", "Space", "Enter", "F10", "Right*4", "Enter", "@snap notready", "Space",
                       "@snap back", "Right*3", "Enter", "Esc"},
                      {}, {"KVR_LPT1_STATUS=176"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_text(snap("notready"), 24, 0, 49), "Please check printer.  Press any key to continue.");
    EXPECT_EQ(snap_text(snap("back"), 8, 45, 7), "   1234");
    EXPECT_EQ(machine_read_host(m.root + "/lpt1.prn"), "");
}

// Percentages that are not a whole number from 0 to 100 are refused with a
// message, commission and net staying at 15 %; a rate typed and taken by F10
// without Enter is the one the printout uses.
TEST_F(InvTot, ACommissionOutsideZeroToAHundredIsRefused) {
    const std::string refused = "@expect 24 0 \"The commission must be a whole number from 0 to 100.\"";
    V keys = {"Down", "Enter", "Space", "Enter"};
    const char* const bad[] = {"-5", "999", "abc", "1 5", " "};
    for (size_t i = 0; i < std::size(bad); ++i)
        keys.insert(keys.end(), {"Ctrl-End", std::string("\"") + bad[i] + "\"", "Enter", refused,
                                 "@snap bad" + std::to_string(i)});
    keys.insert(keys.end(), {"Ctrl-End", "\"20\"", "F10", "Right*4", "Enter", "Right*3", "Enter", "Esc"});
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keys.back() << this->keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    for (size_t i = 0; i < std::size(bad); ++i) {
        const Snapshot b = snap("bad" + std::to_string(i));
        EXPECT_EQ(snap_text(b, 19, 45, 7), "    185") << bad[i];   // 1,234 at 15 %
        EXPECT_EQ(snap_text(b, 20, 45, 7), "   1049") << bad[i];
    }
    const std::string got = machine_read_host(m.root + "/lpt1.prn");
    auto line = [](const char* label, int col, int n, long d) {
        std::string l(80, ' ');
        l.replace(static_cast<size_t>(col), std::strlen(label), label);
        if (n >= 0) l.replace(42, 4, num(4, n));
        l.replace(61, 6, num(6, d));
        return l + "\r\n";
    };
    EXPECT_NE(got.find(line("Commission:", 20, 20, 1234 * 20 / 100)), std::string::npos) << got;
    EXPECT_NE(got.find(line("Net Dollar:", 20, -1, 1234 - 1234 * 20 / 100)), std::string::npos) << got;
}

// The pop-up comes back after PRINT, after "No more invoices." and after Esc
// in the save dialog.
TEST_F(InvTot, ThePopUpComesBackAfterEachActionThatStaysOnTheScreen) {
    const std::string pop = "@expect 22 37 \" Station(s) Summary \"";
    RunResult r = run({"Down", "Enter", "Space", "Enter", "F10", "Right*4", "Enter", pop, "@snap printed",
                       "Enter", "@expect 24 0 \"No more invoices.\"", pop, "Right*5", "Enter", "Esc", pop,
                       "@snap saved", "Right*3", "Enter", "@snap menu", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    EXPECT_EQ(snap_text(snap("printed"), 8, 45, 7), "   1234");
    EXPECT_NE(machine_read_host(m.root + "/lpt1.prn").find("INVOICE TOTALS"), std::string::npos);
    EXPECT_NE(snap_row(snap("menu"), 5).find("I N V O I C E   M A T C H I N G"), std::string::npos);
}

// Dollars past 999,999 for the invoice's aired spots: the screen's seven
// columns hold the true sums, the printout's six show '*'s; the commission
// and net are worked out from the true gross.
TEST_F(InvTot, DollarsTooWideForThePrintoutShowStars) {
    const mtchrec s = recs[static_cast<size_t>(inv - 1)];
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    long aired = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        mtchrec& r = recs[i];
        if (r.rectype != 'A' || std::string(r.stncode, 5) != std::string(s.stncode, 5) ||
            std::string(r.invdate, 6) != std::string(s.invdate, 6))
            continue;
        std::memcpy(r.cost, "999999", 6);
        uint8_t b[MTCH_RECLEN];
        put_mtch(r, b);
        ASSERT_EQ(dbupdr(fpmtch, static_cast<int32_t>(i + 1), b), 0);
        ++aired;
    }
    dbclose(fpmtch);
    fpmtch = nullptr;
    RunResult r = run({"Down", "Enter", "Space", "Enter", "@snap tot", "F10", "Right*4", "Enter", "Right*3", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    const long gross = 2 * 999999L;   // the matched spot and the one approved by hand
    const Snapshot t = snap("tot");
    EXPECT_EQ(snap_text(t, 7, 45, 7), num(7, aired * 999999L));
    EXPECT_EQ(snap_text(t, 18, 45, 7), num(7, gross));
    EXPECT_EQ(snap_text(t, 19, 45, 7), num(7, gross * 15 / 100));
    EXPECT_EQ(snap_text(t, 20, 45, 7), num(7, gross - gross * 15 / 100));
    const V lines = text_lines(machine_read_host(m.root + "/lpt1.prn"));
    auto line_of = [&](const std::string& label) {
        for (const std::string& l : lines)
            if (l.find(label) != std::string::npos) return l;
        return std::string();
    };
    EXPECT_EQ(line_of("Invoiced:").substr(61, 7), "****** ");
    EXPECT_EQ(line_of("Gross:").substr(61, 7), "****** ");
    EXPECT_EQ(line_of("Commission:").substr(61, 7), num(6, gross * 15 / 100) + " ");
    EXPECT_EQ(line_of("Net Dollar:").substr(61, 7), "****** ");
}

}  // namespace
