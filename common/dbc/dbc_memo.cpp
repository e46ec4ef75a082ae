// dbc memo files: free texts in runs of 512-byte blocks, only ever appended.
#include <cstdlib>
#include <cstring>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_codec.h"
#include "common/dbc/dbc_internal.h"
#include "platform/dos/dos.h"

namespace {

constexpr uint32_t kTextBuffer = 517;   // a block and room for one break and a character

dbcmemo memos[DBC_SLOTS];

// The address test comes first, so state is read only from a real slot: a null or foreign pointer
// is refused without being followed.
bool valid(const dbcmemo* h) {
    return dbc_is_slot(h, memos, DBC_SLOTS) && h->state != 0;
}

// Collects the stored bytes of a text and writes them out a block at a time.
struct Writer {
    uint16_t fd;
    uint8_t* buf;
    uint32_t fill = 0;
    uint32_t total = 0;

    // After a successful call fill is below DBC_BLOCK, while total goes on counting the bytes
    // already flushed.
    bool put(uint8_t c) {
        buf[fill++] = c;
        total++;
        if (fill < DBC_BLOCK) return true;
        if (!dbc_write(fd, buf, DBC_BLOCK)) return false;
        std::memmove(buf, buf + DBC_BLOCK, fill - DBC_BLOCK);
        fill -= DBC_BLOCK;
        return true;
    }
};

}  // namespace

int16_t dbmcreate(const char* name) {
    uint16_t fd = 0;
    if (dos_creat(name, 0, &fd) != DOS_OK) return dbc_fail(4001);
    uint8_t head[DBC_BLOCK] = {};
    // Block 0 is this header, so the first text goes to block 1.
    le_put32(head, 1);
    int16_t rc = DBC_OK;
    if (!dbc_write(fd, head, sizeof head)) rc = dbc_fail(4002, DBC_WRITE);
    // A close error is reported only if nothing failed before it, so 4002 stays in _dbcerr.
    if (dos_close(fd) != DOS_OK && rc == DBC_OK) rc = dbc_fail(4001);
    return rc;
}

// The slot is marked in use only once the header has been read, so a refused open leaves the table
// and *handle as they were.
int16_t dbmopen(const char* name, dbcmemo** handle) {
    dbcmemo* h = nullptr;
    for (auto& m : memos) {
        if (m.state == 0) {
            h = &m;
            break;
        }
    }
    if (!h) return dbc_fail(4101);
    uint16_t fd = 0;
    if (dos_open(name, DOS_O_RDWR, &fd) != DOS_OK) return dbc_fail(4102);
    uint8_t head[4];
    uint32_t got = 0;
    if (!dbc_read(fd, head, sizeof head, &got) || got < sizeof head) {
        dos_close(fd);
        return dbc_fail(4103);
    }
    h->descriptor = fd;
    h->state = 1;
    h->nextfree0 = h->nextfree = le_get32(head);
    *handle = h;
    return DBC_OK;
}

// The header is brought up to date only here, and only if nextfree has moved since dbmopen. The
// slot is freed even when the header write or the close fails, so the call cannot be repeated with
// h.
int16_t dbmclose(dbcmemo* h) {
    if (!valid(h)) return dbc_fail(4290);
    int16_t rc = DBC_OK;
    if (h->nextfree != h->nextfree0) {
        uint8_t head[4];
        le_put32(head, h->nextfree);
        if (!dbc_seek(h->descriptor, 0) || !dbc_write(h->descriptor, head, sizeof head))
            rc = dbc_fail(4201, DBC_WRITE);
    }
    uint16_t fd = h->descriptor;
    *h = dbcmemo{};
    if (dos_close(fd) != DOS_OK && rc == DBC_OK) rc = dbc_fail(4202);
    return rc;
}

