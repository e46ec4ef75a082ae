/*
 * Reads fixed-length records by number through DOS handles. The open measures the file and checks
 * its layout once; later reads are checked against that stored size.
 */
#include "formats/recfile.h"

#include "platform/dos/dos.h"

int recfile_open(const char* path, uint32_t first, uint32_t rec, uint32_t min_records,
                 RecFile* f) {
    *f = RecFile{};
    // f is cleared without closing, so it must not hold an open file. rec must not be zero.
    uint16_t h = 0;
    int rc = dos_open(path, DOS_O_READ, &h);
    if (rc != 0) return rc;
    uint32_t size = 0;
    rc = dos_lseek(h, DOS_SEEK_END, 0, &size);
    if (rc != 0) {
        dos_close(h);
        return rc;
    }
    // The size is compared with first before subtracting, since unsigned numbers would wrap; the
    // 64-bit product cannot overflow.
    bool fits = size >= first && size - first >= uint64_t(rec) * min_records &&
                (size - first) % rec == 0;
    if (!fits) {
        dos_close(h);
        return RECFILE_ELAYOUT;
    }
    *f = RecFile{true, h, size, first, rec};
    return 0;
}

uint32_t recfile_count(const RecFile& f) { return f.open ? (f.size - f.first) / f.rec : 0; }

bool recfile_read_at(RecFile* f, uint32_t offset, uint32_t count, uint8_t* out) {
    // dos_read takes a 16-bit count, hence the limit.
    if (!f->open || count > 0xFFFF || uint64_t(offset) + count > f->size) return false;
    uint32_t at = 0;
    if (dos_lseek(f->handle, DOS_SEEK_SET, int32_t(offset), &at) != 0 || at != offset) return false;
    uint16_t got = 0;
    return dos_read(f->handle, out, uint16_t(count), &got) == 0 && got == count;
}

bool recfile_read(RecFile* f, uint32_t n, uint8_t* out) {
    if (n >= recfile_count(*f)) return false;
    return recfile_read_at(f, f->first + n * f->rec, f->rec, out);
}

void recfile_close(RecFile* f) {
    if (f->open) dos_close(f->handle);
    *f = RecFile{};
}
