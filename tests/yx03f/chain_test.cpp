// A post-buy session through the match menu, every program a real process:
// yx03 runs yx03a, which hands ATL89INV over for matching (exit 90); yx03
// runs yx03f, whose programs (mailkid standing in) lead one to the next;
// Esc at the menu hands the schedule back to yx03a with "escape".
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/support/dbcrecs.h"
#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

V operator+(V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// MODIFY ATL89INV, through its set-up screens to spot entry of its first
// invoice, then MATCH in the spot entry menu.
const V kToMatch = {"Enter", "Down", "Enter", "Down*2", "Enter",      // MODIFY ATL89INV
                    "Enter", "F10", "F10", "F10", "F10", "F10", "F10", // header, books, stations
                    "Right*4", "Enter", "F10", "Right*4", "Enter",     // dayparts, SPOT
                    "Space", "Enter", "F10", "Right*4", "Enter"};      // the first invoice, MATCH

// The station summary on to the GRP analysis (PBA), Esc to the menu, Esc to
// yx03a, which is quit.
const V kReportsAndBack = {"@snap summary", "Enter", "Right", "Enter", "@snap grp", "Esc", "@snap menu", "Esc",
                           "@snap spots", "Alt-F10", "\"y\"", "Enter"};

class Chain : public MomRun {
protected:
    // The saved schedule as matching leaves it, and no session open.
    void saved_matched() {
        mark_matched();
        for (const char* ext : {"PBM", "PBS"})
            ASSERT_TRUE(machine_write(m, post(std::string(SAMPLE_SCH_INV) + "." + ext),
                                      machine_read(m, post(std::string("WORK.") + ext))));
        for (const char* w : {"WORK.PBH", "WORK.PBS", "WORK.PBM", "WORK.PMX", "LINK.$$$"})
            std::remove(machine_path(m, post(w)).c_str());
    }

    // After kReportsAndBack: each report program over ATL89INV, the menu,
    // yx03a again, no log, the session's files and link record gone.
    void reports_and_back(const KeyedRun& k) {
        EXPECT_NE(snap_row(keyed_snap(k, "summary"), 1).find("S T A T I O N ( S )   S U M M A R Y"), std::string::npos);
        EXPECT_NE(snap_row(keyed_snap(k, "grp"), 1).find("B U Y   A N A L Y S I S"), std::string::npos);
        for (const char* s : {"totals", "summary", "grp", "menu"})
            EXPECT_EQ(snap_row(keyed_snap(k, s), 0).substr(70), "ATL89INV") << s;
        EXPECT_NE(snap_row(keyed_snap(k, "menu"), 5).find("I N V O I C E   M A T C H I N G"), std::string::npos);
        EXPECT_NE(snap_row(keyed_snap(k, "spots"), 2).find("I N V O I C E S"), std::string::npos);
        EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), "");
        for (const char* w : {"PGAWORK.PBM", "PGAWORK.PMX", "WORK.PBM", "LINK.$$$"})
            EXPECT_FALSE(machine_exists(m, post(w))) << w;
    }
};

TEST_F(Chain, FromTheSessionDriverThroughTheMatchMenuAndBack) {
    saved_matched();
    ASSERT_TRUE(machine_write(m, post("KID.PLAN"),
                              "ret=111 next=INVTOT recnr=57 stn=WAAA pbflag=1\nret=111 next=STASUM pbflag=1\n"
                              "ret=111 next=PBA pbflag=1\n\n"));
    KeyedRun k;
    const V keys = kToMatch + V{"@snap menu", "Enter", "@snap back", "Esc", "@snap spots", "Alt-F10", "\"y\"", "Enter"};
    RunResult r = keyed_run(m, keys, "yx03", {}, "C:\\KVRPOST", {"KVR_SOUND=off", "KVR_TODAY=1989-12-15"}, &k);
    ASSERT_FALSE(r.signaled) << k.failed;
    EXPECT_EQ(k.failed, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_row(keyed_snap(k, "menu"), 5).find("I N V O I C E   M A T C H I N G"), 26u);   // bytes: the frame is UTF-8
    EXPECT_EQ(snap_row(keyed_snap(k, "menu"), 0).substr(70), "ATL89INV");
    EXPECT_NE(snap_row(keyed_snap(k, "back"), 17).find("Compares Spots Estimated"), std::string::npos);
    // yx03a took the schedule back at its invoices
    EXPECT_NE(snap_row(keyed_snap(k, "spots"), 2).find("I N V O I C E S"), std::string::npos);
    // each program was lent the block and the link record yx03f built from
    // yx03a's "match" record: MODIFY, the spots and match files to save
    const V log = text_lines(machine_read(m, post("KID.LOG")));
    ASSERT_EQ(log.size(), 4u);
    const char* const next[] = {"next=                        ", "next=from yx03g ", "next=STASUM ", "next=PBA "};
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(log[i]);
        // the pbflag each program handed back reaches the next
        EXPECT_EQ(log[i].rfind(i == 0 ? "name=ATL89INV pbflag=0 mode=2 exits=" : "name=ATL89INV pbflag=1 mode=2 exits=", 0),
                  0u);
        EXPECT_EQ(std::atoi(log[i].c_str() + log[i].find("exits=") + 6) & 8, 8);
        EXPECT_NE(log[i].find(" flt=11/06/89 - 12/03/89 "), std::string::npos);
        EXPECT_NE(log[i].find(next[i]), std::string::npos);
        if (i > 0) {
            EXPECT_NE(log[i].find("recnr=57 stn=WAAA "), std::string::npos);
        }
    }
    // the session is over: its work files and link record are gone
    for (const char* w : {"WORK.PBM", "WORK.PMX", "LINK.$$$"}) EXPECT_FALSE(machine_exists(m, post(w))) << w;
}

