// dbc data files: fixed-length records behind a header of field descriptors,
// read and written through one record buffer per open file; the buffer is
// loaded from and written back to the file's shared mapping
// (platform/dos/mapping.h).
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_codec.h"
#include "common/dbc/dbc_internal.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"

int16_t _dbcerr = 0;

namespace {

constexpr uint32_t kWorkBuffer = 4200;   // header work buffer of create and open
constexpr uint32_t kMovePiece = 8192;    // piece size when moving the tail for inserts
constexpr uint32_t kMinFile = 67;        // header of one field and the end mark

dbcfile files[DBC_SLOTS];
DosMap maps[DBC_SLOTS];   // the shared mapping of each slot's file

bool valid(const dbcfile* h) {
    return dbc_is_slot(h, files, DBC_SLOTS) && h->state != DBC_FREE;
}

DosMap* map_of(const dbcfile* h) { return &maps[h - files]; }

void release(dbcfile* h) {
    std::free(h->buffer);
    std::free(h->fieldtab);
    *h = dbcfile{};
}

// Records the caller can address: those on disk plus pending appends or inserts.
uint32_t total(const dbcfile* h) {
    bool adding = h->state == DBC_APPEND || h->state == DBC_INSERT;
    return h->count + (adding ? h->inbuf : 0);
}

bool in_buffer(const dbcfile* h, uint32_t recno) {
    return h->inbuf > 0 && recno >= h->first && recno < h->first + h->inbuf;
}

uint8_t* slot_of(dbcfile* h, uint32_t recno) {
    return h->buffer + size_t(recno - h->first) * h->reclen;
}

uint64_t offset_of(const dbcfile* h, uint32_t recno) {
    return h->hdrlen + uint64_t(recno - 1) * h->reclen;
}

bool pending(const dbcfile* h) {
    return h->inbuf > 0 && (h->state == DBC_APPEND || h->state == DBC_INSERT || h->state == DBC_CHANGE);
}

void drop_buffer(dbcfile* h) {
    h->first = 0;
    h->inbuf = 0;
    h->state = DBC_CLEAN;
}

// Moves the bytes from the insertion point to the end of the file up by gap
// bytes, from the end backwards.
int16_t move_tail(dbcfile* h, uint64_t from, uint32_t gap) {
    DosMap* m = map_of(h);
    uint32_t end = 0;
    if (dos_map_size(m, &end) != DOS_OK) return dbc_fail(1202);
    auto* piece = static_cast<uint8_t*>(std::malloc(kMovePiece));
    if (!piece) return dbc_fail(1210);
    int16_t rc = DBC_OK;
    uint64_t stop = end;
    while (stop > from) {
        uint32_t n = uint32_t(stop - from < kMovePiece ? stop - from : kMovePiece);
        uint64_t at = stop - n;
        uint32_t got = 0;
        if (!dbc_reachable(at)) {
            rc = dbc_fail(1211);
            break;
        }
        if (!dbc_get(m, at, piece, n, &got)) {
            rc = dbc_fail(1212);
            break;
        }
        if (got != n) {
            rc = dbc_fail(1216);
            break;
        }
        if (!dbc_reachable(at + gap)) {
            rc = dbc_fail(1213);
            break;
        }
        if (!dbc_put(m, at + gap, piece, n)) {
            rc = dbc_fail(1214, DBC_WRITE);
            break;
        }
        stop = at;
    }
    std::free(piece);
    if (rc == DBC_OK && !dbc_reachable(from)) rc = dbc_fail(1215);
    return rc;
}

// Writes the buffer's pending records to the file.
int16_t write_back(dbcfile* h) {
    if (!pending(h)) {
        if (h->state != DBC_CLEAN) drop_buffer(h);
        return DBC_OK;
    }
    uint32_t bytes = uint32_t(h->inbuf) * h->reclen;
    DosMap* m = map_of(h);
    int16_t rc = DBC_OK;
    switch (h->state) {
    case DBC_APPEND:
        if (!dbc_reachable(offset_of(h, h->count + 1))) {
            rc = dbc_fail(1201);
            break;
        }
        // The end-of-file mark moves behind the new records.
        h->buffer[bytes] = DBC_EOF;
        if (!dbc_put(m, offset_of(h, h->count + 1), h->buffer, bytes + 1)) {
            rc = dbc_fail(1206, DBC_WRITE);
            break;
        }
        h->count += h->inbuf;
        break;
    case DBC_INSERT:
        rc = move_tail(h, offset_of(h, h->first), bytes);
        if (rc != DBC_OK) break;
        if (!dbc_put(m, offset_of(h, h->first), h->buffer, bytes)) {
            rc = dbc_fail(1206, DBC_WRITE);
            break;
        }
        h->count += h->inbuf;
        break;
    default:   // DBC_CHANGE
        if (!dbc_reachable(offset_of(h, h->first))) {
            rc = dbc_fail(1203);
            break;
        }
        if (!dbc_put(m, offset_of(h, h->first), h->buffer, bytes)) {
            rc = dbc_fail(1206, DBC_WRITE);
            break;
        }
        break;
    }
    // Pending records are gone after a failure too; the file keeps what was written.
    drop_buffer(h);
    if (rc == DBC_OK) h->changed = 1;
    return rc;
}

// True when each of the first n records in the buffer starts with a flag byte.
bool all_flags(const dbcfile* h, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) {
        uint8_t flag = h->buffer[size_t(i) * h->reclen];
        if (flag != ' ' && flag != '*') return false;
    }
    return true;
}

