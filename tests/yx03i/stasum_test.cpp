// The station summary run from the match menu over ATL89INV with every
// invoice matched: its rows and grand totals against sums worked out here
// from the match file, its printout, and the ways back to the menu.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

// Totals of one station, or of all of them, as pairs of spots and cost: ordered (E records), then
// aired (A records) split into approved, not approved and undecided. Everything starts at zero, so
// a station with no aired spots still prints zeros.
struct Sums {
    int or_spots = 0, or_cost = 0, app_spots = 0, app_cost = 0, na_spots = 0, na_cost = 0, un_spots = 0, un_cost = 0;
};

// The width is a minimum: num(3, 7) gives two blanks and the 7, but num(3, 1234) gives all four
// digits and pushes the rest of a row built by joining one column to the right.
std::string num(int width, int v) {
    char t[16];
    std::snprintf(t, sizeof t, "%*d", width, v);
    return t;
}

class StaSum : public MomRun {
protected:
    void SetUp() override {
        MomRun::SetUp();
        // Only this program is taken out here. YX03J stays as the base fixture left it, so the PBA
        // test can read its start from kid_log.
        std::remove(machine_path(m, post("YX03I")).c_str());   // the real one from bin/
        mark_matched();
    }
    // The station rows in the order of each station's first invoice in the
    // invoice list (call letters, then dates), worked out from the records.
    std::vector<std::pair<std::string, Sums>> expected() {
        // Has to come before calls() below, which walks the station list through stnhead.
        read_header();
        std::vector<mtchrec> recs;
        dbcfile* f = nullptr;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns one.
        EXPECT_EQ(dbopen(WORK_PBM, &f), 0);
        int32_t n = 0;
        dbsize(f, &n);
        std::vector<bool> dead;
        // Record numbers start at 1, so record i lands in recs[i - 1]. Deleted records are kept
        // and flagged in dead at the same index, and both loops below skip them.
        for (int32_t i = 1; i <= n; ++i) {
            uint8_t b[MTCH_RECLEN], del = 0;
            dbgetr(f, i, b, &del);
            mtchrec r;
            get_mtch(b, &r);
            recs.push_back(r);
            dead.push_back(del != 0);
        }
        dbclose(f);
        // Finds the station by the five-character code at offset 1 and takes the call letters at
        // offset 6. The first blank in them is replaced by the character at offset 11: "WAAA "
        // with a 'T' there gives "WAAAT". Call letters without a blank leave that character out,
        // and a code not in the list gives five blanks.
        auto calls = [](const char* stncode) {
            for (LLSTNODE* x = stnhead->first; x != llst_end(stnhead); x = x->next) {
                const char* st = static_cast<const char*>(llst_rec(x));
                if (std::string(st + 1, 5) != std::string(stncode, 5)) continue;
                std::string c(st + 6, 5);
                if (c.find(' ') != std::string::npos) c[c.find(' ')] = st[11];
                return c;
            }
            return std::string(5, ' ');
        };
        // Turns the date round so that whole dates compare as numbers: "110689" becomes 891106 and
        // "120389" becomes 891203. With two-digit years the order holds only within one century.
        auto ymd = [](const char* mmddyy) { return std::atoi((std::string(mmddyy + 4, 2) + std::string(mmddyy, 4)).c_str()); };
        auto mdy = [](const std::string& d) { return d; };
        std::map<std::string, std::pair<std::string, Sums>> by_key;   // list order: call letters, dates
        std::map<std::string, std::string> first_key;
        for (size_t i = 0; i < recs.size(); ++i) {
            const mtchrec& s = recs[i];
            // Only live invoice headers with deg_mtch 1 open a row, so a station without such an
            // invoice is missing from the result.
            if (s.rectype != 'S' || dead[i] || s.deg_mtch != 1) continue;
            const std::string c = calls(s.stncode);
            const std::string key = c + std::to_string(ymd(s.invdate) % 10000) + mdy(std::string(s.invdate, 6));
            // All invoices of a station add into the same entry. The reference stays good through
            // later insertions because map nodes don't move.
            Sums& t = by_key[c].second;
            by_key[c].first = c;
            if (!first_key.count(c) || key < first_key[c]) first_key[c] = key;
            // The whole match file is walked again for each invoice, so an ordered spot lying in
            // the periods of two invoices of its station is added under both.
            for (size_t j = 0; j < recs.size(); ++j) {
                const mtchrec& r = recs[j];
                if (dead[j] || std::string(r.stncode, 5) != std::string(s.stncode, 5)) continue;
                const int cost = std::atoi(std::string(r.cost, 6).c_str());
                // An approved spot counts whatever its status. The other two groups take a spot
                // only while its status is "0000", so an 'N' with a pair number goes into no
                // column.
                const bool open = std::string(r.m_status, 4) == "0000";
                // An aired spot belongs to its invoice by the same first date, while an ordered
                // spot below belongs by lying within the period, both ends included.
                if (r.rectype == 'A' && std::string(r.invdate, 6) == std::string(s.invdate, 6)) {
                    if (r.appr == 'Y') t.app_spots++, t.app_cost += cost;
                    else if (open && r.appr == 'N') t.na_spots++, t.na_cost += cost;
                    else if (open && r.appr == ' ') t.un_spots++, t.un_cost += cost;
                }
                if (r.rectype == 'E' && ymd(r.invdate) >= ymd(s.invdate) && ymd(r.invdate) <= ymd(s.invdat2))
                    t.or_spots++, t.or_cost += cost;
            }
        }
        std::vector<std::pair<std::string, Sums>> out;
        for (auto& kv : by_key) out.push_back(kv.second);
        return out;
    }
};

