/*
 * Gets and sets integers, reals and texts at byte offsets in a spot record's raw bytes; the
 * offsets are not checked, so callers pass the SPOT_ constants.
 */
#include "tvbuy/quilbex/spotrec.h"

#include <algorithm>
#include <cstring>

#include "formats/le.h"

int16_t SpotRecord::i16(int at) const { return le_geti16(&b[size_t(at)]); }
void SpotRecord::set16(int at, int16_t v) { le_put16(&b[size_t(at)], uint16_t(v)); }

float spot_f32(const SpotRecord& r, int at) { return le_getf32(&r.b[size_t(at)]); }
void spot_setf32(SpotRecord* r, int at, float v) { le_putf32(&r->b[size_t(at)], v); }

void spot_fill(SpotRecord* r, int at, int count, float v) {
    for (int i = 0; i < count; i++) spot_setf32(r, at + 4 * i, v);
}

// strnlen stops at max, so a text that fills its place without a zero is still read correctly.
std::string spot_text(const SpotRecord& r, int at, size_t max) {
    const char* p = reinterpret_cast<const char*>(&r.b[size_t(at)]);
    return std::string(p, strnlen(p, max));
}

void spot_set_text(SpotRecord* r, int at, size_t max, const std::string& text) {
    // One byte past max is cleared to keep a full text terminated: the film, 8 characters at 578,
    // clears 578 to 586 and stops short of the comment at 587.
    std::memset(&r->b[size_t(at)], 0, max + 1);
    std::memcpy(&r->b[size_t(at)], text.data(), std::min(max, text.size()));
}
