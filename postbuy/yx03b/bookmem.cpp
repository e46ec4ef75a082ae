#include "postbuy/yx03b/bookmem.h"

#include <cstring>
#include <vector>

#include "common/screen/fileio.h"
#include "formats/dosfile.h"
#include "platform/dos/dos.h"

namespace {

// The files of one book: the market-area, names and station-total files.
struct heldfile {
    int16_t fh = -1;
    uint32_t serial = 0;
    std::vector<uint8_t> bytes;
};
heldfile held[4];
uint32_t opened = 0;   // files taken in so far

heldfile* find(int16_t fh) {
    if (fh < 0) return nullptr;
    for (heldfile& h : held)
        if (h.fh == fh) return &h;
    return nullptr;
}

}  // namespace

int bk_open(const char* name, int16_t* fh) {
    int rc = osopen(name, DOS_O_READ, fh);
    if (rc != 0) return rc;
    heldfile* slot = find(*fh);
    for (heldfile& h : held)
        if (!slot && h.fh < 0) slot = &h;
    if (!slot) return 0;
    slot->fh = fmt_read_file(name, &slot->bytes) == 0 ? *fh : -1;
    if (++opened == 0) ++opened;
    slot->serial = slot->fh >= 0 ? opened : 0;
    return 0;
}

int bk_read(int16_t fh, void* buffer, uint16_t count, uint16_t* got) {
    heldfile* h = find(fh);
    if (!h) return osread(fh, buffer, count, got);
    // The handle is moved over a whole read first, and back to the end of the
    // file's bytes when the read comes up short there.
    int32_t pos = 0;
    int rc = oslseek(fh, DOS_SEEK_CUR, count, &pos);
    if (rc != 0) {
        rc = oslseek(fh, DOS_SEEK_CUR, 0, &pos);
        if (rc != 0) return rc;
        pos = static_cast<int32_t>(static_cast<uint32_t>(pos) + count);
    }
    uint32_t at = static_cast<uint32_t>(pos) - count;
    size_t size = h->bytes.size();
    uint16_t n = 0;
    if (at < size) n = static_cast<uint16_t>(size - at < count ? size - at : count);
    if (n > 0) std::memcpy(buffer, h->bytes.data() + at, n);
    if (n != count && static_cast<uint32_t>(pos) != at + n) {
        rc = oslseek(fh, DOS_SEEK_SET, static_cast<int32_t>(at + n), &pos);
        if (rc != 0) return rc;
    }
    *got = n;
    return n == 0 ? -1 : 0;
}

const std::vector<uint8_t>* bk_bytes(int16_t fh) {
    const heldfile* h = find(fh);
    return h ? &h->bytes : nullptr;
}

uint32_t bk_serial(int16_t fh) {
    const heldfile* h = find(fh);
    return h ? h->serial : 0;
}

int bk_close(int16_t fh) {
    if (heldfile* h = find(fh)) {
        h->fh = -1;
        std::vector<uint8_t>().swap(h->bytes);
    }
    return osclose(fh);
}
