// Backup diskette sets: the identification file and a file part's header.
#include <cstddef>
#include <cstdint>

#include "formats/backupset.h"
#include "fuzz/fuzzpc.h"
#include "platform/dos/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_put("\\kvrpost\\backupid.@@@", data, size);
    BackupId id;
    backup_read_id("C:\\KVRPOST\\BACKUPID.@@@", &id);
    uint16_t h = 0;
    if (dos_open("C:\\KVRPOST\\BACKUPID.@@@", DOS_O_READ, &h) == 0) {
        BackupPart part;
        backup_read_part(h, &part);
        dos_close(h);
    }
    return 0;
}
