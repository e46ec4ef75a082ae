// The planner's station selection wdtpq as a real program, reached from the
// planner menu through the header, leaving for the menu; the stand-in of
// the next program hands back the block it got.
#include "radio/shared/buycommon.h"
#include "tests/planner/planrun.h"

namespace {

using namespace planrun;

// From the planner menu's Station Selection through the header (adults
// 25-54, Rtg) into the station selection.
V selection(const std::string& service, const std::string& market, const V& books)
{
    // The entries are typed in the header's order: service, market, then the books.
    V keys = {"\"s\"", "Enter", "\"" + service + "\"", "Enter", "\"" + market + "\"", "Enter"};
    // With no books given, the loop adds nothing and the single Enter below accepts the one book
    // the market has.
    for (const std::string& b : books)
        keys = cat(keys, {"\"" + b + "\"", "Enter"});
    keys.push_back("Enter");   // the last slot blank, or the one book kept
    return cat(keys, {"Space", "Enter", "\"a2554\"", "Enter", "Enter", "F10"});
}

// The STATION RANKER of RIVERTON's Spring 88 for adults 25-54, `lines`
// entries and the note when stations are selected.
std::string ranker(const V& lines, bool note)
{
    // The expected page is built as bytes, with \r\n at each line end, so blanks and empty lines
    // count in the comparison.
    std::string s = "KVR Radio Planner\r\n" + std::string(33, ' ') + "STATION RANKER\r\n" + std::string(37, ' ') +
                    "Metro '00\r\n\r\n";
    std::string market = "   Market: RIVERTON Arbitron";
    // Pads the 28 characters of the market text to 54, so that the demographic always starts in
    // the same column.
    market.resize(54, ' ');
    s += market + "Demo: Adults 25-54 \r\n\r\n       6a-Mid  M-SU\r\n--------------------------\r\n";
    for (const std::string& l : lines)
        s += l + "\r\n";
    // The note explains the asterisks, so it is expected only when a line carries one.
    if (note)
        s += "\r\n* Indicates stations and combos selected for spot schedule.\r\n";
    // The form feed belongs to the page. Two prints in a row are therefore simply two of these
    // strings joined.
    return s + "\x0c";
}

// Adds to the shared planner fixture only the reading of what went to the printer.
class Wdtpq : public PlanRun {
protected:
    // Returns the whole capture: every print of a test's runs is in it, one after the other.
    std::string printed() { return host_read(m.root + "/lpt1.prn"); }
};

TEST_F(Wdtpq, TheRankedListIsChosenFromAndPrinted)
{
    // Space and Down mark the first three entries, and Up with Space takes the second back. After
    // the bar come two prints: Enter takes all stations, the next Enter chooses Print again, and
    // Down with Enter takes the top 20. Modify then returns to the list.
    const RunResult r = run(cat(selection("a", "761", {"SP88"}),
                                {"@snap list", "Space", "Down", "Space", "Down", "Space", "@snap three", "Up", "Space",
                                 "@snap renumbered", "Enter", "@snap bar", "\"p\"", "Enter", "@snap choice", "Enter",
                                 "Enter", "Down", "Enter", "\"m\"", "Enter", "@snap modified", "Esc", "\"a\"", "Enter",
                                 "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtpc kept\nwdta\n");
    // KAAA and WBBB are in the combo and left out, KCCC-AF never shows; the
    // combo (40 + 72) ranks first; five entries take columns of 2, 2 and 1.
    const Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 1, 31, 17), "STATION SELECTION");
    EXPECT_EQ(snap_text(list, 1, 54, 25), "Ranked on M-SU 6a-Mid AQH");
    EXPECT_EQ(snap_text(list, 0, 60, 19), "Demo: Adults 25-54 ");
    EXPECT_EQ(snap_text(list, 1, 4, 19), "All:  Yes  or  No  ");
    EXPECT_EQ(snap_attr(list, 1, 18), 0x71);   // No
    // Numbers run down a column before going on to the next, so five entries in two rows read
    // #1-2, #3-4 and #5-5.
    EXPECT_EQ(snap_text(list, 4, 4, 13), "Stations #1-2");
    EXPECT_EQ(snap_text(list, 4, 23, 13), "Stations #3-4");
    EXPECT_EQ(snap_text(list, 4, 42, 13), "Stations #5-5");
    EXPECT_EQ(snap_text(list, 5, 2, 13), "   KAAA/WBBB ");
    EXPECT_EQ(snap_text(list, 6, 2, 13), "   WDDD      ");
    EXPECT_EQ(snap_text(list, 5, 21, 13), "   KEEE-FM   ");
    EXPECT_EQ(snap_text(list, 6, 21, 13), "   WGGG      ");
    EXPECT_EQ(snap_text(list, 5, 40, 13), "   WFFF      ");
    // The sixth place has no entry and must be blank, not hold something left from before.
    EXPECT_EQ(snap_text(list, 6, 40, 13), std::string(13, ' '));
    EXPECT_EQ(snap_text(list, 5, 1, 1), "\u25BA");   // the cursor's marks
    EXPECT_EQ(snap_text(list, 5, 15, 1), "\u25C4");
    EXPECT_EQ(snap_text(list, 22, 8, 64), "Move arrows to stations.  [Space Bar] chooses.  Enter when done.");
    for (int c = 0; c < 80; ++c)
        EXPECT_EQ(snap_text(list, 7, c, 1) == "\u2550" || snap_text(list, 7, c, 1) == "\u255A" ||
                      snap_text(list, 7, c, 1) == "\u255D",
                  true)
            << c;   // the box ends on row R + 6
    const Snapshot three = snap("three");
    // The number before the call letters is the order of choosing, which here is the same as the
    // order of rank.
    EXPECT_EQ(snap_text(three, 5, 2, 13), " 1 KAAA/WBBB ");
    EXPECT_EQ(snap_attr(three, 5, 2), 0x71);
    EXPECT_EQ(snap_text(three, 6, 2, 13), " 2 WDDD      ");
    EXPECT_EQ(snap_text(three, 5, 21, 13), " 3 KEEE-FM   ");
    // The second of three deselected: the third becomes 2.
    const Snapshot renumbered = snap("renumbered");
    EXPECT_EQ(snap_text(renumbered, 6, 2, 13), "   WDDD      ");
    // Deselecting gives the entry its normal colours back: 0x17 is 0x71 with text and background
    // exchanged.
    EXPECT_EQ(snap_attr(renumbered, 6, 2), 0x17);
    EXPECT_EQ(snap_text(renumbered, 5, 21, 13), " 2 KEEE-FM   ");
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_text(bar, 21, 16, 6), " Menu ");
    EXPECT_EQ(snap_attr(bar, 21, 16), 0x71);
    EXPECT_EQ(snap_text(bar, 21, 36, 7), " Print ");
    EXPECT_EQ(snap_text(bar, 21, 58, 8), " Modify ");
    const Snapshot choice = snap("choice");
    EXPECT_EQ(snap_text(choice, 10, 31, 14), " All Stations ");
    EXPECT_EQ(snap_attr(choice, 10, 31), 0x71);
    EXPECT_EQ(snap_text(choice, 11, 31, 14), " Top 20       ");
    // Back in the list from the bar, the selection is still numbered.
    EXPECT_EQ(snap_text(snap("modified"), 5, 2, 13), " 1 KAAA/WBBB ");
    // All stations, then the top 20 of five: five lines each. Equal
    // audiences share the rank with "T"; "*" marks the selected.
    // The picture ",#########" as the run time lays it out: the comma before
    // the digit places is text.
    const std::string page = ranker({" * 1. KAAA/WBBB,    11200", "   2T WDDD     ,     5600",
                                     " * 2T KEEE-FM  ,     5600", "   4. WGGG     ,     3200",
                                     "   5. WFFF     ,     2400"},
                                    true);
    // Five entries are fewer than twenty, so the second choice prints the same page as the first.
    EXPECT_EQ(printed(), page + page);
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].n_selected, 2);
    // Entry numbers are those of the block, not of the ranking. The market's seven stations come
    // first, so the first combo is entry 8, and KEEE-FM is 5. Index 0 is not used; the selection
    // starts at 1.
    EXPECT_EQ(b[0].selected_stations[1], 8);
    EXPECT_EQ(b[0].selected_stations[2], 5);
    // Three were selected at one time; the place freed by the deselection is cleared.
    EXPECT_EQ(b[0].selected_stations[3], 0);
}

