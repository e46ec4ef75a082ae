// The match menu as a real process: its screen, the guard of the reports,
// the dispatch of each choice and the chains of results, and each way out
// with the link record it leaves.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/le.h"
#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

struct LinkSeen {
    std::string name, where;
    int pbflag, mode, eskape, exits;
};

LinkSeen seen(const std::string& b) {
    LinkSeen l{};
    if (b.size() != LINK_SIZE) return l;
    const auto* p = reinterpret_cast<const uint8_t*>(b.data());
    l.name = b.substr(0, b.find('\0'));
    l.where = b.substr(9, b.find('\0', 9) - 9);
    l.pbflag = le_geti16(p + 20);
    l.mode = le_geti16(p + 22);
    l.eskape = le_geti16(p + 24);
    l.exits = p[32];
    return l;
}

// The value of one word of a kid.log line ("next=" and the like).
std::string word(const std::string& line, const std::string& key) {
    const std::string padded = " " + line;
    const size_t at = padded.find(" " + key + "=");
    if (at == std::string::npos) return "?";
    const size_t from = at + key.size() + 1;
    return line.substr(from, line.find(' ', from) - from);
}

class Menu : public MomRun {};

TEST_F(Menu, TheMenuItsHelpAndTheReportsRefusedBeforeMatching) {
    RunResult r = run({"@snap menu", "Down", "@snap totals", "Left", "Right", "Enter", "@snap guard", "Enter",
                       "@snap again", "End", "@snap save", "\"I\"", "@snap typed", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    const Snapshot menu = snap("menu");
    EXPECT_EQ(snap_row(menu, 0), std::string(70, ' ') + "ATL89INV");   // rows end at their last character
    std::string bar;
    for (int i = 0; i < 66; ++i) bar += "═";
    EXPECT_EQ(snap_row(menu, 3), "      ╔" + bar + "╗");
    EXPECT_EQ(snap_text(menu, 5, 7, 66), "                 I N V O I C E   M A T C H I N G                  ");
    const V items = {"INVOICE MATCHING    ", "INVOICE TOTALS      ", "STATION(S) SUMMARY  ", "GRP ANALYSIS        ",
                     "SAVE                "};
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(snap_row(menu, 7 + 2 * static_cast<int>(i)),
                  "      ║" + std::string(23, ' ') + items[i] + std::string(23, ' ') + "║");
    // the help text of the field under the cursor, 64 columns a line
    EXPECT_EQ(snap_text(menu, 17, 8, 64), "Compares Spots Estimated to Aired. Reports Spots Not Aired,     ");
    EXPECT_EQ(snap_text(menu, 18, 8, 64), "Unordered and Matched for an individual Station Invoice.        ");
    EXPECT_EQ(snap_text(snap("totals"), 17, 8, 64), "Compares Spots Estimated to Aired. Reports Gross and Net dollars");
    EXPECT_EQ(snap_text(snap("totals"), 18, 8, 64), "for an individual Station Invoice.                              ");
    EXPECT_EQ(snap_text(snap("save"), 17, 8, 64), std::string(64, ' '));
    EXPECT_EQ(snap_text(snap("typed"), 17, 8, 64), snap_text(menu, 17, 8, 64));   // first letter: INVOICE MATCHING
    // the current field is highlighted
    EXPECT_NE(snap_attr(menu, 7, 30), snap_attr(menu, 9, 30));
    EXPECT_EQ(snap_attr(snap("totals"), 9, 30), snap_attr(menu, 7, 30));
    // INVOICE TOTALS before the matching: the message, no program started
    EXPECT_EQ(snap_text(snap("guard"), 24, 0, 53), "Invoice Match must be done first, please press Enter.");
    EXPECT_EQ(snap_text(snap("again"), 24, 0, 53), std::string(53, ' '));
    EXPECT_EQ(snap_text(snap("again"), 17, 8, 64), snap_text(menu, 17, 8, 64));   // the menu anew
    EXPECT_EQ(kid_log(), V{});
    // Left and Right are refused in the one column; the guard's tone
    const auto tones = run_tones(keys.keys.snaps);
    EXPECT_EQ(tones.size(), 3u);
    // Esc: back to yx03a with "escape"; mode 2 marks the match file for the save
    const LinkSeen l = seen(link_now());
    EXPECT_EQ(l.name, "ATL89INV");
    EXPECT_EQ(l.where, "escape");
    EXPECT_EQ(l.eskape, ESK_MATCH);
    EXPECT_EQ(l.mode, PB_MODIFY);
    EXPECT_EQ(l.pbflag, 0);
    EXPECT_EQ(l.exits, 0x05 | 8);
    EXPECT_EQ(elog(), "");
    // the upkeep built the match file
    EXPECT_TRUE(machine_exists(m, post("WORK.PMX")));
}

TEST_F(Menu, ResultsLeadFromProgramToProgramWithoutTheMenu) {
    mark_matched();
    // yx03g goes on to the totals, they to the station summary, it to the
    // GRP analysis, which is left by Esc (no result): the menu again
    RunResult r = run({"Enter", "@snap back", "Esc"},
                      {"ret=111 next=INVTOT recnr=57 stn=WAAA pbflag=1", "ret=111 next=STASUM pbflag=1",
                       "ret=111 next=PBA pbflag=1", ""});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    const V log = kid_log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(word(log[0], "next"), "");
    EXPECT_EQ(word(log[1], "next"), "from");   // "from yx03g"
    EXPECT_NE(log[1].find("next=from yx03g "), std::string::npos) << log[1];
    EXPECT_EQ(word(log[1], "recnr"), "57");
    EXPECT_EQ(word(log[1], "stn"), "WAAA");
    EXPECT_EQ(word(log[2], "next"), "STASUM");
    EXPECT_EQ(word(log[3], "next"), "PBA");
    for (const std::string& l : log) {
        EXPECT_EQ(word(l, "name"), "ATL89INV");
        EXPECT_EQ(word(l, "mode"), "2");
        EXPECT_EQ(word(l, "exits"), "13");   // bit 8 before any child starts
        EXPECT_EQ(word(l, "flt"), "11/06/89");
    }
    EXPECT_EQ(snap_text(snap("back"), 17, 8, 64).substr(0, 8), "Compares");
    EXPECT_EQ(snap_row(snap("back"), 0).substr(70, 8), "ATL89INV");
    EXPECT_EQ(seen(link_now()).where, "escape");
}

struct Ending {
    const char* what;
    V keys;
    V plan;
    int exit_code;
    const char* where;   // null: the link record yx03a left stays
    int pbflag;
    const char* name;
    int exits = 13;   // mode 2: the match file to save
};

TEST_F(Menu, EachWayOut) {
    mark_matched();
    const Ending endings[] = {
        {"a child's save and quit", {"Down", "Enter"}, {"ret=120 next=MENU name=ATL89SVD pbflag=1"}, 70, "savequit", 1,
         "ATL89SVD"},
        {"a child's leave", {"Down*2", "Enter"}, {"ret=99"}, 0, nullptr, 0, nullptr},
        {"a child's fatal end", {"Down*3", "Enter"}, {"signal=9"}, 99, nullptr, 0, nullptr},
        // the save dialog leaves what it saved in the exits bits
        {"save and quit", {"Down*4", "Enter", "Down", "Enter", "Ctrl-End", "\"ATL89SQ\"", "Enter"}, {}, 70, "savequit", 1,
         "ATL89SQ", 15},
        {"Alt-F10 confirmed", {"Alt-F10", "\"n\"", "Enter", "Alt-F10", "\"y\"", "Enter"}, {}, 99, nullptr, 0, nullptr},
        // a rename saved in a child reaches the menu and the link record,
        // with the child's pbflag
        {"a rename, then Esc", {"Down", "Enter", "@expect 0 70 \"ATL89NEW\"", "Esc"},
         {"ret=111 next=MENU name=ATL89NEW pbflag=1"}, 70, "escape", 1, "ATL89NEW"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_before));
        std::remove(machine_path(m, post("KID.LOG")).c_str());
        RunResult r = run(e.keys, e.plan);
        ASSERT_FALSE(r.signaled) << keys.failed;
        EXPECT_EQ(r.exit_code, e.exit_code);
        if (e.where == nullptr) {
            EXPECT_EQ(link_now(), link_before);
            continue;
        }
        const LinkSeen l = seen(link_now());
        EXPECT_EQ(l.where, e.where);
        EXPECT_EQ(l.eskape, ESK_MATCH);
        EXPECT_EQ(l.name, e.name);
        EXPECT_EQ(l.pbflag, e.pbflag);
        EXPECT_EQ(l.exits, e.exits);
    }
}

TEST_F(Menu, APrinterNotReadyAtTheStartIsReportedAndTheMenuFollows) {
    RunResult r = run({"@snap check", "Enter", "@snap menu", "Esc"}, {}, {"KVR_LPT1_STATUS=40"});   // out of paper
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_text(snap("check"), 24, 0, 49), "Please check printer.  Press any key to continue.");
    EXPECT_NE(snap_row(snap("menu"), 5).find("I N V O I C E   M A T C H I N G"), std::string::npos);
}

