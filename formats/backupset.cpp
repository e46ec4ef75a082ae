/*
 * Translates the 128-byte records of a backup set to and from structs, each field at a fixed byte
 * offset, with no file access here.
 */
#include "formats/backupset.h"

#include <cstring>

#include "formats/le.h"

void backup_decode_id(const uint8_t* rec, BackupId* id) {
    id->last = rec[0];
    id->disk = le_get16(rec + 1);
    id->year = le_get16(rec + 3);
    id->day = rec[5];
    id->month = rec[6];
}

void backup_encode_id(const BackupId& id, uint8_t* rec) {
    memset(rec, 0, BACKUP_HDR);
    rec[0] = id.last;
    le_put16(rec + 1, id.disk);
    le_put16(rec + 3, id.year);
    rec[5] = id.day;
    rec[6] = id.month;
}

void backup_decode_part(const uint8_t* hdr, BackupPart* part) {
    part->last = hdr[0];
    part->disk = le_get16(hdr + 1);
    // The search stops at byte 83, where the length byte stands, since 5 + 78 = 83.
    part->path.assign(reinterpret_cast<const char*>(hdr + 5), strnlen(reinterpret_cast<const char*>(hdr + 5), 78));
}

void backup_encode_part(const BackupPart& part, uint8_t* hdr) {
    memset(hdr, 0, BACKUP_HDR);
    hdr[0] = part.last;
    le_put16(hdr + 1, part.disk);
    // A longer path is cut to 63 characters; a 22-character path stores 23.
    size_t n = part.path.size() < BACKUP_PATH_MAX ? part.path.size() : BACKUP_PATH_MAX;
    memcpy(hdr + 5, part.path.data(), n);
    hdr[83] = static_cast<uint8_t>(n + 1);
}