// The report programs themselves: the totals lead on to the station
// summary, it to the GRP analysis, Esc there to the menu, Esc to yx03a.
TEST_F(Chain, TheReportProgramsOneAfterAnotherAndBackToTheSchedule) {
    saved_matched();
    for (const char* p : {"YX03H", "YX03I", "YX03J"}) std::remove(machine_path(m, post(p)).c_str());
    KeyedRun k;
    const V keys = kToMatch + V{"Down", "Enter", "Space", "Enter", "@snap totals", "F10", "Right*2", "Enter"} +
                   kReportsAndBack;
    RunResult r = keyed_run(m, keys, "yx03", {}, "C:\\KVRPOST", {"KVR_SOUND=off", "KVR_TODAY=1989-12-15"}, &k);
    ASSERT_FALSE(r.signaled) << k.failed;
    EXPECT_EQ(k.failed, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(snap_row(keyed_snap(k, "totals"), 1).find("I N V O I C E   T O T A L S"), std::string::npos);
    reports_and_back(k);
}

// The matching itself in the chain: yx03g matches WAAA 10/31 and goes on to
// its totals (INVTOT), they to the station summary, it to the GRP analysis;
// Esc there to the menu, Esc to yx03a.
TEST_F(Chain, TheMatchingThenItsTotalsAndTheReportsAndBackToTheSchedule) {
    for (const char* w : {"WORK.PBH", "WORK.PBS", "WORK.PBM", "WORK.PMX", "LINK.$$$"})
        std::remove(machine_path(m, post(w)).c_str());
    for (const char* p : {"YX03G", "YX03H", "YX03I", "YX03J"}) std::remove(machine_path(m, post(p)).c_str());
    KeyedRun k;
    const V keys = kToMatch + V{"Enter", "@snap pick", "Down", "Space", "Enter", "@snap status",   // WAAA 10/31 matched
                                "Space", "Enter", "Enter", "@snap split", "F10", "Right", "Enter", // REVIEW, INVTOT
                                "@snap totals", "F10", "Right*2", "Enter", "@snap ask", "Enter"}   // STASUM, Yes
                   + kReportsAndBack;
    RunResult r = keyed_run(m, keys, "yx03", {}, "C:\\KVRPOST", {"KVR_SOUND=off", "KVR_TODAY=1989-12-15"}, &k);
    ASSERT_FALSE(r.signaled) << k.failed;
    EXPECT_EQ(k.failed, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(snap_row(keyed_snap(k, "split"), 2).find("Invoice 10/31/89 - 11/26/89"), std::string::npos);
    // the totals of the invoice yx03g handed on, without the list
    EXPECT_NE(snap_row(keyed_snap(k, "totals"), 1).find("I N V O I C E   T O T A L S"), std::string::npos);
    // the block carried the invoice's record and call letters from yx03g, the
    // flight dates from the menu
    EXPECT_NE(snap_row(keyed_snap(k, "totals"), 2).find("WAAA"), std::string::npos);
    EXPECT_NE(snap_row(keyed_snap(k, "totals"), 2).find("10/31/89 - 11/26/89"), std::string::npos);
    EXPECT_EQ(snap_text(keyed_snap(k, "totals"), 8, 45, 7), "    300");   // its one matched spot
    EXPECT_EQ(snap_text(keyed_snap(k, "summary"), 2, 27, 19), "11/06/89 - 12/03/89");
    EXPECT_NE(snap_row(keyed_snap(k, "ask"), 11).find("All invoices have not been processed."), std::string::npos);
    reports_and_back(k);
}

// The matching's follow-on to the totals and back ("esc back") returns to the
// invoice it left, and from its matched spots (Unmatched, or Esc) the split
// screen shows that invoice's spots, not those of the status list's last line.
TEST_F(Chain, BackFromTheTotalsTheMatchingStaysOnItsInvoice) {
    for (const char* p : {"YX03G", "YX03H"}) std::remove(machine_path(m, post(p)).c_str());
    // WAAA 10/30 and 10/31 matched; 10/30 reviewed: its split screen
    const V review = {"Enter", "Space", "Space", "Enter", "Space", "Enter", "Enter"};
    const V leave = {"Esc", "Esc", "Esc", "Esc"};   // split, status, pick list, menu
    const struct {
        const char* name;
        V keys;
    } cases[] = {
        // matched spots, Invoice totals, Esc there, Unmatched
        {"unmatched", review + V{"F10", "Enter", "Enter", "Right", "Enter", "@snap totals", "Esc", "@snap back",
                                  "Enter", "Enter", "@snap split"} + leave},
        // Invoice totals from the split screen, Esc there, matched spots, Esc
        {"esc", review + V{"F10", "Right", "Enter", "@snap totals", "Esc", "@snap back", "F10", "Enter", "Esc",
                            "@snap split"} + leave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run(c.keys);
        ASSERT_FALSE(r.signaled) << keys.failed;
        EXPECT_EQ(r.exit_code, 70) << elog();
        EXPECT_EQ(snap_text(snap("totals"), 2, 2, 37), "Station: WAAA     Dates: 10/30/89 - 1");
        EXPECT_NE(snap_row(snap("back"), 2).find("10/30/89 - 11/26/89"), std::string::npos);
        const Snapshot split = snap("split");
        EXPECT_EQ(snap_text(split, 2, 44, 27), "Invoice 10/30/89 - 11/26/89");
        EXPECT_EQ(snap_text(split, 7, 44, 30), "11/06/89 Mon  05:00p    350   ");   // its first unordered spot
        EXPECT_EQ(elog(), "");
    }
}

// What the split screen writes into the spots file (a cost, a disapproval)
// reaches the schedule's saved spots file at every "Save and Continue", the
// second one too, as it reaches the saved match file.
TEST_F(Chain, EverySaveOfTheMatchingKeepsItsSpotChanges) {
    std::remove(machine_path(m, post("YX03G")).c_str());
    uint8_t link[LINK_SIZE];
    link_pack(link, SAMPLE_SCH_INV, "match", 0, PB_MODIFY, ESK_MAIN, 1, 1, 14, 1 | 2 | 8);   // as MODIFY hands over
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), std::string(reinterpret_cast<char*>(link), LINK_SIZE)));
    const V review = {"Space", "Enter", "Enter"};                 // WAAA 10/31 marked, REVIEW
    const V save = {"F10", "Right*6", "Enter", "Enter"};          // Save and Continue
    RunResult r = run(V{"Enter", "Down", "Space", "Enter"} + review + V{"F5", "Shift-Tab", "Ctrl-End", "\"123\"", "Tab"} +
                      save + V{"Enter", "Esc"} +                  // its name; the split screen left
                      review + V{"F5", "\"N\"", "Tab", "@snap changed"} + save + V{"Esc", "Esc", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    EXPECT_EQ(snap_text(snap("changed"), 7, 44, 30), "11/08/89 Wed  08:00p    123  N");
    const DbcRecs spots = dbc_records(machine_read(m, post("ATL89INV.PBS")));
    const DbcRecs match = dbc_records(machine_read(m, post("ATL89INV.PBM")));
    int costed = 0, aired = 0;
    for (const std::string& b : spots.live()) {
        pbact_rec sp;
        get_pbact(reinterpret_cast<const uint8_t*>(b.data()), &sp);
        if (std::string(sp.cost, 6) != "   123") continue;
        ++costed;
        EXPECT_EQ(sp.bdar, 'D');
    }
    for (const std::string& b : match.live()) {
        mtchrec a;
        get_mtch(reinterpret_cast<const uint8_t*>(b.data()), &a);
        if (a.rectype != 'A' || std::string(a.cost, 6) != "   123") continue;
        ++aired;
        EXPECT_EQ(a.appr, 'N');
    }
    EXPECT_EQ(costed, 1);
    EXPECT_EQ(aired, 1);
}

// Two invoices of WAAA a day apart reviewed one after the other: an ordered
// spot paired on the first (10/30) is no spot not aired of the second (10/31),
// so a code typed there pairs another one, and every aired spot's pair number
// leads to its own ordered spot.
TEST_F(Chain, AnOrderedSpotPairedOnOneInvoiceIsNotOfferedOnTheNext) {
    std::remove(machine_path(m, post("YX03G")).c_str());
    RunResult r = run({"Enter", "Space", "Space", "Enter", "Space", "Space", "Enter", "Enter",   // both reviewed
                       "Down*10", "@snap first", "F5", "\"Y\"", "\"B\"", "Tab",             // B: 11/13, 6-9a
                       "F10", "Right*2", "Enter", "Down*10", "@snap next",                       // Next invoice
                       "F5", "\"Y\"", "\"A\"", "Tab",
                       "F10", "Right*3", "Enter", "Esc", "Esc", "Esc"});                        // Invoice status
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    // the spots not aired of that week and time: two on each invoice, one of
    // them paired on the first before the second is shown
    auto offered = [&](const char* name) {
        int n = 0;
        for (int row = 7; row < 21; ++row) n += snap_text(snap(name), row, 4, 37) == "11/13/89 MTWTF    6:00a- 9:00a    150";
        return n;
    };
    EXPECT_EQ(offered("first"), 2);
    EXPECT_EQ(offered("next"), 1);
    std::vector<mtchrec> all;
    for (const std::string& b : dbc_records(machine_read(m, post("WORK.PBM"))).live()) {
        mtchrec x;
        get_mtch(reinterpret_cast<const uint8_t*>(b.data()), &x);
        all.push_back(x);
    }
    int pairs = 0;
    for (const mtchrec& a : all) {
        if (a.rectype != 'A' || std::string(a.m_status, 4) == "0000") continue;
        ++pairs;
        int own = 0;
        for (const mtchrec& e : all)
            own += e.rectype == 'E' && std::memcmp(e.stncode, a.stncode, 5) == 0 &&
                   std::memcmp(e.invdate, a.invdate, 6) == 0 && std::memcmp(e.m_status, a.m_status, 4) == 0;
        EXPECT_EQ(own, 1) << std::string(a.invdate, 6) << " pair " << std::string(a.m_status, 4);
    }
    EXPECT_GE(pairs, 2);
}

// Sessions from the session driver, every program the real one: MODIFY
// ATL89INV to the match menu, `at_menu` there, then back to yx03a and quit.
class Sessions : public MomRun {
protected:
    void SetUp() override {
        MomRun::SetUp();
        for (const char* w : {"WORK.PBH", "WORK.PBS", "WORK.PBM", "WORK.PMX", "LINK.$$$"})
            std::remove(machine_path(m, post(w)).c_str());
        for (const char* p : {"YX03G", "YX03H", "YX03I", "YX03J"}) std::remove(machine_path(m, post(p)).c_str());
    }
    void session(const V& at_menu, const V& after = {"Esc", "Alt-F10", "\"y\"", "Enter"}, const V& to_match = kToMatch) {
        KeyedRun k;
        RunResult r = keyed_run(m, to_match + at_menu + after, "yx03", {}, "C:\\KVRPOST",
                                {"KVR_SOUND=off", "KVR_TODAY=1989-12-15"}, &k);
        EXPECT_FALSE(r.signaled) << k.failed;
        EXPECT_EQ(k.failed, "");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(elog(), "");
        // the next run's snapshots take the place of this one's: kept here
        for (const std::string& key : to_match + at_menu + after)
            if (key.rfind("@snap ", 0) == 0) shots[std::to_string(runs) + key.substr(6)] = keyed_snap(k, key.substr(6));
        ++runs;
    }
    Snapshot snap_of(size_t run, const std::string& name) { return shots[std::to_string(run) + name]; }
    // The comment of each aired spot of WAAA 10/30 in a saved match file, by
    // air date, read from the memo file beside it.
    std::map<std::string, std::string> comments(const std::string& schedule) {
        std::map<std::string, std::string> out;
        dbcmemo* memo = nullptr;
        const bool notes = dbmopen(("\\kvrpost\\" + schedule + ".MSG").c_str(), &memo) == 0;
        for (const std::string& b : dbc_records(machine_read(m, post(schedule + ".PBM"))).live()) {
            mtchrec a;
            get_mtch(reinterpret_cast<const uint8_t*>(b.data()), &a);
            if (a.rectype != 'A' || std::string(a.invdate, 6) != "103089" || std::string(a.comment, 10) == std::string(10, ' '))
                continue;
            char t[DBC_MEMOTEXT + 1] = "(no memo file)";
            if (notes && dbmread(memo, a.comment, t) != 0) std::strcpy(t, "(unreadable)");
            std::string text = t;
            out[std::to_string(a.wk_jul)] = text.substr(0, text.find_last_not_of(' ') + 1);
        }
        if (notes) dbmclose(memo);
        return out;
    }
    size_t runs = 0;
    std::map<std::string, Snapshot> shots;
};

// The split screen of WAAA 10/30 (its aired spots 11/06 at 350, 11/15 and
// 11/20 at 1200) after its matching; the way back from its pop-up to the menu.
const V kReview = {"Enter", "Space", "Enter", "Space", "Enter", "Enter"};
const V kReviewAgain = {"Enter", "Space", "Enter", "Space", "Enter", "Enter"};
const V kSaveAndContinue = {"F10", "Right*6", "Enter", "Enter", "Enter"};   // SAVE, Save and Continue, its name
const V kPopUpToMenu = {"Esc", "Esc", "Esc"};                               // status list, pick list, menu

const std::string k1106 = " 11/06/89 Mon  05:00p    350";
const std::string k1115 = " 11/15/89 Wed  08:00p    777  Y";

// Tab, Right or Enter in CODE of the first spot goes to the second: a cost,
// an approval and a comment typed there are the second spot's, on the screen
// and in the files, through a Save and Continue and a reopen of the schedule.
TEST_F(Sessions, FromCodeTheCursorIsOnTheRowTheListShows) {
    bool fresh = true;
    for (const char* key : {"Tab", "Right", "Enter"}) {
        SCOPED_TRACE(key);
        if (!fresh) {
            ASSERT_NO_FATAL_FAILURE(SetUp());
        }
        fresh = false;
        runs = 0;
        session(kReview + V{"F5", "Tab", key, "Ctrl-End", "\"777\"", "Tab", "\"Y\"", "Alt-C", "\"COMMENT ONE\"", "Enter",
                            "@snap edited"} +
                kSaveAndContinue + kPopUpToMenu);
        session(kReviewAgain + V{"@snap reopened", "F5", "Down", "Alt-C", "@snap box", "Esc", "Esc", "Esc", "Esc"});
        ASSERT_EQ(runs, 2u);
        for (const Snapshot& s : {snap_of(0, "edited"), snap_of(1, "reopened")}) {
            EXPECT_EQ(snap_row(s, 7).substr(43), k1106);
            EXPECT_EQ(snap_row(s, 8).substr(43), k1115);
        }
        EXPECT_NE(snap_row(snap_of(1, "box"), 18).find("COMMENT ONE"), std::string::npos);
        const auto saved = comments(SAMPLE_SCH_INV);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved.begin()->second, "COMMENT ONE");
        // the second spot's records in both saved files: its cost and approval
        int costed = 0;
        for (const std::string& b : dbc_records(machine_read(m, post("ATL89INV.PBM"))).live()) {
            mtchrec a;
            get_mtch(reinterpret_cast<const uint8_t*>(b.data()), &a);
            if (a.rectype != 'A' || std::string(a.cost, 6) != "   777") continue;
            ++costed;
            EXPECT_EQ(a.appr, 'Y');
            EXPECT_NE(std::string(a.comment, 10), std::string(10, ' '));
        }
        EXPECT_EQ(costed, 1);
    }
}

// A comment of one run on the 11/20 spot, saved with Save and Quit; the
// next run shows it there, writes another on the 11/15 spot, and saves as a
// new name: each spot keeps its own, in the saved schedule and in the copy.
TEST_F(Sessions, CommentsOfTwoRunsEachOnItsOwnSpot) {
    session(kReview + V{"F5", "Down*2", "Alt-C", "\"COMMENT ONE\"", "Enter", "F10", "Right*6", "Enter", "Down", "Enter",
                        "Enter"},   // Save and Quit, its name
            {"@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"});   // saved under its name
    EXPECT_EQ(comments(SAMPLE_SCH_INV).size(), 1u);
    session(kReviewAgain + V{"F5", "Down*2", "Alt-C", "@snap first", "Esc", "Up", "Alt-C", "\"COMMENT TWO\"", "Enter",
                             "Down", "Alt-C", "@snap again", "Esc", "F10", "Right*6", "Enter", "Enter", "Ctrl-End",
                             "\"ATL89CMT\"", "Enter"} +
            kPopUpToMenu);
    ASSERT_EQ(runs, 2u);
    EXPECT_NE(snap_row(snap_of(1, "first"), 18).find("COMMENT ONE"), std::string::npos);
    EXPECT_NE(snap_row(snap_of(1, "again"), 18).find("COMMENT ONE"), std::string::npos);
    // the saved schedule: the first run's comment; the copy: both, each its own
    const auto first = comments(SAMPLE_SCH_INV), copy = comments("ATL89CMT");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.begin()->second, "COMMENT ONE");
    ASSERT_EQ(copy.size(), 2u);
    std::vector<std::string> texts;
    for (const auto& [week, text] : copy) texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"COMMENT TWO", "COMMENT ONE"}));   // 11/15, then 11/20
    EXPECT_EQ(first.begin()->first, copy.rbegin()->first);                        // the 11/20 spot's
    // MODIFY ATL89CMT, second in the list now: each spot shows its own
    V to_copy = kToMatch;
    ASSERT_EQ(to_copy[3], "Down*2");
    to_copy[3] = "Down";
    session(kReviewAgain + V{"F5", "Down", "Alt-C", "@snap c1115", "Esc", "Down", "Alt-C", "@snap c1120", "Esc", "Esc",
                             "Esc", "Esc"},
            {"Esc", "Alt-F10", "\"y\"", "Enter"}, to_copy);
    ASSERT_EQ(runs, 3u);
    EXPECT_NE(snap_row(snap_of(2, "c1115"), 18).find("COMMENT TWO"), std::string::npos) << snap_row(snap_of(2, "c1115"), 18);
    EXPECT_NE(snap_row(snap_of(2, "c1120"), 18).find("COMMENT ONE"), std::string::npos) << snap_row(snap_of(2, "c1120"), 18);
    EXPECT_EQ(snap_row(snap_of(2, "c1115"), 0).substr(70), "ATL89CMT");
}