// Loads the buffer with the records from recno on. seek_code and read_code
// name the place of failure.
int16_t load(dbcfile* h, uint32_t recno, int16_t seek_code, int16_t read_code) {
    drop_buffer(h);
    uint32_t n = h->count - recno + 1;
    if (n > h->perbuf) n = h->perbuf;
    if (!dbc_reachable(offset_of(h, recno))) return dbc_fail(seek_code);
    uint32_t bytes = n * h->reclen;
    // A record whose flag byte is neither ' ' nor '*' may be the zeros past
    // the end of a file that something outside the PC has cut short: the
    // length is asked again.
    for (int pass = 0; pass < 2; pass++) {
        uint32_t got = 0;
        if (!dbc_get(map_of(h), offset_of(h, recno), h->buffer, bytes, &got) || got != bytes)
            return dbc_fail(read_code);
        if (all_flags(h, n)) break;
        dos_map_recheck(map_of(h));
    }
    h->first = recno;
    h->inbuf = uint16_t(n);
    return DBC_OK;
}

// Brings the record into the buffer for a change and marks the buffer changed.
int16_t change_slot(dbcfile* h, int32_t recno, uint8_t** slot) {
    if (recno < 1 || uint32_t(recno) > total(h)) return dbc_fail(701, DBC_RANGE);
    uint32_t r = uint32_t(recno);
    if (!in_buffer(h, r)) {
        bool wrote = pending(h);
        if (wrote) {
            int16_t rc = write_back(h);
            if (rc != DBC_OK) return rc;
        }
        int16_t code = wrote ? 703 : 702;
        if (load(h, r, code, code) != DBC_OK) return DBC_FAIL;
    }
    // Pending appends or inserts keep their state; the change goes out with them.
    if (h->state == DBC_CLEAN) h->state = DBC_CHANGE;
    *slot = slot_of(h, r);
    return DBC_OK;
}

}  // namespace

bool dbc_file_open(const dbcfile* h) { return valid(h); }

void dbc_today(uint8_t* year, uint8_t* month, uint8_t* day) {
    ConDateTime now = con_now();
    *year = uint8_t(now.year - 1900);
    *month = uint8_t(now.month);
    *day = uint8_t(now.day);
}


bool dbc_seek(uint16_t fd, uint64_t offset) {
    if (offset > uint64_t(INT32_MAX)) return false;
    uint32_t pos = 0;
    return dos_lseek(fd, DOS_SEEK_SET, int32_t(offset), &pos) == DOS_OK && pos == offset;
}

