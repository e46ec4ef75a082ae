// The time-period screen run whole over the sample books; each run ends by
// a save, and a reopen saved again gives the same bytes.
#include "tvbuy/quilbex/tpscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/book.h"
#include "tvbuy/quilbex/dpgoals.h"
#include "tvbuy/quilbex/qbrun.h"

namespace {

// The flag has to agree with the market file in the sample tree. With true the screen opens in the
// time-zone styles (adjusted start and books). The tests that pass false first put the unflagged
// ZRXNAME.MKT in place and get the goal styles (GRP, cost).
Header atlanta(bool flagged) { return atlanta_header(flagged); }

// Each test gathers its whole key script in one vector and plays it with a single run(). The
// checks read the named snapshots and the saved files afterwards, so a key added or dropped early
// in a script moves the cursor for all that follows.
class TimePeriods : public QbSession {
protected:
    // The header saved; continued, then on to the time periods.
    V start(bool flagged) {
        // Saving the header first lets cont() reopen it at the header screen. F10 and Enter then
        // take the first menu row, which leads on to the time periods.
        saved_header("ATL", atlanta(flagged), 0, false);
        V keys = cont();
        keys.insert(keys.end(), {"F10", "Enter"});
        return keys;
    }
};

// A field of the current line shows highlighted.
bool current(const Snapshot& s, int row, int col) { return s.attrs[size_t(row)][size_t(col)] == 0x70; }
// Rows of the first line on the screen, and the first column of its fields.
constexpr int ROW_A = 4, ROW_B = 5, ROW_C = 6;

// One line is repaired a message at a time. F10 and Enter run the checks, which stop at the first
// failure; Enter clears the message and the cursor lands on the field at fault, so the next keys
// type straight into it. The order of the script is therefore the order of the checks: 5p to 3p
// gives m431, 9a then passes the times and uncovers the missing code, and so on.
TEST_F(TimePeriods, EveryCheckOfTheLinesInTheTimeZoneStylesThenSavedAndReopened) {
    V keys = start(true);
    keys.insert(keys.end(), {
        "@snap style2", "F10", "Enter", "@snap m430", "Enter",
        "\"5p\"", "Enter", "\"3p\"", "Enter", "F10", "Enter", "@snap m431", "Enter", "@snap on431",
        "\"9a\"", "Enter", "Enter", "F10", "Enter", "@snap m433", "Enter",
        "\"em\"", "Enter", "\"MORNING\"", "Enter", "\"T\"", "Enter", "F10", "Enter", "@snap m432", "Enter",
        "Enter*4", "Backspace", "Enter", "F10", "Enter", "@snap m435", "Enter",
        "\"MTWRF\"", "Enter", "F10", "Enter", "@snap m436", "Enter", "@snap on436",
        "Space", "Enter", "Down", "Enter", "Esc", "@snap picked",
        "Up", "\"1\"", "Enter", "F10", "Enter", "@snap m438", "Enter", "@snap on438",
        "\"11p\"", "Enter", "F10", "Enter", "@snap m439", "Enter",
        "\"10a\"", "Enter", "F10", "Down", "Enter", "@snap style3",
        "Down*10", "\"11p\"", "Enter", "F10", "Enter", "@snap m440", "Enter", "@snap on440",
        "Enter", "\"10p\"", "Enter", "F10", "Enter", "@snap m442", "Enter",
        "Down", "\"m\"", "Enter", "F10", "Enter", "@snap m444", "Enter",
        "Down*2", "\"SS\"", "Enter", "@snap added", "PgUp", "Up*6", "Space", "Enter",
        "F10", "Enter", "@snap m443", "Enter", "@snap trend", "Esc", "Esc"});
    V save = save_as("TP");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("style2"), 3, 4, 24), "Adjusted start / books  ");
    // The header's books follow the labels of the style, and the fourth place, which has no book,
    // shows as dashes.
    EXPECT_EQ(snap_text(snap("style2"), 17, 4, 23), "Feb89 May89 Nov89 -----");
    EXPECT_EQ(snap_text(snap("style2"), ROW_A, 37, 5), "MTWRF");   // a new set: Monday to Friday
    const struct { const char* snap; const char* text; } messages[] = {
        {"m430", "Start and end time needed"},
        {"m431", "The start must be before the end"},
        {"m433", "Daypart code needed"},
        {"m432", "Weekday times before 3:00p need Monday to Friday averaged"},
        {"m435", "Days needed"},
        {"m436", "Choose at least one station"},
        {"m438", "Adjusted books need an adjusted start"},
        {"m439", "The adjusted end is after 2:00a"},
        {"m440", "The second start needs a second end"},
        {"m442", "The second start must be before the second end"},
        {"m444", "Averaged days need second days"},
        {"m443", "The half-hour break-out is switched off for the second range"},
    };
    // The snapshot name is added to a failure, since the loop would otherwise not tell which
    // message differed.
    for (const auto& c : messages) EXPECT_EQ(msg(c.snap), c.text) << c.snap;
    EXPECT_EQ(snap_text(snap("trend"), 2, 27, 10), "HUT books:");   // the lines passed: the trends
    // The cursor goes to the field at fault: for 5p to 3p that is the start, so the 9a typed next
    // replaces it without any moving.
    EXPECT_TRUE(current(snap("on431"), ROW_A, 2));
    EXPECT_TRUE(current(snap("on436"), ROW_C, 4));
    EXPECT_TRUE(current(snap("on438"), ROW_B, 4));
    // With a second start of 11p and no second end, the cursor stands on the empty end. The single
    // Enter in the script steps past it, so 10p is typed only after the field order has come round
    // as the script expects.
    EXPECT_TRUE(current(snap("on440"), ROW_C, 47));
    EXPECT_EQ(snap_text(snap("picked"), ROW_C, 4, 13), "WAAA A WBBB C");
    EXPECT_EQ(snap_text(snap("style3"), 3, 56, 18), "2nd start/end/days");
    EXPECT_EQ(snap_text(snap("added"), ROW_A + 3, 37, 5), "MTWRF");   // days of the line above

    Session s = read_qv("TP");
    ASSERT_TRUE(s.dayparts);
    ASSERT_EQ(s.dayparts->size(), 1u);   // the empty second line removed
    const Daypart& d = (*s.dayparts)[0];
    // Times are stored as quarter-hour codes counted from 1 at 6:00a. 9:00a is 12 quarters later,
    // hence 13; 3:00p is 37, 11:00p is 69, midnight 73, and 2:00a, the latest time taken, is 81.
    EXPECT_EQ(d.start, 13);
    EXPECT_EQ(d.end, 37);
    // Typed as "em": codes are kept in capitals, which also lets "ef" and "EF" count as the same
    // code in the goals test.
    EXPECT_EQ(d.code, "EM");
    EXPECT_EQ(d.def, "MORNING");
    EXPECT_EQ(d.days, DAYS_MON_FRI);
    // One bit for each station by its place in the session's list, the lowest bit for the first.
    // 0x3 is the two stations picked, WAAA A and WBBB C.
    EXPECT_EQ(d.stations, 0x3u);
    // The adjusted start moves the whole range. 17 against 13 is one hour later, so the end 37
    // becomes 41, 4:00p. The 11p tried before failed because six hours from 11:00p runs past
    // 2:00a.
    EXPECT_EQ(d.adj_start, 17);
    EXPECT_EQ(d.adj_books, 1);
    EXPECT_EQ(d.start2, 69);
    EXPECT_EQ(d.end2, 73);
    // Bit 5 is Saturday and bit 6 Sunday, from "SS". The weekdays take bits 0 to 4.
    EXPECT_EQ(d.days2, 0x60);
    // The half-hour break-out had been switched on by the Space after PgUp. The m443 message
    // clears it, and the Enter that dismisses the message carries on to the trends without another
    // F10.
    EXPECT_EQ(d.by_half_hour, 0);   // switched off by the check
    EXPECT_EQ(d.marker, '+');
    EXPECT_EQ(d.second_avg, 1);
    EXPECT_EQ(d.line, 1);
    EXPECT_EQ(d.head, 1);
    // the groups built on the way to the estimates: one, with a spot record per station
    EXPECT_EQ(s.block.estimates_stale, 0);
    ASSERT_TRUE(s.estimates);
    ASSERT_EQ(s.estimates->groups.size(), 1u);
    EXPECT_EQ(s.estimates->groups[0].spots, (std::vector<uint16_t>{1, 2}));
    // The label gives the range as entered, then the adjusted range after the slash, then the
    // second range after the marker.
    EXPECT_EQ(s.estimates->groups[0].label, " 9.00am -  3.00pm / 10.00am -  4.00pm + 11.00pm - 12.00m");
    // Two spot records of 651 bytes each, one for each picked station, matching the record numbers
    // 1 and 2 in the group.
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\TP.SWP").size(), 2u * 651);
    same_after_reopen("TP");
}