// Goes through the All switch in both directions, then enters the selection a second time without
// its rating file.
TEST_F(Wdtpq, TheAllStationsSwitchAndAMissingRatingFile)
{
    // The first Enter comes with nothing chosen and is refused. Up from the top entry leads to the
    // switch: Space then Esc changes nothing, "y" with Enter selects all, Space with Enter clears
    // all, and Home with Enter selects all again. After leaving, Station Selection is chosen once
    // more and finds no rating file.
    const RunResult r = run(cat(selection("a", "761", {"SP88"}),
                                {"Enter", "Up", "@snap switch", "Space", "Esc", "@snap escaped", "Up", "\"y\"", "Enter",
                                 "@snap all", "Up", "Space", "Enter", "@snap none", "Up", "Home", "Enter", "Esc",
                                 "\"a\"", "Enter", "\"s\"", "Enter", "@snap menu", "Esc"}),
                            {"PHPROBE_REMOVE=" + machine_path(m, "C:\\WDTDATA\\040SP88M.RTG")});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out),
              (V{"You must choose at least one station before proceeding.", "Rating file missing."}));
    const Snapshot sw = snap("switch");
    EXPECT_EQ(snap_text(sw, 22, 5, 68), "Turn all stations on or off.  [Space Bar] chooses.  Enter when done.");
    EXPECT_EQ(snap_text(sw, 1, 2, 1), "\u25BA");
    EXPECT_EQ(snap_text(sw, 1, 23, 1), "\u25C4");
    // Yes left with Esc selects nothing.
    const Snapshot escaped = snap("escaped");
    // Moving the switch to Yes is not enough; the entries are numbered only once Enter confirms
    // it.
    EXPECT_EQ(snap_text(escaped, 5, 2, 3), "   ");
    // After Esc the highlight stands on No again.
    EXPECT_EQ(snap_attr(escaped, 1, 18), 0x71);
    EXPECT_EQ(snap_text(escaped, 22, 8, 24), "Move arrows to stations.");
    const Snapshot all = snap("all");
    EXPECT_EQ(snap_text(all, 5, 2, 3), " 1 ");
    EXPECT_EQ(snap_text(all, 6, 2, 3), " 2 ");
    EXPECT_EQ(snap_text(all, 5, 40, 13), " 5 WFFF      ");
    EXPECT_EQ(snap_attr(all, 1, 9), 0x71);   // Yes
    // The switch works the other way too: the last entry has lost its number.
    EXPECT_EQ(snap_text(snap("none"), 5, 40, 13), "   WFFF      ");
    EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER");
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].n_selected, 5);
    // All five are numbered in the order they are listed, by rank: the combo 8, then 4, 5, 7 and
    // 6. The range starts at begin() + 1 because element 0 is not used.
    EXPECT_EQ(std::vector<int16_t>(b[0].selected_stations.begin() + 1, b[0].selected_stations.begin() + 6),
              (std::vector<int16_t>{8, 4, 5, 7, 6}));
}

