/*
 * Stores optional texts so that an absent one (count 0) stays distinct from an empty one (count
 * 1).
 */
#include "formats/countstr.h"

#include <cstring>
#include <vector>

CountStr countstr(const std::string& text) {
    CountStr s;
    s.present = true;
    s.text = text;
    return s;
}

CountStr countstr_none() { return CountStr{}; }

void wr_countstr(ByteWriter* w, const CountStr& s) {
    if (!s.present) {
        wr_u16(w, 0);
        return;
    }
    size_t len = strnlen(s.text.c_str(), s.text.size());
    // The count includes the closing zero, so 65534 bytes of text is the most that fits 16 bits.
    if (len > 0xFFFE) len = 0xFFFE;
    wr_u16(w, static_cast<uint16_t>(len + 1));
    wr_bytes(w, s.text.data(), len);
    wr_u8(w, 0);
}

CountStr rd_countstr(ByteReader* r) {
    CountStr s;
    uint16_t n = rd_u16(r);
    // A count that is itself cut off leaves the text absent.
    if (n == 0 || r->short_read) return s;
    std::vector<char> buf(n);
    rd_bytes(r, buf.data(), n);
    s.present = true;
    s.text.assign(buf.data(), strnlen(buf.data(), n));
    return s;
}