// The goal styles turn a line's GRP and cost into shares of the header's goals and into costs per
// point and per thousand. The second line has the same code as the first and so joins its group.
// On leaving, totals that differ from the header bring up a question, and answering P to both
// makes the totals the header's new goals.
TEST_F(TimePeriods, GoalsTotalsAndTheQuestionsOfTheGoalStyles) {
    std::ifstream in(m.root + "/variants/zrxname-noflag.mkt", std::ios::binary);
    std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(plain.empty());
    std::filesystem::remove(machine_path(m, "C:\\TVBKDATA\\ZRXNAME.MKT"));
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT", plain));
    V keys = start(false);
    keys.insert(keys.end(), {
        "\"3p\"", "Enter", "\"5p\"", "Enter", "\"ef\"", "Enter", "\"FRINGE\"", "Enter", "Enter*3",
        "\"50\"", "Enter", "Enter", "\"20000\"", "Enter", "@snap goals", "Enter*3", "Space", "Enter", "Esc",
        "Enter", "\"5p\"", "Enter", "\"7p\"", "Enter", "\"EF\"", "Enter", "@snap joined",
        "F10", "@snap menu", "Esc", "F10", "Down", "Enter", "@snap combined",
        "F10", "Down*2", "Enter", "@snap grouped", "F10", "Down*2", "Enter",
        "F10", "Enter", "@snap m448", "\"m\"", "F10", "Enter", "\"p\"", "@snap m449", "\"p\"", "Esc", "Esc"});
    V save = save_as("GOALS");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot g = snap("goals");
    EXPECT_EQ(snap_text(g, 3, 4, 3), "GRP");
    EXPECT_EQ(snap_text(g, ROW_B, 4, 6), "50.0  ");
    EXPECT_EQ(snap_text(g, ROW_B, 11, 6), "25.0  ");   // of the header's 200
    EXPECT_EQ(snap_text(g, ROW_B, 29, 6), "20.0  ");   // of the budget of 100000
    // Cost per point: 20000 over 50 points.
    EXPECT_EQ(snap_text(g, ROW_B, 36, 9), "400.00   ");
    EXPECT_EQ(snap_text(g, ROW_B, 46, 9), "40.00    ");   // 20000 / (50 x 1000000 / 100000)
    EXPECT_EQ(snap_text(g, 19, 10, 8), "50.0    ");       // the totals
    EXPECT_EQ(snap_text(g, 19, 29, 12), "20000       ");
    EXPECT_EQ(snap_text(g, 19, 51, 9), "400.00   ");
    Snapshot j = snap("joined");
    EXPECT_EQ(snap_text(j, ROW_A + 3, 22, 6), "      ");   // no definition in the group
    EXPECT_EQ(snap_text(j, ROW_B + 3, 4, 6), "      ");   // nor goals
    Snapshot menu = snap("menu");
    // The script counts Down presses from the first menu row, so these two rows must stay second
    // and third: Down once combines the times, Down twice regroups.
    EXPECT_EQ(snap_text(menu, 15, 52, 14), " Combine Times");
    EXPECT_EQ(snap_text(menu, 16, 52, 11), " Re - Group");
    EXPECT_EQ(snap_text(snap("combined"), 3, 56, 18), "2nd start/end/days");
    EXPECT_EQ(snap_text(snap("grouped"), ROW_A + 3, 2, 7), "       ");   // the group head alone
    // The first question is answered M, which goes back to the lines. The second pass asks it
    // again, takes P, and only then reaches the cost question.
    EXPECT_EQ(msg("m448"), "GRP percentages: 25.0 of a goal of 200 -- P to proceed, M to modify");
    EXPECT_EQ(msg("m449"), "Cost percentages: 20.0 of a budget of 100000 -- P to proceed, M to modify");
    Session s = read_qv("GOALS");
    // Proceeding replaced the header's 200 and 100000 by the totals of the lines, so the one group
    // with goals now makes up 100 percent of each.
    EXPECT_EQ(s.head->grp, 50);
    EXPECT_EQ(s.head->budget, 20000);
    ASSERT_EQ(s.dayparts->size(), 2u);
    EXPECT_FLOAT_EQ((*s.dayparts)[0].grp_pct, 100);
    EXPECT_FLOAT_EQ((*s.dayparts)[0].cost_pct, 100);
    EXPECT_EQ((*s.dayparts)[1].head, 0);
    // -1 marks an empty goal. A line that is not the head of its group carries none.
    EXPECT_EQ((*s.dayparts)[1].grp_goal, -1);
    same_after_reopen("GOALS");

    // The head deleted: the second line heads the group, its goals empty.
    keys = cont("GOALS");
    keys.insert(keys.end(), {"F10", "Enter", "Del", "@snap deleted", "Esc"});
    save = save_as("HEADLESS");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Session h = read_qv("HEADLESS");
    ASSERT_EQ(h.dayparts->size(), 1u);
    EXPECT_EQ((*h.dayparts)[0].head, 1);
    EXPECT_EQ((*h.dayparts)[0].start, 45);
    EXPECT_EQ((*h.dayparts)[0].grp_goal, -1);
    same_after_reopen("HEADLESS");
}