TEST_F(Wdtpq, ANewComboIsRankedWithItsComponentsIncluded)
{
    // WDDD is chosen before F3 opens the combo screen, so the test can see whether a selection
    // survives a new ranking. The new combo shares WDDD and WFFF with the station list.
    const RunResult r = run(cat(selection("a", "761", {"SP88"}),
                                {"Down", "Space", "F3", "@snap combos", "Enter", "Right", "Space", "Right", "Space",
                                 "F10", "F10", "@snap combined", "Enter", "Enter", "\"a\"", "Enter", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), (V{"You must now include combo component stations."}));
    EXPECT_EQ(snap_text(snap("combos"), 1, 2, 6), "COMBOS");
    // WDDD/WFFF: 56 + 24; the components listed again.
    const Snapshot c = snap("combined");
    // Six listed stations and two combos make eight entries, so four columns of two.
    EXPECT_EQ(snap_text(c, 4, 4, 13), "Stations #1-2");
    EXPECT_EQ(snap_text(c, 5, 2, 13), "   KAAA/WBBB ");
    // In hundreds the ranking is 112, 80, 72, 56, 56, 40, 32 and 24. The new combo's 80 puts it
    // second, ahead of WBBB with 72.
    EXPECT_EQ(snap_text(c, 6, 2, 13), "   WDDD/WFFF ");
    EXPECT_EQ(snap_text(c, 5, 21, 13), "   WBBB      ");
    // WDDD is now fourth in the list but is still the selected one, number 1.
    EXPECT_EQ(snap_text(c, 6, 21, 13), " 1 WDDD      ");
    EXPECT_EQ(snap_text(c, 5, 40, 13), "   KEEE-FM   ");
    EXPECT_EQ(snap_text(c, 6, 40, 13), "   KAAA      ");
    EXPECT_EQ(snap_text(c, 5, 59, 13), "   WGGG      ");
    EXPECT_EQ(snap_text(c, 6, 59, 13), "   WFFF      ");
    // The combo file holds the count, then for each combo its name followed by its two stations, a
    // line each.
    EXPECT_EQ(data("040combo.wdt"), " 2 \r\nKAAA/WBBB\r\nKAAA\r\nWBBB\r\nWDDD/WFFF\r\nWDDD\r\nWFFF\r\n");
    const std::vector<PlanCommon> b = blocks();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].n_combos, 2);
    // Seven stations and two combos. The combos are numbered after the stations, so the new one is
    // entry 9.
    EXPECT_EQ(b[0].n_stations_all, 9);
    EXPECT_EQ(b[0].call_letters[9], "WDDD/WFFF");
    // The two components of combo 2 are given by entry number: 4 is WDDD and 6 is WFFF.
    EXPECT_EQ(b[0].combos(2, 1), 4);
    EXPECT_EQ(b[0].combos(2, 2), 6);
    EXPECT_EQ(b[0].include_components, 1);
    EXPECT_EQ(b[0].n_selected, 1);
    // The selection holds the station's entry number, which a new ranking does not change.
    EXPECT_EQ(b[0].selected_stations[1], 4);
}

