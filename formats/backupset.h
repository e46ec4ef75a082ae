// Diskette sets written by the DOS BACKUP command (versions 2 to 3.2), as far
// as the system reads them: the identification file \BACKUPID.@@@ of each
// diskette and the 128-byte header in front of every file part.
//
//   BACKUPID.@@@ (128 bytes): +0 0xFF on the last diskette of the set, else
//     0x00; +1 u16 diskette number from 1; +3 u16 year, +5 day, +6 month
//   file part header (128 bytes): +0 0xFF when this part is the last part of
//     the file, else 0x00; +1 u16 diskette number; +5 the file's path as
//     backed up (up to 63 characters and a NUL); +83 the path's length + 1
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t BACKUP_HDR = 128;
constexpr const char* BACKUP_ID_FILE = "BACKUPID.@@@";
constexpr uint8_t BACKUP_LAST = 0xFF;
constexpr size_t BACKUP_PATH_MAX = 63;

struct BackupId {
    uint8_t last = 0;     // BACKUP_LAST on the last diskette
    uint16_t disk = 1;
    uint16_t year = 0;
    uint8_t day = 0, month = 0;
};

struct BackupPart {
    uint8_t last = 0;     // BACKUP_LAST on the file's last part
    uint16_t disk = 1;
    std::string path;     // "\TVBKDATA\105NOV89.ZRX"
};

void backup_decode_id(const uint8_t* rec, BackupId* id);
void backup_encode_id(const BackupId& id, uint8_t* rec);   // fills all 128 bytes
void backup_decode_part(const uint8_t* hdr, BackupPart* part);
void backup_encode_part(const BackupPart& part, uint8_t* hdr);   // fills all 128 bytes

inline bool backup_is_last(const uint8_t* rec) { return rec[0] == BACKUP_LAST; }

// ---- through the DOS layer ----
// Reads a diskette's identification file ("A:\backupid.@@@"): 0, the DOS
// error of the open or read, or -1 when it holds fewer than 128 bytes.
int backup_read_id(const char* path, BackupId* id);
// Reads the header of a file part from the start of an open file: 0, a DOS
// error, or -1 when the file is shorter than its header.
int backup_read_part(uint16_t handle, BackupPart* part);

// Copies the data of a file part (what follows its header) from `in` to
// `out`, `block` bytes at a time through `buffer`, until a read gives no
// bytes. `*copied` counts the bytes written; `*dos` holds the DOS error of a
// failed seek, read or write.
enum BackupCopyResult {
    BACKUP_COPIED = 0,
    BACKUP_ESEEK = 1,
    BACKUP_EREAD = 2,
    BACKUP_EFULL = 3,    // a write came up short: the disk is full
    BACKUP_EWRITE = 4,
};
int backup_copy_part(uint16_t in, uint16_t out, uint8_t* buffer, uint16_t block, uint32_t* copied,
                     int* dos);