// A full set of 320 lines is written straight to the save file, as typing it would be far too
// long. Asking for one line more must give the message and leave the set as it was.
TEST_F(TimePeriods, The321stLineIsRefused) {
    Session s;
    s.status = 2;
    s.head = atlanta(true);
    s.market_name = "ATLANTA - KVR";
    s.has_market_name = true;
    s.stations = std::vector<StationEntry>{StationEntry{"WAAA A", 5011, 109, {}, {}, {}}};
    std::vector<Daypart> set(320, daypart_next({}));
    for (size_t i = 0; i < set.size(); i++) {
        // Starts run from 37 to 76 and repeat every 40 lines, so ends reach 77 at most and stay
        // inside the latest code, 81.
        set[i].start = int16_t(37 + i % 40);
        set[i].end = int16_t(set[i].start + 1);
        set[i].code = "L";
        // Only the first line is a head, so all 320 lines form one group.
        set[i].head = i == 0;
    }
    s.dayparts = set;
    std::vector<uint8_t> qv = qv_encode(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\MANY.QV", std::string(qv.begin(), qv.end())));
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\MANY.SWP", ""));
    V keys = cont("MANY");
    keys.insert(keys.end(), {"PgDn*319", "@snap last", "PgDn", "@snap m522", "Enter", "Esc"});
    V save = save_as("MANY2");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m522"), "At most 320 lines");
    // A line takes three rows, so ROW_A + 9 is the fourth line on the screen. Code 76 is 75
    // quarter-hours after 6:00a, which is 12:45a.
    EXPECT_EQ(snap_text(snap("last"), ROW_A + 9, 2, 7), "12.45am");   // line 320 last shown: code 37 + 319 % 40
    // saved from the header again: the same bytes but the status word
    Session again = read_qv("MANY2");
    EXPECT_EQ(again.dayparts->size(), 320u);
    // Leaving by the header changes the status word, so it is set back to 2 before the bytes are
    // compared.
    again.status = 2;
    EXPECT_EQ(qv_encode(again), qv);
}

TEST_F(TimePeriods, ABookChangeTranslatesTheStationMasks) {
    // Saved with a station list of other books, in another order.
    Session s;
    // Status 1 reopens at the header, where the books can be changed; status 2 reopens at the time
    // periods.
    s.status = 1;
    s.head = atlanta(true);
    s.market_name = "ATLANTA - KVR";
    s.has_market_name = true;
    s.stations = std::vector<StationEntry>{StationEntry{"WGGG I", 5071, 109, {}, {}, {}},
                                           StationEntry{"WAAA A", 5011, 109, {}, {}, {}},
                                           StationEntry{"WFFF 2", 5068, 109, {}, {}, {}}};
    std::vector<Daypart> set = {daypart_next({})};
    set[0].start = 45;
    set[0].end = 49;
    set[0].code = "EF";
    set[0].head = 1;
    // All three stations are set: WGGG is bit 0, WAAA bit 1 and WFFF bit 2. In the new list WAAA
    // takes bit 0 and WFFF bit 5, which gives 0x21. A mask carried over unchanged would name the
    // wrong stations.
    set[0].stations = 0x7;
    s.dayparts = set;
    std::vector<uint8_t> qv = qv_encode(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\ATL.QV", std::string(qv.begin(), qv.end())));
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\ATL.SWP", ""));
    // Books 2 and 3 (May and November) cleared: February alone has no WGGG.
    V keys = cont("ATL");
    keys.insert(keys.end(), {"Down*9", "Backspace*16", "Enter", "Backspace*16", "Enter", "F10", "Enter",
                             "@snap masks", "Esc"});
    V save = save_as("FEB");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("masks"), ROW_C, 4, 14), "WAAA A WFFF 2 ");
    Session f = read_qv("FEB");
    EXPECT_EQ(f.head->books[1], 0);
    EXPECT_EQ(f.head->books[2], 0);
    EXPECT_EQ(f.head->books_changed, 0);   // the masks follow, the flag is done
    ASSERT_TRUE(f.stations);
    ASSERT_EQ(f.stations->size(), 6u);     // the stations of February
    EXPECT_EQ((*f.dayparts)[0].stations, 0x21u);   // WAAA first, WFFF sixth; WGGG gone
    same_after_reopen("FEB");
}