bool dbc_write(uint16_t fd, const void* buf, uint32_t n) {
    const auto* p = static_cast<const uint8_t*>(buf);
    while (n > 0) {
        uint16_t part = uint16_t(n > 32768 ? 32768 : n), done = 0;
        if (dos_write(fd, p, part, &done) != DOS_OK || done != part) return false;
        p += part;
        n -= part;
    }
    return true;
}

bool dbc_read(uint16_t fd, void* buf, uint32_t n, uint32_t* got) {
    auto* p = static_cast<uint8_t*>(buf);
    *got = 0;
    while (n > 0) {
        uint16_t part = uint16_t(n > 32768 ? 32768 : n), done = 0;
        if (dos_read(fd, p, part, &done) != DOS_OK) return false;
        *got += done;
        if (done < part) break;
        p += part;
        n -= part;
    }
    return true;
}

int16_t dbcreate(const char* name, uint8_t nfields, const dbcfield* fields) {
    auto* work = static_cast<uint8_t*>(std::calloc(kWorkBuffer, 1));
    if (!work) return dbc_fail(3301);
    DbcHeader hdr;
    dbc_today(&hdr.year, &hdr.month, &hdr.day);
    int16_t rc = DBC_OK;
    int datalen = 0;
    bool memo = false;
    if (nfields == 0) rc = dbc_fail(101);
    else if (nfields > DBC_MAXFIELDS) rc = dbc_fail(102);
    for (int i = 0; rc == DBC_OK && i < nfields; i++) {
        dbcfield f = fields[i];
        if (strnlen(f.name, sizeof f.name) > 10) {
            rc = dbc_fail(103);
            break;
        }
        f.type = char(std::toupper(static_cast<unsigned char>(f.type)));
        if (!std::strchr("CNDLM", f.type) || f.type == '\0') {
            rc = dbc_fail(104);
            break;
        }
        int len = dbc_field_length(f.type, f.length);
        if (len == 0 || len > 254) {
            rc = dbc_fail(105);
            break;
        }
        datalen += len;
        if (datalen > DBC_MAXDATA) {
            rc = dbc_fail(106);
            break;
        }
        f.length = uint8_t(len);
        memo = memo || f.type == 'M';
        dbc_put_field(work + DBC_HEADER + DBC_FIELDDESC * i, f);
    }
    if (rc != DBC_OK) {
        std::free(work);
        return rc;
    }
    uint32_t end = DBC_HEADER + DBC_FIELDDESC * nfields;
    work[end] = DBC_TERMINATOR;
    work[end + 1] = 0x00;
    work[end + 2] = DBC_EOF;
    hdr.version = memo ? DBC_VERSION_MEMO : DBC_VERSION;
    hdr.hdrlen = dbc_hdrlen(nfields);
    hdr.reclen = uint16_t(datalen + 1);
    dbc_put_header(work, hdr);

    uint16_t fd = 0;
    if (dos_creat(name, 0, &fd) != DOS_OK) {
        std::free(work);
        return dbc_fail(107);
    }
    if (!dbc_write(fd, work, hdr.hdrlen + 1u)) rc = dbc_fail(108, DBC_WRITE);
    if (dos_close(fd) != DOS_OK && rc == DBC_OK) rc = dbc_fail(107);
    std::free(work);
    return rc;
}

