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
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";
// The stand-in header's first demographic: adults 18+, every cell but 12-17.
const std::vector<int> kAdults = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
const std::vector<int> kMen3549 = {3, 4};
const std::vector<int> kWomen2554 = {10, 11, 12, 13};

// A survey as the test reads it.
struct Book {
    ArbSurvey arb;
    RtgFile rtg;
};

// The figures of one station entry in one book, as the report is to show them.
struct Fig {
    bool absent = false;
    double v = 0, total = 0, universe = 0;
};

std::string fmt1(double x, int width)
{
    char b[32];
    std::snprintf(b, sizeof b, "%*.1f", width, std::floor(x * 10 + 0.5) / 10);
    return b;
}

class Wdtpt : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpt", std::string(kProg) + "WDTPT"));
        for (const char* n : {"WDTPH", "WDTPC", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* b : {"033sp88n", "033fa88n", "033wi89n", "033su89n"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/planner/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
        for (const char* b : {"030fa89f", "030sp89f", "030fa88f"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
    }
    // wdtpa, then Trends through the stand-in header with these settings.
    RunResult run(const V& script, const V& settings)
    {
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"};
        env.insert(env.end(), settings.begin(), settings.end());
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTPA"), {}, "C:\\WDTDATA", env, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    Book book(const std::string& base)
    {
        Book b;
        EXPECT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
        const std::string path = "C:\\WDTDATA\\" + base;
        EXPECT_EQ(arb_read((path + ".ARB").c_str(), 100, &b.arb), 0) << base;
        EXPECT_EQ(rtg_read((path + ".RTG").c_str(), b.arb.station_count(), &b.rtg), 0) << base;
        return b;
    }
    std::string printed()
    {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    KeyedRun keyed;
};

// A standard daypart's record: the station's cells summed, the market's, the universe.
Fig standard(const Book& b, const std::string& call, int record, const std::vector<int>& cells)
{
    Fig f;
    int block = 0;
    for (int k = 1; k <= b.arb.station_count() && block == 0; ++k)
        if (b.arb.stations[static_cast<size_t>(k - 1)][0] == call)
            block = k;
    f.absent = block == 0;
    for (int c : cells) {
        f.universe += static_cast<double>(b.arb.universes[static_cast<size_t>(c)]);
        f.total += rtg_cell(rtg_record(b.rtg, record), 0, c);
        if (block)
            f.v += rtg_cell(rtg_record(b.rtg, record), block, c);
    }
    return f;
}

Fig combine(const Fig& a, const Fig& b)
{
    Fig f = a;
    f.absent = a.absent && b.absent;
    f.v = (a.absent ? 0 : a.v) + (b.absent ? 0 : b.v);
    return f;
}

std::string rating(const Fig& f) { return f.absent ? "----" : fmt1(f.v / f.universe * 100, 4); }
std::string share(const Fig& f) { return f.absent ? "----" : fmt1(f.v / f.total * 100, 4); }
std::string change(const std::string& a, const std::string& b)
{
    if (a == "----" || b == "----")
        return "------%";
    const double x = std::stod(a), y = std::stod(b);
    if (x == 0)
        return y == 0 ? "   0.0%" : "  N/A  ";
    return fmt1((y - x) / x * 100, 6) + "%";
}

// Daypart 6a-10a Monday-Friday, the first two columns compared.
const V kMorningFirstPair = {"\"6a\"", "\"10a\"", "\"mf\"", "Enter", "Space", "Right", "Space", "Enter"};

V with(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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
        const int row = 3 * p + 6;
        EXPECT_EQ(snap_text(list, row, 2, 14), std::string(calls[p - 1]) + "      Rtg:") << p;
        std::string rt[3], sh[3];
        for (int c = 0; c < 3; ++c) {
            const Fig f = standard(books[c], calls[p - 1], 4, kAdults);
            rt[c] = rating(f);
            sh[c] = share(f);
            EXPECT_EQ(snap_text(list, row, 11 * (c + 1) + 5, 4), rt[c]) << calls[p - 1] << c;
            EXPECT_EQ(snap_text(list, row + 1, 11 * (c + 1) + 5, 4), sh[c]) << calls[p - 1] << c;
        }
        EXPECT_EQ(snap_text(list, row, 48, 7), change(rt[0], rt[1])) << calls[p - 1];
        EXPECT_EQ(snap_text(list, row + 1, 48, 7), change(sh[0], sh[1])) << calls[p - 1];
    }
    // What the figures were made to show.
    EXPECT_EQ(snap_text(list, 9, 16, 26), " 2.0        1.5        1.8");
    EXPECT_EQ(snap_text(list, 9, 48, 7), " -25.0%");
    EXPECT_EQ(snap_text(list, 12, 48, 7), "  N/A  ");
    EXPECT_EQ(snap_text(list, 15, 48, 7), "   0.0%");
    EXPECT_EQ(snap_text(list, 18, 27, 4), "----");
    EXPECT_EQ(snap_text(list, 18, 48, 7), "------%");
    EXPECT_EQ(snap_text(list, 19, 2, 14), "CLASSIC R Shr:");
    EXPECT_EQ(snap_text(list, 21, 14, 53), "Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done.");

    // The combo, last of the list: its two stations together, WAAA alone where WDDD is missing.
    const Snapshot end = snap("end");
    EXPECT_EQ(snap_text(end, 18, 2, 14), "WAAA+DDD  Rtg:");
    EXPECT_EQ(snap_text(end, 19, 2, 14), "COMBO     Shr:");
    for (int c = 0; c < 3; ++c) {
        const Fig f = combine(standard(books[c], "WAAA", 4, kAdults), standard(books[c], "WDDD", 4, kAdults));
        EXPECT_EQ(snap_text(end, 18, 11 * (c + 1) + 5, 4), rating(f)) << c;
        EXPECT_EQ(snap_text(end, 19, 11 * (c + 1) + 5, 4), share(f)) << c;
    }
    EXPECT_EQ(snap_text(end, 18, 27, 4), snap_text(list, 9, 27, 4));
}

}  // namespace
