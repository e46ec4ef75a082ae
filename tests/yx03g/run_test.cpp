// yx03g started by momstand (standing in for the match menu) over the sample
// schedule ATL89INV: the pick list, the automatic matching, the match file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/link/linkrec.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbworkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/invoicesession.h"
#include "tests/support/filecap.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tools/sampledata/invoices.h"

namespace {

class MatchRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sample_session(&m)); }
    RunResult run(const std::vector<std::string>& script) {
        RunResult r = keyed_run(m, script, MOMSTAND, {"yx03g"}, "C:\\KVRPOST", {}, &keys);
        return r;
    }
    std::string mom_log() { return machine_read(m, "C:\\KVRPOST\\MOM.LOG"); }
    std::vector<mtchrec> match_file() {
        std::vector<mtchrec> out;
        dbcfile* f = nullptr;
        if (dbopen(WORK_PBM, &f) != 0) return out;
        for (int32_t r = 1;; ++r) {
            uint8_t b[MTCH_RECLEN], del = 0;
            if (dbgetr(f, r, b, &del) != 0) break;
            mtchrec x;
            get_mtch(b, &x);
            out.push_back(x);
        }
        dbclose(f);
        return out;
    }
    Machine m;
    KeyedRun keys;
};

TEST_F(MatchRun, ThePickListListsTheInvoicesAndEscGoesBackToTheMenu) {
    RunResult r = run({"@snap pick", "Enter", "@expect 24 0 \"No invoices have been selected for matching.\"", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const Snapshot s = keyed_snap(keys, "pick");
    EXPECT_EQ(s.rows[0].substr(70, 8), "ATL89INV");
    // I3 lost its spots in spot entry; its invoice record is gone
    EXPECT_EQ(s.rows[6].substr(12, 40), " WAAA         10/30/89 - 11/26/89       ");
    EXPECT_EQ(s.rows[7].substr(12, 40), " WAAA         10/31/89 - 11/26/89       ");
    EXPECT_EQ(s.rows[8].substr(12, 40), " WBBB         11/27/89 - 12/31/89       ");
    EXPECT_EQ(s.rows[9].substr(12, 40), std::string(40, ' '));
    EXPECT_EQ(mom_log(), "yx03g exit=0 ret=111 next= name=ATL89INV recnr=538976288 stn=     \n");
}

}  // namespace

namespace {

std::string f4(const char* field) { return std::string(field, 4); }

// Two invoices chosen (Space marks and moves on), matched, shown with their
// discrepancies; Esc goes back to a pick list that now shows them processed,
// and Esc again back to the menu.
TEST_F(MatchRun, ChosenInvoicesAreMatchedAndTheStatusListCountsWhatIsLeft) {
    RunResult r = run({"Space", "Space", "Enter", "@snap status", "Esc", "@snap again", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(mom_log(), "yx03g exit=0 ret=111 next= name=ATL89INV recnr=538976288 stn=     \n");
    const std::vector<mtchrec> after = match_file();
    EXPECT_EQ(f4(after[0].m_status), "0001");
    // the discrepancies counted here from the records themselves
    auto ymd = [](const char* mmddyy) { return std::string(mmddyy + 4, 2) + std::string(mmddyy, 4); };
    auto count = [&](const char* first) {
        const mtchrec* s = nullptr;
        for (const mtchrec& x : after)
            if (x.rectype == 'S' && std::string(x.stncode, 5) == " 5011" && std::string(x.invdate, 6) == first) s = &x;
        if (!s) return -1;
        int n = 0;
        for (const mtchrec& x : after) {
            if (std::memcmp(x.stncode, s->stncode, 5) != 0) continue;
            if (x.rectype == 'A' && std::memcmp(x.invdate, s->invdate, 6) == 0 && x.appr != 'Y') ++n;
            if (x.rectype == 'E' && f4(x.m_status) == "0000" && ymd(x.invdate) >= ymd(s->invdate) &&
                ymd(x.invdate) <= ymd(s->invdat2))
                ++n;
        }
        EXPECT_EQ(s->days, n) << first;
        EXPECT_EQ(s->deg_mtch, 1) << first;
        return n;
    };
    const int n1 = count("103089"), n2 = count("103189");
    ASSERT_GT(n1, 0);
    ASSERT_GT(n2, 0);
    const Snapshot st = keyed_snap(keys, "status");
    EXPECT_EQ(st.rows[6].substr(6, 60), (" WAAA         10/30/89 - 11/26/89     " + std::to_string(n1) + " discrepancies ")
                                             .append(60, ' ').substr(0, 60));
    EXPECT_EQ(st.rows[7].substr(6, 60), (" WAAA         10/31/89 - 11/26/89     " + std::to_string(n2) + " discrepancies ")
                                             .append(60, ' ').substr(0, 60));
    EXPECT_EQ(st.rows[8].substr(6, 40), std::string(40, ' '));
    const Snapshot again = keyed_snap(keys, "again");
    EXPECT_EQ(again.rows[6].substr(53, 9), "Processed");
    EXPECT_EQ(again.rows[7].substr(53, 9), "Processed");
    EXPECT_EQ(again.rows[8].substr(53, 9), "         ");

    // Pair numbers: within an invoice each is given once and none is above
    // the invoice's counter. WAAA 10/30 had given 1 and 2, both undone since
    // by spot entry: its new pair is 3 all the same.
    for (const mtchrec& s : after) {
        if (s.rectype != 'S') continue;
        std::vector<std::string> seen;
        for (const mtchrec& x : after) {
            if (x.rectype != 'A' || std::memcmp(x.stncode, s.stncode, 5) || std::memcmp(x.invdate, s.invdate, 6) ||
                f4(x.m_status) == "0000")
                continue;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), f4(x.m_status)), 0);
            seen.push_back(f4(x.m_status));
            EXPECT_LE(std::atoi(f4(x.m_status).c_str()), s.wk_jul);
        }
        if (std::string(s.stncode, 5) == " 5011" && std::string(s.invdate, 6) == "103089") {
            EXPECT_EQ(seen, std::vector<std::string>{"   3"});
            EXPECT_EQ(s.wk_jul, 3);
        }
    }
    // the matching indexes are gone with their folder
    DosFind f;
    EXPECT_NE(dos_findfirst("MX*.*", 0x10, &f), 0);
    EXPECT_NE(dos_findfirst("*.PX?", 0, &f), 0);
}

// The status menu's SAVE with Save and Quit: result 120 with "SAVE"; the
// match file keeps what the matching wrote.
TEST_F(MatchRun, SaveAndQuitFromTheStatusList) {
    RunResult r = run({"Space", "Enter", "Space", "Enter", "@snap menu", "Right*4", "Enter", "@snap save", "Down",
                       "Enter", "@snap name", "Enter"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(keyed_snap(keys, "menu").rows[21].substr(0, 78),
              "      Review           Print             New selection        Modify     Save ");
    EXPECT_NE(keyed_snap(keys, "save").rows[17].find("║       Save and Quit           ║"), std::string::npos);
    EXPECT_NE(keyed_snap(keys, "name").rows[16].find("║            ATL89INV           ║"), std::string::npos);
    EXPECT_EQ(mom_log(), "yx03g exit=0 ret=120 next=SAVE name=ATL89INV recnr=538976288 stn=     \n");
}

}  // namespace

namespace {

// The spots of an invoice paired and unpaired by hand on the split screen:
// WAAA 10/31 matched, reviewed; its unordered spot approved, a code typed
// before the approval refused, paired with " A", moved to " B", unpaired,
// then disapproved. The match file after each step is checked through the
// records the screen names.
TEST_F(MatchRun, SpotsArePairedAndUnpairedByHandWithTheirCodes) {
    const std::string err = "@expect 24 0 \"Please enter a 'Y' into the approval first.\"";
    RunResult r = run({"Down", "Space", "Enter",          // WAAA 10/31 matched
                       "Space", "Enter", "Enter",         // marked, REVIEW
                       "@snap split", "F5",               // the right side, on APR
                       "Tab", "\"A\"", "Tab", err,        // a code before the approval
                       "Shift-Tab", "\"Y\"", "\"A\"", "Tab", "@snap paired",
                       "Right*3", "Ctrl-End", "\"B\"", "Tab", "@snap moved",
                       "Right*3", "Ctrl-End", "Tab", "@snap unpaired",
                       "Right*2", "\"N\"", "Tab", "@snap disapproved",
                       "F10", "Right*3", "Enter",         // INVSTAT
                       "@snap status", "Esc", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const Snapshot split = keyed_snap(keys, "split");
    EXPECT_EQ(split.rows[2].substr(10, 14), "Station  WAAA ");
    EXPECT_NE(split.rows[2].find("Invoice 10/31/89 - 11/26/89"), std::string::npos);
    EXPECT_EQ(split.rows[7].substr(43), " 11/08/89 Wed  08:00p   1200         ");
    EXPECT_EQ(split.rows[17].substr(0, 41), "  A 11/13/89 MTWTF    6:00a- 9:00a    150");
    EXPECT_EQ(split.rows[18].substr(0, 3), "  B");
    EXPECT_EQ(keyed_snap(keys, "paired").rows[7].substr(43), " 11/08/89 Wed  08:00p   1200  Y   A  ");
    EXPECT_EQ(keyed_snap(keys, "paired").rows[17].substr(41, 3), "\u25c4");   // the paired mark
    EXPECT_EQ(keyed_snap(keys, "moved").rows[7].substr(43), " 11/08/89 Wed  08:00p   1200  Y   B  ");
    EXPECT_EQ(keyed_snap(keys, "moved").rows[17].substr(41, 1), " ");
    EXPECT_EQ(keyed_snap(keys, "moved").rows[18].substr(41, 3), "\u25c4");
    EXPECT_EQ(keyed_snap(keys, "unpaired").rows[7].substr(43), " 11/08/89 Wed  08:00p   1200  Y      ");
    EXPECT_EQ(keyed_snap(keys, "disapproved").rows[7].substr(43), " 11/08/89 Wed  08:00p   1200  N      ");

    // The invoice: the pairs of the automatic matching stay; the two given
    // by hand (the counter's next two numbers) are both undone, and the
    // counter stays past them.
    const std::vector<mtchrec> after = match_file();
    const mtchrec* s = nullptr;
    for (const mtchrec& x : after)
        if (x.rectype == 'S' && std::string(x.stncode, 5) == " 5011" && std::string(x.invdate, 6) == "103189") s = &x;
    ASSERT_NE(s, nullptr);
    int kept = 0;
    for (const mtchrec& x : after) {
        if (x.rectype != 'A' || std::string(x.invdate, 6) != "103189" || std::string(x.stncode, 5) != " 5011") continue;
        if (f4(x.m_status) != "0000") ++kept;
    }
    EXPECT_EQ(f4(s->m_status), "   " + std::to_string(kept));
    EXPECT_EQ(s->wk_jul, kept + 2);
    const std::string hand1 = "   " + std::to_string(kept + 1), hand2 = "   " + std::to_string(kept + 2);
    int unordered = 0;
    for (const mtchrec& x : after) {
        if (std::string(x.stncode, 5) != " 5011") continue;
        if (x.rectype == 'E' && std::string(x.invdate, 6) == "103189") {
            EXPECT_NE(f4(x.m_status), hand1);
            EXPECT_NE(f4(x.m_status), hand2);
        }
        if (x.rectype == 'E' && f4(x.m_status) == "0000") {
            EXPECT_NE(std::string(x.invdat2, 6), "      ");
        }
        if (x.rectype == 'A' && std::string(x.invdate, 6) == "103189" && x.appr == 'N') {
            ++unordered;
            EXPECT_EQ(f4(x.m_status), "0000");
        }
    }
    EXPECT_EQ(unordered, 1);
    // the disapproval reached the spots file: BDAR "D"
    dbcfile* spots = nullptr;
    ASSERT_EQ(dbopen(WORK_PBS, &spots), 0);
    int disapproved = 0;
    for (int32_t n = 1;; ++n) {
        uint8_t b[ACT_RECLEN], del = 0;
        if (dbgetr(spots, n, b, &del) != 0) break;
        pbact_rec sp;
        get_pbact(b, &sp);
        if (!del && std::string(sp.inv_dat1, 6) == "103189" && sp.bdar == 'D') ++disapproved;
    }
    dbclose(spots);
    EXPECT_EQ(disapproved, 1);
    // the status list counts what is left: the ordered spots and the disapproved one
    const Snapshot st = keyed_snap(keys, "status");
    EXPECT_EQ(st.rows[6].substr(44, 17), std::to_string(s->days) + " discrepancies ");
}

// Pair codes past " Z": WBBB 11/27 given 28 ordered spots not aired, coded
// " A".." Z", "AA", "AB"; its unordered spot is approved and paired with
// " Z", then moved to "AA", the mark following it on the left.
TEST_F(MatchRun, PairCodesGoOnPastZ) {
    // 27 copies of WBBB's ordered spot of that week, appended to the match
    // file and its index
    dbcfile* f = nullptr;
    dbcindex* x = nullptr;
    ASSERT_EQ(dbopen(WORK_PBM, &f), 0);
    ASSERT_EQ(dbiopen(WORK_PMX, &x), 0);
    int32_t count = 0;
    ASSERT_EQ(dbsize(f, &count), 0);
    int32_t added = 0;
    for (int32_t r = 2; r <= count && added == 0; ++r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        ASSERT_EQ(dbgetr(f, r, b, &del), 0);
        mtchrec e;
        get_mtch(b, &e);
        // WAAA is " 5011"
        if (e.rectype != 'E' || std::string(e.invdate, 6) != "112789" || std::string(e.stncode, 5) == " 5011")
            continue;
        char key[PMX_KEYLEN];
        pmx_key(e, key);
        for (; added < 27; ++added) {
            ASSERT_EQ(dbputr(f, count + added + 1, b), 0);
            ASSERT_EQ(dbakey(x, key, count + added + 1), 0);
        }
    }
    ASSERT_EQ(dbiclose(x), 0);
    ASSERT_EQ(dbclose(f), 0);
    ASSERT_EQ(added, 27);
    RunResult r = run({"Down*2", "Space", "Enter", "Space", "Enter", "Enter", "Down*40", "@snap bottom", "F5", "\"Y\"", "\"Z\"", "Tab", "@snap paired", "Right*3", "Ctrl-End",
                       "\"AA\"", "Tab", "@snap moved", "F5", "@snap left", "Esc", "Esc", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string line = " 11/27/89 MTWTF    6:00a- 9:00a    140";
    const Snapshot bottom = keyed_snap(keys, "bottom");
    EXPECT_EQ(bottom.rows[14].substr(0, 41), "  Y" + line);
    EXPECT_EQ(bottom.rows[15].substr(0, 41), "  Z" + line);
    EXPECT_EQ(bottom.rows[16].substr(0, 41), " AA" + line);
    EXPECT_EQ(bottom.rows[17].substr(0, 41), " AB" + line);
    const Snapshot paired = keyed_snap(keys, "paired"), moved = keyed_snap(keys, "moved");
    EXPECT_EQ(paired.rows[7].substr(43), " 11/29/89 Wed  08:00p   1100  Y   Z  ");
    EXPECT_EQ(paired.rows[15].substr(41), "\u25c4" + std::string(38, ' '));
    EXPECT_EQ(paired.rows[16].substr(41, 1), " ");
    EXPECT_EQ(moved.rows[7].substr(43), " 11/29/89 Wed  08:00p   1100  Y  AA  ");
    EXPECT_EQ(moved.rows[15].substr(41, 1), " ");
    EXPECT_EQ(moved.rows[16].substr(41), "\u25c4" + std::string(38, ' '));
    EXPECT_EQ(keyed_snap(keys, "left").rows[16].substr(41, 3), "\u25c4");

    // the invoice's two pairs by hand: the spot keeps the second, whose
    // ordered spot is the only one paired
    const std::vector<mtchrec> after = match_file();
    const mtchrec* inv = nullptr;
    for (const mtchrec& x : after)
        if (x.rectype == 'S' && std::string(x.invdate, 6) == "112789") inv = &x;
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->wk_jul, 2);
    int aired = 0, ordered = 0;
    for (const mtchrec& x : after) {
        if (std::memcmp(x.stncode, inv->stncode, 5) != 0) continue;
        if (x.rectype == 'A' && std::string(x.invdate, 6) == "112789") {
            ++aired;
            EXPECT_EQ(f4(x.m_status), "   2");
            EXPECT_EQ(x.appr, 'Y');
        }
        if (x.rectype == 'E' && f4(x.m_status) != "0000" && std::string(x.invdate, 6) == "112789") {
            ++ordered;
            EXPECT_EQ(f4(x.m_status), "   2");
        }
    }
    EXPECT_EQ(aired, 1);
    EXPECT_EQ(ordered, 1);
}

// An unordered spot costed and commented, a spot not aired commented; a
// comment asked for on a blank left row is refused.
TEST_F(MatchRun, CostAndCommentsOnBothSides) {
    RunResult r = run({"Down", "Space", "Enter", "Space", "Enter", "Enter",
                       "Alt-C", "@expect 24 0 \"Can only enter comments for a spot.\"",
                       "F5", "Shift-Tab", "Ctrl-End", "\"123\"", "Tab",
                       "Alt-C", "@snap box", "\"billed late\"", "Enter", "@snap costed",
                       "F5", "Down*10", "Alt-C", "\"not run\"", "Enter",
                       "Esc", "Esc", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const Snapshot box = keyed_snap(keys, "box");
    EXPECT_NE(box.rows[17].find("Unordered Spots comments:"), std::string::npos);
    EXPECT_EQ(keyed_snap(keys, "costed").rows[7].substr(43), " 11/08/89 Wed  08:00p    123         ");

    dbcmemo* memo = nullptr;
    ASSERT_EQ(dbmopen("\\kvrpost\\work.msg", &memo), 0);
    auto text = [&](const char* field) {
        char t[DBC_MEMOTEXT + 1] = {};
        EXPECT_EQ(dbmread(memo, field, t), 0);
        std::string s = t;
        return s.substr(0, s.find_last_not_of(' ') + 1);
    };
    int a_seen = 0, e_seen = 0;
    for (const mtchrec& x : match_file()) {
        if (std::string(x.stncode, 5) != " 5011" || std::string(x.comment, 10) == std::string(10, ' ')) continue;
        if (x.rectype == 'A') {
            ++a_seen;
            EXPECT_EQ(std::string(x.cost, 6), "   123");
            EXPECT_EQ(text(x.comment), "billed late");
        }
        if (x.rectype == 'E') {
            ++e_seen;
            EXPECT_EQ(text(x.comment), "not run");
        }
    }
    dbmclose(memo);
    EXPECT_EQ(a_seen, 1);
    EXPECT_EQ(e_seen, 1);
    // the cost reached the spots file
    dbcfile* spots = nullptr;
    ASSERT_EQ(dbopen(WORK_PBS, &spots), 0);
    int costed = 0;
    for (int32_t n = 1;; ++n) {
        uint8_t b[ACT_RECLEN], del = 0;
        if (dbgetr(spots, n, b, &del) != 0) break;
        pbact_rec sp;
        get_pbact(b, &sp);
        if (!del && std::string(sp.cost, 6) == "   123") ++costed;
    }
    dbclose(spots);
    EXPECT_EQ(costed, 1);
}

}  // namespace

namespace {

// The matched spots of WAAA 10/30 reached from its split screen, and Esc
// back to the split screen of the same invoice (it has discrepancies).
TEST_F(MatchRun, TheMatchedSpotsScreenAndBackToTheSplitScreen) {
    RunResult r = run({"Space", "Enter", "Space", "Enter", "Enter", "F10", "Enter", "@snap matched", "Enter",
                       "Right*2", "Enter", "@expect 24 0 \"No more invoices.\"", "Esc", "@snap back",
                       "Esc", "Esc", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const Snapshot mt = keyed_snap(keys, "matched");
    EXPECT_EQ(mt.rows[2].substr(0, 53), "  Station:  WAAA   Invoice dates: 10/30/89 - 11/26/89");
    // the one pair the automatic matching made (pair 3): the ordered week
    // beside the aired spot
    EXPECT_EQ(mt.rows[7], " 11/06/89 MTWRF    6:00a- 9:00a \u2502 11/07/89  Tue  07:00a   30     150  AC-1001   ");
    EXPECT_EQ(mt.rows[8], std::string(80, ' '));
    const Snapshot back = keyed_snap(keys, "back");
    EXPECT_NE(back.rows[2].find("Invoice 10/30/89 - 11/26/89"), std::string::npos);
    EXPECT_EQ(mom_log(), "yx03g exit=0 ret=111 next= name=ATL89INV recnr=59 stn=WAAA \n");
}

}  // namespace

namespace {

// A print line as the printouts lay them out: texts at 1-based columns in
// 133 blanks, then CR LF.
struct PrintLine {
    std::string b = std::string(133, ' ');
    PrintLine& at(int col, const std::string& t) {
        b.replace(col - 1, t.size(), t);
        return *this;
    }
    std::string text() const { return b + "\r\n"; }
};

std::string head(const char* title, const char* left, const char* right, bool unmatched) {
    std::string h = PrintLine().text();
    h += PrintLine().at((133 - static_cast<int>(std::strlen(title))) / 2, title).text();
    h += PrintLine().text() + PrintLine().text();
    h += PrintLine().at(20, "Agency:").at(28, "SMITH & JONES ADVERTISING").at(90, "Station:").at(99, "WAAA ").text();
    h += PrintLine().at(20, "Client:").at(28, "ACME FOODS").at(87, "Flt. Dates:").at(99, "11/06/89 - 12/03/89").text();
    h += PrintLine().at(21, "Brand:").at(28, "Crunchy Oats").at(88, "Invoice #:").at(99, "A-4001").text();
    h += PrintLine().at(20, "Market:").at(28, "ATLANTA").at(87, "Contract #:").at(99, "C-1989").text();
    h += PrintLine().text() + PrintLine().text();
    h += PrintLine().at(28, left).at(87, right).text();
    h += PrintLine().text() + PrintLine().text();
    PrintLine cols;
    cols.at(8, "Week").at(19, "Days").at(29, "Daypart").at(45, "Dur").at(51, "Cost").at(60, "Film #").at(70, "|");
    cols.at(73, "Date").at(84, "Day").at(90, "Time").at(99, "Dur").at(105, "Cost").at(114, "Film #");
    if (unmatched) cols.at(124, "App");
    h += cols.text();
    h += PrintLine().at(70, "|").text();
    return h;
}

std::string printed(const Machine& m) {
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

const std::string FF("\x0c\x00", 2);

// The unmatched spots printout of WAAA 10/30 as matched from the sample:
// its spots not aired " A".." L" beside its three unordered spots.
std::string unmatched_1030() {
    std::string um = head("UNMATCHED SPOTS", "SPOTS NOT AIRED", "UNORDERED SPOTS", true);
    struct Aired { const char *date, *day, *time, *cost, *appr; } aired[] = {
        {"11/06/89", "Mon", "05:00p", "   350", " "}, {"11/15/89", "Wed", "08:00p", "  1200", "N"},
        {"11/20/89", "Mon", "08:30p", "  1200", " "}};
    struct Ordered { const char *week, *days, *time, *cost, *film; } ordered[] = {
        {"11/06/89", "MTWTF  ", " 6:00a- 9:00a", "   150", "AC-1001 "}, {"11/13/89", "MTWTF  ", " 6:00a- 9:00a", "   150", "AC-1001 "},
        {"11/13/89", "MTWTF  ", " 6:00a- 9:00a", "   150", "AC-1001 "}, {"11/20/89", "MTWTF  ", " 6:00a- 9:00a", "   150", "AC-1001 "},
        {"11/06/89", "MTWTF  ", " 4:00p- 7:00p", "   300", "AC-1001 "}, {"11/06/89", "MTWTF  ", " 4:00p- 7:00p", "   300", "AC-1001 "},
        {"11/13/89", "MTWTF  ", " 4:00p- 7:00p", "   300", "AC-1001 "}, {"11/20/89", "MTWTF  ", " 4:00p- 7:00p", "   300", "AC-1001 "},
        {"11/20/89", "MTWTF  ", " 4:00p- 7:00p", "   300", "AC-1001 "}, {"11/06/89", "  W    ", " 8:00p- 8:30p", "  1200", "AC-1003 "},
        {"11/13/89", "  W    ", " 8:00p- 8:30p", "  1200", "AC-1003 "}, {"11/20/89", "  W    ", " 8:00p- 8:30p", "  1200", "AC-1003 "}};
    for (int i = 0; i < 12; ++i) {
        PrintLine l;
        l.at(1, std::string("   ") + static_cast<char>('A' + i));
        l.at(8, ordered[i].week).at(19, ordered[i].days).at(29, ordered[i].time).at(45, " 30").at(51, ordered[i].cost);
        l.at(60, ordered[i].film);
        if (i < 3) {
            l.at(70, "|").at(73, aired[i].date).at(84, aired[i].day).at(90, aired[i].time).at(99, " 30");
            l.at(105, aired[i].cost).at(114, "AC-1001 ").at(125, aired[i].appr);
        }
        um += l.text();
    }
    return um + FF;
}

// The matched spots printout of WAAA 10/30: its one pair.
std::string matched_1030() {
    std::string mt = head("MATCHED SPOTS", "ORDERED SPOTS", "INVOICED SPOTS", false);
    mt += PrintLine().at(1, "   1").at(8, "11/06/89").at(19, "MTWRF  ").at(29, " 6:00a- 9:00a").at(45, " 30")
              .at(51, "   150").at(60, "AC-1001 ").at(70, "|").at(73, "11/07/89").at(84, "Tue").at(90, "07:00a")
              .at(99, " 30").at(105, "   150").at(114, "AC-1001 ").text();
    return mt + FF;
}

// "PRINT" on the status list for WAAA 10/30: its unmatched spots side by
// side, then its one pair, each ended by the form feed of the mail block.
TEST_F(MatchRun, TheStatusListPrintsTheUnmatchedAndMatchedSpots) {
    RunResult r = run({"Space", "Enter", "Space", "Enter", "Right", "Enter", "Esc", "Esc", "Esc"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string um = unmatched_1030();
    const std::string got = printed(m);
    EXPECT_EQ(got.substr(0, um.size()), um);
    EXPECT_EQ(got.substr(std::min(got.size(), um.size())), matched_1030());
}

const char* const MATCH_FILES[] = {WORK_PBM, "C:\\KVRPOST\\WORK.MSG"};

// The match file and its memo file, byte for byte, after a run of these keys
// over a fresh copy of the sample.
std::string match_files_after(const std::vector<std::string>& script) {
    Machine fresh;
    KeyedRun k;
    if (!sample_session(&fresh)) return "no sample";
    const RunResult r = keyed_run(fresh, script, MOMSTAND, {"yx03g"}, "C:\\KVRPOST", {}, &k);
    if (r.exit_code != 0 || !k.failed.empty()) return "run failed: " + k.failed;
    return machine_read(fresh, MATCH_FILES[0]) + "|" + machine_read(fresh, MATCH_FILES[1]);
}

// The keys to the split screen of WAAA 10/30, on to a screen and its menu,
// then what is done there, and the keys that leave.
std::vector<std::string> keys_to(const std::vector<std::string>& reach, const std::vector<std::string>& done,
                                 const std::vector<std::string>& leave) {
    std::vector<std::string> k = {"Space", "Enter", "Space", "Enter", "Enter"};
    for (const auto* part : {&reach, &done, &leave}) k.insert(k.end(), part->begin(), part->end());
    return k;
}

// PRINT from the split screen gives the unmatched spots printout and from
// the matched spots screen the matched one, each screen back afterwards; the
// match file ends as it does without printing.
TEST_F(MatchRun, TheSplitAndMatchedScreensPrintTheirSpots) {
    // each with its menu open; the same keys leave with or without the print
    struct Case {
        const char* name;
        std::vector<std::string> reach, printed_back, leave;
        std::string expected;
    } cases[] = {
        {"split", {"F10"}, {"Right*4", "Enter", "@expect 2 10 \"Station  WAAA\"", "@expect 20 60 \"Print\""},
         {"Esc", "Esc", "Esc"}, unmatched_1030()},
        {"matched", {"F10", "Enter", "Enter"},
         {"Right*4", "Enter", "@expect 2 2 \"Station:  WAAA\"", "@expect 21 66 \"Print\""},
         {"Esc", "Esc", "Esc", "Esc"}, matched_1030()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine fresh;
        KeyedRun k;
        ASSERT_TRUE(sample_session(&fresh));
        const std::vector<std::string> with = keys_to(c.reach, c.printed_back, c.leave),
                                       without = keys_to(c.reach, {}, c.leave);
        const RunResult r = keyed_run(fresh, with, MOMSTAND, {"yx03g"}, "C:\\KVRPOST", {}, &k);
        EXPECT_EQ(k.failed, "");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(printed(fresh), c.expected);
        const std::string pbm = machine_read(fresh, MATCH_FILES[0]), msg = machine_read(fresh, MATCH_FILES[1]);
        EXPECT_FALSE(pbm.empty());
        EXPECT_FALSE(msg.empty());
        EXPECT_EQ(pbm + "|" + msg, match_files_after(without));
    }
}

// A printer out of paper: its message, "Cannot use the printer!", nothing
// printed, and the status menu is back.
TEST_F(MatchRun, APrinterThatIsNotReadyGivesItsMessageAndTheScreenComesBack) {
    RunResult r = keyed_run(m, {"Space", "Enter", "Space", "Enter", "Right", "Enter", "Space",
                                "@expect 24 0 \"Cannot use the printer!\"", "Space",
                                "@expect 21 23 \"Print\"", "Esc", "Esc", "Esc"},
                            MOMSTAND, {"yx03g"}, "C:\\KVRPOST", {"KVR_LPT1_STATUS=176"}, &keys);
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(printed(m), "");
    EXPECT_EQ(mom_log(), "yx03g exit=0 ret=111 next=PRINT name=ATL89INV recnr=538976288 stn=WAAA \n");
}

// A printer that fails in the middle of a printout: the printer file may
// grow no further than a limit (the write past it fails as a printer's
// would), reached 1500 bytes into the printout. The message, a key, and the
// screen is back with its menu; the lines before the failure are printed,
// none after, and the match files are as without the print.
TEST_F(MatchRun, APrinterFailingDuringAPrintoutGivesItsMessageAndNothingIsLost) {
    const std::string fail = "@expect 24 0 \"Printer is turned off - Processing Aborted.\"";
    struct Case {
        const char* name;
        std::vector<std::string> reach, print_fail_back, leave;
        std::string whole;
    } cases[] = {
        {"split", {"F10"}, {"Right*4", "Enter", fail, "Space", "@expect 24 0 \"  \"", "@expect 20 60 \"Print\""},
         {"Esc", "Esc", "Esc"}, unmatched_1030()},
        {"matched", {"F10", "Enter", "Enter"},
         {"Right*4", "Enter", fail, "Space", "@expect 2 2 \"Station:  WAAA\"", "@expect 21 66 \"Print\""},
         {"Esc", "Esc", "Esc", "Esc"}, matched_1030()},
    };
    constexpr rlim_t LIMIT = 4 << 20;
    constexpr size_t CUT = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.whole.size(), CUT + 300);
        Machine fresh;
        KeyedRun k;
        ASSERT_TRUE(sample_session(&fresh));
        const std::string before(LIMIT - CUT, 'x');
        {
            std::ofstream out(fresh.root + "/lpt1.prn", std::ios::binary);
            out << before;
        }
        const std::vector<std::string> with = keys_to(c.reach, c.print_fail_back, c.leave),
                                       without = keys_to(c.reach, {}, c.leave);
        const RunResult r =
            under_file_cap(LIMIT, [&] { return keyed_run(fresh, with, MOMSTAND, {"yx03g"}, "C:\\KVRPOST", {}, &k); });
        EXPECT_EQ(k.failed, "");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(printed(fresh), before + c.whole.substr(0, CUT));
        EXPECT_EQ(machine_read(fresh, MATCH_FILES[0]) + "|" + machine_read(fresh, MATCH_FILES[1]),
                  match_files_after(without));
    }
}

// Alt-F10 on the pick list, confirmed: the program ends with 99 at once and
// the menu's block is not written.
TEST_F(MatchRun, AltF10EndsTheProgramAtOnce) {
    RunResult r = run({"Space", "Alt-F10", "\"y\"", "Enter"});
    EXPECT_EQ(keys.failed, "");
    EXPECT_EQ(r.exit_code, 99) << r.err;
    EXPECT_EQ(mom_log(), "yx03g exit=99\n");
}

}  // namespace
