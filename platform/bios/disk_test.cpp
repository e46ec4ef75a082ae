/*
 * Checks where the diskette folders and the video mode come from, with a made-up machine root and
 * environment variables in place of real hardware. The folder tests go through the sources in
 * order of precedence and then compare the call for both drives with the one for a single drive.
 * The readiness test creates a real folder and looks at the status before and after. Settings live
 * in the process environment, so each case must set or clear what it depends on.
 */
#include "platform/bios/bios.h"

#include "platform/harness/harness_state.h"
#include "tests/support/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(BiosDisk, TheDisketteFolderComesFromTheHarnessThenTheSettings)
{
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\"));
    EXPECT_EQ(bios_disk_folder(0), m.root + "/a");
    EXPECT_EQ(bios_disk_folder(1), m.root + "/b");
    EXPECT_EQ(bios_disk_folder(2), "");
    // The drive's own setting now goes before the folder under the root.
    setenv("KVR_DRIVE_B", "/media/floppy", 1);
    EXPECT_EQ(bios_disk_folder(1), "/media/floppy");

    const std::string snaps = m.root + "/snaps";
    fs::create_directories(snaps);
    // The keys and snaps settings are what make the run headless in these tests; they are in place
    // before harness_set stores a value.
    setenv("KVR_KEYS", (snaps + "/script").c_str(), 1);
    setenv("KVR_SNAPS", snaps.c_str(), 1);
    ASSERT_TRUE(harness_set("disk.B", m.root + "/set2"));
    EXPECT_EQ(bios_disk_folder(1), m.root + "/set2");
    // The state names only drive B, so A still falls through to the root.
    EXPECT_EQ(bios_disk_folder(0), m.root + "/a");
}

// Both folders from one read, as each is found alone: with and without a
// headless run, each drive named by the run, by a setting, by both or by
// neither, and a value of the run left empty.
TEST(BiosDisk, BothFoldersAsEachAlone)
{
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\"));
    const std::string snaps = m.root + "/snaps";
    fs::create_directories(snaps);
    // A null pointer leaves the entry out, while an empty string stores an empty value. Both must
    // fall through to the next source: in the row with "" for A and the setting "/media/a", A is
    // found at "/media/a".
    struct Case {
        bool headless;
        const char* run_a;   // nullptr: not in the run's state
        const char* run_b;
        const char* setting_a;
        const char* setting_b;
    } cases[] = {
        {false, nullptr, nullptr, nullptr, nullptr},
        {false, nullptr, nullptr, "/media/a", nullptr},
        {true, nullptr, nullptr, nullptr, nullptr},
        {true, "/run/a", nullptr, nullptr, "/media/b"},
        {true, nullptr, "/run/b", "/media/a", nullptr},
        {true, "/run/a", "/run/b", "/media/a", "/media/b"},
        {true, "", "/run/b", "/media/a", nullptr},
        {true, "/run/a", "", nullptr, nullptr},
    };
    // Null removes the variable, so nothing set by an earlier row is left in the environment.
    auto set = [](const char* var, const char* v) {
        if (v)
            setenv(var, v, 1);
        else
            unsetenv(var);
    };
    int n = 0;
    for (const auto& c : cases) {
        // Drops the state stored by the row before, whose drive names would otherwise still count.
        std::filesystem::remove(snaps + "/keys.state");
        set("KVR_KEYS", c.headless ? (snaps + "/script").c_str() : nullptr);
        set("KVR_SNAPS", c.headless ? snaps.c_str() : nullptr);
        if (c.run_a) {
            ASSERT_TRUE(harness_set("disk.A", c.run_a));
        }
        if (c.run_b) {
            ASSERT_TRUE(harness_set("disk.B", c.run_b));
        }
        set("KVR_DRIVE_A", c.setting_a);
        set("KVR_DRIVE_B", c.setting_b);
        std::string both[2];
        bios_disk_folders(both);
        // The single call is the yardstick here; the paths themselves are checked in the test
        // above.
        EXPECT_EQ(both[0], bios_disk_folder(0)) << "case " << n;
        EXPECT_EQ(both[1], bios_disk_folder(1)) << "case " << n;
        ++n;
    }
    // Takes the settings out again so that they do not reach tests run later in the same process.
    for (const char* var : {"KVR_KEYS", "KVR_SNAPS", "KVR_DRIVE_A", "KVR_DRIVE_B"}) unsetenv(var);
}

TEST(BiosDisk, ADriveIsReadyWhenItsFolderCanBeRead)
{
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\"));
    // Reset succeeds although the folder does not exist yet; the sector read on the next line is
    // what reports the empty drive.
    EXPECT_EQ(bios_disk_reset(0), 0);
    EXPECT_EQ(bios_disk_readsector1(0), 0x80);
    // Creating the folder is all it takes to make A ready, while B, still without one, stays timed
    // out.
    fs::create_directories(m.root + "/a");
    EXPECT_EQ(bios_disk_readsector1(0), 0);
    EXPECT_EQ(bios_disk_readsector1(1), 0x80);
    EXPECT_EQ(bios_disk_readsector1(2), 0x80);   // no third diskette drive
}

TEST(BiosVideo, MonochromeOnlyWhenSetSo)
{
    // A null setting stands for the variable not being set. Both spellings of mono give 7, and an
    // unknown word falls back to colour, 3.
    struct Case {
        const char* setting;
        int mode;
    } cases[] = {{nullptr, 3}, {"colour", 3}, {"mono", 7}, {"MONO", 7}, {"other", 3}};
    for (const auto& c : cases) {
        if (c.setting)
            setenv("KVR_VIDEO", c.setting, 1);
        else
            unsetenv("KVR_VIDEO");
        EXPECT_EQ(bios_videomode(), c.mode) << (c.setting ? c.setting : "unset");
    }
}

}  // namespace