TEST_F(Wdtpq, AComboMadeInThePlannerIsInTheBuyingHeadersStationList)
{
    // No books are named, so the one book is kept. On the combo screen the first and third
    // stations are marked, KELM and KOAK.
    const RunResult r = run(cat(selection("b", "762", {}),
                                {"F3", "Enter", "Space", "Right", "Right", "Space", "F10", "F10", "@snap list", "Esc",
                                 "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // The components left out, the combo after the one station left.
    EXPECT_EQ(snap_text(snap("list"), 5, 2, 13), "   WELM-FM   ");
    EXPECT_EQ(snap_text(snap("list"), 5, 21, 13), "   KELM/KOAK ");
    // This file is the only link between the two halves of the test: the buying side must find the
    // combo in it.
    EXPECT_EQ(data("041combo.wdt"), " 1 \r\nKELM/KOAK\r\nKELM\r\nKOAK\r\n");
    // The buying side: a new schedule for ELMWOOD processed in wdtch.
    ASSERT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
    ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtch", std::string(kProg) + "WDTCH"));
    // The programs that follow the header are replaced by a probe that writes out the block it
    // receives.
    for (const char* n : {"WDTCD", "WDTCB"})
        ASSERT_TRUE(machine_install(m, HDRPROBE, kProg + std::string(n)));
    // Removed so that the bytes read below can only come from the buying run.
    std::remove(block_file.c_str());
    const RunResult buy =
        keyed_run(m,
                  {"Enter", "Enter", "\"762\"", "Enter", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter",
                   "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "\"AGENCY\"", "F10", "Enter"},
                  machine_path(m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file}, &keyed);
    ASSERT_FALSE(buy.signaled) << keyed.failed << buy.err << buy.out;
    // Shows that the header went on to the next program; decoding the block makes sense only after
    // that.
    EXPECT_EQ(buy.out, "wdtcd kept\n");
    const std::string bytes = host_read(block_file);
    BuyCommon c;
    ASSERT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &c));
    // Three stations and the combo, which takes the number after the last station.
    EXPECT_EQ(c.n_stations_all, 4);
    EXPECT_EQ(c.n_combos, 1);
    EXPECT_EQ(c.call_letters[4], "KELM/KOAK");
    // The components by number: station 1 is KELM and station 3 is KOAK.
    EXPECT_EQ(c.combos(1, 1), 1);
    EXPECT_EQ(c.combos(1, 2), 3);
}

TEST_F(Wdtpq, MoreThanEightyEntriesListTheFirstEightyAndPrintThemAll)
{
    // End moves to the last listed entry and Space selects it; the print that follows is of all
    // stations.
    const RunResult r = run(cat(selection("b", "763", {"F89"}),
                                {"@snap big", "End", "Space", "@snap last", "Enter", "\"p\"", "Enter", "Enter", "Home",
                                 "Enter", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), (V{"Only the first 80 of the 96 stations and combos are listed."}));
    // 94 stations (K001, W002, K005 and W006-FM are in combos) and 2 combos:
    // 20 rows of 4 columns from row 2, no box.
    const Snapshot big = snap("big");
    EXPECT_EQ(snap_text(big, 0, 31, 17), "STATION SELECTION");
    // Twenty entries to a column put numbers 61 to 80 in the fourth.
    EXPECT_EQ(snap_text(big, 1, 61, 15), "Stations #61-80");
    EXPECT_EQ(snap_text(big, 2, 2, 13), "   K001+W2   ");
    EXPECT_EQ(snap_text(big, 3, 2, 13), "   K5+W6     ");
    EXPECT_EQ(snap_text(big, 4, 2, 13), "   K003-FM   ");
    EXPECT_EQ(snap_text(big, 2, 59, 13), "   K063-FM   ");
    // The eightieth entry: two combos and 78 stations. Four of the first 82 stations are in combos
    // and left out, so the 78th is W082.
    EXPECT_EQ(snap_text(big, 21, 59, 13), "   W082      ");
    EXPECT_EQ(snap_text(snap("last"), 21, 59, 13), " 1 W082      ");
    // The print holds all 96, 50 a page.
    const std::string p = printed();
    EXPECT_NE(p.find("KVR Radio Planner" + std::string(56, ' ') + "Page 1\r\n"), std::string::npos);
    EXPECT_NE(p.find("KVR Radio Planner" + std::string(56, ' ') + "Page 2\r\n"), std::string::npos);
    // W098 is beyond what the list can show, but it is printed with its rank.
    EXPECT_NE(p.find("  96. W098"), std::string::npos);
    EXPECT_NE(p.find(" *80. W082"), std::string::npos);
    // Fifty lines on the first page and 46 on the second, each page ended by a form feed, the last
    // one too.
    EXPECT_EQ(std::count(p.begin(), p.end(), '\x0c'), 2);
    EXPECT_EQ(p.back(), '\x0c');
}

}  // namespace
