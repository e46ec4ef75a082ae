/*
 * Serves records from a 32K block while they are asked for in order, and passes everything else to
 * dbgetr. get, peek and view all go through slot, which calls fill when the next block is due.
 * Once fast_ is false it never comes back, so a reader that could not start, met a short read or
 * was asked out of order stays with dbgetr for good.
 */
#include "datamenu/yx02/recread.h"

#include <cstring>
#include <vector>

#include "platform/dos/dos.h"

namespace {

constexpr uint32_t BLOCK = 32768;

bool readable(const dbcfile* h) { return h && h->reclen != 0 && h->reclen <= BLOCK && h->inbuf == 0; }

}  // namespace

RecordReader::RecordReader(dbcfile* h, const std::string& path) : h_(h) {
    if (!readable(h)) return;
    if (dos_open(path.c_str(), DOS_O_READ, &handle_) != 0) return;
    own_ = true;
    start();
}

RecordReader::RecordReader(dbcfile* h, uint16_t handle) : h_(h), handle_(handle) {
    if (readable(h)) start();
}

void RecordReader::start() {
    block_ = new uint8_t[BLOCK];
    count_ = h_->count;
    perblock_ = BLOCK / h_->reclen;
    at_ = h_->hdrlen;
    fast_ = true;
}

RecordReader::~RecordReader() {
    if (own_) dos_close(handle_);
    delete[] block_;
    delete[] spare_;
}

// The block from recno on; false when the file does not hold it whole.
bool RecordReader::fill(uint32_t recno) {
    // With 1000 records of 117 bytes a block takes 280, so the one starting at 841 holds the
    // remaining 160.
    uint32_t n = count_ - recno + 1;
    if (n > perblock_) n = perblock_;
    const uint32_t bytes = n * h_->reclen;
    uint32_t pos = 0;
    uint16_t got = 0;
    // Seeks every time, since others may move a lent handle between calls. at_ advances only after
    // a full read.
    if (dos_lseek(handle_, 0, static_cast<int32_t>(at_), &pos) != 0 || pos != at_ ||
        dos_read(handle_, block_, static_cast<uint16_t>(bytes), &got) != 0 || got != bytes)
        return false;
    at_ += bytes;
    first_ = recno;
    inbuf_ = n;
    return true;
}

// The record's bytes in the block (its flag first), or null: dbgetr from then on.
const uint8_t* RecordReader::slot(int32_t recno) {
    if (fast_ && recno >= 1 && uint32_t(recno) <= count_) {
        const uint32_t r = uint32_t(recno);
        // first_ starts at 1 and inbuf_ at 0, so asking for record 1 loads the first block. Going
        // back is allowed within the block held, not before it.
        if (r == first_ + inbuf_) fast_ = fill(r);       // the next block
        else if (r < first_ || r >= first_ + inbuf_) fast_ = false;   // not in order
        if (fast_) return block_ + size_t(r - first_) * h_->reclen;
    }
    fast_ = false;
    return nullptr;
}

int16_t RecordReader::get(int32_t recno, void* record, uint8_t* deleted) {
    if (const uint8_t* s = slot(recno)) {
        std::memcpy(record, s + 1, h_->reclen - 1u);
        *deleted = s[0] == '*' ? 1 : 0;
        return 0;
    }
    return dbgetr(h_, recno, record, deleted);
}

int16_t RecordReader::peek(int32_t recno, char* first, uint8_t* deleted) {
    if (const uint8_t* s = slot(recno)) {
        *first = static_cast<char>(s[1]);
        *deleted = s[0] == '*' ? 1 : 0;
        return 0;
    }
    // At least one byte, so that record[0] exists even without a usable record length.
    std::vector<char> record(h_ && h_->reclen > 1 ? h_->reclen - 1u : 1u);
    const int16_t rc = dbgetr(h_, recno, record.data(), deleted);
    if (rc == 0) *first = record[0];
    return rc;
}

int16_t RecordReader::view(int32_t recno, const char** record, uint8_t* deleted) {
    if (const uint8_t* s = slot(recno)) {
        *record = reinterpret_cast<const char*>(s + 1);
        *deleted = s[0] == '*' ? 1 : 0;
        return 0;
    }
    if (!spare_) spare_ = new char[h_ && h_->reclen > 1 ? h_->reclen - 1u : 1u];
    const int16_t rc = dbgetr(h_, recno, spare_, deleted);
    if (rc == 0) *record = spare_;
    return rc;
}
