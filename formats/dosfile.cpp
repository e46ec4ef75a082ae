/*
 * Carries whole files between the DOS calls and memory, and joins that to the codecs: a reader
 * loads the bytes and then decodes them, a writer encodes first and then writes. DOS codes pass
 * through unchanged, while a decoder's failure comes back as 100 or more in book_read, pgm_read
 * and buy_read. The backup functions work on headers and blocks instead of whole files, and two of
 * them use handles that the caller opens and closes.
 */
#include "formats/dosfile.h"

#include <string>

#include "formats/backupset.h"
#include "formats/book.h"
#include "formats/buyfile.h"
#include "formats/ctlfile.h"
#include "formats/mktlist.h"
#include "formats/pgmnames.h"
#include "platform/dos/dos.h"

int fmt_read_file(const char* path, std::vector<uint8_t>* bytes) {
    uint16_t h = 0;
    int rc = dos_open(path, DOS_O_READ, &h);
    if (rc != 0) return rc;
    std::vector<uint8_t> data;
    uint8_t buf[32768];
    for (;;) {
        uint16_t got = 0;
        rc = dos_read(h, buf, sizeof buf, &got);
        if (rc != 0) break;
        data.insert(data.end(), buf, buf + got);
        // A read that does not fill the buffer is taken as the end of the file. 100000 bytes take
        // three full reads and one of 1696; a file of exactly 32768 bytes needs a second read that
        // returns 0.
        if (got < sizeof buf) break;
    }
    int rc2 = dos_close(h);
    // The handle is closed after a failed read too, and the read's error takes precedence over the
    // close's.
    if (rc == 0) rc = rc2;
    // The caller's vector changes only on full success, so a failure leaves its old content in
    // place.
    if (rc == 0) bytes->swap(data);
    return rc;
}

int fmt_write_file(const char* path, const std::vector<uint8_t>& bytes, uint16_t attr) {
    uint16_t h = 0;
    int rc = dos_creat(path, attr, &h);
    if (rc != 0) return rc;
    size_t at = 0;
    // With no bytes the loop is skipped, and the file just created stays empty.
    while (rc == 0 && at < bytes.size()) {
        size_t left = bytes.size() - at;
        // DOS counts are 16 bits wide, so larger data goes out in pieces of at most 32768 bytes.
        uint16_t n = static_cast<uint16_t>(left < 32768 ? left : 32768);
        uint16_t written = 0;
        rc = dos_write(h, bytes.data() + at, n, &written);
        // A full disk shows as a successful call that wrote too little; -1 reports it and ends the
        // loop.
        if (rc == 0 && written < n) rc = -1;
        at += written;
    }
    int rc2 = dos_close(h);
    return rc != 0 ? rc : rc2;
}

int ctl_read(const char* path, CtlView* view) {
    std::vector<uint8_t> bytes;
    int rc = fmt_read_file(path ? path : CTL_PATH, &bytes);
    if (rc != 0) return rc;
    *view = ctl_parse(bytes);
    return 0;
}

int ctl_write(const char* path, const CtlRecord& rec) {
    std::string line = ctl_build(rec);
    return fmt_write_file(path ? path : CTL_PATH, std::vector<uint8_t>(line.begin(), line.end()));
}

int mkt_read(const char* path, std::vector<MarketLine>* list, size_t limit) {
    std::vector<uint8_t> bytes;
    int rc = fmt_read_file(path, &bytes);
    if (rc != 0) return rc;
    *list = mkt_parse(bytes, limit);
    return 0;
}

int book_read(const char* path, BookFile* book) {
    std::vector<uint8_t> bytes;
    int rc = fmt_read_file(path, &bytes);
    if (rc != 0) return rc;
    rc = book_decode(bytes, book);
    return rc == 0 ? 0 : 100 + rc;
}

int pgm_read(const char* path, PgmNames* names) {
    std::vector<uint8_t> bytes;
    int rc = fmt_read_file(path, &bytes);
    if (rc != 0) return rc;
    // pgm_decode only tells success from failure, so there is a single code to give.
    return pgm_decode(bytes, names) ? 0 : 100;
}

int buy_read(const char* path, BuyFile* buy) {
    std::vector<uint8_t> bytes;
    int rc = fmt_read_file(path, &bytes);
    if (rc != 0) return rc;
    rc = buy_decode(bytes, buy);
    return rc == 0 ? 0 : 100 + rc;
}

int buy_write(const char* path, const BuyFile& buy) {
    return fmt_write_file(path, buy_encode(buy));
}

int pb_write(const char* path, const BuyFile& buy) {
    return fmt_write_file(path, pb_encode(buy));
}

int backup_read_id(const char* path, BackupId* id) {
    uint16_t h = 0;
    int rc = dos_open(path, DOS_O_READ, &h);
    if (rc != 0) return rc;
    uint8_t rec[BACKUP_HDR];
    uint16_t got = 0;
    rc = dos_read(h, rec, BACKUP_HDR, &got);
    // Closing before the results are checked covers the failing returns below as well.
    dos_close(h);
    if (rc != 0) return rc;
    if (got < BACKUP_HDR) return -1;
    backup_decode_id(rec, id);
    return 0;
}

// Seeks to the start itself, so the handle may stand anywhere. It stays open for the caller.
int backup_read_part(uint16_t handle, BackupPart* part) {
    uint32_t pos = 0;
    int rc = dos_lseek(handle, DOS_SEEK_SET, 0, &pos);
    if (rc != 0) return rc;
    uint8_t hdr[BACKUP_HDR];
    uint16_t got = 0;
    rc = dos_read(handle, hdr, BACKUP_HDR, &got);
    if (rc != 0) return rc;
    if (got < BACKUP_HDR) return -1;
    backup_decode_part(hdr, part);
    return 0;
}

// Copies what follows the header of `in` to the current position of `out`, which is never moved
// back, so calls for successive parts join their data. buffer must hold `block` bytes.
int backup_copy_part(uint16_t in, uint16_t out, uint8_t* buffer, uint16_t block, uint32_t* copied,
                     int* dos) {
    *copied = 0;
    *dos = 0;
    uint32_t pos = 0;
    if ((*dos = dos_lseek(in, DOS_SEEK_SET, BACKUP_HDR, &pos)) != 0) return BACKUP_ESEEK;
    for (;;) {
        uint16_t got = 0;
        if ((*dos = dos_read(in, buffer, block, &got)) != 0) return BACKUP_EREAD;
        // Only an empty read ends the copy; a short one is written and the loop goes on.
        if (got == 0) return BACKUP_COPIED;
        uint16_t written = 0;
        if ((*dos = dos_write(out, buffer, got, &written)) != 0) return BACKUP_EWRITE;
        *copied += written;
        // copied already includes the partial write, and *dos is 0 here because the call itself
        // succeeded.
        if (written < got) return BACKUP_EFULL;
    }
}
