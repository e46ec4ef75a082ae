// The hour-by-hour report wdtpe and the major-dayparts report wdtpm as real
// programs, entered from the planner menu through the stand-in header; their
// figures checked against the test's own reading of the reference book.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/planner/planfigs.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using namespace planfigs;

// The trailing separator lets a program name be appended as it stands.
constexpr const char* kProg = "C:\\WDTPROG\\";
// Cell numbers, used to index arb.universes and passed on to cells(). Numbers 0 and 8 are left
// out, leaving the fourteen cells behind the heading ADULTS 18+. The women's cells lie 8 above the
// men's of the same ages.
const std::vector<int> kAdults = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
const std::vector<int> kWomen2554 = {10, 11, 12, 13};
// One rating record for each entry of kHourHeadings, so both lists must keep the same order. 5a is
// record 56 and 11p is record 74, but 12m, the last column, has record 55, so a column's record
// cannot be found by counting on from the first.
const std::vector<int> kHourRecords = {56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 55};
// Rating records in the column order of the major-dayparts grid, which is not record order: the
// first column, M-F 6a-10a, is record 4, and the last, M-SU 6a-12m, is record 14.
const std::vector<int> kDaypartRecords = {4, 6, 7, 3, 5, 8, 2, 9, 14};
const V kHourHeadings = {" 5a ", " 6a ", " 7a ", " 8a ", " 9a ", " 10a", " 11a", " 12n", " 1p ", " 2p ",
                         " 3p ", " 4p ", " 5p ", " 6p ", " 7p ", " 8p ", " 9p ", " 10p", " 11p", " 12m"};

