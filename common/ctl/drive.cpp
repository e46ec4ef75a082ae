/*
 * Tests a diskette by reading a sector from it, and runs the DOS file search with its state held
 * here between calls, so only one search can be under way.
 */
#include "common/ctl/drive.h"

#include <cstring>

#include "formats/le.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"

int chkdrive(int drive) {
    bios_disk_reset(drive);
    return bios_disk_readsector1(drive) == 0 ? 0 : 1;
}

int FMATCH(const char* name, int attr, int next, char* find) {
    static DosFind search;   // DOS keeps it in the disk transfer area
    int rc = next == 0 ? dos_findfirst(name, static_cast<uint16_t>(attr), &search) : dos_findnext(&search);
    if (rc != 0) return 0;
    auto* out = reinterpret_cast<uint8_t*>(find);
    // Clears the bytes before FIND_ATTR, which nothing below fills.
    memset(out, 0, FIND_LEN);
    out[FIND_ATTR] = search.attr;
    le_put16(out + FIND_TIME, search.time);
    le_put16(out + FIND_DATE, search.date);
    le_put32(out + FIND_SIZE, search.size);
    memcpy(out + FIND_NAME, search.name, sizeof search.name);
    out[FIND_LEN - 1] = '\0';
    return 1;
}
