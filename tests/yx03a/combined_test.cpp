// Screens combined in one run: a schedule opened and left, then another
// piece of work started; each is saved with only its own records.
#include <cstdio>

#include "tests/yx03a/hdrrun.h"
#include "tests/yx03a/setuprun.h"
#include "tests/yx03e/estrun.h"

namespace {

using V = std::vector<std::string>;

class Combined : public HdrRun {};

// From the title: ENTER a new schedule X1 with its header, SAVE & QUIT, out.
const V enter_x1 = {
    "Enter", "Enter", "\"X1\"", "Enter", "Enter", "Enter", "Enter", "\"100289\"", "Enter", "\"112689\"",
    "Enter", "Enter", "Enter", "Enter", "\"105\"", "Enter", "Enter", "Enter", "Enter", "\"hh\"", "F10",
    "Right*2", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
};

// MODIFY ATL89BUY (estimates, spots and spot lines) up to its resume menu,
// back to the title, then a new schedule: it starts empty.
TEST_F(Combined, ANewScheduleAfterAModifiedOneTakesNoneOfItsRecords) {
    RunResult r = run(script(enter_x1));
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(elog(), "");
    const std::string alone = machine_read(m, post("X1.PBH"));
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(exists("X1.PBE"));
    for (const char* e : {"PBH", "PBE", "PBS"}) std::remove(machine_path(m, post(std::string("X1.") + e)).c_str());

    r = run(script(join({{"Enter", "Down", "Enter", "Enter", "Esc", "Esc", "Esc"}, enter_x1})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(machine_read(m, post("X1.PBH")), alone);
    EXPECT_FALSE(exists("X1.PBE"));
    EXPECT_FALSE(exists("X1.PBS"));
    EXPECT_TRUE(exists("ATL89BUY.PBE"));
    EXPECT_TRUE(exists("ATL89BUY.PBS"));
}

// VIEW of a schedule of station totals, back to the command menu from its
// header, then ENTER: the new schedule starts with market impressions and
// pure ratings, not with the options of the one viewed.
TEST_F(Combined, ANewScheduleAfterAViewedOneStartsWithItsOwnOptions) {
    ASSERT_EQ(write_book_schedules(m.root), 0);
    ASSERT_EQ(sched(machine_read(m, post("ATL89TOT.PBH"))).a.imptype, 'S');
    const V view_tot = {"Enter", "Down*3", "Enter", "Down*4", "Enter",   // VIEW ATL89TOT
                        "@expect 0 70 \"ATL89TOT\"", "F10", "Right", "Enter"};   // SCH_OPT
    RunResult r = run(script(join({view_tot, V(enter_x1.begin() + 1, enter_x1.end())})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    Sched x1 = sched(machine_read(m, post("X1.PBH")));
    EXPECT_EQ(x1.a.imptype, 'D');
    EXPECT_EQ(x1.a.avgtype, 'P');
}

// VIEW of ATL89BIG up to its stations, back to the command menu, then VIEW
// of ATL89OWN: its stations screen shows its own reportable stations (none),
// not those of the schedule viewed before.
TEST_F(Combined, TheStationsOfAViewedScheduleAreItsOwn) {
    ASSERT_EQ(write_setup_schedules(m.root), 0);
    auto view = [](int down) {   // VIEW the schedule `down` rows into the list: header, books, stations
        V v = {"Down*3", "Enter", "Down*" + std::to_string(down), "Enter", "F10", "Enter", "F10", "Enter"};
        if (down == 0) v.erase(v.begin() + 2);
        return v;
    };
    RunResult r = run(script(join({{"Enter"}, view(0), {"@snap big", "F10", "Right", "Enter"},   // SCH_OPT
                                   view(3), {"@snap own", "Alt-F10", "\"y\"", "Enter"}})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(snap_text(snap("big"), 6, 50, 5), "KAXY ");
    Snapshot own = snap("own");
    EXPECT_EQ(snap_text(own, 0, 70, 8), "ATL89OWN");
    EXPECT_EQ(snap_text(own, 6, 12, 5), "KONE ");
    for (int row = 6; row < 16; row++) EXPECT_EQ(snap_text(own, row, 50, 5), "     ") << row;
}

// The estimates editor hands an imported buy back to the command menu
// ("sch_optns", left 13); then ATL89HND, set up by hand, is opened at its
// book months and saved: it keeps the progress of a schedule set up by hand.
TEST_F(Combined, AScheduleOpenedAfterAnImportedBuyIsNotTakenForOne) {
    std::string pbh = machine_read(m, post("ATL89HND.PBH"));
    pbh[51] = 6;   // progress: its stations were entered last
    pbh[52] = 0;
    ASSERT_TRUE(machine_write(m, post("ATL89HND.PBH"), pbh));
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89BUY", "sch_optns", 1, 3, 13, 1)));
    RunResult r = run(script({"@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"",
                              "Down", "Enter", "Down", "Enter", "Down", "Enter",   // MODIFY ATL89HND, RPTPDS
                              "@expect 2 25 \"POST-BUY ANALYSIS  BOOK MONTHS\"",
                              "F10", "Right*2", "Enter", "Enter",                 // SAVE & QUIT under its name
                              "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(sched(machine_read(m, post("ATL89HND.PBH"))).a.progress, 4);
}

// ATL89HND flies February and March, each month with its own book. With its
// flight start moved, each month keeps its own book: on the book months
// screen in the same run, and in the saved schedule and the screen after
// it is opened again.
struct StartCase {
    const char* what;
    const char* start;
    V caution;                 // the keys of the warning about spots outside the flight
    int32_t fldate1;
    std::vector<std::string> months;   // flight month and book month of each D record
};

TEST_F(Combined, AMovedFlightStartKeepsEachMonthsOwnBook) {
    const std::string pbh0 = machine_read(m, post("ATL89HND.PBH"));
    const V header = {"Enter", "Down", "Enter", "Down", "Enter", "Enter", "Enter*4", "Ctrl-End", "Backspace*25"};
    const V caution = {"@expect 24 0 \"Caution, at least one spot is outside the flight period.\"", "Enter"};
    const StartCase cases[] = {
        {"later, into March", "030689", caution, 89065, {"031989031989"}},
        {"earlier, into January", "010989", {}, 89009, {"011989      ", "021989021989", "031989031989"}},
    };
    const char* const shown[3] = {"JANUARY 1989          ", "FEBRUARY 1989         FEBRUARY 1989",
                                  "MARCH 1989            MARCH 1989"};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(machine_write(m, post("ATL89HND.PBH"), pbh0));
        V typed = join({header, {std::string("\"") + c.start + "\"", "Enter"}, c.caution});
        if (c.months.size() == 1) {
            // PROCEED goes straight on to the book months
            RunResult r = run(script(join({typed, {"F10", "Enter", "@snap books", "Alt-F10", "\"y\"", "Enter"}})));
            ASSERT_FALSE(r.signaled) << failed;
            Snapshot books = snap("books");
            EXPECT_NE(snap_row(books, 2).find("BOOK MONTHS"), std::string::npos);
            EXPECT_EQ(snap_text(books, 8, 20, 36), "MARCH 1989            MARCH 1989    ");
            EXPECT_EQ(snap_row(books, 9), "");
        }
        RunResult r = run(script(join({typed, {"F10", "Right*2", "Enter", "Enter",   // SAVE & QUIT, its name
                                               "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}})));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(elog(), "");
        PbhFile f;
        ASSERT_TRUE(pbh_parse(machine_read(m, post("ATL89HND.PBH")), &f));
        EXPECT_EQ(f.c.fldate1, c.fldate1);
        std::vector<std::string> months;
        for (const pbrecd& d : f.d) months.push_back(std::string(d.fltmonth, 6) + std::string(d.bkmonth, 6));
        EXPECT_EQ(months, c.months);
        ASSERT_FALSE(f.d.empty());
        EXPECT_EQ(std::string(f.d.back().bookid, 8), "105mar89");

        // opened again: RPTPDS
        r = run(script({"Enter", "Down", "Enter", "Down", "Enter", "Down", "Enter", "@snap books", "Alt-F10", "\"y\"",
                        "Enter"}));
        ASSERT_FALSE(r.signaled) << failed;
        Snapshot books = snap("books");
        size_t first = 3 - c.months.size();
        for (size_t k = 0; k < c.months.size(); k++)
            EXPECT_EQ(snap_text(books, static_cast<int>(8 + k), 20, 36),
                      (std::string(shown[first + k]) + std::string(36, ' ')).substr(0, 36));
        EXPECT_EQ(snap_row(books, static_cast<int>(8 + c.months.size())), "");
        EXPECT_EQ(elog(), "");
    }
}

// Every daypart removed (Esc drops the estimates with them), then a new
// one, the estimates editor and back before the save: the estimates that
// went with the old dayparts do not come back with the saved schedule.
TEST_F(Combined, EstimatesEmptiedBeforeAHandOverStayGoneAtTheSave) {
    ASSERT_TRUE(exists("ATL89HND.PBE"));
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "dayparts", 2, 3, 14, 1)));
    RunResult r = run(script({"Alt-D*3", "Esc",                 // to the stations
                              "F10", "Enter",                   // PROCEED: the dayparts again
                              "\"6:00a\"", "Tab", "\"7:00a\"", "Tab", "Space", "Tab", "\"em\"", "Enter", "Space", "Enter",
                              "F10", "Enter"}));                // PROCEED: the estimates editor
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 80);
    r = run(script({"Esc"}), {}, "yx03e");                      // no estimates: Esc in the choice of kind
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70);
    r = run(script({"@expect 2 31 \"D A Y P A R T S\"", "F10", "Right*5", "Enter",   // S&Q under its name
                    "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_FALSE(exists("ATL89HND.PBE"));
    EXPECT_TRUE(exists("ATL89HND.PBS"));
    PbhLists l = pbh_lists(machine_read(m, post("ATL89HND.PBH")));
    ASSERT_EQ(l.f.size(), 1u);
    EXPECT_EQ(l.f[0].substr(1, 3), "EM ");
}

// Spot entry left once from an empty invoice header, then an invoice of the
// list changed and left from its header with Esc: the change is saved.
TEST_F(Combined, AnInvoiceChangedAfterAnEmptyHeaderWasLeftIsSavedOnEsc) {
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "spots", 2, 3, 14, 1)));
    RunResult r = run(script({"Enter", "Esc",                        // an empty header, left
                              "Space", "Enter",                      // the first invoice of the list
                              "Enter*3", "Ctrl-End", "\"777\"", "Enter",   // its first spot's cost
                              "Up*2", "Esc",                         // up to the header, and out
                              "Alt-F10", "\"y\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    int changed = 0;
    for (const pbact_rec& s : spots_of(machine_read(m, post("WORK.PBS")))) changed += std::string(s.cost, 6) == "   777";
    EXPECT_EQ(changed, 1);
}

// Back from the estimates editor with "savequit" on a full disk, a spot's
// cost changed in the work files: the save under the name says the disk is
// full and asks for the name again, a second try says so again, and the
// saved schedule is as it was, the work as it is, no temporary file left.
// With room on the disk the next run saves the work.
TEST_F(Combined, ASaveOnAFullDiskLeavesTheSavedScheduleAsItWas) {
    ASSERT_EQ(write_setup_schedules(m.root), 0);   // ATL89OWN: no spot lines to park on the disk
    const char* const files[] = {"ATL89OWN.PBH", "ATL89OWN.PBE", "ATL89OWN.PBS"};
    std::vector<std::string> before;
    for (const char* f : files) before.push_back(machine_read(m, post(f)));
    const std::string work = work_changed_from("ATL89OWN", "   500");
    const std::string link = link_encode("ATL89OWN", "savequit", 2, 3, 14, 1);
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link));
    const std::string full = kDiskFullSave;
    RunResult r = run(script({full, "Enter", "@snap again", "F10", full, "Enter", "Alt-F10", "\"y\"", "Enter"}), {},
                      "yx03a", {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_NE(snap_row(snap("again"), 8).find("Save the schedule under the name"), std::string::npos);
    EXPECT_NE(snap_row(snap("again"), 8).find("ATL89OWN"), std::string::npos);
    for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(machine_read(m, post(files[i])), before[i]) << files[i];
    EXPECT_EQ(machine_read(m, post("WORK.PBS")), work);
    for (const char* f : {"PBFILE.$$$", "PBCOPY.$$$", "PBMEMO.$$$"}) EXPECT_FALSE(exists(f)) << f;

    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link));
    r = run(script({"@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(machine_read(m, post("ATL89OWN.PBS")), work);
    EXPECT_FALSE(exists("WORK.PBS"));
}

// The sample PC with its books, for the paths through the data files screen.
class CombinedPc : public PbRun {
protected:
    void SetUp() override {
        with_schedules = false;
        PbRun::SetUp();
        ASSERT_TRUE(machine_copy_sample(m));
        ASSERT_EQ(write_sample_schedules(m.root), 0);
    }
};

// Spot entry of a schedule whose spots hold a daypart that is not their
// station's, left for the command menu; then spot entry of another schedule
// in the same run: its REPORT is not refused for the first one's dayparts.
TEST_F(CombinedPc, TheInvalidDaypartMarkIsTheScheduleOwn) {
    std::string pbh = machine_read(m, post("ATL89BUY.PBH"));
    ASSERT_GT(pbh.size(), 3u);
    pbh[1] = 69;   // updstat: a daypart code not of its station was entered
    pbh[2] = 0;
    ASSERT_TRUE(machine_write(m, post("ATL89BUY.PBH"), pbh));
    const V spots = {"Down*4", "Enter",                    // the resume menu's SPOTS
                     "Space", "Enter", "F10"};                // its first invoice, the command menu
    RunResult r = run(script(join({{"Enter", "Down", "Enter", "Enter"}, spots,   // MODIFY ATL89BUY
                                   {"Right", "Enter",                           // SCH_OPT
                                    "Down", "Enter", "Down*2", "Enter"}, spots,  // MODIFY ATL89RPT
                                   {"Right*5", "Enter"}})));                    // REPORT
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 50);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(link().name, "ATL89RPT");
    EXPECT_EQ(link().where, "reports");
}

// The ratings collection hands ATL89HND back ("savequit", rtgdone 1) and
// it is saved; then ATL89BUY, whose ratings were never collected, goes to
// invoice matching and back with "savequit": its ratings stay to be collected.
TEST_F(CombinedPc, RatingsCollectedForOneScheduleAreNotTakenForTheNext) {
    work_from("ATL89HND");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89HND", "savequit", 2, 1, 14, 1, 1)));
    RunResult r = run(script({"@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"",   // saved at save as
                              "Down", "Enter", "Enter", "Down*4", "Enter",        // MODIFY ATL89BUY, SPOTS
                              "Space", "Enter", "F10", "Right*4", "Enter"}));      // an invoice, MATCH
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 90);
    EXPECT_EQ(sched(machine_read(m, post("ATL89HND.PBH"))).a.updstat, 0);
    Link l = link();
    EXPECT_EQ(l.name, "ATL89BUY");
    EXPECT_EQ(l.rtgdone, 0);
    // the match menu hands back with "savequit", the rest of the record as it was
    std::string rec = machine_read(m, post("LINK.$$$"));
    rec.replace(9, 9, std::string("savequit") + '\0');
    rec[24] = 4;
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), rec));
    r = run(script({"@expect 8 18 \"Save the schedule under the name\"", "Enter",
                    "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_NE(sched(machine_read(m, post("ATL89BUY.PBH"))).a.updstat, 0);
}

// ATL89RPT, whose ratings are current, saved from its book months (save as
// by way of the data files screen, which keeps the work files); then
// ATL89HND's market changed and saved: its old estimates and spots go.
TEST_F(CombinedPc, ASaveAfterOneFromTheBookMonthsSavesTheWorkFiles) {
    const std::string save = "@expect 8 18 \"Save the schedule under the name\"";
    const std::string menu = "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"";
    RunResult r = run(script({"Enter", "Down", "Enter", "Down*2", "Enter", "Down", "Enter",   // ATL89RPT, RPTPDS
                              "F10", "Right*2", "Enter", save, "Enter", menu,               // SAVE & QUIT
                              "Down", "Enter", "Down", "Enter", "Enter",                    // ATL89HND, HEADER
                              "Enter", "Tab", "Ctrl-End", "Backspace*25", "\"217\"", "Enter", "F10",   // BOSTON
                              "Right*2", "Enter", save, "Enter", menu, "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(std::string(sched(machine_read(m, post("ATL89HND.PBH"))).a.mktcode, 3), "217");
    EXPECT_FALSE(exists("ATL89HND.PBE"));
    EXPECT_FALSE(exists("ATL89HND.PBS"));
    EXPECT_TRUE(exists("ATL89RPT.PBE"));
    EXPECT_TRUE(exists("ATL89RPT.PBS"));
}

}  // namespace
