// The audience composition report wdtpc as a real program, entered from the
// planner menu through the stand-in header; its figures checked against the
// test's own reading of the reference book.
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

// Ends in a backslash, so a program name can be appended as it stands.
constexpr const char* kProg = "C:\\WDTPROG\\";

// The stand-in header's demographics.
const std::vector<int> kAdults = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
// Cells 0-7 are men and 8-15 women, both by rising age. 10 is women 25-34, 11 and 12 together are
// 35-49, and 13 is 50-54. kAdults leaves out 0 and 8, the two 12-17 cells.
const std::vector<int> kWomen2554 = {10, 11, 12, 13};
const std::vector<int> kMen3549 = {3, 4};

// Sets up the machine and its survey files, starts the report through run(), and then gives access
// to what the run left behind: snapshots through snap() and printer output through printed(). The
// helpers after the class work out the expected text from the survey book, so a test compares two
// separate calculations.
class Wdtpc : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps gtest from entering the test body, so no test runs on a
        // half-installed machine.
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpc", std::string(kProg) + "WDTPC"));
        // One probe program is installed under three names. What it writes ends up in r.out, where
        // the tests look for the selection it reports once the report has returned.
        for (const char* n : {"WDTPH", "WDTPE", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* b : {"033sp88n", "033wi89n"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/planner/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
        // The FRESNO survey comes from a different source directory than the two LAKEVIEW ones,
        // hence the separate loop.
        for (const char* ext : {".arb", ".rtg"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/032sp89f" + ext,
                                        std::string("C:\\WDTDATA\\032sp89f") + ext));
    }
    // wdtpa, then Audience Composition through the stand-in header.
    RunResult run(const V& script, const V& settings)
    {
        // The date is set to a fixed value so that the run is not given the day on which the test
        // happens to be executed. A test's own settings are added after these two.
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"};
        env.insert(env.end(), settings.begin(), settings.end());
        // The menu keys go in front of the test's script, so a script starts inside the report.
        // The run's snapshots and failure text go into keyed, so snap() makes sense after run(),
        // and a test with two runs has to read the first one's snapshots before starting the
        // second.
        return keyed_run(m, with({"\"a\"", "Enter"}, script), machine_path(m, std::string(kProg) + "WDTPA"), {},
                         "C:\\WDTDATA", env, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::string printed()
    {
        // Binary mode keeps carriage returns and form feeds as they were written, which the byte
        // comparison needs. If the file cannot be opened the result is an empty string, and the
        // comparison fails there.
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    KeyedRun keyed;
};

// The columns of a sex group: the whole half (0-7 men, 8-15 women, both for persons) and its age groups.
std::vector<std::vector<int>> columns(bool men, bool women)
{
    // The seven age groups as cell offsets within one half. The fourth group, 35-49, spans two
    // cells; the others have one each.
    const std::vector<std::vector<int>> ages = {{0}, {1}, {2}, {3, 4}, {5}, {6}, {7}};
    std::vector<std::vector<int>> out(8);
    for (int half = 0; half < 2; ++half) {
        // With both sexes wanted, the second pass appends to the same columns: column 4 is {3, 4}
        // for men, {11, 12} for women and {3, 4, 11, 12} for persons.
        if ((half == 0 && !men) || (half == 1 && !women))
            continue;
        for (int c = 0; c < 8; ++c)
            out[0].push_back(8 * half + c);
        for (size_t g = 0; g < ages.size(); ++g)
            for (int c : ages[g])
                out[g + 1].push_back(8 * half + c);
    }
    return out;
}

// A row as the report is to show it: rating on the demographic's universe,
// then the demographic's and each age group's part of the sex group's audience.
struct Row {
    std::string rating;
    std::vector<std::string> parts;   // column 0..7
    // Kept unrounded so that a test can expect 100 almost exactly; parts rounded to one decimal
    // could add up to a little more or less.
    double sum = 0;                   // of the age groups' parts, unrounded
};

// t is the demographic's audience, v[0] that of the whole sex group and v[1] to v[7] those of its
// age groups. The universe must be above 0. With t = 50, v[0] = 80 and a universe of 14000, the
// rating is 0.357 and column 0 is 62.5 percent.
Row row(double t, const std::vector<double>& v, double universe)
{
    Row r;
    const double rating = t / universe * 100;
    // Anything below 0.05 would round to 0.0 and is left blank instead. The blanks are as wide as
    // the figure, so the columns after it keep their places.
    r.rating = rating < 0.05 ? "      " : fmt1(rating, 6);
    for (int col = 0; col < 8; ++col) {
        // An empty sex group gives 0 for each part instead of a division by zero, and sum then
        // stays 0. Column 0 takes t, because v[0] over itself would always read 100; it is also
        // kept out of sum, being no age group.
        const double part = v[0] == 0 ? 0 : (col == 0 ? t : v[static_cast<size_t>(col)]) / v[0] * 100;
        r.parts.push_back(part < 0.05 ? "       " : fmt1(part, 6) + "%");
        if (col > 0)
            r.sum += part;
    }
    return r;
}

// The row of survey blocks (one, or a combo's two) on a standard daypart's record.
Row standard_row(const Book& b, const std::vector<int>& blocks, int record, const std::vector<int>& demo,
                 bool men, bool women)
{
    const std::vector<std::vector<int>> cols = columns(men, women);
    double t = 0, universe = 0;
    std::vector<double> v(8, 0);
    // Audiences are added over the blocks before any percentage is taken. A combo of 1 and 4 is
    // thus rated on the two audiences together.
    for (int block : blocks) {
        t += cells(b, block, record, demo);
        for (int col = 0; col < 8; ++col)
            v[static_cast<size_t>(col)] += cells(b, block, record, cols[static_cast<size_t>(col)]);
    }
    // The universe is summed outside the block loop, since both stations of a combo share the same
    // population. Adding it once for each block would halve a combo's rating.
    for (int c : demo)
        universe += static_cast<double>(b.arb.universes[static_cast<size_t>(c)]);
    return row(t, v, universe);
}

std::string screen_row(const std::string& call, const Row& r)
{
    std::string s = call;
    // resize() pads short call letters and cuts long ones to 9 places. The whole row is 9 + 6 + 7
    // + 2 + 7 * 7 = 73 screen columns, the width the tests read; the bar fills one column though
    // it takes several bytes.
    s.resize(9, ' ');
    s += r.rating + r.parts[0] + " \u2502";
    for (int col = 1; col < 8; ++col)
        s += r.parts[static_cast<size_t>(col)];
    return s;
}

// Asks for 6 to 10 a.m., Monday to Friday, the daypart whose figures standard_row() is told to
// take from record 4.
const V kMorning = {"\"6a\"", "\"10a\"", "\"mf\"", "Enter"};

TEST_F(Wdtpc, CompositionsByAgeWithinTheSexGroupOfEachDemographic)
{
    // LAKEVIEW, Winter 89 the reference book; WAAA and WDDD as a combo.
    const RunResult r = run(with(kMorning, {"@snap adults", "End", "@snap combo", "Enter", "\"d\"", "Enter", "Down",
                                            "Enter", "@snap women", "Enter", "\"d\"", "Enter", "Up", "Esc",
                                            "@snap esc", "Enter", "\"d\"", "Enter", "Down", "Enter", "@snap men",
                                            "Enter", "\"m\"", "Enter", "Esc"}),
                            {"PLANPROBE_BOOKS=033SP88N,033WI89N", "PLANPROBE_COMBOS=1+4"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Book b = read_book(m, "033WI89N");
    ASSERT_EQ(b.arb.station_count(), 26);
    struct Case {
        const char* snap;
        // A reference is enough here, as the demographics are constants of the namespace and
        // outlive the table.
        const std::vector<int>& demo;
        bool men, women;
        const char* letter;
        const char* age;
    } cases[] = {
        {"adults", kAdults, true, true, "P", "P18+"},
        {"women", kWomen2554, false, true, "W", "W25-54"},
        {"esc", kWomen2554, false, true, "W", "W25-54"},   // Esc in the picker: the same demographic
        {"men", kMen3549, true, false, "M", "M35-49"},
    };
    for (const Case& c : cases) {
        const Snapshot s = snap(c.snap);
        EXPECT_EQ(snap_text(s, 1, 30, 20), "AUDIENCE COMPOSITION") << c.snap;
        EXPECT_EQ(snap_text(s, 3, 11, 13), " 6a - 10a M-F") << c.snap;
        EXPECT_EQ(snap_text(s, 3, 47, 19), "Period: WINTER 1989") << c.snap;
        EXPECT_EQ(snap_text(s, 4, 3, 16), "Market: LAKEVIEW") << c.snap;
        EXPECT_EQ(snap_text(s, 6, 14, 3), "Rtg") << c.snap;
        EXPECT_EQ(trim(snap_text(s, 6, 18, 6)), c.age) << c.snap;
        EXPECT_EQ(snap_text(s, 6, 27, 6), std::string(c.letter) + "12-17") << c.snap;
        EXPECT_EQ(snap_text(s, 6, 48, 6), std::string(c.letter) + "35-49") << c.snap;
        EXPECT_EQ(snap_text(s, 6, 71, 4), std::string(c.letter) + "65+") << c.snap;
        EXPECT_EQ(snap_attr(s, 6, 14), 0x1F) << c.snap;
        for (int p = 1; p <= 12; ++p) {
            // Rows count from 0. Places 1-6 are on rows 7-12 and places 7-12 on rows 14-19, so row
            // 13 lies between the two blocks.
            const int screen = p <= 6 ? 6 + p : 7 + p;
            const Row want = standard_row(b, {p}, 4, c.demo, c.men, c.women);
            EXPECT_EQ(snap_text(s, screen, 2, 73), screen_row(b.arb.stations[static_cast<size_t>(p - 1)][0], want))
                << c.snap << " " << p;
            // A station without audience in the sex group has a sum of 0, so the parts can be
            // expected to reach 100 only where there is something to divide.
            if (want.sum > 0) {
                EXPECT_NEAR(want.sum, 100.0, 1e-9);
            }
        }
        EXPECT_EQ(snap_attr(s, 7, 25), 14) << c.snap;
        EXPECT_EQ(snap_text(s, 13, 2, 9), "         ") << c.snap;   // row 14 stays free
    }
    // The combo: its stations' audiences summed, not its stations' percentages averaged.
    const Snapshot combo = snap("combo");
    // With 26 stations the combo is entry 27. The last page of twelve starts at 27 - 12 + 1 = 16,
    // which puts the combo in place 12, on row 19.
    EXPECT_EQ(snap_text(combo, 19, 2, 73), screen_row("WAAA+DDD", standard_row(b, {1, 4}, 4, kAdults, true, true)));
    EXPECT_EQ(snap_text(combo, 7, 2, 9), "WLV16-FM ");   // the last page: 16..27
}

TEST_F(Wdtpc, AnEndOfTwelveAStaysAsTypedAndIsBuiltFromTheHours)
{
    const RunResult r = run({"\"6a\"", "\"12a\"", "\"mf\"", "Enter", "@snap list", "Esc", "Esc"},
                            {"PLANPROBE_BOOKS=033SP88N,033WI89N"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot s = snap("list");
    EXPECT_EQ(snap_text(s, 3, 11, 13), " 6a - 12a M-F");
    const Book b = read_book(m, "033WI89N");
    // Hours 6 a.m. to midnight: Monday-Friday records 57-74, 20 quarter hours a week each, 360 in all.
    std::vector<int> records;
    for (int rec = 57; rec <= 74; ++rec)
        records.push_back(rec);
    const std::vector<std::vector<int>> cols = columns(true, true);
    for (int p = 1; p <= 6; ++p) {
        double t = 0;
        std::vector<double> v(8, 0);
        for (int rec : records) {
            // An hour has 4 quarter hours on each of 5 days, hence the weight of 20, and 18 such
            // hours make the 360 divided by below. If all 18 records held 90, the result would be
            // 20 * 90 * 18 / 360 = 90.
            t += 20 * cells(b, p, rec, kAdults);
            for (int col = 0; col < 8; ++col)
                v[static_cast<size_t>(col)] += 20 * cells(b, p, rec, cols[static_cast<size_t>(col)]);
        }
        // The parts are ratios and would come out the same without this division, but the rating
        // would be 360 times too high.
        t /= 360;
        for (double& x : v)
            x /= 360;
        // The universe is given as a number here, so an average audience of 140 would be rated
        // 1.0.
        EXPECT_EQ(snap_text(s, 6 + p, 2, 73), screen_row(b.arb.stations[static_cast<size_t>(p - 1)][0], row(t, v, 14000)))
            << p;
    }
}

TEST_F(Wdtpc, ThePrintOutByteForByteOverTwoPages)
{
    // FRESNO, 72 stations: 50 a page.
    const RunResult r = run(with(kMorning, {"Enter", "\"p\"", "Enter", "@snap choice", "Enter", "\"m\"", "Enter",
                                            "\"h\"", "Enter", "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=032SP89F"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_text(snap("choice"), 12, 31, 14), " Top 20       ");
    const Book b = read_book(m, "032SP89F");
    ASSERT_EQ(b.arb.station_count(), 72);
    // Builds the heading of one page. Each resize() pads the left half of a line, so the right
    // half starts at a fixed column whatever the market or period is called.
    auto header = [](int page) {
        std::string s = "KVR Radio Planner\r\n" + std::string(73, ' ') + "Page " + std::to_string(page) + "\r\n";
        s += std::string(28, ' ') + "AUDIENCE COMPOSITION\r\n";
        std::string line = "Market: FRESNO Birch   ";
        line.resize(54, ' ');
        s += line + "Demo: ADULTS 18+\r\n";
        line = "Period: SPRING 1989 Metro";
        line.resize(51, ' ');
        s += line + "Daypart:  6a - 10a M-F\r\n\r\n";
        s += std::string(13, ' ') + "Rtg P18+     P12-17 P18-24 P25-34 P35-49 P50-54 P55-64   P65+\r\n";
        s += std::string(13, ' ') + "--- ------   ------ ------ ------ ------ ------ ------ ------\r\n";
        return s;
    };
    std::string expected = header(1);
    for (int n = 1; n <= 72; ++n) {
        // Station 51 opens the second page: a form feed, then the heading again with its own
        // number. The remaining 22 stations follow it.
        if (n == 51)
            expected += "\x0c" + header(2);
        const Row want = standard_row(b, {n}, 4, kAdults, true, true);
        std::string call = b.arb.stations[static_cast<size_t>(n - 1)][0];
        call.resize(9, ' ');
        // Same figures as screen_row(), but with a leading space and a plain ASCII bar in place of
        // the line-drawing one.
        expected += " " + call + want.rating + want.parts[0] + " |";
        for (int col = 1; col < 8; ++col)
            expected += want.parts[static_cast<size_t>(col)];
        expected += "\r\n";
    }
    expected += "\x0c";
    EXPECT_EQ(printed(), expected);
    // Back on the menu the planner's empty selection is empty again.
    EXPECT_NE(r.out.find("wdtpe kept=1 chosen=3 prev=2"), std::string::npos) << r.out;
    // The text searched for runs across the line end, so it matches only a selection line directly
    // followed by one that begins with wdta.
    EXPECT_NE(r.out.find("selected=0: demo=1\nwdta"), std::string::npos) << r.out;
}

TEST_F(Wdtpc, ThePlannersSelectionStaysItsOwnAndAMissingFileIsSaid)
{
    const RunResult r = run(with(kMorning, {"@snap list", "Esc", "\"h\"", "Enter", "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=033SP88N,033WI89N", "PLANPROBE_SELECT=5,2"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_NE(r.out.find("selected=2:5,2 demo=1\nwdta"), std::string::npos) << r.out;
    const Snapshot list = snap("list");
    // The list keeps the order of the selection, 5 before 2, and place 3 is blank because just two
    // stations were chosen.
    EXPECT_EQ(snap_text(list, 7, 2, 9), "KLV5-FM  ");
    EXPECT_EQ(snap_text(list, 8, 2, 9), "WBBB     ");
    EXPECT_EQ(snap_text(list, 9, 2, 9), "         ");
    EXPECT_NE(snap_row(list, 21).find("Enter or [F10] when done."), std::string::npos);

    // Takes away one of the book's two files and leaves the other. The ASSERT stops the test if
    // the file could not be removed, since the second run would then prove nothing.
    ASSERT_EQ(std::remove(machine_path(m, "C:\\WDTDATA\\033WI89N.RTG").c_str()), 0);
    const RunResult missing = run(with(kMorning, {"@snap menu", "Esc"}), {"PLANPROBE_BOOKS=033SP88N,033WI89N"});
    ASSERT_FALSE(missing.signaled) << keyed.failed << missing.err << missing.out;
    EXPECT_EQ(run_tones(keyed.keys.snaps), (std::vector<std::pair<int, int>>{{500, 4}}));
    EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER");
}

// The call letters of the 12 list places of a snapshot (rows 8-13 and 15-20).
std::string places(const Snapshot& s)
{
    // The slash after place 6 marks the gap between the blocks. The from() lambda in the scrolling
    // test builds its text the same way, trailing space included, so the two can be compared
    // directly.
    std::string out;
    for (int p = 1; p <= 12; ++p)
        out += trim(snap_text(s, p <= 6 ? 6 + p : 7 + p, 2, 9)) + (p == 6 ? "/" : " ");
    return out;
}

TEST_F(Wdtpc, TheTwoBlocksOfTheListScrollTogether)
{
    // Stations 1-20 are selected in order, so a list place is also a station number. Twelve of the
    // 20 fit, which makes 9 the last possible first place: PgDn and End both stop there.
    const RunResult r = run(with(kMorning, {"Down", "@snap down", "Up", "@snap up", "Up", "@snap top", "PgDn",
                                            "@snap pgdn", "End", "@snap end", "Down", "@snap bottom", "Esc", "Esc"}),
                            {"PLANPROBE_BOOKS=033SP88N,033WI89N", "PLANPROBE_SELECT=1-20"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Book b = read_book(m, "033WI89N");
    // The stations from list place `from` on.
    auto from = [&](int first) {
        std::string out;
        for (int p = 1; p <= 12; ++p)
            out += b.arb.stations[static_cast<size_t>(first + p - 2)][0] + (p == 6 ? "/" : " ");
        return out;
    };
    // The snapshots come from one run, so each expected position builds on the one before. An
    // empty message is checked too: the line has to be clear again after a key that could move,
    // and End at place 9 says nothing either.
    struct Case {
        const char* snap;
        int first;
        const char* message;
    } cases[] = {{"down", 2, ""}, {"up", 1, ""}, {"top", 1, "At top of list."}, {"pgdn", 9, ""},
                 {"end", 9, ""},  {"bottom", 9, "At bottom of list."}};
    for (const Case& c : cases) {
        const Snapshot s = snap(c.snap);
        EXPECT_EQ(places(s), from(c.first)) << c.snap;
        EXPECT_EQ(snap_row(s, 24), c.message) << c.snap;
        EXPECT_EQ(snap_text(s, 13, 2, 20), std::string(20, ' ')) << c.snap;   // row 14 stays free
        // The figures of the row that crossed into the second block are its own.
        const Row want = standard_row(b, {c.first + 6}, 4, kAdults, true, true);
        // Row 14 shows place 7, which is station first + 6, or index first + 5 in the book. After
        // one Down first is 2, so the row belongs to station 8.
        EXPECT_EQ(snap_text(s, 14, 2, 73), screen_row(b.arb.stations[static_cast<size_t>(c.first + 5)][0], want))
            << c.snap;
    }
}

}  // namespace