int16_t dbmwrite(dbcmemo* h, const char* text, char* field) {
    if (!valid(h)) return dbc_fail(4290);
    // dbmread takes a blank field as no text, so an empty text and any failure below leave a field
    // that reads back empty.
    std::memset(field, ' ', DBC_MEMOFIELD);
    const auto* t = reinterpret_cast<const uint8_t*>(text);
    if (t[0] == 0 || t[0] == DBC_EOF) return DBC_OK;

    // The new text starts at the next free block; a short last block is
    // filled up with zeros first.
    uint32_t end = 0;
    if (dos_lseek(h->descriptor, DOS_SEEK_END, 0, &end) != DOS_OK) return dbc_fail(4401);
    uint64_t start = uint64_t(h->nextfree) * DBC_BLOCK;
    // The block before nextfree must hold at least one byte: with nextfree 2, start is 1024 and
    // end must exceed 512. Zero is tested first because the subtraction would wrap.
    if (h->nextfree == 0 || end <= start - DBC_BLOCK) return dbc_fail(4403);
    // The position is still at the end of the file, so the zeros land there and the text follows
    // at start: 524 bytes with nextfree 2 get 500 zeros.
    if (end < start) {
        uint32_t gap = uint32_t(start - end);
        auto* zeros = static_cast<uint8_t*>(std::calloc(gap, 1));
        if (!zeros) return dbc_fail(4404);
        bool ok = dbc_write(h->descriptor, zeros, gap);
        std::free(zeros);
        if (!ok) return dbc_fail(4405, DBC_WRITE);
    } else if (!dbc_seek(h->descriptor, start)) {
        return dbc_fail(4402);
    }

    Writer w{h->descriptor, static_cast<uint8_t*>(std::malloc(kTextBuffer))};
    if (!w.buf) return dbc_fail(4406);
    auto fail = [&w]() {
        std::free(w.buf);
        return dbc_fail(4407, DBC_WRITE);
    };
    // The reader takes back at most DBC_MEMOTEXT characters, breaks included,
    // and stops at the first end mark: the text stored is cut to fit both.
    uint32_t stored = 0, line = 0;
    for (size_t i = 0; t[i] != 0 && t[i] != DBC_EOF;) {
        // The top bit is masked, so a soft return (0x8d) before a line feed counts as a break too.
        bool crlf = (t[i] & 0x7f) == '\r' && (t[i + 1] & 0x7f) == '\n';
        if (crlf) {
            if (stored + 2 > DBC_MEMOTEXT) break;
            if (!w.put(DBC_SOFTCR) || !w.put('\n')) return fail();
            stored += 2;
            line = 0;
            i += 2;
            continue;
        }
        // A break goes in only when another character follows, so a line of exactly DBC_MEMOLINE
        // gets none. The 3 is the break plus that character: a cut text never ends in an added
        // break.
        if (line == DBC_MEMOLINE) {
            if (stored + 3 > DBC_MEMOTEXT) break;
            if (!w.put(DBC_SOFTCR) || !w.put('\n')) return fail();
            stored += 2;
            line = 0;
        }
        if (stored + 1 > DBC_MEMOTEXT) break;
        if (!w.put(t[i])) return fail();
        stored++;
        line++;
        i++;
    }
    if (!w.put(DBC_EOF) || !w.put(DBC_EOF)) return fail();
    if (w.fill > 0 && !dbc_write(h->descriptor, w.buf, w.fill)) return fail();
    std::free(w.buf);

    // Both change only after every write has succeeded; after a failure the next text starts at
    // the same block.
    dbc_put_memofield(field, h->nextfree);
    // Rounds up, end marks included: 526 bytes take 2 blocks.
    h->nextfree += (w.total + DBC_BLOCK - 1) / DBC_BLOCK;
    return DBC_OK;
}

int16_t dbmread(dbcmemo* h, const char* field, char* text) {
    if (!valid(h)) return dbc_fail(4290);
    text[0] = '\0';
    uint64_t block = 0;
    if (dbc_get_memofield(field, &block) != 0) return dbc_fail(4301);
    bool blank = true;
    for (int i = 0; i < DBC_MEMOFIELD; i++) blank = blank && field[i] == ' ';
    if (blank) return DBC_OK;   // no text
    if (!dbc_seek(h->descriptor, block * DBC_BLOCK)) return dbc_fail(4302);
    auto* buf = static_cast<uint8_t*>(std::malloc(DBC_BLOCK));
    if (!buf) return dbc_fail(4303);
    uint32_t n = 0;
    for (;;) {
        uint32_t got = 0;
        if (!dbc_read(h->descriptor, buf, DBC_BLOCK, &got)) {
            std::free(buf);
            text[n] = '\0';
            return dbc_fail(4304);
        }
        for (uint32_t i = 0; i < got; i++) {
            // Tested before the limit, so a text of exactly DBC_MEMOTEXT characters followed by
            // its end mark is read without error.
            if (buf[i] == DBC_EOF) {
                std::free(buf);
                text[n] = '\0';
                return DBC_OK;
            }
            if (n == DBC_MEMOTEXT) {
                std::free(buf);
                text[n] = '\0';
                return dbc_fail(4305);
            }
            // Dropping the top bit turns a stored soft return, 0x8d, back into a plain CR.
            text[n++] = char(buf[i] & 0x7f);
        }
        if (got < DBC_BLOCK) break;   // end of the file ends the text
    }
    std::free(buf);
    text[n] = '\0';
    return DBC_OK;
}