// The disk fills while "Save and Continue" copies the schedule's files: the
// save says so and the menu comes back; the schedule's files are those of
// its last whole save, none of them cut short, and no copy is left behind.
TEST_F(Menu, ADiskFillingDuringASaveLeavesTheSavedScheduleWhole) {
    mark_matched();
    const V exts = {"PBH", "PBS", "PBE", "PBM"};
    std::vector<std::string> saved;
    for (const std::string& e : exts) saved.push_back(machine_read(m, post(std::string(SAMPLE_SCH_INV) + "." + e)));
    ASSERT_GT(machine_read(m, post("WORK.PBM")).size(), 6000u);   // the match file does not fit; the others do
    RunResult r = run_capped(6000, {"Down*4", "Enter", "Enter", "Enter",   // Save and Continue, its name
                                    "@expect 24 0 \"Disk full - the schedule was not saved; nothing is lost.\"",
                                    "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    EXPECT_FALSE(machine_exists(m, post("PBCOPY.$$$")));
    // the post-buy file was copied whole before the match file failed; the
    // spots and estimates files were not to be copied
    for (size_t i = 0; i < exts.size(); ++i)
        EXPECT_EQ(machine_read(m, post(std::string(SAMPLE_SCH_INV) + "." + exts[i])), saved[i]) << exts[i];
}

// The printer not ready when the menu starts: the mail block has the control
// record's page length and form feed all the same; once it is ready, the
// matching's printouts (status list, PRINT: the unmatched and the matched
// spots of WAAA 10/30) are pages of 66 lines, one head each, the first
// printout led by the set-up codes, each ended by the form feed.
TEST_F(Menu, APrinterReadyOnlyLaterPrintsTheMatchingOnWholePages) {
    std::remove(machine_path(m, post("YX03G")).c_str());   // the real one from bin/
    RunResult r = run({"Enter", "@printer LPT1 144", "Enter", "Space", "Enter", "Space", "Enter", "Right", "Enter",
                       "Esc", "Esc", "Esc", "Esc"},
                      {}, {"KVR_LPT1_STATUS=40"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string out = ss.str();
    const V lines = text_lines(out);
    auto count = [&](const std::string& what) {
        int n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    };
    int heads = 0;
    for (const std::string& l : lines) heads += l.find("Agency:") != std::string::npos;
    EXPECT_EQ(heads, 2) << out;   // one page each
    // client.ctl: 15 characters per inch, lines per inch 27 and 48, form feed 12
    EXPECT_EQ(out.substr(0, 3), "\x0f\x1b" "0");
    EXPECT_EQ(count("\x0f\x1b" "0"), 1);
    EXPECT_EQ(count(std::string("\x0c\x00", 2)), 2);
    EXPECT_EQ(count(std::string(1, '\0')), 2);     // the form feeds' high bytes only
    EXPECT_GT(lines.size(), 32u);
}

// A rename saved in the station summary ("Save and Continue", its name), then
// back to the menu: the menu's SAVE asks no name again and saves the match
// file under the new name.
TEST_F(Menu, SaveAfterAChildsRenameAsksNothing) {
    mark_matched();
    std::remove(machine_path(m, post("YX03I")).c_str());   // the real one from bin/
    RunResult r = run({"Down*2", "Enter", "Enter", "Right*3", "Enter", "Enter", "@snap name", "Ctrl-End",
                       "\"ATL89REN\"", "Enter", "Esc", "@expect 0 70 \"ATL89REN\"", "Down*4", "Enter", "Enter",
                       "@snap saved", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    EXPECT_NE(snap_row(snap("name"), 13).find("Enter file name"), std::string::npos);
    const Snapshot saved = snap("saved");
    for (int row = 11; row <= 20; ++row) EXPECT_EQ(snap_row(saved, row).find("Enter file name"), std::string::npos);
    EXPECT_NE(snap_row(saved, 5).find("I N V O I C E   M A T C H I N G"), std::string::npos);
    for (const char* ext : {"PBH", "PBS", "PBM"})
        EXPECT_TRUE(machine_exists(m, post(std::string("ATL89REN.") + ext))) << ext;
    const LinkSeen l = seen(link_now());
    EXPECT_EQ(l.name, "ATL89REN");
    EXPECT_EQ(l.pbflag, 1);
    EXPECT_EQ(l.exits, 8);   // saved since: the match file only
}

}  // namespace
