/*
 * Checks how host byte counts become DOS's 16-bit disk fields, first with made-up sizes given
 * straight to diskfree_from, then through dos_diskfree on the drives of a machine folder, with the
 * host's own statvfs figure as the upper bound.
 */
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdint>

namespace {

constexpr uint64_t KB = 1024, MB = 1024 * KB, GB = 1024 * MB;

TEST(DosDiskFree, FieldsFitForEverySizeOfDisk)
{
    // At 1 GB, 32 sectors per cluster would give 65536 clusters, one too many, so the size doubles
    // to 64 and 32768 remain. At 2 GB the doubling has reached its limit, and 65536 is cut to
    // 65535.
    struct Case {
        uint64_t total, free;
        uint16_t spc, total_clusters, free_clusters;
        uint32_t free_bytes;
    } cases[] = {
        {0, 0, 1, 0, 0, 0},
        {10 * MB, 5 * MB, 1, 20480, 10240, 5 * MB},
        {1 * GB, GB / 4, 64, 32768, 8192, GB / 4},          // 32 KB clusters
        {2 * GB, GB, 64, 65535, 32768, GB},
        {2 * GB * 1024, GB * 1024, 64, 65535, 65535, 2147450880u},   // a large disk: 2 GB at most
        {5 * GB, 1 * GB, 64, 65535, 32768, GB},
    };
    for (const auto& c : cases) {
        DosDiskFree df;
        dosi::diskfree_from(c.total, c.free, &df);
        EXPECT_EQ(df.bytes_per_sector, 512) << c.total;
        EXPECT_EQ(df.sectors_per_cluster, c.spc) << c.total;
        EXPECT_EQ(df.total_clusters, c.total_clusters) << c.total;
        EXPECT_EQ(df.free_clusters, c.free_clusters) << c.total;
        EXPECT_EQ(dos_diskfree_bytes(df), c.free_bytes) << c.total;
        // What the free-space screens compute must not overflow a signed 32-bit value.
        EXPECT_LE(static_cast<int64_t>(df.sectors_per_cluster) * df.bytes_per_sector * df.free_clusters,
                  INT32_MAX);
        EXPECT_LE(df.free_clusters, df.total_clusters);
    }
}

TEST(DosDiskFree, ReportsTheDrivesOfTheMachine)
{
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    struct statvfs vfs;
    ASSERT_EQ(statvfs(m.root.c_str(), &vfs), 0);
    const uint64_t host_free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;

    DosDiskFree df;
    ASSERT_EQ(dos_diskfree(0, &df), 0);   // the current drive
    EXPECT_GT(df.total_clusters, 0);
    // Rounding down to whole clusters and the 2 GB cap can only lower the figure.
    EXPECT_LE(dos_diskfree_bytes(df), host_free);
    ASSERT_EQ(dos_diskfree(12, &df), 0);   // L:
    // Counting from 1, 17 is Q:, which has no folder here.
    EXPECT_EQ(dos_diskfree(17, &df), DOS_EDRIVE);
    EXPECT_EQ(dos_diskfree(1, &df), DOS_ENOTREADY);
}

}  // namespace