int16_t dbopen(const char* name, dbcfile** handle) {
    dbcfile* h = nullptr;
    for (auto& f : files) {
        if (f.state == DBC_FREE) {
            h = &f;
            break;
        }
    }
    if (!h) return dbc_fail(201);
    uint16_t fd = 0;
    if (dos_open(name, DOS_O_RDWR, &fd) != DOS_OK) return dbc_fail(202);
    h->descriptor = fd;
    h->state = DBC_CLEAN;   // taken while the open goes on
    DosMap* m = map_of(h);
    dos_map(fd, m);   // without a mapping the file is read and written through the handle

    auto fail = [&](int16_t code, int16_t result, uint8_t* work) {
        std::free(work);
        dos_unmap(m);
        dos_close(fd);
        release(h);
        return dbc_fail(code, result);
    };
    auto* work = static_cast<uint8_t*>(std::malloc(kWorkBuffer));
    if (!work) return fail(3301, DBC_FAIL, nullptr);
    uint32_t got = 0;
    if (!dbc_get(m, 0, work, kWorkBuffer, &got) || got < kMinFile) return fail(203, DBC_FAIL, work);
    DbcHeader hdr = dbc_get_header(work);
    if (hdr.version != DBC_VERSION && hdr.version != DBC_VERSION_MEMO) return fail(204, DBC_BADFILE, work);

    int nf = 0;
    while (nf < DBC_MAXFIELDS) {
        uint32_t at = DBC_HEADER + DBC_FIELDDESC * uint32_t(nf);
        if (at >= got || work[at] == DBC_TERMINATOR || at + DBC_FIELDDESC > got) break;
        nf++;
    }
    h->fieldtab = static_cast<dbcfield*>(std::calloc(nf ? nf : 1, sizeof(dbcfield)));
    if (!h->fieldtab) return fail(3401, DBC_FAIL, work);
    int datalen = 0;
    for (int i = 0; i < nf; i++) {
        h->fieldtab[i] = dbc_get_field(work + DBC_HEADER + DBC_FIELDDESC * i);
        datalen += h->fieldtab[i].length;
    }
    std::free(work);
    work = nullptr;
    if (hdr.reclen != datalen + 1) return fail(205, DBC_BADFILE, work);
    // A record must fit the largest buffer with a byte to spare.
    if (hdr.reclen > dbc_bufsize(datalen) - 1) return fail(205, DBC_BADFILE, work);
    // A count beyond what a DOS file holds, or a record number reaches, is damage.
    if (uint64_t(hdr.hdrlen) + uint64_t(hdr.count) * hdr.reclen > 0xFFFFFFFFu || hdr.count >= 0x7FFFFFFFu)
        return fail(207, DBC_BADFILE, work);

    h->fields = uint8_t(nf);
    h->count = hdr.count;
    h->reclen = hdr.reclen;
    h->hdrlen = hdr.hdrlen;
    h->year = hdr.year;
    h->month = hdr.month;
    h->day = hdr.day;
    h->bufsize = dbc_bufsize(datalen);
    h->buffer = static_cast<uint8_t*>(std::malloc(h->bufsize));
    if (!h->buffer) return fail(3301, DBC_FAIL, work);
    h->perbuf = uint16_t((h->bufsize - 1) / h->reclen);
    h->first = 0;
    h->inbuf = 0;
    h->changed = 0;
    *handle = h;
    return DBC_OK;
}

namespace {

// True when the open file's fields are these: count, names (without regard
// to case), types and lengths, and the decimals of numbers.
bool same_layout(const dbcfile* h, uint8_t nfields, const dbcfield* fields) {
    if (h->fields != nfields) return false;
    for (int i = 0; i < nfields; i++) {
        const dbcfield& want = fields[i];
        const dbcfield& got = h->fieldtab[i];
        if (strncasecmp(want.name, got.name, sizeof got.name) != 0) return false;
        if (std::toupper(static_cast<unsigned char>(want.type)) != std::toupper(static_cast<unsigned char>(got.type)))
            return false;
        if (dbc_field_length(want.type, want.length) != got.length) return false;
        if (std::toupper(static_cast<unsigned char>(want.type)) == 'N' && want.decimals != got.decimals) return false;
    }
    return true;
}

}  // namespace

int16_t dbopen_as(const char* name, dbcfile** handle, uint8_t nfields, const dbcfield* fields) {
    dbcfile* h = nullptr;
    int16_t rc = dbopen(name, &h);
    if (rc != DBC_OK) return rc;
    if (!same_layout(h, nfields, fields)) {
        dbclose(h);
        return dbc_fail(206, DBC_BADFILE);
    }
    *handle = h;
    return DBC_OK;
}

