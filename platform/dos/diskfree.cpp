// Disk free space as DOS reports it: 512-byte sectors in clusters of up to 64
// sectors, at most 65535 clusters. A disk larger than that shows as 2 GB with
// at most 2 GB free, so that no field and no product of them overflows.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <sys/statvfs.h>

namespace dosi {

void diskfree_from(uint64_t total_bytes, uint64_t free_bytes, DosDiskFree* out)
{
    constexpr uint64_t kSector = 512;
    constexpr uint64_t kMaxClusters = 65535;
    uint64_t spc = 1;
    while (spc < 64 && total_bytes / (spc * kSector) > kMaxClusters)
        spc *= 2;
    const uint64_t cluster = spc * kSector;
    uint64_t total = total_bytes / cluster;
    uint64_t avail = free_bytes / cluster;
    if (total > kMaxClusters)
        total = kMaxClusters;
    if (avail > total)
        avail = total;
    out->bytes_per_sector = static_cast<uint16_t>(kSector);
    out->sectors_per_cluster = static_cast<uint16_t>(spc);
    out->total_clusters = static_cast<uint16_t>(total);
    out->free_clusters = static_cast<uint16_t>(avail);
}

}  // namespace dosi

int dos_diskfree(int drive, DosDiskFree* df)
{
    const int d = drive == 0 ? dosi::current_drive() : drive - 1;
    std::string root;
    if (const int rc = dosi::drive_root(d, &root))
        return rc;
    struct statvfs vfs;
    if (statvfs(root.c_str(), &vfs) != 0)
        return DOS_ENOTREADY;
    const uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    const uint64_t free_bytes = dosi::disk_full(d) ? 0 : static_cast<uint64_t>(vfs.f_bavail) * unit;
    dosi::diskfree_from(static_cast<uint64_t>(vfs.f_blocks) * unit, free_bytes, df);
    return DOS_OK;
}

uint32_t dos_diskfree_bytes(const DosDiskFree& df)
{
    return static_cast<uint32_t>(df.sectors_per_cluster) * df.bytes_per_sector * df.free_clusters;
}
