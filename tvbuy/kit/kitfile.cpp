/*
 * Reads and writes records and counted strings through DOS handles, splitting long transfers into
 * pieces. Results are counted in whole records, and a failed write runs the program's hook before
 * the kit's message appears. The hook is one pointer shared by all files.
 */
#include "tvbuy/kit/kitfile.h"

#include <vector>

#include "platform/dos/dos.h"
#include "tvbuy/kit/kitmsg.h"

namespace {

void (*g_hook)() = nullptr;

bool write_all(KitFile* f, const void* buf, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(buf);
    while (n > 0) {
        // The DOS count is 16 bits wide, so 70000 bytes go out as 32768, 32768 and 4464.
        uint16_t part = uint16_t(n > 0x8000 ? 0x8000 : n), wrote = 0;
        // DOS can report success with fewer bytes written, as on a full disk, so the count is
        // compared too.
        if (dos_write(f->handle, p, part, &wrote) != 0 || wrote != part) return false;
        p += part;
        n -= part;
    }
    return true;
}

size_t read_all(KitFile* f, void* buf, size_t n) {
    uint8_t* p = static_cast<uint8_t*>(buf);
    size_t done = 0;
    while (done < n) {
        uint16_t part = uint16_t(n - done > 0x8000 ? 0x8000 : n - done), got = 0;
        if (dos_read(f->handle, p + done, part, &got) != 0 || got == 0) break;
        done += got;
    }
    return done;
}

void short_write() {
    if (g_hook) g_hook();
    wk_message(KIT_MSG_WRITE);
}

}  // namespace

void wk_write_hook(void (*hook)()) { g_hook = hook; }

int wk_fopen(const char* path, int mode, KitFile* f) {
    *f = KitFile{};
    int rc = mode == WK_CREATE ? dos_creat(path, 0, &f->handle) : dos_open(path, mode, &f->handle);
    f->open = rc == 0;
    return rc;
}

int wk_fclose(KitFile* f) {
    if (!f->open) return 0;
    // Cleared before the close, so a second call does nothing even if the first one failed.
    f->open = false;
    return dos_close(f->handle);
}

size_t wk_fread(void* buf, size_t size, size_t count, KitFile* f) {
    if (!f->open || size == 0) return 0;
    // A partial record isn't counted, though its bytes were read: 25 bytes in records of 10 give
    // 2, with the file position after the 25.
    return read_all(f, buf, size * count) / size;
}

size_t wk_fwrite(const void* buf, size_t size, size_t count, KitFile* f) {
    if (!f->open || size == 0) return 0;
    if (!write_all(f, buf, size * count)) {
        short_write();
        return 0;
    }
    return count;
}

int wk_fseek(KitFile* f, long offset, int whence) {
    uint32_t pos = 0;
    return dos_lseek(f->handle, whence, int32_t(offset), &pos);
}

long wk_ftell(KitFile* f) {
    uint32_t pos = 0;
    if (dos_lseek(f->handle, DOS_SEEK_CUR, 0, &pos) != 0) return -1;
    return long(pos);
}

bool wk_read_countstr(KitFile* f, CountStr* s) {
    uint8_t len[2];
    *s = countstr_none();
    if (read_all(f, len, 2) != 2) return false;
    uint16_t n = uint16_t(len[0] | (len[1] << 8));
    if (n == 0) return true;
    // The length bytes go back in front because rd_countstr gets the string with its count.
    std::vector<uint8_t> b(size_t(n) + 2);
    b[0] = len[0];
    b[1] = len[1];
    if (read_all(f, b.data() + 2, n) != n) return false;
    ByteReader r = byte_reader(b);
    *s = rd_countstr(&r);
    return true;
}

bool wk_write_countstr(KitFile* f, const CountStr& s) {
    ByteWriter w;
    wr_countstr(&w, s);
    return wk_fwrite(w.out.data(), 1, w.out.size(), f) == w.out.size();
}
