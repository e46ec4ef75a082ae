/*
 * Turns the DOS free-space record of one drive into a byte count and a truncated percentage,
 * storing both results after the call has succeeded.
 */
#include "common/disk/getdisk.h"

#include "platform/dos/dos.h"

int GETDISK(int drive, int32_t* bytes, int16_t* percent) {
    if (drive < 1) return DOS_EDRIVE;
    DosDiskFree df;
    int rc = dos_diskfree(drive, &df);
    if (rc != 0) return rc;
    *bytes = static_cast<int32_t>(dos_diskfree_bytes(df));
    // a disk without clusters has no free share
    *percent = df.total_clusters == 0
                   ? 0
                   : static_cast<int16_t>(df.free_clusters * 100.0 / df.total_clusters);
    return 0;
}
