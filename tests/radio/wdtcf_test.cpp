// The frequency distribution wdtcf as a real program, reached from the
// schedule selection: its list of stations, its menu, its print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/fixer.h"
#include "tests/radio/schedcalc.h"

namespace {

using namespace schedcalc;

constexpr int kFirstRow = 6, kTotalRow = 19;

class Wdtcf : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    // Built from m, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    Runner run{m, {}};
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        for (const char* n : {"wdtcm", "wdtcf"})
            ASSERT_TRUE(machine_install(m, bin_dir() + "/" + n, std::string(kProg) + n));
        for (const char* n : {"WDTCK", "WDTCS", "WDTA"})
            ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + std::string(n)));
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        for (const char* n : {"wdtsav.ctl", "wdtsav.001"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
        ASSERT_TRUE(machine_enter(m, "C:\\"));
    }
    // The schedule selection's first item, then the keys of the distribution.
    RunResult distribution(const std::string& file, V keys)
    {
        // keys is a copy, so the way in and the way out can be added around it without changing
        // the caller's list.
        keys.insert(keys.begin(), {"F10", "Enter"});
        keys.insert(keys.end(), {"Esc", "Alt-X"});   // back to the schedule selection, and out
        return run.open(file, keys);
    }
};

TEST_F(Wdtcf, MoreThanTwelveStationsPageWithTheirMessages)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    // Two more than the twelve that fit on a page. The second page stays full and so starts at
    // station 14 - 12 + 1 = 3.
    b.n_selected = 14;
    for (int s = 1; s <= 14; ++s) {
        b.selection(0, s) = static_cast<int16_t>(s);
        b.selection(s, 0) = 5;
        for (int d = 1; d <= 5; ++d) {
            b.selection(d, s) = static_cast<int16_t>(d);
            b.duration(d, s) = 60;
            // Gives 2, 3 and 1 spots in turn, so neighbouring stations differ.
            b.spots(d, s, 1) = static_cast<int16_t>(s % 3 + 1);
        }
    }
    // Has to come after the cells are set and before the block is written, so that the sums in the
    // file fit the new spots.
    spotsum(b);
    write(m, "WDTSAV.040", b);
    const RunResult r = distribution("WDTSAV.040", {"@snap list", "Up", "@snap top", "PgUp", "@snap first", "PgDn",
                                                    "@snap p2", "PgDn", "@snap last", "Down", "@snap bottom", "Home",
                                                    "@snap home"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot list = run.snap("list");
    EXPECT_EQ(FNTRIM(snap_row(list, 21), 0), "Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done.");
    EXPECT_EQ(snap_text(list, kFirstRow, 2, 9), "WXYZ     ");
    EXPECT_EQ(snap_text(list, kFirstRow + 6, 2, 9), std::string(9, ' '));   // between the two blocks
    EXPECT_EQ(snap_text(list, kFirstRow + 7, 2, 9), "KBBB-FM  ");             // the seventh station
    EXPECT_EQ(snap_text(list, kFirstRow + 12, 2, 9), "KGGG-FM  ");            // the twelfth
    EXPECT_EQ(snap_text(list, kTotalRow, 2, 12), "Total:      ");
    EXPECT_EQ(snap_text(list, 5, 13, 10), "   1+   2+");
    EXPECT_EQ(snap_text(run.snap("top"), 24, 0, 15), "At top of list.");
    EXPECT_EQ(snap_text(run.snap("first"), 24, 0, 19), "First page of list.");
    const Snapshot p2 = run.snap("p2");
    EXPECT_EQ(snap_text(p2, kFirstRow, 2, 9), "ABCD     ");         // stations 3..14
    EXPECT_EQ(snap_text(p2, kFirstRow + 12, 2, 9), "KIII-FM  ");
    // The move to another page has cleared the message left by PgUp.
    EXPECT_EQ(snap_text(p2, 24, 0, 19), std::string(19, ' '));
    EXPECT_EQ(snap_text(run.snap("last"), 24, 0, 18), "Last page of list.");
    EXPECT_EQ(snap_text(run.snap("bottom"), 24, 0, 18), "At bottom of list.");
    EXPECT_EQ(snap_text(run.snap("home"), kFirstRow, 2, 9), "WXYZ     ");
}

TEST_F(Wdtcf, OneDemographicAndAMissingProgramAreSaidAndTheMenuStays)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    // Cell (0, 0) is the number of demographics; with 1, the Demo item has nothing to switch to
    // and just gives its message.
    b.demo_cells(0, 0) = 1;
    write(m, "WDTSAV.041", b);
    // The menu: Demo, then the Optimizer, which is not installed; Esc is Modify.
    const RunResult r = distribution("WDTSAV.041", {"Enter", "\"d\"", "Enter", "\"o\"", "Enter", "@snap menu", "Esc"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(run.messages(), (V{"Only one demo is available.", "Program file missing."}));
    const Snapshot menu = run.snap("menu");
    // The failed start leaves the highlight where it was, and the menu still takes the Esc that
    // follows.
    EXPECT_EQ(snap_text(menu, 20, 30, 11), " Optimizer ");
    EXPECT_EQ(snap_attr(menu, 20, 30), 113);
}

TEST_F(Wdtcf, ThePrintHasTheScreensLevels)
{
    const RunResult r = distribution("WDTSAV.001", {"@snap list", "Enter", "\"p\"", "Enter", "\"m\"", "Enter"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot list = run.snap("list");
    std::string heading;
    // Thirteen levels of five characters each make the 65 read from the screen, with one blank
    // less before the numbers from 10 on.
    for (int n = 1; n <= 13; ++n)
        heading += (n < 10 ? "   " : "  ") + std::to_string(n) + "+";
    EXPECT_EQ(snap_text(list, 5, 13, 65), heading);
    // The station and total rows are taken from the screen, so the test shows that print and
    // screen agree, not that the figures are right.
    std::string want = "KVR Radio Quilbexer\r\n" + Line().at(30, "FREQUENCY DISTRIBUTION").end() +
                       Line().at(35, "Adults 25-54").end() + "\r\n" +
                       Line().at(1, "   Market: DENVER").at(50, "Agency: Smith, Jones & Co").end() +
                       Line().at(1, "   Period: FALL 1989").at(51, "Brand: Spring 'Fix-it' sale").end() +
                       Line().at(1, "   Source: Birch Metro").at(39, "Desired Frequency:  3.5").end() + "\r\n" +
                       Line().at(14, heading).end() + "\r\n";
    // Each level is followed by a blank; the screen's rows end one short of it.
    for (int s = 0; s < 3; ++s)
        want += Line().at(3, snap_text(list, kFirstRow + s, 2, 76) + " ").end();
    want += "\r\n" + Line().at(3, snap_text(list, kTotalRow, 2, 77)).end();
    EXPECT_EQ(run.printed(), want);   // no eject code in this block
    // Rules out a page of zeros, which would agree with the screen just as well.
    EXPECT_GT(std::stof(snap_text(list, kTotalRow, 14, 4)), 0.0f);
}

}  // namespace