// A saved match file whose comment references lead to no memo file of its
// own (the 11/20 spot's comment saved, its memo file then gone, as saves
// made before the comments were kept left them), and one whose memo file is
// damaged (told, with its name): the references are dropped, so a comment
// written on the 11/15 spot is not the 11/20 spot's too.
TEST_F(Sessions, ReferencesToNoSavedCommentAreDropped) {
    session(kReview + V{"F5", "Down*2", "Alt-C", "\"COMMENT ONE\"", "Enter"} + kSaveAndContinue + kPopUpToMenu);
    ASSERT_TRUE(machine_exists(m, post("ATL89INV.MSG")));
    std::remove(machine_path(m, post("ATL89INV.MSG")).c_str());
    // the box, the split screen, the status list, the pick list
    const V comment = {"F5", "Down", "Alt-C", "\"COMMENT TWO\"", "Enter", "Down", "Alt-C", "@snap other", "Esc",
                       "Esc", "Esc", "Esc"};
    session(kReview + comment);
    // the damaged memo file: its next free block lies past its end
    ASSERT_TRUE(machine_write(m, post("ATL89INV.MSG"), std::string("\x09\0\0\0", 4) + std::string(600, 'x')));
    V to_match = kToMatch;
    to_match.insert(to_match.begin() + 5, {"@expect 24 0 \"Comment file \\kvrpost\\ATL89INV.MSG damaged\"", "Space"});
    KeyedRun k;
    RunResult r = keyed_run(m, to_match + kReview + comment + V{"Esc", "Alt-F10", "\"y\"", "Enter"}, "yx03", {},
                            "C:\\KVRPOST", {"KVR_SOUND=off", "KVR_TODAY=1989-12-15"}, &k);
    EXPECT_FALSE(r.signaled) << k.failed;
    EXPECT_EQ(k.failed, "");
    const Snapshot damaged = keyed_snap(k, "other");
    for (const Snapshot& s : {snap_of(1, "other"), damaged}) {
        EXPECT_NE(snap_row(s, 17).find("Unordered Spots comments:"), std::string::npos);
        EXPECT_EQ(snap_row(s, 18).find("COMMENT"), std::string::npos) << snap_row(s, 18);
    }
}

}  // namespace
