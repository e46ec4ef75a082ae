// The header data program wdtch as a real program, started by the radio
// main menu wdta with a new schedule's block and leaving for a stand-in of
// the next program, which hands back the block it got.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/defhead.h"
#include "radio/shared/schedfile.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/radio/hdrrun.h"

namespace {

using Tones = std::vector<std::pair<int, int>>;

// The trailing backslash matters: program names are appended to it directly, as in kProg +
// "WDTCH".
constexpr const char* kProg = "C:\\WDTPROG\\";

// A header typed from the first field: service Enter, the market, the book,
// the flight, areas and primary area as they come, one demographic, then
// the agency, and F10.
V header(const std::string& market, const std::string& book, const std::string& start = "10/02/89",
         const std::string& end = "11/12/89", const std::string& demo = "a2554")
{
    // In a key script a bare word names a key and an inner pair of quotes marks text to type. The
    // three Enters after the end date leave that date, the areas and the primary area; the two
    // after the demographic leave it and the empty second line. F10 only brings up the bar, so
    // callers still add Enter for Process.
    return {"Enter", "\"" + market + "\"", "Enter", "\"" + book + "\"", "Enter", "\"" + start + "\"", "Enter",
            "\"" + end + "\"", "Enter", "Enter", "Enter", "\"" + demo + "\"", "Enter", "Enter", "\"AGENCY\"", "F10"};
}

// GoogleTest builds a new fixture for each test, so a test may delete surveys, overwrite files or
// swap programs on its machine without touching the others. Within one test the machine persists,
// which the tests with several runs rely on.
class Wdtch : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    // Host path given to the programs as BLOCK_OUT. run() deletes it before each start, and
    // block() decodes what the run left there.
    std::string block_file;
    // The ASSERTs inside use_real and copy_variant return only from those helpers, but GoogleTest
    // skips the test body after any fatal failure recorded during SetUp, so a half-built machine
    // is not tested.
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
        // Both programs that wdtch can leave for are probes. Each prints its own name, so the
        // output tells which way was taken: "wdtcd kept" after an ordinary header, "wdtcb kept"
        // when counties are wanted.
        for (const char* n : {"WDTCD", "WDTCB"})
            ASSERT_TRUE(machine_install(m, HDRPROBE, kProg + std::string(n)));
        // The message-printing build is the default, since most tests compare messages(r.out). A
        // test that needs the shipped program calls use_real(true) before its first run.
        use_real(false);
        copy_variant("surveys");
        block_file = m.root + "/block.out";
    }
    // The real program, or the same program saying its messages.
    void use_real(bool real)
    {
        ASSERT_TRUE(machine_install(m, real ? bin_dir() + "/wdtch" : std::string(HDRPROBE), std::string(kProg) + "WDTCH"));
    }
    void copy_variant(const std::string& name) { ASSERT_TRUE(hdr_copy_variant(m, name)); }
    // From the main menu's new schedule (station ranker) into wdtch; the
    // defaults of an earlier run removed unless kept.
    RunResult run(const V& keys, bool keep_defaults = false)
    {
        // Without this, a run that hands nothing on would leave the block of an earlier run in the
        // same test to be read as its own. On the first run there is no such file, and the result
        // is ignored.
        std::remove(block_file.c_str());
        // The header starts from DEFHEADC.FIL when it is there, and the typed scripts assume empty
        // fields. Tests that are about the defaults pass true.
        if (!keep_defaults)
            std::remove(machine_path(m, "C:\\WDTDATA\\DEFHEADC.FIL").c_str());
        // The leading Enter chooses the new schedule in the main menu, so the keys given by a test
        // begin at the service field. KVR_TODAY pins the date, which keeps the results independent
        // of the clock of the host.
        RunResult r = keyed_run(m, cat({"Enter"}, keys), machine_path(m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                                {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file}, &keyed);
        return r;
    }
    // The block the next program got.
    BuyCommon block()
    {
        // A value-returning function cannot use ASSERT, so a block that does not decode is
        // recorded as a failure and the test goes on with whatever b holds. The later mismatches
        // then follow from that first failure.
        const std::string bytes = host_read(block_file);
        BuyCommon b;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    // Looks in the record that the latest keyed_run was given to fill. Tests with several runs
    // read the snapshots of one run before they start the next.
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    KeyedRun keyed;
};

// Follows one plain header through to the block and checks the fields typed, the fields derived
// from them and the tables loaded from the survey.
TEST_F(Wdtch, AHeaderProcessedHandsTheSurveyToTheDaypartProgram)
{
    // With the real program nothing but the next program's line may reach the output, hence the
    // exact comparison of r.out below.
    use_real(true);
    const RunResult r = run(cat(header("751", "F89"), {"@snap bar", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcd kept\n");
    const BuyCommon b = block();
    // Service names are held at a fixed width of eight, so "Birch" carries three blanks while
    // "Arbitron" fills it.
    EXPECT_EQ(b.service, "Birch   ");
    EXPECT_EQ(b.market_number, 751);
    EXPECT_EQ(b.market_name, "DENVER");
    EXPECT_EQ(b.book, "FALL 1989");
    EXPECT_EQ(b.file_base, "030FA89F");
    EXPECT_EQ(b.flight_text, "10/02/89-11/12/89");
    // Slot 0 stays unused and the date follows as day, month, year, although it is typed month
    // first: 10/02/89 becomes 2, 10, 89.
    EXPECT_EQ(b.flight_start, (std::array<int16_t, 4>{0, 2, 10, 89}));
    EXPECT_EQ(b.flight_end, (std::array<int16_t, 4>{0, 12, 11, 89}));
    EXPECT_EQ(b.schedule_unit, 0);
    // Both end days count: October 2 to 31 is 30 days and November 1 to 12 is 12, so 42 days make
    // exactly 6 weeks.
    EXPECT_EQ(b.n_weeks, 6);
    EXPECT_EQ(b.statistics, (std::array<int16_t, 7>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.primary_area, 1);
    EXPECT_EQ(b.demo_names[1], "Adults 25-54 ");
    // Cell (0, 0) holds the number of demographics in use; the cells of demographic d are in row
    // d, from 1 on.
    EXPECT_EQ(b.demo_cells(0, 0), 1);
    // The 16 cells are two runs of eight with the same age steps. Adults 25-54 takes steps 2 to 5
    // of both runs, that is cells 2-5 and 10-13.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(b.demo_cells(1, c), (c % 8 >= 2 && c % 8 <= 5) ? 1 : 0) << c;
    EXPECT_EQ(b.current_demo, 1);
    EXPECT_EQ(b.agency, "AGENCY");
    EXPECT_EQ(b.progress, 1);
    EXPECT_EQ(b.current_program, 1);
    // The survey: 14 stations, the universes of Metro, two of the three
    // combos (the third names a station the survey lacks).
    EXPECT_EQ(b.n_stations_all, 16);
    // The combos are counted in n_stations_all as well: 14 stations and 2 combos give the 16
    // above.
    EXPECT_EQ(b.n_combos, 2);
    EXPECT_EQ(b.call_letters[1], "WXYZ");
    EXPECT_EQ(b.call_letters[14], "KIII-FM");
    // Combos take the call letter slots right after the last station, 15 and 16 here, and slot 17
    // must stay empty.
    EXPECT_EQ(b.call_letters[15], "WXYZ-AF");
    EXPECT_EQ(b.call_letters[16], "ABCD+EF");
    EXPECT_EQ(b.call_letters[17], "");
    // A combo row holds the station indexes of its members, counted from 1. The combo that was
    // dropped leaves no trace, so row 3 stays zero.
    EXPECT_EQ(b.combos(1, 1), 1);
    EXPECT_EQ(b.combos(1, 2), 2);
    EXPECT_EQ(b.combos(2, 1), 3);
    EXPECT_EQ(b.combos(2, 2), 4);
    EXPECT_EQ(b.combos(3, 1), 0);
    // Adds up the universes of the cells that belong to Adults 25-54. The cell numbers 2-5 and
    // 10-13 sum to 60, so the total is 8 x 3000 + 150 x 60 = 33000, which a float holds exactly.
    float sum = 0;
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(b.universes(0, c), 3000 + 150 * c) << c;
        EXPECT_EQ(b.universes(1, c), 0) << c;
        if (c % 8 >= 2 && c % 8 <= 5)
            sum += static_cast<float>(3000 + 150 * c);
    }
    // The program must reach the same total as the loop, from the demographic's cells and the
    // Metro row.
    EXPECT_EQ(b.book_universe[0], sum);
    // Formats of the station control file, by call letters (sorted there);
    // the station it lacks has none.
    EXPECT_EQ(b.station_formats[3], "ADULT CONTEMPORARY");   // ABCD, first of the file
    EXPECT_EQ(b.station_formats[5], "");                     // WQQQ-AF
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_text(bar, 20, 7, 9), " Process ");
    EXPECT_EQ(snap_attr(bar, 20, 7), 113);
    EXPECT_EQ(snap_text(bar, 20, 33, 8), " Modify ");
    EXPECT_EQ(snap_text(bar, 20, 65, 6), " Save ");
}

// Fills every field once, so that the defaults file can be compared as a whole. The order after
// the agency is client, brand, budget, campaign, frequency, reach; the Enters after "40" pass
// reach, GRP, CPP and the county question to reach the estimate reference.
TEST_F(Wdtch, TheCheckedHeaderIsTheNextNewSchedulesDefaultsByteForByte)
{
    const V keys = {"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter",
                    "Enter", "Enter", "\"w25+\"", "Enter", "Enter", "\"AGENCY\"", "Enter", "\"CLIENT\"", "Enter",
                    "\"BRAND\"", "Enter", "\"6000\"", "Enter", "\"CAMPAIGN\"", "Enter", "\"5\"", "Enter", "\"40\"",
                    "Enter", "Enter", "Enter", "Enter", "\"EST 1\"", "F10", "Enter"};
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{});
    // The 16 lines of four numbers are the demographic cells, one line per cell and one column per
    // row of demo_cells. The 1 opening the first line is the count of demographics, and the second
    // column is set on the last six lines: Women 25+ is cells 10 to 15.
    const std::string want =
        "\"Birch   \"\r\n\"DENVER\"\r\n751\r\n\"FALL 1989\"\r\n\"030FA89F\"\r\n2,10,89\r\n12,11,89\r\n"
        "\"10/02/89-11/12/89\"\r\n0,6,0\r\n0,1,0,0,0,0,0\r\n1\r\n\"Women 25+    \",\"\",\"\"\r\n"
        "1,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
        "0,0,0,0\r\n0,0,0,0\r\n0,1,0,0\r\n0,1,0,0\r\n0,1,0,0\r\n0,1,0,0\r\n0,1,0,0\r\n0,1,0,0\r\n"
        "\"AGENCY\"\r\n\"CLIENT\"\r\n\"BRAND\"\r\n6000\r\n\"CAMPAIGN\"\r\n5\r\n40\r\n200\r\n30\r\n0\r\n";
    EXPECT_EQ(machine_read(m, "C:\\WDTDATA\\DEFHEADC.FIL"), want);
    // With frequency 5 and reach 40 the GRP goal is 5 x 40 = 200, and a budget of 6000 over 200
    // points gives 30 a point. Neither goal was typed.
    const BuyCommon first = block();
    EXPECT_EQ(first.estimate_ref, "EST 1");
    EXPECT_EQ(first.grp_goal, 200.0f);   // reach x frequency
    EXPECT_EQ(first.cpp_goal, 30.0f);    // budget / GRP
    // The next new schedule starts from them: F10 at once takes the header.
    r = run({"@snap start", "F10", "Enter"}, true);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot s = snap("start");
    EXPECT_EQ(snap_text(s, 1, 34, 11), "HEADER DATA");
    EXPECT_EQ(snap_text(s, 5, 16, 30), "751 DENVER                    ");
    EXPECT_EQ(snap_text(s, 7, 16, 22), "FALL 1989             ");
    EXPECT_EQ(snap_text(s, 9, 16, 17), "10/02/89-11/12/89");
    EXPECT_EQ(snap_text(s, 10, 16, 7), "6 Weeks");
    EXPECT_EQ(snap_text(s, 8, 52, 16), "1: Women 25+    ");
    EXPECT_EQ(snap_text(s, 16, 16, 9), "6,000    ");
    EXPECT_EQ(snap_text(s, 15, 55, 8), "   200.0");
    EXPECT_EQ(snap_text(s, 19, 55, 20), std::string(20, ' '));   // the estimate reference is not kept
    EXPECT_EQ(snap_text(s, 23, 0, 39), "[F10]: Process " + std::string(6, ' ') + "[Ctrl-Home]: Clear");
    // Processing a header that came from the defaults writes the same bytes again, so nothing
    // drifts from one schedule to the next.
    EXPECT_EQ(machine_read(m, "C:\\WDTDATA\\DEFHEADC.FIL"), want);
    BuyCommon second = block();
    EXPECT_EQ(second.estimate_ref, "");
    // The estimate reference is the one field meant to differ. With it copied over, comparing the
    // encoded blocks checks every other encoded field without naming it.
    second.estimate_ref = first.estimate_ref;
    EXPECT_EQ(buy_encode(second), buy_encode(first));
}

// The defaults are used only if the survey they name is still installed. Both runs pass
// keep_defaults, since run() would otherwise delete the file under test.
TEST_F(Wdtch, DefaultsWhoseSurveyIsGoneGiveTheEmptyHeader)
{
    copy_variant("header");   // defaults of 030WI88F, which is not installed
    const RunResult r = run({"@snap start", "Esc", "Esc"}, true);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "");   // back in the main menu, which ends on its script
    const Snapshot s = snap("start");
    // An empty header is not wholly blank: the service falls back to Birch.
    EXPECT_EQ(snap_text(s, 4, 16, 10), " Birch    ");
    EXPECT_EQ(snap_text(s, 5, 16, 30), std::string(30, ' '));
    EXPECT_EQ(snap_text(s, 7, 16, 22), std::string(22, ' '));
    EXPECT_EQ(snap_text(s, 12, 16, 20), std::string(20, ' '));   // no agency
    EXPECT_EQ(snap_text(s, 8, 55, 13), std::string(13, ' '));
    // A survey still there keeps them: the same defaults over 030WI89F.
    ASSERT_TRUE(machine_exists(m, "C:\\WDTDATA\\030WI89F.ARB"));
    std::string defaults = machine_read(m, "C:\\WDTDATA\\DEFHEADC.FIL");
    // Only the survey name changes, eight characters for eight, so the second run shows that the
    // presence of the survey alone decides. If the name were not in the file, std::string::replace
    // would throw.
    defaults.replace(defaults.find("030WI88F"), 8, "030WI89F");
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\DEFHEADC.FIL", defaults));
    // Only the snapshot matters here, so the result of the run is not kept.
    run({"@snap kept", "Esc", "Esc"}, true);
    EXPECT_EQ(snap_text(snap("kept"), 12, 16, 20), "GONE AGENCY         ");
}

// The keys after the flight: areas and primary area as they come, one
// demographic, F10 in the agency field and Process.
const V kTail = {"Enter", "Enter", "\"a2554\"", "Enter", "Enter", "F10", "Enter"};
// From the start to the demographics of a Birch book of DENVER.
const V kToDemos = {"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter",
                    "Enter", "Enter"};

// Each case types its own dates after DENVER and F89, then kTail finishes the header. A refused
// date leaves the cursor in its field, so the next text in the script is the second try.
TEST_F(Wdtch, FlightDatesLengthsAndTheDaysWeeksChooser)
{
    // Lengths include both end days, and a part week counts as a whole one. January 1 to December
    // 30, 1989 is 364 days, just 52 weeks; one day more is refused. December 1 to 31 is 31 days,
    // so 5 weeks. February 29 to March 1, 1988 is 2 days, and Enter in the chooser keeps weeks, so
    // 1 week.
    struct Case {
        V flight;   // typed from the start date on
        V messages;
        int unit, weeks, days;
        // The flight as the block must show it, with two-digit months and days and slashes
        // whatever was typed. It also labels the case in failures.
        const char* text;
    } cases[] = {
        // December 31 of a leap year to January 1: 0 weeks 2 days, the chooser runs.
        {{"\"12/31/88\"", "Enter", "\"01/01/89\"", "Enter", "@snap chooser", "\"d\"", "Enter"}, {}, 1, 0, 2,
         "12/31/88-01/01/89"},
        {{"\"12/31/88\"", "Enter", "\"01/01/89\"", "Enter", "Space", "Space", "Enter"}, {}, 0, 1, 0, "12/31/88-01/01/89"},
        {{"\"01/01/89\"", "Enter", "\"12/30/89\"", "Enter"}, {}, 0, 52, 0, "01/01/89-12/30/89"},
        {{"\"01/01/89\"", "Enter", "\"12/31/89\"", "Enter", "\"12/30/89\"", "Enter"},
         {"Flight duration cannot be longer than 52 weeks."}, 0, 52, 0, "01/01/89-12/30/89"},
        {{"\"2/29/87\"", "Enter", "\"4/31/88\"", "Enter", "\"1/1/84\"", "Enter", "\"2/29/88\"", "Enter", "\"3/1/88\"",
          "Enter", "Enter"},
         {"Invalid date entered", "Invalid date entered", "Invalid date entered"}, 0, 1, 0, "02/29/88-03/01/88"},
        {{"\"12-01-99\"", "Enter", "\"11.30.99\"", "Enter", "\"12-31-99\"", "Enter"},
         {"End flight date must be greater than or equal to start flight date."}, 0, 5, 0, "12/01/99-12/31/99"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(cat(cat({"Enter", "\"751\"", "Enter", "\"F89\"", "Enter"}, c.flight), kTail));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.text;
        EXPECT_EQ(messages(r.out), c.messages) << c.text;
        const BuyCommon b = block();
        EXPECT_EQ(b.flight_text, c.text);
        EXPECT_EQ(b.schedule_unit, c.unit) << c.text;
        EXPECT_EQ(b.n_weeks, c.weeks) << c.text;
        EXPECT_EQ(b.n_days, c.days) << c.text;
        // The snapshot is taken only in the case that picks days; asking for it after another case
        // would look for one that was never made.
        if (c.unit == 1) {
            const Snapshot ch = snap("chooser");
            EXPECT_EQ(snap_text(ch, 10, 16, 24), "Choose -->  Weeks  Days ");
            EXPECT_EQ(snap_attr(ch, 10, 28), 113);   // the unit in effect, weeks
            EXPECT_EQ(snap_text(ch, 21, 16, 48), "Use the [Space Bar] to toggle, then press Enter.");
        }
    }
}

// Two rules meet here: at most four statistics may be on, and the primary area must have at least
// one of its own.
TEST_F(Wdtch, FourStatisticsAndAPrimaryAreaWithoutOne)
{
    const V keys = {"\"a\"", "Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"",
                    "Enter",
                    // Metro's rating is on; Metro '00, ADI '00 and ADI rating make four; a fifth is refused.
                    "Right", "Space", "Down", "Space", "Left", "Space", "Down", "Space", "@snap four", "Enter",
                    // TSA as primary area: its statistics are off, so the four go and its rating comes.
                    "\"t\"", "Enter", "\"a2554\"", "Enter", "Enter", "F10", "Enter"};
    const RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{"A maximum of 4 statistics is allowed.  Remove one in order to choose another."});
    const Snapshot four = snap("four");
    EXPECT_EQ(snap_text(four, 4, 55, 20), "Metro - Rtg &/or '00");
    EXPECT_EQ(snap_text(four, 6, 55, 20), "  TSA - Rtg &/or '00");
    // Rows 4 and 5 are Metro and ADI, columns 63 and 72 their rating and '00. All four are lit,
    // while the refused fifth, the TSA rating checked below, is not.
    for (int col : {63, 72})
        for (int row : {4, 5})
            EXPECT_EQ(snap_attr(four, row, col), 113) << row << " " << col;
    EXPECT_EQ(snap_attr(four, 6, 63), 23);
    const BuyCommon b = block();
    EXPECT_EQ(b.service, "Arbitron");
    // Slot 0 is unused and the TSA rating sits in slot 3, the same number as the primary area,
    // just as the Metro rating sits in slot 1 for area 1.
    EXPECT_EQ(b.statistics, (std::array<int16_t, 7>{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(b.primary_area, 3);
    // For Arbitron the last letter of the file follows the primary area: F89 gives 030FA89T here,
    // and 030FA89M when the area stays Metro.
    EXPECT_EQ(b.file_base, "030FA89T");
    EXPECT_EQ(b.n_stations_all, 14);   // the TSA book's 12 and two combos
    // Universe rows count areas from 0, so area 3 fills row 2 and the Metro row stays empty.
    EXPECT_EQ(b.universes(2, 0), 3000);
    EXPECT_EQ(b.universes(0, 0), 0);
    EXPECT_EQ(b.county_count, 0);
}

// The typed group letter is replaced by the one that suits the ages: p2554 becomes Adults and
// a1224 becomes Persons, while f35+ becomes Women. Whatever is cleared, the lines in use stay
// packed from the first.
TEST_F(Wdtch, DemographicsAreNormalisedAndMovedUpOverABlankLine)
{
    struct Case {
        V keys;
        V names;
        int count;
    } cases[] = {
        {{"\"p2554\"", "Enter", "\"a1224\"", "Enter", "\"t\"", "Enter"}, {"Adults 25-54 ", "Persons 12-24", "Teens 12-17  "}, 3},
        // The first line cleared part by part: the second moves up.
        {{"\"a2554\"", "Enter", "\"w25+\"", "Enter", "Up", "Up", "Backspace", "Backspace", "Backspace", "Tab"},
         {"Women 25+    ", "", ""}, 1},
        // Del takes the line out; an incomplete line is refused until it is complete.
        {{"\"m18\"", "Enter", "\"34\"", "Enter", "\"f35+\"", "Up", "Del", "Tab"}, {"Women 35+    ", "", ""}, 1},
    };
    for (const Case& c : cases) {
        const RunResult r = run(cat(cat(kToDemos, c.keys), {"F10", "Enter"}));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.names[0];
        const BuyCommon b = block();
        // The block counts demographics from 1 and the expected list from 0. Unused lines must be
        // empty strings, so a name left behind after moving up would show.
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(b.demo_names[static_cast<size_t>(d)], c.names[static_cast<size_t>(d - 1)]) << d;
        EXPECT_EQ(b.demo_cells(0, 0), c.count);
    }
    // The loop does not look at messages, so this run checks the refusal. "m25" lacks its end,
    // Enter is refused once, and "54" then completes the same line.
    EXPECT_EQ(messages(run(cat(kToDemos, {"\"m25\"", "Enter", "\"54\"", "Enter", "Enter", "F10", "Enter"})).out),
              V{"You must enter a complete valid demographic before proceeding."});
}

// Budget, GRP and CPP fix one another: budget is GRP times CPP. GRP 100 and CPP 50 complete the
// triangle, so a budget typed afterwards needs one of the two to give way.
TEST_F(Wdtch, AGoalTypedIntoACompleteTriangleAsksWhichOtherGivesWay)
{
    const V keys = cat({"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"",
                        "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter"},
                       {"Tab",                                      // agency -> frequency
                        "Enter", "Enter", "\"100\"", "Enter", "\"50\"", "@snap derived",
                        "Shift-Tab",                                // CPP -> budget
                        "\"6000\"", "Enter", "@snap conflict", "Space", "Enter", "F10", "Enter"});
    const RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // This snapshot comes before CPP is left, so the budget still shows 0. Shift-Tab leaves the
    // field and completes the triangle at 100 x 50 = 5000.
    const Snapshot d = snap("derived");
    EXPECT_EQ(snap_text(d, 16, 16, 9), "0        ");   // derived only when the field is left
    const Snapshot c = snap("conflict");
    EXPECT_EQ(snap_text(c, 1, 5, 39), "Your new budget goal will necessitate a");
    EXPECT_EQ(snap_text(c, 7, 7, 19), "gross rating points");
    // The window opens with GRP marked as the one to give way. The Space after this snapshot moves
    // the mark to CPP.
    EXPECT_EQ(snap_attr(c, 7, 7), 113);
    EXPECT_EQ(snap_text(c, 7, 30, 19), "cost-per-point     ");
    EXPECT_EQ(snap_attr(c, 7, 30), 14);
    const BuyCommon b = block();
    // CPP gave way, so the new budget and the old GRP stand and CPP is worked out again: 6000 /
    // 100 = 60 in place of 50.
    EXPECT_EQ(b.budget, 6000);
    EXPECT_EQ(b.grp_goal, 100.0f);
    EXPECT_EQ(b.cpp_goal, 60.0f);
}

// When county analysis cannot be had, the field says why and the cursor passes over it to the
// estimate reference. Only the third case stops there for an answer.
TEST_F(Wdtch, CountyAnalysisOnlyForBirchWithAllFourCountyFiles)
{
    struct Case {
        V start;   // service, market and book
        const char* county;
        const char* prompt;   // after Enter in the CPP goal
    } cases[] = {
        {{"\"a\"", "Enter", "\"751\"", "Enter", "\"F89\""}, "Not Available", "Type the Estimate Reference"},
        {{"Enter", "\"751\"", "Enter", "\"W89\""}, "Not present", "Type the Estimate Reference"},
        {{"Enter", "\"751\"", "Enter", "\"F89\""}, " Yes    No ", "[Space Bar] changes your answer."},
    };
    for (const Case& c : cases) {
        const V keys = cat(cat(c.start, {"Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter", "Enter", "Enter",
                                         "\"a2554\"", "Enter", "Enter", "Tab", "Enter", "Enter", "Enter", "Enter",
                                         "@snap after", "F10", "Enter"}),
                           {});
        const RunResult r = run(keys);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.county;
        const Snapshot s = snap("after");
        // The width read from the screen is the length of the expected text, so each case compares
        // just its own words.
        EXPECT_EQ(snap_text(s, 18, 55, static_cast<int>(std::string(c.county).size())), c.county);
        EXPECT_NE(snap_row(s, 21).find(c.prompt), std::string::npos) << snap_row(s, 21);
        // Only the last 11 characters are compared, the length of "wdtcd kept" and its line end,
        // so messages printed earlier do not matter. Leaving the answer alone goes on to the
        // daypart program.
        EXPECT_EQ(r.out.substr(r.out.size() - 11), "wdtcd kept\n") << c.county;
    }
    // Yes sends the buyer to the county selection.
    const RunResult r = run(cat({"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"",
                                 "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "Tab", "Enter", "Enter",
                                 "Enter", "Enter", "\"y\"", "Enter", "F10", "Enter"},
                                {}));
    EXPECT_EQ(r.out, "wdtcb kept\n") << keyed.failed;
    EXPECT_EQ(block().county_count, 1);
}

// The season may be typed as a letter, a digit or two letters, in either case. A trailing 2 and an
// AV text of two books both name the two-book average, whose file ends in G.
TEST_F(Wdtch, BookTextsNameTheirSurveysAndAreRefusedWithTheirMessages)
{
    const std::string none = "No books are present for this survey period.  Please try again.";
    struct Case {
        const char* text;
        const char* base;
        V messages;   // each followed by "F89" typed again
    } cases[] = {
        {"w89", "030WI89F", {}},
        {"189", "030WI89F", {}},
        {"Su 89", "030SU89F", {}},
        {"F892", "030FA89G", {}},
        {"AV SU89-FA89", "030FA89G", {}},
        {"AV SP89-SU89-FA89", "030FA89F", {none}},
        {"AV FA88-WI89-SP89-SU89", "030FA89F", {none}},
        {"AV SU89", "030FA89F", {"You have not correctly specified the book season.  Please try again."}},
        {"S89", "030FA89F", {"You have not correctly specified Spring or Summer.  Please try again."}},
        {"W84", "030FA89F", {"You have not specified an acceptable survey year.  Please try again."}},
    };
    for (const Case& c : cases) {
        V keys = {"Enter", "\"751\"", "Enter", "\"" + std::string(c.text) + "\"", "Enter"};
        // A refused text leaves the cursor in the book field. Typing F89 there lets the run
        // finish, which is why every refused case expects 030FA89F.
        if (!c.messages.empty())
            keys = cat(keys, {"\"F89\"", "Enter"});
        const RunResult r = run(cat(cat(keys, {"\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter"}), kTail));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.text;
        EXPECT_EQ(messages(r.out), c.messages) << c.text;
        EXPECT_EQ(block().file_base, c.base) << c.text;
    }
    // Arbitron's Metro book "M" is taken before "1" of the same period.
    const RunResult r = run(cat({"\"a\"", "Enter", "\"752\"", "Enter", "\"SP89\"", "Enter", "\"10/02/89\"", "Enter",
                                 "\"11/12/89\"", "Enter"},
                                kTail));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const BuyCommon b = block();
    EXPECT_EQ(b.file_base, "031SP89M");
    EXPECT_EQ(b.market_name, "TULSA");
    EXPECT_EQ(b.book, "SPRING 1989");
    EXPECT_EQ(b.n_stations_all, 10);   // no combos file for TULSA
}

// Walks both help windows by keyboard. In the market list "7" moves on from 751 to the next market
// that begins with 7, so Enter takes FRESNO.
TEST_F(Wdtch, TheMarketHelpListsTheServicesMarketsAndTheBookHelpTheMarketsBooks)
{
    const V keys = {"Enter", "F1", "@snap markets", "Up", "@snap top", "\"7\"", "Enter", "@snap again", "Enter",
                    // FRESNO has one book: it is shown and cannot be changed.
                    "@snap onebook", "\"x\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter"};
    const RunResult r = run(cat(keys, kTail));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot m = snap("markets");
    EXPECT_EQ(snap_text(m, 4, 19, 2), "╔═");
    EXPECT_EQ(snap_text(m, 5, 20, 40), "751  DENVER                             ");
    EXPECT_EQ(snap_attr(m, 5, 20), 113);
    EXPECT_EQ(snap_text(m, 6, 20, 11), "753  FRESNO");   // TULSA has no Birch name
    EXPECT_EQ(snap_attr(m, 6, 20), 23);
    // The blank row proves that the list ends after two markets.
    EXPECT_EQ(snap_text(m, 7, 20, 5), "     ");
    EXPECT_EQ(snap_text(snap("top"), 24, 0, 15), "At Top of List.");
    const Snapshot again = snap("again");
    EXPECT_EQ(snap_text(again, 5, 16, 10), "753 FRESNO");
    // The "At Top of List." notice must be gone from the bottom line once the window is closed.
    EXPECT_EQ(snap_text(again, 24, 0, 20), std::string(20, ' '));
    const Snapshot one = snap("onebook");
    EXPECT_EQ(snap_text(one, 7, 16, 11), "SPRING 1989");
    EXPECT_EQ(snap_attr(one, 7, 16), 113);
    EXPECT_NE(snap_row(one, 21).find("The book shown is the only book available."), std::string::npos);
    // The "x" typed into the single-book field brings this message and leaves the book as it was,
    // so the dates that follow go into their own fields.
    EXPECT_EQ(messages(r.out), V{"Book cannot be changed, since only one book is available for this market."});
    const BuyCommon b = block();
    EXPECT_EQ(b.market_number, 753);
    EXPECT_EQ(b.file_base, "032SP89F");
    EXPECT_EQ(b.n_stations_all, 72);

    // The book help: every Birch book of DENVER, a letter jumping to its season.
    const RunResult h = run(cat({"Enter", "\"751\"", "Enter", "F1", "@snap books", "\"s\"", "@snap spring", "Up", "Enter",
                                 "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter"},
                                kTail));
    ASSERT_FALSE(h.signaled) << keyed.failed << h.err << h.out;
    const Snapshot books = snap("books");
    EXPECT_EQ(snap_text(books, 5, 21, 37), "| Fall   1988  Metro  Current       |");
    EXPECT_EQ(snap_text(books, 7, 21, 37), "| Fall   1989  Metro  2-book average|");
    EXPECT_EQ(snap_text(books, 10, 21, 37), "| Winter 1989  Metro  Current       |");
    // "s" jumps to the spring book in row 8. Up then moves to row 7, the two-book average, which
    // is why the file taken ends in G although the book still reads FALL 1989.
    EXPECT_EQ(snap_attr(snap("spring"), 8, 21), 113);
    EXPECT_EQ(block().file_base, "030FA89G");
    EXPECT_EQ(block().book, "FALL 1989");
}

// Stations and combos share 80 slots. A survey of 80 leaves room for none, and one of 79 for a
// single combo, which lands in slot 80.
TEST_F(Wdtch, ASurveyOfEightyStationsLeavesNoPlaceForItsCombos)
{
    copy_variant("header");
    struct Case {
        const char* book;
        int combos;
        const char* last;
    } cases[] = {
        {"SP89", 0, "W080"},     // 80 stations
        {"F89", 1, "K001+W2"},   // 79: the first combo; the one with a missing station and the rest dropped
    };
    for (const Case& c : cases) {
        const RunResult r = run(cat({"Enter", "\"754\"", "Enter", "\"" + std::string(c.book) + "\"", "Enter",
                                     "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter"},
                                    kTail));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        const BuyCommon b = block();
        EXPECT_EQ(b.market_name, "MODESTO");
        EXPECT_EQ(b.n_stations_all, 80) << c.book;
        EXPECT_EQ(b.n_combos, c.combos) << c.book;
        EXPECT_EQ(b.call_letters[80], c.last) << c.book;
        EXPECT_EQ(b.combos(1, 1), c.combos ? 1 : 0);
        EXPECT_EQ(b.combos(1, 2), c.combos ? 2 : 0);
        EXPECT_EQ(b.combos(2, 1), 0);
        EXPECT_EQ(buy_badcount(b), "");
    }
}

// A saved schedule opened for Modify at the header, as the saved-schedules
// program opens it, then changed.
TEST_F(Wdtch, AServiceMarketOrBookChangeClearsTheLaidOutSchedule)
{
    // Here the schedule is opened by a probe under the name WDTCK, which receives "open" and a
    // file, so the main menu takes no part.
    ASSERT_TRUE(machine_install(m, WDTPROBE, std::string(kProg) + "WDTCK"));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.001", host_read(m.root + "/variants/saved/wdtdata/wdtsav.001")));
    // sched_load runs inside the test process with a DOS path, so the machine has to be entered
    // first.
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    // The saved schedule must have something selected, or a cleared block could not be told from
    // one that was kept.
    ASSERT_GT(saved.n_selected, 0);
    // Makes the schedule one that is opened at the header, and gives it a county group whose 5 can
    // be looked for afterwards. The result is stored as a file of its own that every case opens.
    saved.current_program = 1;
    saved.county_group1[0] = 1;
    saved.county_group1[1] = 5;
    const std::vector<uint8_t> bytes = sched_encode(saved);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.009", std::string(bytes.begin(), bytes.end())));
    struct Case {
        const char* what;
        V keys;
        // cleared says that the laid-out schedule must be gone, groups that the county group must
        // be gone too. They differ for the service change, which empties the schedule but keeps
        // the 5.
        bool cleared, groups;
        const char* base;
    } cases[] = {
        {"nothing", {"@snap loaded", "F10", "Enter"}, false, false, "030FA89F"},
        {"service", {"\"a\"", "F10", "F10", "Enter"}, true, false, "030FA89M"},
        {"market", {"Enter", "\"753\"", "Enter", "F10", "Enter"}, true, true, "032SP89F"},
        {"book", {"Enter", "Enter", "\"W89\"", "F10", "Enter"}, true, true, "030WI89F"},
    };
    for (const Case& c : cases) {
        // run() would start the main menu and send its first Enter, so the loop starts the program
        // itself and has to remove the old block itself as well.
        std::remove(block_file.c_str());
        const RunResult r = keyed_run(m, c.keys, machine_path(m, std::string(kProg) + "WDTCK"),
                                      {"open", "C:\\WDTDATA\\WDTSAV.009"}, "C:\\WDTDATA",
                                      {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file}, &keyed);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.what;
        EXPECT_EQ(messages(r.out), V{}) << c.what;
        const BuyCommon b = block();
        EXPECT_EQ(b.file_base, c.base) << c.what;
        // The saved values are the yardstick when nothing changed, and zeros when it was cleared.
        // Progress is the exception: it falls back to 1, the header alone being done.
        EXPECT_EQ(b.n_selected, c.cleared ? 0 : saved.n_selected) << c.what;
        EXPECT_EQ(b.progress, c.cleared ? 1 : saved.progress) << c.what;
        EXPECT_EQ(b.ratings_loaded, c.cleared ? 0 : saved.ratings_loaded) << c.what;
        EXPECT_EQ(b.selection(1, 1), c.cleared ? 0 : saved.selection(1, 1)) << c.what;
        EXPECT_EQ(b.unit_cost(1, 1), c.cleared ? 0.0f : saved.unit_cost(1, 1)) << c.what;
        EXPECT_EQ(b.spots(1, 1, 0), c.cleared ? 0 : saved.spots(1, 1, 0)) << c.what;
        EXPECT_EQ(b.county_group1[1], c.groups ? 0 : 5) << c.what;
        // The typed names survive every change; only what depends on the survey is thrown away.
        EXPECT_EQ(b.agency, saved.agency) << c.what;
        if (std::string(c.what) == "nothing") {
            const Snapshot loaded = snap("loaded");
            EXPECT_EQ(snap_text(loaded, 12, 16, 17), "Smith, Jones & Co");
            EXPECT_EQ(snap_text(loaded, 5, 16, 10), "751 DENVER");
        }
    }
}

// The files put these names between double quotes, so a quote inside one would end it early. It is
// dropped as it is typed and the rest stays: Smith "Co" becomes Smith Co.
TEST_F(Wdtch, ADoubleQuoteIsNotTakenIntoTheNamesThatTheFilesQuote)
{
    const V keys = cat(kToDemos, {"\"a2554\"", "Enter", "Enter", "\"Smith \\\"Co\\\"\"", "Enter", "\"A\\\"B\"", "Enter",
                                  "\"\\\"Brand\\\"\"", "Enter", "Enter", "\"Camp\\\"aign\"", "Enter", "Shift-Tab",
                                  "F10", "Enter"});
    const RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const BuyCommon b = block();
    EXPECT_EQ(b.agency, "Smith Co");
    EXPECT_EQ(b.client, "AB");
    EXPECT_EQ(b.brand, "Brand");
    EXPECT_EQ(b.campaign, "Campaign");
    const std::string defaults = machine_read(m, "C:\\WDTDATA\\DEFHEADC.FIL");
    // Matching the three lines with their line ends shows that each name still fills exactly one
    // line of the file.
    EXPECT_NE(defaults.find("\r\n\"Smith Co\"\r\n\"AB\"\r\n\"Brand\"\r\n"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("\r\n\"Campaign\"\r\n"), std::string::npos);
}

TEST_F(Wdtch, ASurveyControlFileOfAnotherLayoutKeepsTheBuyerAtTheBar)
{
    // Its heading is there, its universes and stations are not.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\030FA89F.ARB", "15,1\r\n\"DENVER\"\r\n\"FALL 1989\",\"METRO\"\r\n"));
    const RunResult r = run(cat(header("751", "F89"), {"Enter", "@snap bar", "Esc", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out),
              V{"C:\\wdtdata\\030FA89F.arb is damaged: its layout is not that of a survey file."});
    EXPECT_EQ(snap_text(snap("bar"), 20, 7, 9), " Process ");
    // run() removed the file before the start, so finding it now would mean that the next program
    // had been reached.
    EXPECT_FALSE(std::ifstream(block_file).good());   // nothing handed on
}

// Save must return to the bar, where "p" still processes the same header. The schedule file, its
// title in the control file and the block handed on are then checked against each other.
TEST_F(Wdtch, SaveFromTheBarKeepsTheHeaderAsAScheduleOfThisProgram)
{
    const RunResult r = run(cat(header("751", "F89"), {"\"s\"", "Enter", "\"Header only\"", "Enter", "@snap bar",
                                                       "\"p\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcd kept\n");
    EXPECT_EQ(snap_text(snap("bar"), 20, 65, 6), " Save ");
    ASSERT_TRUE(machine_exists(m, "C:\\WDTDATA\\WDTSAV.001"));
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    // The saved program number is that of the header, so the schedule opens there again.
    EXPECT_EQ(saved.current_program, 1);
    EXPECT_EQ(saved.file_base, "030FA89F");
    EXPECT_EQ(saved.demo_names[1], "Adults 25-54 ");
    EXPECT_NE(machine_read(m, "C:\\WDTDATA\\WDTSAV.CTL").find("Header only"), std::string::npos);
    // The block carries the name of the saved file to the next program, in lower case and without
    // its directory.
    EXPECT_EQ(block().saved_file, "wdtsav.001");
}

// Goes from a market that cannot be taken, through a PC without the market list, to one without
// any survey. The order counts, since each step removes files that the earlier ones need.
TEST_F(Wdtch, MarketsThatCannotBeTakenAndAPcWithoutSurveys)
{
    struct Case {
        V market;   // typed, each followed by Enter, before 751
        V messages;
    } cases[] = {
        {{"999"}, {"Invalid market number."}},
        {{"752"}, {"No books are present for this service and market. Enter new market code."}},
    };
    for (const Case& c : cases) {
        V keys = {"Enter"};
        // A refused market leaves the cursor in its field, so each wrong number and then 751 are
        // typed one after the other. 999 is not in the list; 752 is TULSA, which has only Arbitron
        // books.
        for (const std::string& t : c.market)
            keys = cat(keys, {"\"" + t + "\"", "Enter"});
        keys = cat(keys, {"\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter"});
        const RunResult r = run(cat(keys, kTail));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.market[0];
        EXPECT_EQ(messages(r.out), c.messages) << c.market[0];
        EXPECT_EQ(block().market_number, 751);
    }
    // Without the market list the market is not taken; Esc leaves it.
    ASSERT_EQ(std::remove(machine_path(m, "C:\\WDTDATA\\ZRXNAMES.MKT").c_str()), 0);
    RunResult r = run({"Enter", "\"751\"", "Enter", "@snap nolist", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{"Market file missing!"});
    EXPECT_EQ(snap_text(snap("nolist"), 5, 20, 26), std::string(26, ' '));
    // No survey at all: back to the main menu at once.
    for (const char* f : {"030FA89F", "030FA89G", "030FA89M", "030FA89A", "030FA89T", "030FA88F", "030WI89F", "030SP89F",
                          "030SU89F", "031SP89M", "031SP891", "032SP89F"})
        ASSERT_EQ(std::remove(machine_path(m, std::string("C:\\WDTDATA\\") + f + ".ARB").c_str()), 0) << f;
    // Only the menu's first Enter is sent before the snapshot. It shows the main menu again, so
    // the header took no key.
    r = run({"@snap menu", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{"There is no survey data present in your system. Returning to main menu."});
    EXPECT_EQ(snap_text(snap("menu"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
}

// Starts from Arbitron, so that the return to Birch shows the service was reset too and not only
// the fields after it.
TEST_F(Wdtch, CtrlHomeEmptiesTheHeaderAndStartsAtTheService)
{
    const RunResult r = run({"\"a\"", "Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "@snap filled", "Ctrl-Home",
                             "@snap empty", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_text(snap("filled"), 5, 16, 10), "751 DENVER");
    const Snapshot e = snap("empty");
    EXPECT_EQ(snap_text(e, 4, 16, 10), " Birch    ");
    EXPECT_EQ(snap_text(e, 5, 16, 30), std::string(30, ' '));
    EXPECT_EQ(snap_text(e, 7, 16, 22), std::string(22, ' '));
    // The prompt belongs to the service field and so shows where the cursor went.
    EXPECT_NE(snap_row(e, 21).find("Press [Space Bar] to change service."), std::string::npos);
    EXPECT_EQ(snap_text(e, 18, 55, 21), "Not present          ");
}

}  // namespace
