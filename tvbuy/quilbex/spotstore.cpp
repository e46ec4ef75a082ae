/*
 * Reads and writes fixed-length spot records in the session's swap file and keeps one current
 * record in memory. The changed bit links the two: spot_fetch flushes the kept record before
 * replacing it, and spot_flush writes only when the bit is set.
 */
#include "tvbuy/quilbex/spotstore.h"

#include <cstring>

#include "formats/le.h"
#include "platform/dos/dos.h"

namespace {
SpotRecord g_current = spot_blank();
}  // namespace

SpotRecord spot_blank() {
    SpotRecord r;
    r.set16(SPOT_STATION, -1);
    r.set16(SPOT_GROUP, -1);
    r.set16(SPOT_TAIL, -1);
    return r;
}

bool spot_read(Session* s, int n, SpotRecord* r) {
    if (n <= 0) {
        *r = spot_blank();
        return true;
    }
    if (!s->swp.open || wk_fseek(&s->swp, long(n - 1) * SPOT_LEN, DOS_SEEK_SET) != 0) return false;
    // Read into a temporary, so a failed read leaves the caller's record as it was.
    SpotRecord t;
    if (wk_fread(t.b.data(), SPOT_LEN, 1, &s->swp) != 1) return false;
    t.set16(SPOT_NUMBER, int16_t(n));
    // spot_flush writes the record with the bit still set, so the stored copy can carry it.
    t.b[SPOT_FLAGS] &= uint8_t(~SPOT_CHANGED);
    *r = t;
    return true;
}

bool spot_write(Session* s, int n, const SpotRecord& r) {
    if (n <= 0) return true;
    if (!s->swp.open || wk_fseek(&s->swp, long(n - 1) * SPOT_LEN, DOS_SEEK_SET) != 0) return false;
    return wk_fwrite(r.b.data(), SPOT_LEN, 1, &s->swp) == 1;
}

int spot_new(Session* s, SpotRecord* r) {
    int n = s->block.spot_next++;
    r->set16(SPOT_NUMBER, int16_t(n));
    // The copy is stored with its old schedule; the reset below is in memory only.
    spot_write(s, n, *r);
    r->b[SPOT_MARK] = 0;
    r->set16(SPOT_TOTAL, 0);
    std::memset(&r->b[SPOT_PER_WEEK], 0, 4);
    std::memset(&r->b[SPOT_LENGTH], 0, 4);
    std::memcpy(&r->b[SPOT_LENGTH], "30\"", 3);
    std::memset(&r->b[SPOT_WEEKS], 0, 28);
    r->b[SPOT_FLAGS] |= SPOT_CHANGED;
    return n;
}

SpotRecord* spot_current() { return &g_current; }

bool spot_fetch(Session* s, int n) {
    spot_flush(s);
    return spot_read(s, n, &g_current);
}

void spot_flush(Session* s) {
    if (g_current.changed() && g_current.number() > 0) {
        // The bit survives a failed write, so the record still counts as changed.
        if (spot_write(s, g_current.number(), g_current)) g_current.b[SPOT_FLAGS] &= uint8_t(~SPOT_CHANGED);
    }
}

// Drops unwritten changes; flush first to keep them.
void spot_forget() { g_current = spot_blank(); }
