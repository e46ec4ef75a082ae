// The station schedule run headless over a buy of market 105 made by the
// program's own routines (qbstsched): the station choice, the lines and
// their arithmetic, new and deleted lines, the week pages and headings,
// the menu and the printed orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tvbuy/quilbex/qbrun.h"

namespace {

// Each test sends a list of keys to a headless run of qbstsched and checks what comes back: screen
// snapshots, messages, tones, the printer file and the text dump of the buy. Quoted keys are typed
// text, bare ones are named keys, and "@snap name" keeps the screen under that name. sched turns
// the keys into a script, runs the program and leaves its output in out, which line then searches.
// A later sched call in the same test replaces both out and the key run in k, so the checks on one
// run have to come before the next one.
class StationSchedule : public Quilbex {
protected:
    std::string out;
    // Entries of env go in last, after the key runner's own settings and the printer's. The week
    // count becomes the program's only argument, so a test that needs another argument has to call
    // machine_run itself.
    RunResult sched(int weeks, const V& keys, const V& env = {}) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        // This is an EXPECT because the fatal ASSERT macros return without a value and cannot be
        // used in a function that returns RunResult. It must come before k.env(), since
        // keyrun_make fills k.
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        V e = k.env();
        // Sends the first printer port to a file inside the test machine, where the printing tests
        // read it back.
        e.push_back("KVR_LPT1=" + machine_path(m, "C:\\LPT1.OUT"));
        e.insert(e.end(), env.begin(), env.end());
        RunResult r = machine_run(m, "qbstsched", {std::to_string(weeks)}, "C:\\KVRSPOT\\", e, 60);
        out = r.out;
        return r;
    }
    // The dump's line that starts with `head`.
    std::string line(const std::string& head) {
        // Takes the first match anywhere in the output, so head must be distinctive: the trailing
        // space in "spot 1 " keeps "spot 10 " from matching. A missing line gives an empty string,
        // which makes the callers' comparisons fail instead of throwing.
        size_t at = out.find(head);
        if (at == std::string::npos) return "";
        // If no newline follows, find gives npos; the length is then still huge and substr stops
        // at the end of the output.
        return out.substr(at, out.find('\n', at) - at);
    }
};

// Rows of the first line on the screen and the columns of its fields.
constexpr int ROW_A = 6, ROW_B = 7, FOOT = 20;
// Film and comment are on a line's second row, ROW_B; the rating and costs are on ROW_A. A line
// takes two rows, so the next one starts at ROW_A + 2.
constexpr int C_RAT = 26, C_UCOST = 32, C_TCOST = 41, C_S1 = 50, C_TSPOT = 72, C_FILM = 23, C_COM = 32;
// Weeks are numbered from 1 and seven fit on a page, four columns each. Week 7 is at 50 + 4 * 6 =
// 74, and week 8 is back at 50 on the second page.
int week_col(int w) { return C_S1 + 4 * ((w - 1) % 7); }

// The week headings typed: "W1".. over "a"..
V headings(int weeks, int from = 1) {
    // Both headings of a week are typed before the next week's, in the order the screen asks for
    // them. headings(10, 8) types W8, h, W9, i, W10, j: the letter follows the week number, not
    // the position in the list.
    V keys;
    for (int w = from; w <= weeks; w++) {
        keys.push_back("\"W" + std::to_string(w) + "\"");
        keys.push_back("Enter");
        keys.push_back("\"" + std::string(1, char('a' + w - 1)) + "\"");
        keys.push_back("Enter");
    }
    return keys;
}