// Builds the row up to its last digit with no blanks after it, as snap_row gives it. The spots
// columns start at 17, 32, 49 and 66, and the bar stands at screen column 28.
std::string screen_row(const std::string& calls, const Sums& t) {
    return "     " + calls + "       " + num(3, t.or_spots) + " " + num(6, t.or_cost) + " │   " + num(3, t.app_spots) + " " +
           num(6, t.app_cost) + "       " + num(3, t.na_spots) + " " + num(6, t.na_cost) + "       " + num(3, t.un_spots) +
           " " + num(6, t.un_cost);
}

TEST_F(StaSum, StationRowsGrandTotalsAndThePrintout) {
    const auto want = expected();
    // One station alone would prove neither the order of the rows nor that the grand totals add
    // anything up.
    ASSERT_GE(want.size(), 2u);
    RunResult r = run({"Down*2", "Enter", "@snap sum", "Enter", "@snap pop", "Right*2", "Enter", "@snap printed", "Esc",
                       "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    const Snapshot s = snap("sum");
    Sums g;
    for (size_t i = 0; i < want.size(); ++i) {
        const Sums& t = want[i].second;
        // Stations start at screen row 7. The row after the last one must be empty and the totals
        // stand on row 19, so this layout holds for at most eleven stations.
        EXPECT_EQ(snap_row(s, 7 + static_cast<int>(i)), screen_row(want[i].first, t)) << i;
        g.or_spots += t.or_spots, g.or_cost += t.or_cost, g.app_spots += t.app_spots, g.app_cost += t.app_cost;
        g.na_spots += t.na_spots, g.na_cost += t.na_cost, g.un_spots += t.un_spots, g.un_cost += t.un_cost;
    }
    // every station counted, the last one too; the grand totals are their sums
    EXPECT_EQ(snap_row(s, 7 + static_cast<int>(want.size())), "");
    // Without this, sums that are all zero on both sides would pass.
    EXPECT_GT(g.or_spots, 0);
    // The totals use the same number columns as the station rows. Five blanks fill the place of
    // the bar and the blanks around it.
    EXPECT_EQ(snap_row(s, 19), "     TOTAL:      " + num(3, g.or_spots) + " " + num(6, g.or_cost) + "     " +
                                   num(3, g.app_spots) + " " + num(6, g.app_cost) + "       " + num(3, g.na_spots) +
                                   " " + num(6, g.na_cost) + "       " + num(3, g.un_spots) + " " + num(6, g.un_cost));
    EXPECT_EQ(snap_text(s, 2, 27, 19), "11/06/89 - 12/03/89");
    EXPECT_NE(snap_row(snap("pop"), 21).find("GRP Analysis"), std::string::npos);
    EXPECT_NE(snap_row(snap("back"), 5).find("I N V O I C E"), std::string::npos);
    // the printout: the head of 14 lines, a line per station, the bar line, the totals
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    // Read as binary so that the CR at the end of each line survives for the comparisons below.
    std::stringstream ss;
    ss << in.rdbuf();
    const V lines = text_lines(ss.str());
    // For two stations this is 14 + 2 + 2 + 1 = 19. The last entry is what follows the totals
    // line, and it isn't compared here.
    ASSERT_EQ(lines.size(), 14 + want.size() + 2 + 1) << ss.str();
    // Overwrites as many characters as the text has, so the length and the columns to the right
    // stay put and the calls can be nested in any order.
    auto at = [](std::string l, int col, const std::string& t) { return l.replace(col, t.size(), t); };
    const std::string blank(133, ' ');
    for (size_t i = 0; i < want.size(); ++i) {
        const Sums& t = want[i].second;
        std::string l = at(blank, 6, want[i].first);
        l = at(at(at(l, 18, num(3, t.or_spots)), 27, num(6, t.or_cost)), 39, "|");
        l = at(at(l, 47, num(3, t.app_spots)), 56, num(6, t.app_cost));
        l = at(at(l, 73, num(3, t.na_spots)), 82, num(6, t.na_cost));
        l = at(at(l, 99, num(3, t.un_spots)), 108, num(6, t.un_cost));
        EXPECT_EQ(lines[14 + i], l + "\r") << i;
    }
    EXPECT_EQ(lines[14 + want.size()], at(blank, 39, "|") + "\r");
    // Spots totals are four wide and start one column before the three-wide station figures, 17
    // against 18, so both end in column 20.
    std::string tot = at(at(at(blank, 6, "TOTAL:"), 17, num(4, g.or_spots)), 27, num(6, g.or_cost));
    tot = at(at(at(tot, 39, "|"), 46, num(4, g.app_spots)), 56, num(6, g.app_cost));
    tot = at(at(at(tot, 72, num(4, g.na_spots)), 82, num(6, g.na_cost)), 98, num(4, g.un_spots));
    tot = at(tot, 108, num(6, g.un_cost));
    EXPECT_EQ(lines[15 + want.size()], tot + "\r");
    EXPECT_EQ(lines[1].substr(56, 18), "STATION(S) SUMMARY");
}

// The first visit leaves through PBA, the second by Esc without opening the pop-up. Both have to
// end in the match menu.
TEST_F(StaSum, PbaLeadsToTheGrpAnalysisAndEscBackToTheMenu) {
    // PBA: yx03j (mailkid here) starts at once with "PBA"
    RunResult r = run({"Down*2", "Enter", "Enter", "Right", "Enter", "@snap back", "Down*2", "Enter", "Esc", "@snap again", "Esc"},
                      {"", ""});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    const V log = kid_log();
    // One start exactly, and an ASSERT because log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(" next=PBA "), std::string::npos) << log[0];
    EXPECT_NE(snap_row(snap("again"), 5).find("I N V O I C E"), std::string::npos);
}

TEST_F(StaSum, ANameSavedHereReachesTheMenuWhenLeftByEscOrMenu) {
    ASSERT_TRUE(machine_write(m, post("WORK.PBE"), machine_read(m, post("ATL89INV.PBE"))));
    const struct {
        const char* name;
        V leave;
    } cases[] = {{"NEWSCH", {"Esc"}}, {"NEWSCI", {"Enter"}}};   // Esc in the pop-up, MENU
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The run rewrites the link file, so each case starts again from the same contents.
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_before));
        V script = {"Down*2", "Enter", "Enter", "Right*3", "Enter", "Enter", "Ctrl-End",
                    std::string("\"") + c.name + "\"", "Enter", "@snap saved"};
        // The way out is all that differs between the cases besides the name. It goes between the
        // two snapshots so that "menu" shows the screen after leaving.
        script.insert(script.end(), c.leave.begin(), c.leave.end());
        script.insert(script.end(), {"@snap menu", "Esc"});
        RunResult r = run(script);
        ASSERT_FALSE(r.signaled) << keys.failed;
        EXPECT_EQ(r.exit_code, 70) << elog();
        for (const char* ext : {"PBH", "PBM"}) EXPECT_TRUE(machine_exists(m, post(std::string(c.name) + "." + ext))) << ext;
        // The name is the last text on row 0, so the part from column 72 on must equal it exactly.
        // A shorter row makes substr throw, which also fails the test.
        EXPECT_EQ(snap_row(snap("saved"), 0).substr(72), c.name);
        // the match menu shows the new name and hands it back to yx03a
        EXPECT_EQ(snap_row(snap("menu"), 0).substr(72), c.name);
        const std::string l = link_now();
        // The name ends at its first NUL, and the word "escape" is looked for at offset 9, behind
        // it.
        EXPECT_EQ(l.substr(0, l.find('\0')), c.name);
        EXPECT_EQ(l.substr(9, 6), std::string("escape"));
    }
}