// A bare hour is taken where the rules settle it: "6" becomes 6:00a and "2" becomes 2:00a, while
// "3" is refused. Refused text stays in the field, so the script erases it by Backspace before
// typing again.
TEST_F(TimePeriods, TimesTypedByTheEntryRules) {
    V keys = start(true);
    keys.insert(keys.end(), {"\"3\"", "Enter", "@snap m411", "Enter", "Backspace", "\"6\"", "Enter",
                             "\"2:15a\"", "Enter", "@snap m412", "Enter", "Backspace*5", "\"2\"", "Enter", "@snap taken",
                             "Esc"});
    V save = save_as("TIMES");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m411"), "Invalid time");
    EXPECT_EQ(msg("m412"), "Times after 2:00a are not taken");
    EXPECT_EQ(snap_text(snap("taken"), ROW_A, 2, 15), " 6.00am  2.00am");
    Session s = read_qv("TIMES");
    // 1 and 81 are the two ends of the broadcast day, 80 quarter-hours apart.
    EXPECT_EQ((*s.dayparts)[0].start, 1);
    EXPECT_EQ((*s.dayparts)[0].end, 81);
    same_after_reopen("TIMES");
}

TEST_F(TimePeriods, AUniverseTypedAsZeroLeavesTheCostPerThousandGoalsBlank) {
    std::ifstream in(m.root + "/variants/zrxname-noflag.mkt", std::ios::binary);
    std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(machine_path(m, "C:\\TVBKDATA\\ZRXNAME.MKT"));
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT", plain));
    Session s;
    s.status = 1;
    s.head = atlanta(false);
    s.market_name = "ATLANTA - KVR";
    s.has_market_name = true;
    s.stations = std::vector<StationEntry>{StationEntry{"WAAA A", 5011, 109, {}, {}, {}}};
    std::vector<Daypart> set = {daypart_next({})};
    set[0].start = 45;
    set[0].end = 49;
    set[0].code = "EF";
    set[0].head = 1;
    set[0].stations = 1;
    // The goals are worked out by the same functions the screen uses, from the header before the
    // change, so the saved line starts with a real cost per thousand for the zero universe to
    // remove.
    GoalBase b = goal_base(*s.head, 0);
    goal_grp(&set[0], b, 50);
    goal_cost(&set[0], b, 20000);
    s.dayparts = set;
    // Without a goal here at the start, the blank field checked later would prove nothing.
    ASSERT_GT(set[0].cpm_goal, 0);
    std::vector<uint8_t> qv = qv_encode(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\ATL.QV", std::string(qv.begin(), qv.end())));
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\ATL.SWP", ""));
    V keys = cont("ATL");
    keys.insert(keys.end(), {"@snap before", "Down*19", "\"0\"", "Enter", "F10", "Enter", "@snap after", "Esc"});
    V save = save_as("ZERO");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot a = snap("after");
    EXPECT_EQ(snap_text(a, ROW_B, 36, 9), "400.00   ");   // cost per point kept
    EXPECT_EQ(snap_text(a, ROW_B, 46, 9), "         ");   // no cost per thousand
    EXPECT_EQ(snap_text(a, 19, 61, 9), "         ");      // nor in the totals
    Session z = read_qv("ZERO");
    EXPECT_EQ(z.head->universes[0], 0);
    // With no universe there are no thousands to divide the cost by, so the goal becomes the empty
    // mark -1 and not 0. The cost per point needs no universe and stays at 400.
    EXPECT_EQ((*z.dayparts)[0].cpm_goal, -1);
    same_after_reopen("ZERO");
}

// The distance from start to adjusted start also moves the second range. 5p to 3p is two hours
// back, so a second start of 4p lands on 2p, too early for a weekday (m445). 5p to 1a is eight
// hours on, so an end of 6:45p lands on 2:45a (m446).
TEST_F(TimePeriods, TheTimeZoneAndSecondRangeChecksOfOneLine) {
    V keys = start(true);
    keys.insert(keys.end(), {
        "\"5p\"", "Enter", "\"7p\"", "Enter", "\"X\"", "Enter", "Enter", "\"T\"", "Enter*3",
        "\"1p\"", "Enter", "\"1\"", "Enter", "Space", "Enter", "Esc", "F10", "Enter", "@snap m437", "Enter",
        "\"4p\"", "Enter", "F10", "Down", "Enter",                          // combined times
        "Down*10", "\"2p\"", "Enter", "\"3p\"", "Enter", "F10", "Enter", "@snap m441", "Enter",
        "Up*3", "\"3p\"", "Enter", "Down*2", "\"4p\"", "Enter", "\"5p\"", "Enter", "\"T\"", "Up",
        "F10", "Enter", "@snap m445", "Enter",
        "Up*9", "\"5:30p\"", "Enter", "Down*5", "\"1a\"", "Enter*3", "\"5:45p\"", "Enter", "\"6:45p\"", "Enter",
        "F10", "Enter", "@snap m446", "Enter",
        "Up*10", "\"1:45a\"", "Enter", "\"2a\"", "Enter*3", "\"S\"", "Enter*3", "\"3p\"", "Enter*3",
        "\"3:15p\"", "Enter", "\"3:45p\"", "Enter", "\"S\"", "Up", "F10", "Enter", "@snap m447", "Enter",
        "\"6p\"", "Enter", "\"7p\"", "Up", "F10", "Enter", "@snap valid", "Esc", "Esc"});
    V save = save_as("ZONES");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m437"), "The adjusted start is before 3:00p on weekdays");
    EXPECT_EQ(msg("m441"), "The second weekday start is before 3:00p");
    EXPECT_EQ(msg("m445"), "The adjusted second start is before 3:00p on weekdays");
    EXPECT_EQ(msg("m446"), "The adjusted second end is after 2:00a");
    EXPECT_EQ(msg("m447"), "The adjusted second start is before 6:00a");
    EXPECT_EQ(snap_text(snap("valid"), 2, 27, 10), "HUT books:");   // the lines passed: the trends
    Session z = read_qv("ZONES");
    const Daypart& d = (*z.dayparts)[0];
    EXPECT_EQ(d.start, 80);
    // The shift is 37 - 80 = -43 quarter-hours. The second start of 3:15p, code 38, would fall to
    // -5, before 6:00a (m447); 6p, code 49, falls to 6, which is 7:15a. That passes before 3:00p
    // because both ranges are on Saturday alone.
    EXPECT_EQ(d.adj_start, 37);
    EXPECT_EQ(d.start2, 49);
    EXPECT_EQ(d.end2, 53);
    EXPECT_EQ(d.days2, 0x20);
    same_after_reopen("ZONES");
}

TEST_F(TimePeriods, MoreThan320StationTimeGroupsAreRefusedWithNothingChanged) {
    Session s;
    s.status = 2;
    s.head = atlanta(true);
    s.market_name = "ATLANTA - KVR";
    s.has_market_name = true;
    s.stations = std::vector<StationEntry>{StationEntry{"WAAA A", 5011, 109, {}, {}, {}}};
    // 11 lines of Monday to Friday by day and by half hour, 3:00p to 6:00p: 11 x 5 x 6 groups
    std::vector<Daypart> set(11, daypart_next({}));
    for (Daypart& d : set) {
        d.start = 37;
        d.end = 48;
        // Both break-outs multiply the groups: 30 for each line, so ten lines would fit with 300
        // and the eleventh makes 330.
        d.by_day = d.by_half_hour = 1;
        d.code = "L";
        d.stations = 1;
    }
    set[0].head = 1;
    s.dayparts = set;
    std::vector<uint8_t> qv = qv_encode(s);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\MANY.QV", std::string(qv.begin(), qv.end())));
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\MANY.SWP", ""));
    V keys = cont("MANY");
    keys.insert(keys.end(), {"F10", "Enter", "@snap m523", "Enter", "@snap back", "Esc"});
    V save = save_as("MANY2");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m523"), "At most 320 station-time groups");
    EXPECT_EQ(snap_text(snap("back"), 2, 2, 5), "Start");   // the lines again
    Session again = read_qv("MANY2");
    ASSERT_EQ(again.dayparts->size(), 11u);
    EXPECT_EQ(again.block.estimates, 0u);
    // The limit has to be found before any record is written, or the swap file would hold spots
    // that no group refers to.
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\MANY2.SWP"), "");   // no spot record made
    same_after_reopen("MANY2");
}

// Changing the estimate book at the header, after the groups exist, must carry the new book and
// its month and year labels into the estimates while the group itself is kept.
TEST_F(TimePeriods, TheEstimateBookRelabelsTheEstimates) {
    V keys = start(true);
    // a line of one station, on to the estimates (groups built), back at the header
    keys.insert(keys.end(), {"\"5p\"", "Enter", "\"7p\"", "Enter", "\"EF\"", "Enter*7", "Space", "Enter", "Esc",
                             "F10", "Enter", "Esc", "Esc", "Down*7", "\"jul89\"", "Enter"});
    V save = save_as("EST");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Session e = read_qv("EST");
    ASSERT_TRUE(e.estimates);
    // Months count from 0, so 6 is July.
    EXPECT_EQ(e.head->est_book, book_index(6, 89));
    EXPECT_EQ(e.estimates->est_book, book_index(6, 89));
    EXPECT_EQ(e.estimates->month_labels[7], "Jul");
    EXPECT_EQ(e.estimates->year_labels[8], "89");
    EXPECT_EQ(e.estimates->groups.size(), 1u);
    same_after_reopen("EST");
}

}  // namespace
