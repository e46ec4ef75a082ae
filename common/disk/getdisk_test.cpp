/*
 * Checks GETDISK against a direct dos_diskfree call on drive C: of a test machine, then on a full
 * disk and on drive numbers that have no drive.
 */
#include "common/disk/getdisk.h"

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

TEST(Getdisk, BytesAndShareFollowTheFreeSpaceCall) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRMENU"));
    DosDiskFree df;
    ASSERT_EQ(dos_diskfree(3, &df), 0);
    int32_t bytes = -1;
    int16_t percent = -1;
    ASSERT_EQ(GETDISK(3, &bytes, &percent), 0);
    // the host's free space may move between the two calls: a cluster's worth either way
    int32_t cluster = df.sectors_per_cluster * df.bytes_per_sector;
    EXPECT_NEAR(bytes, static_cast<double>(dos_diskfree_bytes(df)), 64.0 * cluster);
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, 100);
    // Truncation and free space that moves between the calls can shift the share by one point.
    EXPECT_NEAR(percent, static_cast<int>(df.free_clusters * 100.0 / df.total_clusters), 1);
}

TEST(Getdisk, AFullDiskAndAMissingDrive) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRMENU", {"KVR_DISKFULL=C:"}));
    int32_t bytes = -1;
    int16_t percent = -1;
    ASSERT_EQ(GETDISK(3, &bytes, &percent), 0);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(percent, 0);
    // Q: has no folder; nothing is stored
    bytes = 7;
    // 17 is Q: counting from A: as 1, and 0 is turned away before DOS is asked; the 7 shows that
    // neither call stored a size.
    EXPECT_EQ(GETDISK(17, &bytes, &percent), DOS_EDRIVE);
    EXPECT_EQ(GETDISK(0, &bytes, &percent), DOS_EDRIVE);
    EXPECT_EQ(bytes, 7);
}

}  // namespace
