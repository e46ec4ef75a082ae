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
    setenv("KVR_DRIVE_B", "/media/floppy", 1);
    EXPECT_EQ(bios_disk_folder(1), "/media/floppy");

    const std::string snaps = m.root + "/snaps";
    fs::create_directories(snaps);
    setenv("KVR_KEYS", (snaps + "/script").c_str(), 1);
    setenv("KVR_SNAPS", snaps.c_str(), 1);
    ASSERT_TRUE(harness_set("disk.B", m.root + "/set2"));
    EXPECT_EQ(bios_disk_folder(1), m.root + "/set2");
    EXPECT_EQ(bios_disk_folder(0), m.root + "/a");
}

TEST(BiosDisk, ADriveIsReadyWhenItsFolderCanBeRead)
{
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\"));
    EXPECT_EQ(bios_disk_reset(0), 0);
    EXPECT_EQ(bios_disk_readsector1(0), 0x80);
    fs::create_directories(m.root + "/a");
    EXPECT_EQ(bios_disk_readsector1(0), 0);
    EXPECT_EQ(bios_disk_readsector1(1), 0x80);
    EXPECT_EQ(bios_disk_readsector1(2), 0x80);   // no third diskette drive
}

TEST(BiosVideo, MonochromeOnlyWhenSetSo)
{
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