// Gives each test its own machine with the programs and four books installed. A test calls run()
// first, which fills keyed, and then reads the screens with snap() and the printer output with
// printed().
class Grids : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a machine that is not set
        // up fails here and not later as a wrong screen.
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        for (const char* p : {"wdtpa", "wdtpe", "wdtpm"})
            ASSERT_TRUE(machine_install(m, bin_dir() + "/" + p, std::string(kProg) + p));
        for (const char* n : {"WDTPH", "WDTPC", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* b : {"033sp88n", "033wi89n"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/planner/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
        for (const char* b : {"030fa89f", "032sp89f"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
    }
    // wdtpa, then the menu choice (its initial typed) through the stand-in header.
    RunResult run(const char* initial, const V& script, const V& settings)
    {
        // The date is fixed so that a run does not depend on the day it is made.
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"};
        env.insert(env.end(), settings.begin(), settings.end());
        // The quoted initial and Enter go ahead of the script, so a script starts on the first
        // screen after the menu choice. The snapshots and tones come back through keyed.
        return keyed_run(m, with({std::string("\"") + initial + "\"", "Enter"}, script),
                         machine_path(m, std::string(kProg) + "WDTPA"), {}, "C:\\WDTDATA", env, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::string printed()
    {
        // Binary mode keeps the carriage returns and printer control bytes for an exact
        // comparison. If nothing was printed and the file does not exist, the result is an empty
        // string.
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    KeyedRun keyed;
};

// The base of a rating: the persons of all the demographic's cells, added up before any division.
double universe(const Book& b, const std::vector<int>& demo)
{
    double u = 0;
    for (int c : demo)
        u += static_cast<double>(b.arb.universes[static_cast<size_t>(c)]);
    return u;
}

// A rating of survey blocks (a station, or a combo's two) on a record: blank below 0.05.
double rating(const Book& b, const std::vector<int>& blocks, int record, const std::vector<int>& demo)
{
    // The blocks of a combo are added before the division, so its rating is the sum of its
    // stations' ratings. With 1,200 and 300 persons in a universe of 100,000 the result is 1.5.
    double v = 0;
    for (int block : blocks)
        v += cells(b, block, record, demo);
    return v / universe(b, demo) * 100;
}

// The blanks fill the whole width, so the columns that follow stay in place: 0.04 at width 5 gives
// five spaces.
std::string cell(double r, int width) { return r < 0.05 ? std::string(static_cast<size_t>(width), ' ') : fmt1(r, width); }

const int kScreenRows[] = {0, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19};

// The grid shows 13 hours at a time, so the number of steps to the end is the book's hours less
// 13: 19 hours give 6 steps and 20 give 7. Further keys at the end must change nothing.
TEST_F(Grids, HourByHourScrollsToTheLastHourOfTheService)
{
    struct Case {
        const char* books;
        const char* last;
        int rights;   // to the last first column
    } cases[] = {{"PLANPROBE_BOOKS=030FA89F", " 11p", 6}, {"PLANPROBE_BOOKS=033SP88N,033WI89N", " 12m", 7}};
    for (const Case& c : cases) {
        V keys = {"@snap first"};
        // Tab and Right are alternated because each must scroll by one hour.
        for (int i = 0; i < c.rights; ++i)
            keys.push_back(i % 2 ? "Right" : "Tab");
        keys.insert(keys.end(), {"@snap last", "Right", "Tab", "@snap still", "Left", "@snap back", "Shift-Tab",
                                 "Esc", "Esc"});
        const RunResult r = run("h", keys, {c.books, "PLANPROBE_COMBOS=1+2"});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        // The last eight characters of the setting name the last book listed. With two books the
        // expected figures therefore come from 033WI89N.
        const Book b = read_book(m, std::string(c.books).substr(std::string(c.books).size() - 8));
        const Snapshot first = snap("first");
        EXPECT_EQ(snap_text(first, 1, 34, 12), "HOUR BY HOUR") << c.books;
        EXPECT_EQ(snap_text(first, 6, 6, 3), "M-F");
        EXPECT_EQ(snap_text(first, 6, 13, 4), " 5a ");
        EXPECT_EQ(snap_text(first, 6, 73, 4), " 5p ");
        EXPECT_EQ(snap_attr(first, 6, 13), 0x1F);
        EXPECT_EQ(snap_text(first, 5, 13, 5), "     ");                 // no more to the left
        EXPECT_EQ(snap_text(first, 5, 77, 1), "\u25BA");               // more to the right
        EXPECT_EQ(snap_attr(first, 5, 77), 110);
        EXPECT_NE(snap_row(first, 21).find("Arrow keys, [PgUp]/[PgDn] for more."), std::string::npos);
        EXPECT_EQ(snap_row(first, 23), "[F10]: Process      [F5]: Major Dayparts       [Esc]: Backup     [Alt-F10]: Quit");
        for (const char* name : {"last", "still"}) {
            const Snapshot s = snap(name);
            EXPECT_EQ(snap_text(s, 6, 73, 4), c.last) << c.books << name;
            EXPECT_EQ(snap_text(s, 5, 13, 1), "\u25C4") << c.books << name;
            EXPECT_EQ(snap_text(s, 5, 73, 5), "     ") << c.books << name;
        }
        // One step back from the end. With 6 steps the index is 17, which is 10p, the hour before
        // 11p.
        EXPECT_EQ(snap_text(snap("back"), 6, 73, 4), kHourHeadings[static_cast<size_t>(c.rights + 11)]) << c.books;
        // The figures of the first page, first and last columns, against the book.
        const Snapshot last = snap("last");
        for (int p = 1; p <= 12; ++p) {
            const std::vector<int> blocks = p <= 14 ? std::vector<int>{p} : std::vector<int>{};
            // Stations are counted from 0 in the book's list, but their survey blocks are counted
            // from 1, hence p - 1 here and plain p for the block.
            EXPECT_EQ(snap_text(first, kScreenRows[p], 3, 9).substr(0, 4),
                      b.arb.stations[static_cast<size_t>(p - 1)][0].substr(0, 4)) << p;
            // Hour columns are five wide: column 1 starts at 13 and column 13 at 73.
            for (int q = 1; q <= 13; ++q) {
                EXPECT_EQ(snap_text(first, kScreenRows[p], 5 * q + 8, 4),
                          cell(rating(b, blocks, kHourRecords[static_cast<size_t>(q - 1)], kAdults), 4))
                    << c.books << " " << p << " " << q;
                // After scrolling, the first visible column is hour number c.rights. With 7 steps,
                // column 13 takes entry 19, record 55, which is 12m.
                EXPECT_EQ(snap_text(last, kScreenRows[p], 5 * q + 8, 4),
                          cell(rating(b, blocks, kHourRecords[static_cast<size_t>(c.rights + q - 1)], kAdults), 4))
                    << c.books << " " << p << " " << q;
            }
        }
    }
}

// The block cursor starts over the 7th visible column, both for the beginning and for the end. The
// first block is marked from 7 to 9; the second is begun at 9 and ended at 7, and must light the
// same columns.
TEST_F(Grids, ABlockOfHoursIsHighlightedAndRemoved)
{
    const RunResult r = run("h",
                            {"F4", "@snap start", "Enter", "@snap second", "Right*2", "Enter", "@snap block", "F4",
                             "@snap removed", "F4", "Right*2", "Enter", "Enter", "@snap reversed", "Esc",
                             "Esc"},
                            {"PLANPROBE_BOOKS=030FA89F"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot start = snap("start");
    EXPECT_NE(snap_row(start, 21).find("Use Arrow keys to move cursor to beginning of block, then press Enter."),
              std::string::npos);
    EXPECT_EQ(snap_text(start, 5, 44, 1), "\u2193");   // over the 7th visible column (11a)
    EXPECT_EQ(snap_attr(start, 5, 44), 110);
    EXPECT_NE(snap_row(snap("second"), 21).find("Use arrow keys to move cursor to end of block, then press Enter."),
              std::string::npos);
    // A column counts as lit when both its heading on row 6 and its first figure on row 7 have the
    // highlight.
    auto lit = [](const Snapshot& s, int q) { return snap_attr(s, 6, 5 * q + 8) == 0x71 && snap_attr(s, 7, 5 * q + 8) == 0x71; };
    for (const char* name : {"block", "reversed"}) {
        const Snapshot s = snap(name);
        // Comparing for equality also checks that the columns outside 7 to 9 are not lit.
        for (int q = 1; q <= 13; ++q)
            EXPECT_EQ(lit(s, q), q >= 7 && q <= 9) << name << " " << q;
        EXPECT_NE(snap_row(s, 21).find("[F4] to (un)highlight."), std::string::npos) << name;
        EXPECT_EQ(snap_text(s, 5, 77, 1), "\u25BA") << name;   // row 6 has its arrows again
    }
    for (int q = 1; q <= 13; ++q)
        EXPECT_FALSE(lit(snap("removed"), q)) << q;
}

TEST_F(Grids, MajorDaypartsAndTheSwitchBetweenTheGrids)
{
    // wdtpe F5 -> wdtpm, the selection and demographic kept; the demographic
    // changed there; Esc back to the menu, where the selection is empty again.
    const RunResult r = run("h",
                            {"F5", "@snap dayparts", "F4", "Enter", "Right", "Enter", "@snap block", "Enter", "\"d\"",
                             "Enter", "Down", "Enter", "@snap women", "F5", "@snap hours", "Enter", "\"d\"", "Enter", "Down", "Enter",
                             "@snap men", "Esc", "\"a\"", "Enter", "Esc", "Esc"},
                            {"PLANPROBE_BOOKS=033SP88N,033WI89N", "PLANPROBE_SELECT=2,1,27", "PLANPROBE_COMBOS=1+4"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Book b = read_book(m, "033WI89N");
    const Snapshot d = snap("dayparts");
    EXPECT_EQ(snap_text(d, 1, 31, 14), "MAJOR DAYPARTS");
    EXPECT_EQ(snap_text(d, 5, 16, 59), "M-F    M-F    M-F    M-F    M-F  6a-10a   M-F  SA-SU   M-SU");
    EXPECT_EQ(snap_text(d, 6, 14, 62), "6a-10a 10a-3p  3p-7p 7p-12m  6a-7p +3p-7p 6a-12m 6a-12m 6a-12m");
    EXPECT_EQ(snap_row(d, 23), "[F10]: Process       [F5]: Hour by Hour        [Esc]: Backup     [Alt-F10]: Quit");
    EXPECT_NE(snap_row(d, 21).find("[F4] to (un)highlight.  [F10] when done."), std::string::npos);
    // The survey blocks behind the selection 2,1,27, in the order chosen and not in book order.
    // Number 27 is the combo 1+4, so its line adds two blocks.
    const std::vector<std::vector<int>> blocks = {{2}, {1}, {1, 4}};
    const char* calls[] = {"WBBB", "WAAA", "WAAA+DDD"};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(trim(snap_text(d, kScreenRows[p], 3, 9)), calls[p - 1]);
        // Daypart columns are seven wide, so the figures start at 15 for the first and 71 for the
        // ninth.
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(snap_text(d, kScreenRows[p], 7 * k + 8, 4),
                      cell(rating(b, blocks[static_cast<size_t>(p - 1)], kDaypartRecords[static_cast<size_t>(k - 1)],
                                  kAdults), 4))
                << p << " " << k;
    }
    // The block of the 7th and 8th dayparts.
    const Snapshot block = snap("block");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(snap_attr(block, 7, 7 * k + 8) == 0x71, k == 7 || k == 8) << k;
    const Snapshot women = snap("women");
    EXPECT_EQ(snap_text(women, 2, 7, 25), "Demo: WOMEN 25-54 WORKING");
    EXPECT_EQ(snap_text(women, 7, 15, 4), cell(rating(b, {2}, 4, kWomen2554), 4));
    // Back in the hour grid the demographic must still be the one picked in the other grid. The
    // Demo line is on row 3 here but on row 2 there. Row 9 is the third line, the combo.
    const Snapshot hours = snap("hours");
    EXPECT_EQ(snap_text(hours, 1, 34, 12), "HOUR BY HOUR");
    EXPECT_EQ(snap_text(hours, 3, 7, 25), "Demo: WOMEN 25-54 WORKING");
    EXPECT_EQ(snap_text(hours, 9, 13, 4), cell(rating(b, {1, 4}, 56, kWomen2554), 4));
    // Three lines fit on one page, so the hint offers only sideways movement and no [PgUp]/[PgDn].
    EXPECT_NE(snap_row(hours, 21).find("Left/Right Arrow keys for more."), std::string::npos);
    // Demo on wdtpe's bar: men 35-49, read again.
    const Snapshot men = snap("men");
    EXPECT_EQ(snap_text(men, 3, 7, 15), "Demo: MEN 35-49");
    EXPECT_EQ(snap_text(men, 7, 13, 4), cell(rating(b, {2}, 56, {3, 4}), 4));
    EXPECT_NE(r.out.find("wdtpc kept=1 chosen=2 prev=3 dir=C:\\wdtdata\\ colour=1 codes=15/18/12 depth=0\n"
                         "selected=3:2,1,27 demo=3\n"),
              std::string::npos)
        << r.out;
}

// Compares whole print-outs, so every space, line end and control byte counts. The expected text
// is built from the book with the same rating() and cell() that check the screens.
TEST_F(Grids, PrintOutsByteForByte)
{
    // Hour by hour over FRESNO's 72 stations: condensed, two pages, 19 Birch hours.
    // "m" twice: Modify, then Menu.
    RunResult r = run("h", {"Enter", "\"p\"", "Enter", "Enter", "\"mm\"", "Enter", "\"a\"", "Enter", "Esc", "Esc"},
                      {"PLANPROBE_BOOKS=032SP89F"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // Back on the menu the planner's empty selection is empty again.
    EXPECT_NE(r.out.find("selected=0: demo=1\nwdta"), std::string::npos) << r.out;
    Book b = read_book(m, "032SP89F");
    // Padding to a fixed column before the right-hand item keeps the colons in line: Period starts
    // at 94 and Area at 96, so both colons fall on column 100.
    auto hour_header = [](int page) {
        std::string s = "KVR Radio Planner\r\n" + std::string(124, ' ') + "Page " + std::to_string(page) + "\r\n";
        s += std::string(58, ' ') + "HOUR BY HOUR\r\n";
        std::string line = "      Demo: ADULTS 18+";
        line.resize(94, ' ');
        s += line + "Period: SPRING 1989\r\n";
        line = "    Market: FRESNO Birch   ";
        line.resize(96, ' ');
        s += line + "Area: Metro\r\n\r\n";
        // The heading starts with 12 characters and the rule with 11, because each rule piece
        // brings its own leading space. Hour k then stands at column 12 + 5k in both lines.
        std::string head = "    M-F     ", rule = " --------- ";
        for (int k = 0; k < 19; ++k) {
            head += kHourHeadings[static_cast<size_t>(k)] + " ";
            rule += " ----";
        }
        return s + head + "\r\n" + rule + "\r\n";
    };
    // Byte 0F switches condensed print on, ahead of the first header only; the second page stays
    // in that mode.
    std::string expected = "\x0f" + hour_header(1);
    for (int n = 1; n <= 72; ++n) {
        // A page holds 50 stations, so the 72 make pages of 50 and 22. The form feed comes before
        // the new header.
        if (n == 51)
            expected += "\x0c" + hour_header(2);
        std::string call = b.arb.stations[static_cast<size_t>(n - 1)][0].substr(0, 9);
        call.resize(9, ' ');
        expected += " " + call;
        for (int k = 0; k < 19; ++k)
            expected += cell(rating(b, {n}, kHourRecords[static_cast<size_t>(k)], kAdults), 5);
        expected += "\r\n";
    }
    // The last page is ejected too, and byte 12 then ends condensed print.
    expected += "\x0c\x12";
    EXPECT_EQ(printed(), expected);

    // Major dayparts over the same 72: two pages, no condensed print.
    std::remove((m.root + "/lpt1.prn").c_str());
    // The earlier print-out has been deleted, so printed() below returns this run's output alone.
    r = run("m", {"Enter", "\"p\"", "Enter", "Enter", "\"mm\"", "Enter", "\"a\"", "Enter", "Esc", "Esc"},
            {"PLANPROBE_BOOKS=032SP89F"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_NE(r.out.find("selected=0: demo=1\nwdta"), std::string::npos) << r.out;
    // The same layout for a narrower page: Period starts at 47 and Area at 49, which again lines
    // up their colons.
    auto daypart_header = [](int page) {
        std::string s = "KVR Radio Planner\r\n" + std::string(69, ' ') + "Page " + std::to_string(page) + "\r\n";
        s += std::string(31, ' ') + "MAJOR DAYPARTS\r\n";
        std::string line = "  Demo: ADULTS 18+";
        line.resize(47, ' ');
        s += line + "Period: SPRING 1989\r\n";
        line = "Market: FRESNO Birch   ";
        line.resize(49, ' ');
        s += line + "Area: Metro\r\n\r\n";
        s += std::string(13, ' ') + "  M-F    M-F    M-F    M-F    M-F  6a-10a   M-F  SA-SU   M-SU\r\n";
        s += std::string(15, ' ') + "6a-10a 10a-3p  3p-7p 7p-12m  6a-7p +3p-7p 6a-12m 6a-12m 6a-12m\r\n";
        s += std::string(15, ' ') + "------ ------ ------ ------ ------ ------ ------ ------ ------\r\n";
        return s;
    };
    expected = daypart_header(1);
    for (int n = 1; n <= 72; ++n) {
        if (n == 51)
            expected += "\x0c" + daypart_header(2);
        std::string call = b.arb.stations[static_cast<size_t>(n - 1)][0].substr(0, 9);
        call.resize(9, ' ');
        expected += " " + call;
        for (int k = 0; k < 9; ++k)
            expected += cell(rating(b, {n}, kDaypartRecords[static_cast<size_t>(k)], kAdults), 7);
        expected += "\r\n";
    }
    // No mode was switched on for this report, so it ends with the form feed alone.
    expected += "\x0c";
    EXPECT_EQ(printed(), expected);
}

// Only the rating file is taken away; the book's .arb file stays. The first snapshot is taken
// without a key in between, so the grid must have returned to the menu by itself.
TEST_F(Grids, AMissingRatingFileIsSaidAndTheMenuComesBack)
{
    ASSERT_EQ(std::remove(machine_path(m, "C:\\WDTDATA\\030FA89F.RTG").c_str()), 0);
    for (const char* initial : {"h", "m"}) {
        const RunResult r = run(initial, {"@snap menu", "Esc"}, {"PLANPROBE_BOOKS=030FA89F"});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        // Exactly one tone is expected. The outer parentheses keep the macro from splitting the
        // value at its commas.
        EXPECT_EQ(run_tones(keyed.keys.snaps), (std::vector<std::pair<int, int>>{{500, 4}})) << initial;
        EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER") << initial;
    }
}

TEST_F(Grids, OneDemographicIsSaidOnEachBar)
{
    // The bar of each grid and of the composition report, with one demographic.
    ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpc", std::string(kProg) + "wdtpc"));
    // The grids reach their bar with one Enter, while the composition report first needs its hours
    // and days typed.
    struct Case {
        const char* initial;
        V to_bar;
    } cases[] = {{"h", {"Enter"}}, {"m", {"Enter"}}, {"a", {"\"6a\"", "\"10a\"", "\"mf\"", "Enter", "Enter"}}};
    for (const Case& c : cases) {
        // Choosing Demo with a single demographic must sound one tone and leave the bar up, so the
        // next keys, "mm" and Enter, still reach the bar and lead back to the menu.
        const RunResult r = run(c.initial, with(c.to_bar, {"\"d\"", "Enter", "@snap bar", "\"mm\"", "Enter", "Esc"}),
                                {"PLANPROBE_BOOKS=030FA89F", "PLANPROBE_DEMOS=1"});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.initial;
        EXPECT_EQ(run_tones(keyed.keys.snaps), (std::vector<std::pair<int, int>>{{500, 4}})) << c.initial;
        const Snapshot bar = snap("bar");
        // The first "Menu" on the row must be the one with a space on each side. If the word is
        // missing, the left side is npos while the right side wraps round to 0, so the check
        // fails.
        EXPECT_EQ(snap_row(bar, 21).find("Menu"), snap_row(bar, 21).find(" Menu ") + 1) << c.initial;
        EXPECT_EQ(snap_text(bar, 20, 0, 1), "\u2554") << c.initial;   // the bar again, no picker
        EXPECT_EQ(snap_row(bar, 11).find("ADULTS"), std::string::npos) << c.initial;
        EXPECT_NE(r.out.find("wdta fresh=1"), std::string::npos) << c.initial;
    }
}

}  // namespace