V join(std::initializer_list<V> parts) {
    V all;
    for (const V& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The refused name stays in the field after the message is dismissed, so each Backspace count
// equals the length of the name just typed: 3 for XXX, 4 for wccc. Names are typed in lower case
// here and matched in upper case.
TEST_F(StationSchedule, TheStationChoiceRefusesUnknownNamesAndStationsWithoutSpots) {
    RunResult r = sched(6, {"\"XXX\"", "Enter", "@snap m414", "Enter", "Backspace*3", "\"wccc\"", "Enter", "@snap m415",
                            "Enter", "Backspace*4", "Esc"});
    // A run ended by a signal has no complete dump to compare, so this check is fatal and comes
    // before the others, here and in the tests below.
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m414"), "No station named XXX");
    EXPECT_EQ(msg("m415"), "Station WCCC has no scheduled spots");
    EXPECT_EQ(line("status"), "status 12 flags 00 next 10");   // Esc: the buy summary; nothing changed
    EXPECT_EQ(line("station 0"), "station 0 WAAA  1 4 7");    // the lists built in start order
    EXPECT_EQ(line("station 1"), "station 1 WBBB  2 5");
}

// From the rating, Tab*2 reaches the total cost. Enter moves on to week 1, and Tab*5 from there
// reaches week 6, the last one, where Right has no page to turn to.
TEST_F(StationSchedule, SixWeeksShowOnePageOfSixWeekFieldsAndATotalCostSetsTheUnitCost) {
    RunResult r = sched(6, join({{"\"waaa\"", "Enter", "@snap asked"}, headings(6),
                                 {"@snap page", "Down", "Tab*2", "\"1000\"", "Enter", "@snap cost",
                                  "Tab*5", "Right", "@snap edge", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot asked = snap("asked");
    // Attribute 0x70, dark text on a light ground, marks the current field; the tests use it to
    // find the cursor.
    EXPECT_EQ(asked.attrs[3][size_t(week_col(1))], 0x70);   // the first heading is current
    Snapshot page = snap("page");
    for (int w = 1; w <= 6; w++) {
        EXPECT_EQ(snap_text(page, 3, week_col(w), 3), "W" + std::to_string(w) + " ");
        EXPECT_EQ(snap_text(page, 4, week_col(w), 3), std::string(1, char('a' + w - 1)) + "  ");
    }
    EXPECT_EQ(snap_text(page, 3, week_col(7), 4), "    ");   // no seventh week
    // Two spots in each of six weeks make 12, and 12 at 100 give the total cost of 1200 checked
    // next.
    EXPECT_EQ(snap_text(page, ROW_A, C_S1, 28), "2   2   2   2   2   2       ");
    EXPECT_EQ(snap_text(page, ROW_A, C_RAT, 22), "2.0   100      1200   ");
    EXPECT_EQ(snap_text(page, ROW_B, 2, 16), "PROGRAM 1       ");
    EXPECT_EQ(page.attrs[ROW_A][C_RAT], 0x70);             // the cursor on the first line's rating
    // The second line: 4 spots at 100; a total cost of 1000 makes the unit cost 250.
    Snapshot cost = snap("cost");
    EXPECT_EQ(snap_text(cost, ROW_A + 2, C_UCOST, 17), "250      1000    ");
    EXPECT_EQ(snap_text(cost, FOOT, C_TCOST, 8), "3201700 ");   // 1200 + 1000 + 3199500
    EXPECT_EQ(snap_text(snap("edge"), 3, 1, 10), snap_text(page, 3, 1, 10));   // no second page
    EXPECT_FALSE(run_tones(k.snaps).empty());                                 // the bell of Right
    EXPECT_EQ(line("status"), "status 12 flags 06 next 10");   // headings entered, the buy to compute
    EXPECT_NE(line("spot 4 ").find("cost 250.00 line 1000.00"), std::string::npos) << line("spot 4 ");
    EXPECT_EQ(line("headings").substr(0, 59), "headings [W1/a] [W2/b] [W3/c] [W4/d] [W5/e] [W6/f] [/] [/] ");
}


// Only the first page's headings are asked for on entry, hence the limit of 7. With more weeks,
// the second page asks for its own when it is first reached.
V on_waaa(int weeks = 6) { return join({{"\"waaa\"", "Enter"}, headings(std::min(weeks, 7))}); }

TEST_F(StationSchedule, AWeeklyCountOrTotalThatWouldPass32000IsRefused) {
    // The third line holds 31995 spots in week 1.
    const struct {
        // Tab*4 from the rating lands on week 2 and Tab*13 on the total spots. In week 2, 31995 +
        // 6 = 32001 is refused while 31995 + 5 = 32000 is taken. A typed total is spread evenly
        // when it divides by the weeks: 600 over 6 gives 100 each, but 601 does not divide and
        // leaves the weeks at 0.
        V keys;
        bool refused;
        const char* spot7;
    } cases[] = {
        {{"Tab*4", "\"6\"", "Enter"}, true, "total 31995 weeks 31995 0 0"},
        {{"Tab*4", "\"5\"", "Enter"}, false, "total 32000 weeks 31995 5 0"},
        {{"Tab*13", "\"32001\"", "Enter"}, true, "total 31995 weeks 31995 0 0"},
        {{"Tab*13", "\"600\"", "Enter"}, false, "total 600 weeks 100 100 100 100 100 100 0"},
        {{"Tab*13", "\"601\"", "Enter"}, false, "total 601 weeks 0 0 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh buy: the third expects 31995 again although the second
        // ended at 32000.
        RunResult r = sched(6, join({on_waaa(), {"Down*2"}, c.keys, {"@snap after", "Esc"}}));
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        EXPECT_NE(line("spot 7 ").find(c.spot7), std::string::npos) << c.keys[1] << "\n" << line("spot 7 ");
        // The run may sound other tones, so a refusal is recognised by a tone of 750 anywhere
        // among them.
        bool belled = false;
        for (auto t : run_tones(k.snaps)) belled = belled || t.first == 750;
        EXPECT_EQ(belled, c.refused) << c.keys[1];
    }
}

// The refused group XX is overtyped by "ef" without Backspace. The new line takes number 10, so
// the next number becomes 11.
TEST_F(StationSchedule, InsAddsALineOfAGroupHeadsCodeAndEscGivesItsNumberBack) {
    RunResult r = sched(6, join({on_waaa(), {"Ins", "@snap newwin", "\"XX\"", "F10", "@snap m521", "Enter",
                                             "\"ef\"", "Tab", "\"9p\"", "Tab", "\"9:30p\"", "Tab", "\"MTWRF\"",
                                             "F10", "@snap added", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("newwin"), 9, 23, 8), "NEW LINE");
    EXPECT_EQ(msg("m521"), "No daypart group XX");
    EXPECT_EQ(line("status"), "status 12 flags 06 next 11");
    // The list of lines gets the new number at its end, while the station's own list below puts it
    // by start time, between 7.30pm and 11.00pm.
    EXPECT_EQ(line("lines"), "lines 7 1 5 2 4 10");
    EXPECT_EQ(line("station 0"), "station 0 WAAA  1 4 10 7");   // in start order
    // Days 31 is five bits set, for the five days typed. 61-63 is 9.00pm to 9.30pm, so one step is
    // a quarter of an hour.
    EXPECT_NE(line("spot 10 ").find("spot 10 st 0 grp 0 days 31 61-63 total 0"), std::string::npos) << line("spot 10 ");
    EXPECT_NE(line("spot 10 ").find("len [30\"]"), std::string::npos);
    Snapshot added = snap("added");
    EXPECT_EQ(snap_text(added, ROW_A + 4, 2, 23), "MTWRF    9.00pm  9.30pm");
    EXPECT_EQ(added.attrs[ROW_A + 4][C_RAT], 0x70);   // the new line is current
    // Esc in the window: nothing added, the number given back.
    r = sched(6, join({on_waaa(), {"Ins", "\"ef\"", "Esc", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    // Only the headings bit 02 is set: a cancelled line does not mark the buy for computing.
    EXPECT_EQ(line("status"), "status 12 flags 02 next 10");
    EXPECT_EQ(line("lines"), "lines 7 1 5 2 4");
}

TEST_F(StationSchedule, DelTakesTheLineOutOfTheTotalsAndTheBuy) {
    RunResult r = sched(6, join({on_waaa(), {"Down", "Del", "@snap deleted", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot d = snap("deleted");
    // The line after the deleted one moves up into its rows.
    EXPECT_EQ(snap_text(d, ROW_A + 2, 2, 23), "MTWRF   11.00pm 11.30pm");
    // The footer may pass 32000, since that limit applies to a single line's spots and not to the
    // station's sum.
    EXPECT_EQ(snap_text(d, FOOT, 34, 15), "32007  3200700 ");   // 12 + 31995 spots, 1200 + 3199500
    EXPECT_EQ(line("lines"), "lines 7 1 5 2");
    EXPECT_EQ(line("station 0"), "station 0 WAAA  1 7");
    EXPECT_NE(line("spot 4 ").find("total 0 weeks 0 0 0 0 0 0 0 0 0 0 0 0 0 0 mark 0"), std::string::npos) << line("spot 4 ");
    // Unlike a cancelled new line, a deleted one does not give its number back: next stays 10 and
    // spot 4 remains in the dump with zero counts.
    EXPECT_EQ(line("status"), "status 12 flags 06 next 10");
    // A station's last line deleted: back to the choice, where it has no spots.
    r = sched(6, join({{"\"wbbb\"", "Enter"}, headings(6), {"Del", "Del", "\"wbbb\"", "Enter", "@snap m415", "Enter", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m415"), "Station WBBB has no scheduled spots");
    EXPECT_EQ(line("lines"), "lines 7 1 4");
}

TEST_F(StationSchedule, HeadingsAreAskedOnceAndAgainAfterItem101) {
    // Each week has two heading fields, twelve in all. X1 goes into the first, the Enter after it
    // moves to the second, and Enter*10 moves to the twelfth, week 6's lower heading, passing the
    // others unchanged.
    RunResult r = sched(6, join({on_waaa(), {"F10", "\"S\"", "\"wbbb\"", "Enter", "@snap nohead", "F10", "\"W\"",
                                             "@snap again", "\"X1\"", "Enter", "Enter*10", "\"Z6\"", "Enter",
                                             "@snap done", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot no = snap("nohead");
    EXPECT_EQ(snap_text(no, 2, 71, 4), "WBBB");
    EXPECT_EQ(no.attrs[ROW_A][C_RAT], 0x70);        // straight to the lines
    EXPECT_EQ(snap_text(no, 3, week_col(1), 2), "W1");
    Snapshot again = snap("again");
    EXPECT_EQ(again.attrs[3][size_t(week_col(1))], 0x70);
    EXPECT_NE(again.attrs[ROW_A][C_RAT], 0x70);
    // Z6 is one character longer than f, so the same 59 characters end just before the last space.
    EXPECT_EQ(line("headings").substr(0, 59), "headings [X1/a] [W2/b] [W3/c] [W4/d] [W5/e] [W6/Z6] [/] [/]");
    EXPECT_EQ(line("status"), "status 12 flags 02 next 10");
}

TEST_F(StationSchedule, TenWeeksHaveTwoPagesWithTheirOwnHeadings) {
    // Tab*9 reaches week 7, and Right turns to page 2, whose headings come before its lines. The 4
    // typed in week 8 is taken by Left without Enter.
    RunResult r = sched(10, join({on_waaa(10), {"Tab*9", "@snap s7", "Right", "@snap head2"}, headings(10, 8),
                                  {"@snap page2", "\"4\"", "Left", "@snap back", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap("s7").attrs[ROW_A][size_t(week_col(7))], 0x70);
    Snapshot h2 = snap("head2");
    EXPECT_EQ(h2.attrs[3][size_t(week_col(8))], 0x70);
    EXPECT_EQ(snap_text(h2, 3, week_col(11), 4), "    ");   // weeks 11 to 14 are not there
    Snapshot p2 = snap("page2");
    EXPECT_EQ(snap_text(p2, 3, week_col(8), 11), "W8  W9  W10");
    EXPECT_EQ(snap_text(p2, ROW_A, C_S1, 16), "2   2   2       ");
    EXPECT_EQ(p2.attrs[ROW_A][size_t(week_col(8))], 0x70);
    Snapshot back = snap("back");
    EXPECT_EQ(snap_text(back, 3, week_col(1), 2), "W1");
    EXPECT_EQ(back.attrs[ROW_A][size_t(week_col(7))], 0x70);
    // Ten weeks of 2 make 20; week 8 going from 2 to 4 makes 22.
    EXPECT_NE(line("spot 1 ").find("total 22 weeks 2 2 2 2 2 2 2 4 2 2 0"), std::string::npos) << line("spot 1 ");
    EXPECT_EQ(line("status"), "status 12 flags 06 next 10");
    EXPECT_EQ(line("headings").substr(0, 80),
              "headings [W1/a] [W2/b] [W3/c] [W4/d] [W5/e] [W6/f] [W7/g] [W8/h] [W9/i] [W10/j] ");
}

TEST_F(StationSchedule, TheDemographicShownItsRatingEditedAndTheFilmAndComment) {
    // Down picks the second demographic. After the rating's Enter has moved to the unit cost,
    // Tab*10 reaches the film, and the film's Enter leads to the comment.
    RunResult r = sched(6, join({on_waaa(), {"F10", "\"D\"", "Down", "Enter", "@snap demo2", "\"5\"", "Enter",
                                             "Tab*10", "\"F1234567\"", "Enter", "\"RUN WITH THE NEWS\"", "Enter",
                                             "@snap texts", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot d = snap("demo2");
    EXPECT_EQ(snap_text(d, 2, 49, 6), "W18-49");
    EXPECT_EQ(snap_text(d, ROW_A, C_RAT, 4), "1.0 ");
    Snapshot t = snap("texts");
    EXPECT_EQ(snap_text(t, ROW_A, C_RAT, 4), "5.0 ");
    EXPECT_EQ(snap_text(t, ROW_B, C_FILM, 8), "F1234567");
    EXPECT_EQ(snap_text(t, ROW_B, C_COM, 17), "RUN WITH THE NEWS");
    // Share over the HUT of 40, thousands of the 500000 universe, cost per point of 100.
    EXPECT_NE(line("spot 1 ").find("rat2 5.00 share2 12.50 th2 25000 cpp2 20.00 film [F1234567] com [RUN WITH THE NEWS]"),
              std::string::npos) << line("spot 1 ");
    // The new rating of 5 gives a share of 5 / 40 = 12.5 and a cost per point of 100 / 5 = 20 for
    // demographic 2 only; demographic 1 keeps 100 / 2 = 50.
    EXPECT_NE(line("spot 1 ").find("rat 2.00 cpp 50.00"), std::string::npos);   // demographic 1 as it was
}

TEST_F(StationSchedule, MenuValuesLeaveWithTheirStatusOrStay) {
    const struct {
        V keys;
        int status;
    } cases[] = {
        {{"F10", "\"B\""}, 12}, {{"F10", "\"C\""}, 10}, {{"F10", "\"M\""}, 0}, {{"Esc"}, 12},
        // the final save asks for the session's name; Esc there stays on the screen
        {{"F10", "\"F\"", "Esc", "@snap stays", "Esc"}, 12},
    };
    for (const auto& c : cases) {
        RunResult r = sched(6, join({on_waaa(), c.keys}));
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        // "status " and one digit make 8 characters, and a two-digit status adds one.
        EXPECT_EQ(line("status").substr(0, 8 + (c.status > 9)), "status " + std::to_string(c.status)) << c.keys[0];
    }
    // Reads a snapshot of the loop's final run, so the case that takes "stays" must remain last.
    EXPECT_EQ(snap_text(snap("stays"), ROW_B, 2, 9), "PROGRAM 1");
}


// One printed order: the title, the market and station, then the variant's
// heading, lines and totals, each line ending CR LF, the order with a form feed.
std::string order(const V& rows) {
    std::string t;
    for (const std::string& l : V{"                                   S T A T I O N   O R D E R", "",
                                  " Market : ATLANTA - KVR                     Station : WAAA", ""})
        t += l + "\r\n";
    for (const std::string& l : rows) t += l + "\r\n";
    return t + "\f";
}

// The first choice after P is with or without ratings, the second with or without costs; Down
// picks "without". Demographics are asked for only when ratings are printed, and End there picks
// all of them. The last two attempts are given up with Esc and must add nothing to the file.
TEST_F(StationSchedule, TheFourOrdersPrintedByteForByte) {
    RunResult r = sched(6, join({on_waaa(), {"F10", "\"P\"", "Enter", "Enter", "End", "Enter",   // all demographics
                                             "F10", "\"P\"", "Down", "Enter", "Enter",
                                             "F10", "\"P\"", "Enter", "Down", "Enter", "Enter",
                                             "F10", "\"P\"", "Down", "Enter", "Down", "Enter",
                                             "F10", "\"P\"", "Esc", "F10", "\"P\"", "Enter", "Esc",   // given up
                                             "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    // The literal is split because a hex escape takes every hex digit that follows, so "\x1b0"
    // would be read as one character.
    const std::string codes = "\x0f\x1b" "0";   // the sample client.ctl's printer codes, at each start
    // Leaving out the rating shortens the rule by 6 and leaving out the two costs by 19: 106 - 6 -
    // 19 = 81.
    const std::string rule0(106, '-'), rule1(100, '-'), rule2(87, '-'), rule3(81, '-');
    // The codes come once for each printing, so the two demographics of the first share one set. A
    // week without spots prints blank. Week 1 totals 2 + 1 + 31995 = 31998, too wide for its four
    // columns, so stars are printed; week 2 totals 2 + 1 = 3.
    std::string want =
        codes +
        order({" Ratings : HH",
               " Days    Start   End       Rat     Unit     Total  W1  W2  W3  W4  W5  W6",
               "                                   Cost      Cost  a   b   c   d   e   f",
               " MTWRF    7.00pm  7.30pm   2.0      100      1200    2   2   2   2   2   2",
               " MTWRF    7.30pm  8.00pm   3.0      100       400    1   1   1   1",
               " MTWRF   11.00pm 11.30pm   4.0      100   3199500 ****",   // 31995 spots: too wide
               rule0, " Totals                                   3201100 ****   3   3   3   2   2"}) +
        order({" Ratings : W18-49",
               " Days    Start   End       Rat     Unit     Total  W1  W2  W3  W4  W5  W6",
               "                                   Cost      Cost  a   b   c   d   e   f",
               " MTWRF    7.00pm  7.30pm   1.0      100      1200    2   2   2   2   2   2",
               " MTWRF    7.30pm  8.00pm   1.5      100       400    1   1   1   1",
               " MTWRF   11.00pm 11.30pm   2.0      100   3199500 ****",
               rule0, " Totals                                   3201100 ****   3   3   3   2   2"}) +
        codes +
        order({"",
               " Days    Start   End         Unit     Total  W1  W2  W3  W4  W5  W6",
               "                             Cost      Cost  a   b   c   d   e   f",
               " MTWRF    7.00pm  7.30pm      100      1200    2   2   2   2   2   2",
               " MTWRF    7.30pm  8.00pm      100       400    1   1   1   1",
               " MTWRF   11.00pm 11.30pm      100   3199500 ****",
               rule1, " Totals                             3201100 ****   3   3   3   2   2"}) +
        codes +
        order({" Ratings : HH",
               " Days    Start   End       Rat  W1  W2  W3  W4  W5  W6",
               "                                a   b   c   d   e   f",
               " MTWRF    7.00pm  7.30pm   2.0    2   2   2   2   2   2",
               " MTWRF    7.30pm  8.00pm   3.0    1   1   1   1",
               " MTWRF   11.00pm 11.30pm   4.0 ****",
               rule2, " Totals                        ****   3   3   3   2   2"}) +
        codes +
        order({"",
               " Days    Start   End      W1  W2  W3  W4  W5  W6",
               "                          a   b   c   d   e   f",
               " MTWRF    7.00pm  7.30pm    2   2   2   2   2   2",
               " MTWRF    7.30pm  8.00pm    1   1   1   1",
               " MTWRF   11.00pm 11.30pm ****",
               rule3, " Totals                  ****   3   3   3   2   2"});
    EXPECT_EQ(machine_read(m, "C:\\LPT1.OUT"), want);
}

TEST_F(StationSchedule, PrintingWithoutAStationShows413) {
    RunResult r = sched(6, {"F10", "\"P\"", "@snap m413", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m413"), "Choose a station first");
    // The file must not exist at all, so not even the printer codes were sent.
    EXPECT_FALSE(there("C:\\LPT1.OUT"));
    EXPECT_EQ(line("status"), "status 12 flags 00 next 10");
}


TEST_F(StationSchedule, WhatTheScreenChangedIsSavedAndReopenedWithTheSameBytes) {
    // The script is built here because sched has no way to pass the "save" argument.
    std::string script;
    for (const std::string& l : join({on_waaa(), {"Tab*11", "\"F77\"", "Enter", "\"TAG\"", "Enter", "Esc"}}))
        script += l + "\n";
    ASSERT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
    RunResult r = machine_run(m, "qbstsched", {"6", "save"}, "C:\\KVRSPOT\\", k.env(), 60);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.QV"), machine_read(m, "C:\\KVRSPOT\\ST.QV"));
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.SWP"), machine_read(m, "C:\\KVRSPOT\\ST.SWP"));
    std::string qv = machine_read(m, "C:\\KVRSPOT\\ST.QV");
    Session s;
    // Fatal, because the checks below follow pointers in the decoded session.
    ASSERT_TRUE(qv_decode(std::vector<uint8_t>(qv.begin(), qv.end()), &s));
    EXPECT_EQ(s.block.change_flags & 0x02, 0x02);   // the headings were entered
    // Index 5 is week 6, as these arrays count from 0.
    EXPECT_EQ(s.head->week1[5], "W6");
    EXPECT_EQ(s.head->week2[5], "f");
    EXPECT_EQ((*s.stations)[0].sorted, (std::vector<uint16_t>{1, 4, 7}));
    std::string swp = machine_read(m, "C:\\KVRSPOT\\ST.SWP");
    // Also fatal, since substr throws when its start is past the end of the string.
    ASSERT_GE(swp.size(), 651u);
    // The explicit length of 4 brings the closing zero byte into the comparison; without it the
    // literal would end at F77. The comment starts 9 bytes after the film, room for eight
    // characters and the zero.
    EXPECT_EQ(swp.substr(578, 4), std::string("F77\0", 4));   // spot 1's film, then its comment
    EXPECT_EQ(swp.substr(587, 4), std::string("TAG\0", 4));
}

}  // namespace