int16_t dbclose(dbcfile* h) {
    if (!valid(h)) return dbc_fail(390);
    // The first failure decides the result and the error number; the close goes on.
    int16_t rc = DBC_OK;
    auto failed = [&rc](int16_t code, int16_t result) {
        if (rc == DBC_OK) rc = dbc_fail(code, result);
    };
    if (write_back(h) != DBC_OK) rc = DBC_WRITE;
    if (h->changed) {
        uint8_t stamp[7];
        dbc_today(&stamp[0], &stamp[1], &stamp[2]);
        le_put32(stamp + 3, h->count);
        if (!dbc_reachable(1)) failed(301, DBC_FAIL);
        else if (!dbc_put(map_of(h), 1, stamp, sizeof stamp)) failed(302, DBC_WRITE);
    }
    dos_unmap(map_of(h));
    uint16_t fd = h->descriptor;
    release(h);
    if (dos_close(fd) != DOS_OK) failed(303, DBC_FAIL);
    return rc;
}

int16_t dbgetr(dbcfile* h, int32_t recno, void* record, uint8_t* deleted) {
    if (!valid(h)) return dbc_fail(390);
    if (recno < 1 || uint32_t(recno) > total(h)) return dbc_fail(401, DBC_RANGE);
    uint32_t r = uint32_t(recno);
    if (!in_buffer(h, r)) {
        if (pending(h) && write_back(h) != DBC_OK) return DBC_WRITE;
        if (load(h, r, 402, 403) != DBC_OK) return DBC_FAIL;
    }
    const uint8_t* slot = slot_of(h, r);
    std::memcpy(record, slot + 1, h->reclen - 1u);
    *deleted = slot[0] == '*' ? 1 : 0;
    return DBC_OK;
}

int16_t dbputr(dbcfile* h, int32_t recno, const void* record) {
    if (!valid(h)) return dbc_fail(390);
    if (recno < 1 || uint32_t(recno) > total(h) + 1) return dbc_fail(501, DBC_RANGE);
    uint32_t r = uint32_t(recno);
    bool adding = h->state == DBC_APPEND || h->state == DBC_INSERT;
    if (!adding || h->inbuf == 0 || h->first + h->inbuf != r) {
        if (pending(h)) {
            int16_t rc = write_back(h);
            if (rc != DBC_OK) return rc;
        }
        h->first = r;
        h->inbuf = 0;
        h->state = r == h->count + 1 ? DBC_APPEND : DBC_INSERT;
    }
    uint8_t* slot = h->buffer + size_t(h->inbuf) * h->reclen;
    slot[0] = ' ';
    std::memcpy(slot + 1, record, h->reclen - 1u);
    h->inbuf++;
    if (h->inbuf >= h->perbuf) return write_back(h);
    return DBC_OK;
}

int16_t dbupdr(dbcfile* h, int32_t recno, const void* record) {
    if (!valid(h)) return dbc_fail(390);
    uint8_t* slot = nullptr;
    int16_t rc = change_slot(h, recno, &slot);
    if (rc != DBC_OK) return rc;
    slot[0] = ' ';
    std::memcpy(slot + 1, record, h->reclen - 1u);
    return DBC_OK;
}

int16_t dbdelete(dbcfile* h, int32_t recno) {
    if (!valid(h)) return dbc_fail(390);
    uint8_t* slot = nullptr;
    int16_t rc = change_slot(h, recno, &slot);
    if (rc != DBC_OK) return rc;
    slot[0] = '*';
    return DBC_OK;
}

int16_t dbrecall(dbcfile* h, int32_t recno) {
    if (!valid(h)) return dbc_fail(390);
    uint8_t* slot = nullptr;
    int16_t rc = change_slot(h, recno, &slot);
    if (rc != DBC_OK) return rc;
    slot[0] = ' ';
    return DBC_OK;
}

int16_t dbsize(dbcfile* h, int32_t* count) {
    if (!valid(h)) return dbc_fail(390);
    *count = int32_t(total(h));
    return DBC_OK;
}

int16_t dbflush(dbcfile* h) {
    if (!valid(h)) return dbc_fail(390);
    return write_back(h);
}
