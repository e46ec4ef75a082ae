/*
 * Saves the parts of a dbc file that a load can alter and writes them back with plain DOS reads
 * and writes; the dbc code serves only to decode the header. keep_begin opens the file and reads
 * its header and tail, keep_record adds single records, and keep_restore lays these pieces over
 * the file, or over a fresh copy, and then sets the length. All state between the calls is in the
 * FileKeep and its read handle, so keep_end must follow even a keep_begin that failed after the
 * open.
 */
#include "datamenu/yx02/sgtkeep.h"

#include <algorithm>

#include "common/dbc/dbc_codec.h"
#include "platform/dos/dos.h"

namespace {

constexpr uint32_t PIECE = 32768;
constexpr uint32_t FIRST = 4096;   // read at the start: a header and more

int seek(uint16_t handle, uint32_t offset) {
    uint32_t pos = 0;
    return dos_lseek(handle, 0, static_cast<int32_t>(offset), &pos);
}

// n bytes from offset into out (fewer at the end of the file).
int read_at(uint16_t handle, uint32_t offset, uint32_t n, std::vector<uint8_t>* out) {
    out->resize(n);
    int rc = seek(handle, offset);
    uint32_t done = 0;
    while (rc == 0 && done < n) {
        uint16_t got = 0;
        // The byte counts of dos_read are 16 bits wide, so a large n goes in pieces: 70000 bytes
        // are read as 32768, 32768 and 4464.
        rc = dos_read(handle, out->data() + done, static_cast<uint16_t>(std::min(n - done, PIECE)), &got);
        if (got == 0) break;
        done += got;
    }
    out->resize(done);
    return rc;
}

// n bytes from offset, taken from the file's first bytes when they hold them.
int read_part(uint16_t handle, const std::vector<uint8_t>& start, uint32_t offset, uint32_t n,
              std::vector<uint8_t>* out) {
    // The sum is taken in 64 bits so that it cannot wrap. A range only partly held in start is
    // read whole from the file.
    if (uint64_t(offset) + n > start.size()) return read_at(handle, offset, n, out);
    out->assign(start.begin() + offset, start.begin() + offset + n);
    return 0;
}

int write_at(uint16_t handle, uint32_t offset, const uint8_t* p, uint32_t n) {
    int rc = seek(handle, offset);
    for (uint32_t done = 0; rc == 0 && done < n;) {
        const uint16_t piece = static_cast<uint16_t>(std::min(n - done, PIECE));
        uint16_t wrote = 0;
        rc = dos_write(handle, p + done, piece, &wrote);
        if (rc == 0 && wrote < piece) rc = -1;   // the disk is full
        done += wrote;
    }
    return rc;
}

}  // namespace

int keep_begin(FileKeep* k, const std::string& path) {
    *k = FileKeep();
    int rc = dos_open(path.c_str(), DOS_O_READ, &k->handle);
    if (rc != 0) return rc;
    k->open = true;
    if ((rc = dos_lseek(k->handle, 2, 0, &k->length)) != 0) return rc;
    // the start of the file in one read: the header, and for a small file the rest
    std::vector<uint8_t> start;
    if ((rc = read_at(k->handle, 0, std::min(k->length, FIRST), &start)) != 0) return rc;
    uint32_t hdrlen = 0;
    if (start.size() >= DBC_HEADER) {
        DbcHeader h = dbc_get_header(start.data());
        hdrlen = h.hdrlen;
        k->reclen = h.reclen;
        k->count = h.count;
    }
    k->first = hdrlen;
    const uint32_t head = std::min<uint32_t>(k->length, std::max<uint32_t>(hdrlen, DBC_HEADER));
    if ((rc = read_part(k->handle, start, 0, head, &k->head)) != 0) return rc;
    const uint64_t end = uint64_t(hdrlen) + uint64_t(k->count) * k->reclen;
    // With a head of 100 bytes, five records of 10 and a length of 153, end is 150 and the tail is
    // 3 bytes. Were the length 130, tail_at would be 130 and the tail empty.
    k->tail_at = std::max<uint32_t>(head, static_cast<uint32_t>(std::min<uint64_t>(k->length, end)));
    return read_part(k->handle, start, k->tail_at, k->length - k->tail_at, &k->tail);
}

int keep_record(FileKeep* k, int32_t recno) {
    // The first copy of a record must stand: the handle reads the file as it is now, so a second
    // read would replace the old bytes with changed ones.
    if (!k->open || recno < 1 || uint32_t(recno) > k->count || k->reclen == 0 || k->records.count(recno)) return 0;
    const uint64_t at = k->first + uint64_t(recno - 1) * k->reclen;
    if (at + k->reclen > k->length) return 0;   // not in the file: nothing to change
    std::vector<uint8_t> bytes;
    int rc = read_at(k->handle, static_cast<uint32_t>(at), k->reclen, &bytes);
    if (rc == 0) k->records[recno] = std::move(bytes);
    return rc;
}

int keep_restore(FileKeep* k, const std::string& path, bool in_place) {
    if (!k->open) return 0;
    uint16_t out = 0;
    int rc = in_place ? dos_open(path.c_str(), DOS_O_RDWR, &out) : dos_creat(path.c_str(), 0, &out);
    if (rc != 0) return rc;
    auto note = [&rc](int r) {
        if (rc == 0) rc = r;
    };
    if (!in_place) {
        // the kept file's bytes, which the load changed in the places below
        std::vector<uint8_t> piece;
        // Only the length at the start is copied, so records appended since stay out of the new
        // file.
        for (uint32_t at = 0; at < k->length; at += PIECE) {
            int r = read_at(k->handle, at, std::min(k->length - at, PIECE), &piece);
            note(r);
            if (r != 0 || piece.empty()) break;
            note(write_at(out, at, piece.data(), static_cast<uint32_t>(piece.size())));
        }
    }
    note(write_at(out, 0, k->head.data(), static_cast<uint32_t>(k->head.size())));
    for (const auto& [recno, bytes] : k->records)
        note(write_at(out, k->first + uint32_t(recno - 1) * k->reclen, bytes.data(), static_cast<uint32_t>(bytes.size())));
    note(write_at(out, k->tail_at, k->tail.data(), static_cast<uint32_t>(k->tail.size())));
    // the appends go
    uint16_t none = 0;
    // A DOS write of no bytes sets the file's length to the current position, so the seek has to
    // come first.
    int r = seek(out, k->length);
    if (r == 0) r = dos_write(out, nullptr, 0, &none);
    note(r);
    note(dos_close(out));
    return rc;
}

void keep_end(FileKeep* k) {
    if (k->open) dos_close(k->handle);
    *k = FileKeep();
}
