// The combos module through a stand-in ranker over the sample schedule with
// one combo: the picker, the messages and combo.wdt, byte for byte (the
// snapshots count rows and columns from 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

class ComboRun : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun run;
    void SetUp() override { ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC"; }
    std::string go(const V& keys, const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> args{"L:\\WDTDATA\\WDTSAV.003"};
        args.insert(args.end(), extra.begin(), extra.end());
        // L: is mapped to the saved variant, while the data directory is on C:, so combo.wdt is
        // written apart from the schedule that was loaded.
        const RunResult r = keyed_run(m, keys, COMBOPROBE, args, "C:\\WDTDATA",
                                      {"KVR_SOUND=off", "KVR_DRIVE_L=" + m.root + "/variants/saved"}, &run);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(r.signaled) << run.failed << r.err;
        return r.out;
    }
    std::string file() { return machine_read(m, "C:\\WDTDATA\\030COMBO.WDT"); }
};

TEST_F(ComboRun, APickedPairBecomesTheSecondComboAndTheFileHoldsBoth)
{
    // The picker starts on station 1: two Downs reach 3, one more reaches 4, and F10 takes the
    // marked pair.
    const std::string out = go({"Enter", "Down", "Down", "Space", "Down", "Space", "F10", "@snap menu", "Esc"});
    EXPECT_NE(out.find("T=16 M=2 include=1 depth=0\n15 WXYZ/WXYZ-FM = 1+2\n16 ABCD/EFGH = 3+4\n"), std::string::npos)
        << out;
    // The count comes first, then three lines for a combo: its name and its two components. The
    // name has EFGH where the component line keeps EFGH-FM, so the two cannot stand in for each
    // other.
    EXPECT_EQ(file(), " 2 \r\nWXYZ/WXYZ-FM\r\nWXYZ\r\nWXYZ-FM\r\nABCD/EFGH\r\nABCD\r\nEFGH-FM\r\n");
    const Snapshot s = keyed_snap(run, "menu");
    EXPECT_EQ(snap_text(s, 1, 2, 6), "COMBOS");
    EXPECT_EQ(snap_text(s, 6, 40, 9), "ABCD/EFGH");
    EXPECT_EQ(snap_text(s, 6, 53, 4), "ABCD");
    EXPECT_EQ(snap_text(s, 6, 64, 7), "EFGH-FM");
}

TEST_F(ComboRun, TheSamePairEitherWayRoundIsRefusedAndEscLeavesTheFile)
{
    // Station 2 is marked before station 1, the reverse of the existing 1+2.
    const std::string out = go({"Enter", "Down", "Space", "Up", "Space", "F10", "Esc", "Esc"});
    EXPECT_NE(out.find("message [This combo already exists.]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("M=1 "), std::string::npos) << out;
    EXPECT_EQ(file().substr(0, 5), " 1 \r\n");
}

TEST_F(ComboRun, AFullStationListRefusesANewComboBeforeThePicker)
{
    const std::string out = go({"Enter", "Esc"}, {"fill"});
    // Messages are printed ahead of the list, so comparing the first line in full shows that no
    // other message came earlier.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1),
              "message [The station list is full.  Delete some combos to make room.]\n");
    EXPECT_NE(out.find("T=80 M=1 "), std::string::npos) << out;
}

TEST_F(ComboRun, TheFifteenthComboIsMadeAndTheSixteenthRefusedBeforeThePicker)
{
    // "many" leaves 14 combos, 13 made and the sample's own. The pair 3+4 is the fifteenth,
    // station 14 + 15 = 29, and the second Enter is refused.
    const std::string out = go({"Enter", "Down", "Down", "Space", "Down", "Space", "F10", "Enter", "Esc"}, {"many"});
    EXPECT_NE(out.find("message [You have reached the maximum of 15 combos.  Delete some to make room.]\n"
                       "T=29 M=15 "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n29 ABCD/EFGH = 3+4\n"), std::string::npos) << out;
    const std::string f = file();
    EXPECT_EQ(f.substr(0, 6), " 15 \r\n");
    // The last three lines take 11 + 6 + 9 = 26 characters with their line ends.
    EXPECT_EQ(f.substr(f.size() - 26), "ABCD/EFGH\r\nABCD\r\nEFGH-FM\r\n");
}

TEST_F(ComboRun, AComboOfASelectedStationSwitchesTheListToIncludeItsComponents)
{
    const std::string out = go({"Enter", "Down", "Down", "Space", "Down", "Space", "F10", "Esc"}, {"exclude"});
    EXPECT_NE(out.find("message [You must now include combo component stations.]\nT=16 M=2 include=1 "),
              std::string::npos)
        << out;
    // a combo without a selected station leaves the components out
    const std::string other = go({"Enter", "Down", "Down", "Down", "Space", "Down", "Space", "F10", "Esc"}, {"exclude"});
    // The schedule is loaded afresh, so M goes from 1 to 2 again, not to 3. The picks are now 4
    // and 5, while station 3 is the selected one.
    EXPECT_EQ(other.find("message ["), std::string::npos) << other;
    EXPECT_NE(other.find("T=16 M=2 include=0 "), std::string::npos) << other;
}

TEST_F(ComboRun, ASelectedComboStaysAndANewOneIsDeletedAgain)
{
    // After the pair 3+4 is made, Down and Enter open the deletion. The first Space falls on the
    // selected combo and is refused, the second marks the new one, and F10 deletes it.
    const std::string out = go({"Enter", "Down", "Down", "Space", "Down", "Space", "F10", "Down", "Enter", "Space",
                                "Down", "Space", "F10", "Esc"});
    EXPECT_NE(out.find("message [You cannot delete a combo you have previously selected.]\nT=15 M=1 "), std::string::npos)
        << out;
    EXPECT_EQ(file(), " 1 \r\nWXYZ/WXYZ-FM\r\nWXYZ\r\nWXYZ-FM\r\n");
}

TEST_F(ComboRun, ComponentsStayWhileSelectedAndEscKeepsTheToggle)
{
    std::string out = go({"\"i\"", "Enter", "Esc"});
    EXPECT_NE(out.find("message [You must include combo component stations, since you have selected some.]\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find(" include=1 "), std::string::npos) << out;
    // With nothing selected the toggle opens, so this script needs a second Esc to leave the menu.
    // The refusal above came before it opened.
    out = go({"\"i\"", "Enter", "Space", "Esc", "Esc"}, {"nosel"});
    EXPECT_NE(out.find(" include=0 "), std::string::npos) << out;
}

TEST_F(ComboRun, TheLastComboDeletedTakesTheFileWithIt)
{
    // The planted file makes the last check mean something: its absence then shows a removal, not
    // that no file was ever written. "nosel" is needed because a selected combo cannot be deleted.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\030COMBO.WDT", " 1 \r\nstale\r\n"));
    const std::string out = go({"\"d\"", "Enter", "Space", "F10", "F10", "Esc", "Esc"}, {"nosel"});
    EXPECT_NE(out.find("T=14 M=0 "), std::string::npos) << out;
    EXPECT_FALSE(machine_exists(m, "C:\\WDTDATA\\030COMBO.WDT"));
}

}  // namespace
