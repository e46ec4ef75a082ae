// The trend report wdtpt as a real program: entered from the planner menu
// through a stand-in header that fills the block from the sample surveys,
// its figures checked against the test's own reading of the survey files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/radiosurvey.h"
#include "tests/planner/planfigs.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using namespace planfigs;

// Program directory on the emulated machine; the backslashes at the end let a program name be
// added directly.
constexpr const char* kProg = "C:\\WDTPROG\\";
// The stand-in header's first demographic: adults 18+, every cell but 12-17.
const std::vector<int> kAdults = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
// Cell numbers as used by the survey reader, men before women. Men 35-49 are two neighbouring
// cells.
const std::vector<int> kMen3549 = {3, 4};
// Four cells starting at 10, the women's part of the same numbering.
const std::vector<int> kWomen2554 = {10, 11, 12, 13};





// Fixture that gives each test a fresh machine with the real menu and trend report, probes for the
// neighbouring programs, and the surveys of two markets. Tests run a key script, then compare
// snapshots and prints with figures worked out from the same survey files.
class Wdtpt : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        // Checked first, so a machine without its sample files fails here with a plain reason and
        // not later inside a run.
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpt", std::string(kProg) + "WDTPT"));
        // One probe goes in under three names: the header, the program after it and the main menu.
        // It prints what it receives, which is how the tests see the block.
        for (const char* n : {"WDTPH", "WDTPC", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        // The four LAKEVIEW books. Each survey is a pair of files, so both extensions are needed.
        for (const char* b : {"033sp88n", "033fa88n", "033wi89n", "033su89n"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/planner/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
        // Three books of a second market, used for the tests on a longer list.
        for (const char* b : {"030fa89f", "030sp89f", "030fa88f"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
    }
    // wdtpa, then Trends through the stand-in header with these settings.
    RunResult run(const V& script, const V& settings)
    {
        // The date is fixed so that a run does not depend on the day it is made. The test's own
        // settings are added after it.
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"};
        env.insert(env.end(), settings.begin(), settings.end());
        // Each run writes its result into keyed. Snapshots and tones must therefore be read before
        // the next run.
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTPA"), {}, "C:\\WDTDATA", env, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    Book book(const std::string& base)
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a Book.
        Book b = read_book(m, base);
        EXPECT_GT(b.arb.station_count(), 0) << base;
        return b;
    }
    std::string printed()
    {
        // Opened as binary so that carriage returns and form feeds arrive unchanged. If nothing
        // was printed and there is no file, the result is an empty string.
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Result of the latest run: the snapshots, the tones and any reason the key script failed.
    KeyedRun keyed;
};


// Figures of a combo, which the survey files do not hold: the two audiences added. Universe and
// total belong to the market and book, so they are taken from the first station unchanged.
Fig combine(const Fig& a, const Fig& b)
{
    Fig f = a;
    // The combo is missing only when both stations are. With one missing, that one counts as 0 and
    // the other's audience stands alone.
    f.absent = a.absent && b.absent;
    f.v = (a.absent ? 0 : a.v) + (b.absent ? 0 : b.v);
    return f;
}

// Audience as a percentage of the demographic's universe, four characters wide; dashes when the
// book does not have the station.
std::string rating(const Fig& f) { return f.absent ? "----" : fmt1(f.v / f.universe * 100, 4); }
// The same audience against the market's total listening instead of the universe.
std::string share(const Fig& f) { return f.absent ? "----" : fmt1(f.v / f.total * 100, 4); }
// Works on the texts shown, not on the exact figures, so the change agrees with the rounded
// numbers in the columns: "2.0" to "1.5" is -25.0%.
std::string change(const std::string& a, const std::string& b)
{
    // The dashes must be caught before std::stod, which throws on a text without a number.
    if (a == "----" || b == "----")
        return "------%";
    const double x = std::stod(a), y = std::stod(b);
    // No percentage can be taken from 0: no change if both are 0, otherwise "N/A". Both texts are
    // seven characters, as wide as a formatted change.
    if (x == 0)
        return y == 0 ? "   0.0%" : "  N/A  ";
    return fmt1((y - x) / x * 100, 6) + "%";
}

// Daypart 6a-10a Monday-Friday, the first two columns compared.
const V kMorningFirstPair = {"\"6a\"", "\"10a\"", "\"mf\"", "Enter", "Space", "Right", "Space", "Enter"};


// The books are given out of order, so the columns show whether the report sorts them by date.
TEST_F(Wdtpt, BooksInChronologicalOrderWithRatingsSharesAndChanges)
{
    // Header order Fall 88, Spring 88, Winter 89; WAAA with WDDD as a combo.
    const RunResult r = run(with({"Enter", "@snap start"}, with(kMorningFirstPair, {"@snap list", "End", "@snap end", "Esc", "Esc"})),
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N", "PLANPROBE_COMBOS=1+4"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot start = snap("start");
    EXPECT_EQ(snap_text(start, 1, 36, 6), "TRENDS");
    EXPECT_EQ(snap_text(start, 2, 44, 16), "Market: LAKEVIEW");
    EXPECT_EQ(snap_text(start, 3, 43, 24), "Service: Arbitron Metro ");
    EXPECT_EQ(snap_text(start, 3, 6, 16), "Demo: ADULTS 18+");
    EXPECT_EQ(snap_text(start, 5, 21, 26), " 2 book average ending in:");
    EXPECT_EQ(snap_text(start, 7, 17, 24), " 1          2          3");
    EXPECT_EQ(snap_text(start, 8, 14, 31), "Spring 88  Fall   88  Winter 89");
    // The change column has only its heading here; which books are compared has not been chosen
    // yet.
    EXPECT_EQ(snap_text(start, 5, 50, 10), " Chg Book:");
    EXPECT_EQ(snap_row(start, 23), "[F10]: Process      [F4]: Percent Change       [Esc]: Backup     [Alt-F10]: Quit");

    const Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 2, 12, 13), " 6a - 10a M-F");
    EXPECT_EQ(snap_text(list, 7, 47, 8), "% change");
    EXPECT_EQ(snap_text(list, 8, 47, 9), "Bk 1 to 2");
    EXPECT_EQ(snap_attr(list, 7, 47), 0x1F);
    const Book books[] = {book("033SP88N"), book("033FA88N"), book("033WI89N")};
    const char* calls[] = {"WAAA", "WBBB", "WCCC", "WDDD"};
    for (int p = 1; p <= 4; ++p) {
        // A station takes three rows: rating, share and a blank one. The four places start at rows
        // 9, 12, 15 and 18.
        const int row = 3 * p + 6;
        EXPECT_EQ(snap_text(list, row, 2, 14), std::string(calls[p - 1]) + "      Rtg:") << p;
        std::string rt[3], sh[3];
        for (int c = 0; c < 3; ++c) {
            // Found by call letters in each book, since the report has to deal with a station that
            // a book lacks.
            const Fig f = standard(books[c], calls[p - 1], 4, kAdults);
            rt[c] = rating(f);
            sh[c] = share(f);
            // The book columns are eleven apart, starting at 16, 27 and 38.
            EXPECT_EQ(snap_text(list, row, 11 * (c + 1) + 5, 4), rt[c]) << calls[p - 1] << c;
            EXPECT_EQ(snap_text(list, row + 1, 11 * (c + 1) + 5, 4), sh[c]) << calls[p - 1] << c;
        }
        // Compares the first two of the three columns, as marked by the keys.
        EXPECT_EQ(snap_text(list, row, 48, 7), change(rt[0], rt[1])) << calls[p - 1];
        EXPECT_EQ(snap_text(list, row + 1, 48, 7), change(sh[0], sh[1])) << calls[p - 1];
    }
    // What the figures were made to show.
    EXPECT_EQ(snap_text(list, 9, 16, 26), " 2.0        1.5        1.8");
    // From here on the figures are written out by hand. They guard against a mistake shared by the
    // report and the helpers: 2.0 to 1.5 is a fall of a quarter.
    EXPECT_EQ(snap_text(list, 9, 48, 7), " -25.0%");
    EXPECT_EQ(snap_text(list, 12, 48, 7), "  N/A  ");
    EXPECT_EQ(snap_text(list, 15, 48, 7), "   0.0%");
    // WDDD is not in the second book, so that column and the change that depends on it are dashes.
    EXPECT_EQ(snap_text(list, 18, 27, 4), "----");
    EXPECT_EQ(snap_text(list, 18, 48, 7), "------%");
    EXPECT_EQ(snap_text(list, 19, 2, 14), "CLASSIC R Shr:");
    EXPECT_EQ(snap_text(list, 21, 14, 53), "Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done.");

    // The combo, last of the list: its two stations together, WAAA alone where WDDD is missing.
    const Snapshot end = snap("end");
    EXPECT_EQ(snap_text(end, 18, 2, 14), "WAAA+DDD  Rtg:");
    EXPECT_EQ(snap_text(end, 19, 2, 14), "COMBO     Shr:");
    for (int c = 0; c < 3; ++c) {
        // The same pair as in the combo setting, stations 1 and 4, added up book by book.
        const Fig f = combine(standard(books[c], "WAAA", 4, kAdults), standard(books[c], "WDDD", 4, kAdults));
        EXPECT_EQ(snap_text(end, 18, 11 * (c + 1) + 5, 4), rating(f)) << c;
        EXPECT_EQ(snap_text(end, 19, 11 * (c + 1) + 5, 4), share(f)) << c;
    }
    // In the second book the combo shows exactly what WAAA shows alone.
    EXPECT_EQ(snap_text(end, 18, 27, 4), snap_text(list, 9, 27, 4));
}

using Tones = std::vector<std::pair<int, int>>;
// A message on the screen sounds one tone. Counting tones thus counts the messages, even those no
// snapshot caught.
const Tones kOneMessage = {{500, 4}};

// Ends the list, takes Menu from the bar, and leaves the planner menu.
const V kLeave = {"Enter", "\"m\"", "Enter", "Esc"};

// The call letters on the first row of each station place of a snapshot.
std::string rows_of(const Snapshot& s)
{
    // Joins the four places with bars, so one comparison covers the order, the positions and the
    // empty places. A place without a station gives nine blanks.
    std::string out;
    for (int p = 1; p <= 4; ++p)
        out += snap_text(s, 3 * p + 6, 2, 9) + "|";
    return out;
}

// Sixteen entries with four on screen, so each key has somewhere to go as well as an end to run
// into.
TEST_F(Wdtpt, TheListMovesAndSaysWhereItEnds)
{
    // DENVER, 14 stations and 2 combos: KIII-FM is missing from the spring book.
    const RunResult r = run(with(with({"Enter"}, kMorningFirstPair),
                                 {"@snap top", "Up", "@snap attop", "PgUp", "@snap firstpage", "Down", "@snap down",
                                  "PgDn", "@snap pgdn", "End", "@snap end", "Down", "@snap atbottom", "PgDn",
                                  "@snap lastpage", "Up", "@snap up", "PgUp", "@snap pgup", "Home", "@snap home",
                                  "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=030FA89F,030SP89F", "PLANPROBE_COMBOS=1+2,3+4"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot top = snap("top");
    EXPECT_EQ(snap_text(top, 3, 43, 18), "Service: Birch    ");
    // The blanks show that the heading is left out altogether.
    EXPECT_EQ(snap_text(top, 5, 21, 26), std::string(26, ' '));   // a single book: no average heading
    EXPECT_EQ(snap_text(top, 8, 14, 20), "Spring 89  Fall   89");
    EXPECT_EQ(rows_of(top), "WXYZ     |WXYZ-FM  |ABCD     |EFGH-FM  |");
    // A snapshot, the stations it should show and the text on the bottom row; an empty text means
    // that no message is left there.
    struct Case {
        const char* snap;
        const char* rows;
        const char* message;
    } cases[] = {
        {"attop", "WXYZ     |WXYZ-FM  |ABCD     |EFGH-FM  |", "At top of list."},
        {"firstpage", "WXYZ     |WXYZ-FM  |ABCD     |EFGH-FM  |", "First page of list."},
        {"down", "WXYZ-FM  |ABCD     |EFGH-FM  |WQQQ-AF  |", ""},
        {"pgdn", "WQQQ-AF  |KAAA     |KBBB-FM  |WCCC     |", ""},
        {"end", "WHHH     |KIII-FM  |WXYZ+XYZ |ABCD+FGH |", ""},
        {"atbottom", "WHHH     |KIII-FM  |WXYZ+XYZ |ABCD+FGH |", "At bottom of list."},
        {"lastpage", "WHHH     |KIII-FM  |WXYZ+XYZ |ABCD+FGH |", "Last page of list."},
        {"up", "KGGG-FM  |WHHH     |KIII-FM  |WXYZ+XYZ |", ""},
        {"pgup", "WDDD-FM  |KEEE     |WFFF     |KGGG-FM  |", ""},
        {"home", "WXYZ     |WXYZ-FM  |ABCD     |EFGH-FM  |", ""},
    };
    // Each step starts where the one before ended. Down goes to entries 2 to 5, and PgDn from
    // there to 5 to 8: a page moves by three, so the last station becomes the first. PgUp does the
    // same backwards, from 12 to 15 to 9 to 12.
    for (const Case& c : cases) {
        const Snapshot s = snap(c.snap);
        EXPECT_EQ(rows_of(s), c.rows) << c.snap;
        // Checked for the moves that succeed as well, so a message of an earlier key must be gone
        // after the next one.
        EXPECT_EQ(snap_row(s, 24), c.message) << c.snap;
    }
    // KIII-FM, absent from the first column's book.
    const Snapshot end = snap("end");
    // KIII-FM is the second of the last four entries, hence row 12. Spring is the first column
    // because the books are sorted.
    EXPECT_EQ(snap_text(end, 12, 16, 4), "----");
    EXPECT_EQ(snap_text(end, 12, 37, 7), "------%");
}

// Three stations fit on one screen, so the keys have nothing to move and no end to announce.
TEST_F(Wdtpt, AShortListNeitherMovesNorSaysAnything)
{
    const RunResult r = run(with(with({"Enter"}, kMorningFirstPair),
                                 {"Up", "Down", "PgUp", "PgDn", "@snap still", "End", "@snap end", "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=030FA89F,030SP89F", "PLANPROBE_SELECT=3,1,2"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    for (const char* name : {"still", "end"}) {
        const Snapshot s = snap(name);
        // The list follows the order of selection, 3, 1, 2, not the order of the survey. The
        // fourth place is empty.
        EXPECT_EQ(rows_of(s), "ABCD     |WXYZ     |WXYZ-FM  |         |") << name;
        EXPECT_EQ(snap_row(s, 24), "") << name;
        // The help line leaves out the arrow and page keys when the list fits.
        EXPECT_NE(snap_row(s, 21).find("Enter or [F10] when done."), std::string::npos) << name;
    }
}

// The lines printed for the stations of a print-out, counted.
int stations_printed(const std::string& text)
{
    // Each station has one rating line, and its share line carries a different label, so this
    // counts stations and not lines.
    int n = 0;
    for (size_t at = text.find(" Rtg: "); at != std::string::npos; at = text.find(" Rtg: ", at + 1))
        ++n;
    return n;
}

// Which choices are offered depends on the number of stations: none for 10, one limit for 15, two
// for 25.
TEST_F(Wdtpt, ThePrintChoiceFollowsTheNumberOfStations)
{
    // The stations selected, the keys pressed in the choice, the number of stations that should be
    // printed, and the items of the box. An empty box means that printing starts without asking.
    struct Case {
        const char* select;
        V keys;
        int printed;
        std::vector<std::string> box;
    } cases[] = {
        {"PLANPROBE_SELECT=1-10", {}, 10, {}},
        {"PLANPROBE_SELECT=1-15", {"Down", "Enter"}, 10, {" All Stations ", " Top 10       "}},
        {"PLANPROBE_SELECT=1-15", {"Enter"}, 15, {" All Stations ", " Top 10       "}},
        {"PLANPROBE_SELECT=1-25", {"Up", "Enter"}, 20, {" All Stations ", " Top 10       ", " Top 20       "}},
        {"PLANPROBE_SELECT=1-25", {"Esc"}, 0, {" All Stations ", " Top 10       ", " Top 20       "}},
    };
    for (const Case& c : cases) {
        // Must go before each pass: the case left with Esc prints nothing, and a file of the
        // previous case would be counted for it.
        std::remove((m.root + "/lpt1.prn").c_str());
        // The snapshot of the box comes right after Print is taken. With ten stations there is no
        // box, so the script then has no keys for one.
        const V script = with(with(with({"Enter"}, kMorningFirstPair), {"Enter", "\"p\"", "Enter", "@snap box"}),
                              with(c.keys, {"@snap bar", "\"m\"", "Enter", "Esc"}));
        const RunResult r = run(script, {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N", c.select});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.select;
        const std::string text = printed();
        EXPECT_EQ(stations_printed(text), c.printed) << c.select;
        // The page number appears only when the print needs a second page, that is with more than
        // 17 stations.
        EXPECT_EQ(text.find("Page") != std::string::npos, c.printed > 17) << c.select;
        const Snapshot box = snap("box");
        // The items stand one to a row from row 10. In the fourth case Up from the first item
        // reaches the last, so 20 stations are printed.
        for (size_t j = 0; j < c.box.size(); ++j)
            EXPECT_EQ(snap_text(box, 10 + static_cast<int>(j), 31, 14), c.box[j]) << c.select << j;
        if (!c.box.empty()) {
            EXPECT_EQ(snap_attr(box, 10, 31), 0x71) << c.select;
            // The bottom left corner comes right below the last item, so the box is just as tall
            // as its choices: row 12 for two, row 13 for three.
            EXPECT_EQ(snap_text(box, 10 + static_cast<int>(c.box.size()), 29, 1), "\u255A") << c.select;
        } else {
            // Without a choice the list's row must not show any of the box.
            EXPECT_EQ(snap_row(box, 10).find("All Stations"), std::string::npos);
        }
        // Back on the bar, the list behind it.
        EXPECT_EQ(snap_text(snap("bar"), 21, 10, 6), " Menu ") << c.select;
        // Call letters still in place show that the box has been cleared and the list behind it
        // drawn again.
        EXPECT_EQ(snap_text(snap("bar"), 9, 2, 4), "WAAA") << c.select;
    }
}

// The page header as it is to be printed.
std::string page_header(int page, const char* pair)
{
    // Head of a page when there is more than one. The pair names the two books compared and stands
    // over the change column.
    std::string s = "KVR Radio Planner\r\n";
    s += std::string(69, ' ') + "Page " + std::to_string(page) + "\r\n";
    s += std::string(36, ' ') + "TRENDS\r\n";
    std::string line = "   Daypart:  6a - 10a M-F";
    // Padded to 44, and the service line below to 43, so that the colons of the two lines come
    // under each other.
    line.resize(44, ' ');
    s += line + "Market: LAKEVIEW\r\n";
    line = "      Demo: ADULTS 18+";
    line.resize(43, ' ');
    s += line + "Service: Arbitron Metro\r\n";
    s += "\r\n" + std::string(22, ' ') + " 2 book average end in:\r\n\r\n";
    s += std::string(18, ' ') + "1          2          3      % change\r\n";
    s += std::string(14, ' ') + "Spring 88  Fall   88  Winter 89  " + pair + "\r\n";
    return s;
}

// Eighteen stations are one more than a page holds, so this is the shortest list that gives a
// second page.
TEST_F(Wdtpt, TheTrendPrintOutByteForByte)
{
    // 18 stations: two pages. Columns 1 and 2 compared, marked from the right.
    const RunResult r = run({"Enter", "\"6a\"", "\"10a\"", "\"mf\"", "Enter", "Right", "Space", "Left", "Space",
                             "F10", "Enter", "\"p\"", "Enter", "Enter", "\"m\"", "Enter", "Esc"},
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N", "PLANPROBE_SELECT=1-18"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Book books[] = {book("033SP88N"), book("033FA88N"), book("033WI89N")};
    // Winter 89, the latest book, supplies the call letters and descriptions for the printed
    // lines.
    const Book& ref = books[2];
    std::string expected = page_header(1, "Bk 1 to 2");
    for (int e = 1; e <= 18; ++e) {
        // The page breaks before the 18th station: a form feed, then a new head with page 2.
        if (e == 18)
            expected += "\x0c" + page_header(2, "Bk 1 to 2");
        const auto& station = ref.arb.stations[static_cast<size_t>(e - 1)];
        // Both texts are brought to nine characters, the description by cutting as well, so the
        // figures after them stay in their columns.
        std::string call = station[0], desc = station[1].substr(0, 9);
        call.resize(9, ' ');
        desc.resize(9, ' ');
        std::string rt[3], sh[3];
        for (int c = 0; c < 3; ++c) {
            const Fig f = standard(books[c], station[0], 4, kAdults);
            rt[c] = rating(f);
            sh[c] = share(f);
        }
        // On paper the share's "N/A" is one blank longer than on the screen. The rating line keeps
        // the seven characters that change() gives.
        std::string share_change = change(sh[0], sh[1]);
        if (share_change == "  N/A  ")
            share_change = "  N/A   ";
        expected += " " + call + " Rtg: " + rt[0] + "       " + rt[1] + "       " + rt[2] + "      " +
                    change(rt[0], rt[1]) + "\r\n";
        expected += " " + desc + " Shr: " + sh[0] + "       " + sh[1] + "       " + sh[2] + "      " + share_change +
                    "\r\n\r\n";
    }
    // The last page is ended by a form feed too.
    expected += "\x0c";
    EXPECT_EQ(printed(), expected);
    // What the print was made to hold: the print form of a share's N/A, a missing station.
    EXPECT_NE(expected.find("  N/A   \r\n"), std::string::npos);
    // These two look into the expected text, not the print. They make sure the sample files still
    // hold both special cases, without which the comparison above would prove less.
    EXPECT_NE(expected.find("------%"), std::string::npos);
}

TEST_F(Wdtpt, ThePlannersSelectionIsAsItWasAfterTheReport)
{
    // Each way back to the menu, then the next program shows the block.
    struct Case {
        // The first three cases select nothing, which the report shows as all stations. That must
        // not come back to the planner as a selection.
        const char* select;
        V keys;
        const char* after;
    } cases[] = {
        {"PLANPROBE_SELECT=", with(kMorningFirstPair, {"Enter", "\"m\"", "Enter"}), "selected=0: demo=1"},
        {"PLANPROBE_SELECT=", with(kMorningFirstPair, {"Esc"}), "selected=0: demo=1"},
        {"PLANPROBE_SELECT=", {"Esc"}, "selected=0: demo=1"},
        {"PLANPROBE_SELECT=3,1,2", with(kMorningFirstPair, {"Enter", "\"m\"", "Enter"}), "selected=3:3,1,2 demo=1"},
        {"PLANPROBE_SELECT=3,1,2", {"Esc"}, "selected=3:3,1,2 demo=1"},
    };
    // Whatever way the report is left, "a" in the menu then goes on to the next program, which
    // prints the block it got.
    for (const Case& c : cases) {
        const RunResult r = run(with(with({"Enter"}, c.keys), {"\"a\"", "Enter", "Esc", "Esc"}),
                                {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N", c.select});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        const size_t at = r.out.find("wdtpc ");
        ASSERT_NE(at, std::string::npos) << r.out;
        // The block is on the line after the one starting with "wdtpc ", so the text is taken from
        // the next line break on.
        const std::string after = r.out.substr(r.out.find('\n', at) + 1);
        EXPECT_EQ(after.substr(0, after.find('\n')), c.after) << c.select << " " << c.keys.size();
        EXPECT_NE(r.out.find("wdta fresh=1"), std::string::npos);
    }
}

TEST_F(Wdtpt, ABookWithoutAUniverseForTheDemographicShowsNoRatings)
{
    // Spring 88 against Summer 89: no men 35-49 in the summer book, one
    // person a cell of women 25-54.
    const RunResult r = run(with(with({"Enter"}, kMorningFirstPair),
                                 {"@snap adults", "Enter", "\"d\"", "Enter", "Down*2", "Enter", "@snap men", "Enter",
                                  "\"d\"", "Enter", "Up", "Enter", "@snap women", "Enter", "\"d\"", "Enter", "Esc",
                                  "@snap kept", "\"m\"", "Enter", "\"a\"", "Enter", "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=033SP88N,033SU89N"});
    // One run covers three demographics, changed from the command bar each time without leaving
    // the report.
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Book books[] = {book("033SP88N"), book("033SU89N")};
    // The last two texts are written out where the report cannot show a number; nullptr means they
    // are worked out from the survey files.
    struct Case {
        const char* snap;
        // A reference, so no copy is made; the lists are constants of this file and outlive the
        // table.
        const std::vector<int>& cells;
        const char* name;
        const char* rating2;
        const char* change;
    } cases[] = {
        {"adults", kAdults, "ADULTS 18+   ", nullptr, nullptr},
        {"men", kMen3549, "MEN 35-49    ", "    ", "       "},
        {"women", kWomen2554, "WOMEN 25-54 W", "****", "******%"},
    };
    for (const Case& c : cases) {
        const Snapshot s = snap(c.snap);
        // The field has 13 characters, so the third name is cut after its "W".
        EXPECT_EQ(snap_text(s, 3, 12, 13), c.name) << c.snap;
        const Fig f1 = standard(books[0], "WAAA", 4, c.cells), f2 = standard(books[1], "WAAA", 4, c.cells);
        EXPECT_EQ(snap_text(s, 9, 16, 4), rating(f1)) << c.snap;
        // Without a universe the rating is blank. With one person a cell it is too large for four
        // characters and becomes asterisks, and the change follows in the same way.
        EXPECT_EQ(snap_text(s, 9, 27, 4), c.rating2 ? c.rating2 : rating(f2)) << c.snap;
        EXPECT_EQ(snap_text(s, 9, 37, 7), c.change ? c.change : change(rating(f1), rating(f2))) << c.snap;
        // Shares stand on the market's total, not on the universe.
        EXPECT_EQ(snap_text(s, 10, 27, 4), share(f2)) << c.snap;
        // Shares have a proper value in all three cases, so their change is always worked out.
        EXPECT_EQ(snap_text(s, 10, 37, 7), change(share(f1), share(f2))) << c.snap;
    }
    // Esc in the picker keeps the demographic and the figures.
    EXPECT_EQ(snap_text(snap("kept"), 9, 27, 4), "****");
    // The picker opens on the current demographic: Down twice from 1 gives 3, and Up from there
    // gives 2, which is the number handed on.
    EXPECT_NE(r.out.find("selected=0: demo=2"), std::string::npos) << r.out;
}


TEST_F(Wdtpt, TheDaypartEntryRefusesStepsBackAndReadsItsRecords)
{
    // First 3a is refused as a start, then 7p and 10a as ends for a daypart starting at 7p, and
    // "x" as days. Esc goes back one field at a time. Three accepted dayparts follow: a weekend
    // evening, 6a to midnight, and midnight to 5a.
    const RunResult r = run({"Enter", "@snap first", "\"3a\"", "@snap refused", "\"7p\"", "@snap end", "\"7p\"",
                             "\"10a\"", "@snap stillend", "\"11p\"", "@snap days", "\"x\"", "\"sa su\"", "Enter",
                             "Space", "Right", "Space", "Enter", "@snap weekend", "Enter", "\"n\"", "Enter",
                             "@snap again", "\"12m\"", "Esc", "@snap startagain", "\"12m\"", "\"5a\"", "Esc",
                             "@snap endagain", "\"5a\"", "\"mf\"", "Enter", "Esc", "@snap backtoentry", "\"6a\"",
                             "\"12a\"", "\"mf\"", "Enter", "Space", "Right", "Space", "Enter", "@snap evening",
                             "Enter", "\"n\"", "Enter", "\"12m\"", "\"5a\"", "\"mf\"", "Enter", "Space", "Right",
                             "Space", "Enter", "@snap night", "Esc", "Esc"},
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // Which question is asked and what the daypart field shows at that moment. Together they tell
    // whether an entry was taken or refused.
    struct Prompt {
        const char* snap;
        const char* prompt;
        const char* field;
    } prompts[] = {
        {"first", "Enter a starting time for this daypart.", "    -     "},
        {"refused", "Enter a starting time for this daypart.", "    -     "},
        {"end", "Enter an ending time for this daypart.", " 7p -     "},
        {"stillend", "Enter an ending time for this daypart.", " 7p -     "},
        {"days", "Enter the days of the week for this daypart.", " 7p - 11p "},
        {"again", "Enter a starting time for this daypart.", "    -     "},
        {"startagain", "Enter a starting time for this daypart.", "    -     "},
        {"endagain", "Enter an ending time for this daypart.", "12m -     "},
        {"backtoentry", "Enter a starting time for this daypart.", "    -     "},
    };
    // After a refusal both must be as before: "refused" still asks for the start, and "stillend"
    // still shows only 7p.
    for (const Prompt& p : prompts) {
        const Snapshot s = snap(p.snap);
        EXPECT_NE(snap_row(s, 21).find(p.prompt), std::string::npos) << p.snap << ": " << snap_row(s, 21);
        EXPECT_EQ(snap_text(s, 2, 12, 10), p.field) << p.snap;
    }
    EXPECT_EQ(snap_attr(snap("first"), 2, 12), 0x71);   // the field being edited
    const Book books[] = {book("033SP88N"), book("033FA88N"), book("033WI89N")};
    // 7p-11p on Saturday and Sunday: hours 19-22, slots 15-18 of records 75 + slot
    // and 95 + slot, 4 quarter hours each, 32 a week.
    std::vector<std::pair<int, int>> weekend;
    // Each hour adds one record for Saturday and one for Sunday, both weighted by the hour's four
    // quarter hours.
    for (int s = 15; s <= 18; ++s)
        weekend.insert(weekend.end(), {{75 + s, 4}, {95 + s, 4}});
    // 12m-5a Monday-Friday: midnight-1 a.m. (record 55, 4 x 5) and 1-5 a.m. (record 1, 16 x 5).
    const std::vector<std::pair<int, int>> night = {{55, 20}, {1, 80}};
    // The records to add up with their weights, and the factor for the average. The factor is the
    // sum of the weights: 4 hours x 4 quarters x 2 days = 32, and 20 + 80 = 100.
    struct Daypart {
        const char* snap;
        const char* text;
        std::vector<std::pair<int, int>> records;
        int factor;
    } dayparts[] = {
        {"weekend", " 7p - 11p SA-SU", weekend, 32},
        {"evening", " 6a - 12m M-F  ", {{2, 1}}, 1},   // 12a shown as 12m: the standard daypart of record 2
        {"night", "12m -  5a M-F  ", night, 100},
    };
    for (const Daypart& d : dayparts) {
        const Snapshot s = snap(d.snap);
        EXPECT_EQ(snap_text(s, 2, 12, 15), d.text) << d.snap;
        for (int p = 1; p <= 4; ++p) {
            // The call letters are read from the screen, so the expected figures are worked out
            // for whatever station stands in that place.
            const std::string call = trim(snap_text(s, 3 * p + 6, 2, 9));
            for (int c = 0; c < 3; ++c) {
                // Does for one book what the report has to do for a daypart of the user's own:
                // weights the records, adds them and divides by the factor.
                const Fig f = built(books[c], call, d.records, d.factor, kAdults);
                EXPECT_EQ(snap_text(s, 3 * p + 6, 11 * (c + 1) + 5, 4), rating(f)) << d.snap << call << c;
                EXPECT_EQ(snap_text(s, 3 * p + 7, 11 * (c + 1) + 5, 4), share(f)) << d.snap << call << c;
            }
        }
    }
}

TEST_F(Wdtpt, TheChoiceOfTheTwoBooksCompared)
{
    // Space switches the mark under the cursor. Enter and F10 are both refused with one book
    // marked and again with three, hence four tones. Left and Space then unmark the first book,
    // leaving 2 and 3. F4 starts with no marks: the first time Esc gives it up, the second time
    // books 1 and 3 are taken.
    const RunResult r = run(with({"Enter", "\"6a\"", "\"10a\"", "\"mf\"", "Enter", "@snap choice", "Space",
                                  "@snap one", "Enter", "F10", "End", "Space", "Home", "Right", "Space",
                                  "@snap three", "Enter", "F10", "Left", "Space", "@snap two", "Enter", "@snap list",
                                  "F4", "Space", "Right", "Space", "Esc", "@snap kept", "F4", "Space", "End", "Space",
                                  "F10", "@snap changed"},
                                 {"Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // Enter with one and with three books marked, F10 with three: a message each.
    EXPECT_EQ(run_tones(keyed.keys.snaps), (Tones{{500, 4}, {500, 4}, {500, 4}, {500, 4}}));
    const Snapshot choice = snap("choice");
    // Each book has three cells, its digit between two places for the cursor marks. The digits are
    // therefore in columns 62, 65 and 68.
    EXPECT_EQ(snap_text(choice, 5, 61, 16), "\u25BA1\u25C4 2  3        ");
    // The cursor alone does not highlight a book; its digit keeps the normal colour until Space
    // marks it.
    EXPECT_EQ(snap_attr(choice, 5, 62), 0x17);
    EXPECT_EQ(snap_attr(choice, 5, 61), 14);
    EXPECT_NE(snap_row(choice, 21).find("Arrow keys to move cursor, [Space Bar] to select.  [F10] when done."),
              std::string::npos);
    EXPECT_EQ(snap_attr(snap("one"), 5, 62), 0x71);
    const Snapshot three = snap("three");
    for (int col : {62, 65, 68})
        EXPECT_EQ(snap_attr(three, 5, col), 0x71) << col;
    // The cursor stands on the book marked last, which was the second.
    EXPECT_EQ(snap_text(three, 5, 61, 9), " 1 \u25BA2\u25C4 3 ");
    const Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 8, 47, 9), "Bk 2 to 3");
    EXPECT_EQ(snap_text(list, 5, 61, 9), " 1  2  3 ");   // the cursor marks gone
    // Esc keeps both the heading and the figures, though two other books had just been marked.
    EXPECT_EQ(snap_text(snap("kept"), 8, 47, 9), "Bk 2 to 3");
    EXPECT_EQ(snap_text(snap("kept"), 9, 48, 7), snap_text(list, 9, 48, 7));
    const Snapshot changed = snap("changed");
    EXPECT_EQ(snap_text(changed, 8, 47, 9), "Bk 1 to 3");
    // Only the two books compared are read, so index 1 here is the report's third column.
    const Book books[] = {book("033SP88N"), book("033WI89N")};
    EXPECT_EQ(snap_text(changed, 9, 48, 7),
              change(rating(standard(books[0], "WAAA", 4, kAdults)), rating(standard(books[1], "WAAA", 4, kAdults))));
}

// A trend needs two books. The report refuses whether the market has only one or the user gave
// only one.
TEST_F(Wdtpt, OneBookCannotBeTrendedAndTheMenuComesBack)
{
    // One book in the market, one in the header.
    for (const V& settings : {V{"PLANPROBE_AVAIL=1", "PLANPROBE_BOOKS=033FA88N,033SP88N"},
                              V{"PLANPROBE_BOOKS=033FA88N", "PLANPROBE_AVAIL=3"}}) {
        // The first setting is enough to tell the two cases apart in a failure.
        const std::string setting = settings[0];
        const RunResult r = run({"Enter", "@snap menu", "Esc"}, settings);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        EXPECT_EQ(run_tones(keyed.keys.snaps), kOneMessage) << setting;
        // No key is pressed between Enter and the snapshot, so the return to the menu is the
        // report's own doing.
        EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER") << setting;
        EXPECT_NE(r.out.find("wdta fresh=1"), std::string::npos) << setting;
    }
}

TEST_F(Wdtpt, AMissingRatingFileIsSaidAndTheMenuComesBackWithTheSelectionUndone)
{
    // One of the three books loses its rating file; the other two are complete, but the report
    // still does not go on.
    ASSERT_EQ(std::remove(machine_path(m, "C:\\WDTDATA\\033SP88N.RTG").c_str()), 0);
    const RunResult r = run(with(with({"Enter"}, kMorningFirstPair), {"@snap menu", "\"a\"", "Enter", "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(run_tones(keyed.keys.snaps), kOneMessage);
    EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER");
    // The block must come back with no stations selected, even though the report stopped halfway.
    EXPECT_NE(r.out.find("selected=0: demo=1\nwdta"), std::string::npos) << r.out;
}

// Goes along the command bar by letter, End and Tab, and ends by quitting from the list.
TEST_F(Wdtpt, TheCommandBarAndItsDemographic)
{
    // One demographic: Demo says so and the bar comes back.
    const RunResult r = run(with(with({"Enter"}, kMorningFirstPair),
                                 {"Enter", "@snap bar", "\"d\"", "@snap demo", "Enter", "@snap stays", "End",
                                  "@snap end", "Tab", "@snap wrapped", "Esc", "@snap list", "Enter", "Alt-F10",
                                  "\"y\"", "Enter"}),
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N", "PLANPROBE_DEMOS=1"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // The message, then the quit question's.
    EXPECT_EQ(run_tones(keyed.keys.snaps), (Tones{{500, 4}, {500, 4}}));
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_text(bar, 21, 10, 6), " Menu ");
    EXPECT_EQ(snap_attr(bar, 21, 10), 0x71);
    EXPECT_EQ(snap_text(bar, 21, 25, 14), " Next Daypart ");
    EXPECT_EQ(snap_text(bar, 21, 48, 7), " Print ");
    EXPECT_EQ(snap_text(bar, 21, 64, 6), " Demo ");
    EXPECT_EQ(snap_text(bar, 20, 0, 1), "\u2554");
    // A letter only moves the highlight; the command is carried out by the Enter that follows.
    EXPECT_EQ(snap_attr(snap("demo"), 21, 64), 0x71);
    // After the message the bar starts at Menu again, not at the command that was refused.
    EXPECT_EQ(snap_attr(snap("stays"), 21, 10), 0x71);
    EXPECT_EQ(snap_attr(snap("end"), 21, 64), 0x71);
    // Tab from the last command goes round to the first.
    EXPECT_EQ(snap_attr(snap("wrapped"), 21, 10), 0x71);
    // Esc on the bar goes back to the list, so the help line of the list is there again.
    EXPECT_NE(snap_row(snap("list"), 21).find("[F10] when done."), std::string::npos);
    // Alt-F10 and Yes: the radio main menu with the block.
    EXPECT_NE(r.out.find("wdta fresh=0"), std::string::npos) << r.out;
}

TEST_F(Wdtpt, ABuyingBlockHandedToTheTrendReportIsSaidThenTheMainMenu)
{
    // The probe under a buying program's name starts the chain this time, so the trend report is
    // entered with a block of the wrong side.
    ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + "WDTCM"));
    // The script is empty: message and return to the main menu have to happen without any key.
    const RunResult r = keyed_run(m, {}, machine_path(m, std::string(kProg) + "WDTCM"), {}, "C:\\WDTDATA",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"}, &keyed);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // The probe's line must be the whole output, so no other program on the way printed anything.
    EXPECT_EQ(r.out, "wdta fresh=0\n");
    EXPECT_EQ(run_tones(keyed.keys.snaps), kOneMessage);
}

TEST_F(Wdtpt, APrinterOutOfPaperIsSaidAndTheBarComesBack)
{
    // Paper out (48), then ready again (144): the second print goes through.
    std::remove((m.root + "/lpt1.prn").c_str());
    // The printer's state is changed by steps of the script itself, between the keys, so both
    // prints happen in one run of the report.
    const RunResult r = run(with(with({"Enter"}, kMorningFirstPair),
                                 {"Enter", "@printer LPT1 48", "\"p\"", "Enter", "@snap bar", "@printer LPT1 144",
                                  "\"p\"", "Enter", "\"m\"", "Enter", "Esc"}),
                            {"PLANPROBE_BOOKS=033FA88N,033SP88N,033WI89N", "PLANPROBE_SELECT=1-4"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // Only the first attempt gives a message; the second one is silent.
    EXPECT_EQ(run_tones(keyed.keys.snaps), kOneMessage);
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_attr(bar, 21, 10), 0x71);   // the bar again, Menu highlighted
    // The list is still shown behind the bar after the failure.
    EXPECT_EQ(snap_text(bar, 9, 2, 4), "WAAA");
    // Four stations, once: the failed attempt left nothing in the print file.
    EXPECT_EQ(stations_printed(printed()), 4);
}

}  // namespace