// A printer that fails part way through the summary, or through the GRP
// analysis that PBA leads to: the failure's message, a key, and the pop-up
// again; nothing is written after the failing line.
TEST_F(StaSum, APrinterFailingPartWayGivesItsMessageInBothSummaries) {
    std::remove(machine_path(m, post("YX03J")).c_str());   // the real one from bin/
    const std::string fail = "@expect 24 0 \"Printer is turned off - Processing Aborted.\"";
    // After the key the message line must be blank again and the pop-up back, with Print at column
    // 46 in the summary and at 35 in the GRP analysis.
    const struct {
        const char* name;
        V keys;
    } cases[] = {
        {"summary", {"Down*2", "Enter", "Enter", "Right*2", "Enter", fail, "Space", "@expect 24 0 \"  \"",
                     "@expect 21 46 \"Print\"", "Esc", "Esc"}},
        {"grp", {"Down*2", "Enter", "Enter", "Right", "Enter", "Enter", "Right", "Enter", fail, "Space",
                 "@expect 24 0 \"  \"", "@expect 21 35 \"Print\"", "Esc", "Esc"}},
    };
    constexpr rlim_t kLimit = 4 << 20;
    // Leaves 700 of the 4194304 bytes. The GRP analysis head alone takes 14 lines of 82 bytes,
    // 1148 in all, so the printing stops inside it.
    constexpr size_t kRoom = 700;   // the page head does not fit
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled up beforehand so that the limit is reached early. The block around the stream
        // closes and flushes it before the program opens the file.
        const std::string before(kLimit - kRoom, 'x');
        { std::ofstream(m.root + "/lpt1.prn", std::ios::binary | std::ios::trunc) << before; }
        RunResult r = run_capped(kLimit, c.keys);
        ASSERT_FALSE(r.signaled) << keys.failed;
        EXPECT_EQ(r.exit_code, 70) << elog();
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Exactly at the limit: the room left was used up, and the check after it shows that the
        // printing was appended and the old contents kept.
        EXPECT_EQ(ss.str().size(), static_cast<size_t>(kLimit));
        EXPECT_EQ(ss.str().substr(0, before.size()), before);
        EXPECT_EQ(elog(), "");
    }
}

}  // namespace
