/*
 * Turns station entries into their section of the state file and back. Writing puts down the list
 * head, then a fixed image per station, then in a second pass each name with its two lists;
 * reading takes the same order and learns the list lengths from the images. Image bytes that have
 * no field of their own pass through a read and a write unchanged.
 */
#include "tvbuy/quilbex/stationsec.h"

#include <cstring>

#include "formats/countstr.h"
#include "tvbuy/quilbex/arrayhead.h"

namespace {

// Byte offsets in an entry. A list head takes ten bytes, so the one at 130 ends exactly at 140.
constexpr int AT_CODE = 4, AT_BOOK = 6, AT_SPOTS = 38, AT_SORTED = 130;

void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// An array head: u16 count, u16 current, u16 element size, the pointer slot.
void put_head(uint8_t* p, size_t count, uint16_t current) {
    // The pointer slot holds no address, just a nonzero mark when the list has elements.
    put16(p, uint16_t(count));
    put16(p + 2, current);
    put16(p + 4, 2);
    std::memset(p + 6, 0, 4);
    if (count) p[6] = 1;
}

// An empty list passes with any element size, so an all-zero head is accepted.
bool list_fits(const uint8_t* head) { return get16(head) <= STATION_SPOTS_MAX && (get16(head) == 0 || get16(head + 4) == 2); }

void rd_list(ByteReader* r, size_t n, std::vector<uint16_t>* out) {
    out->clear();
    for (size_t i = 0; i < n; i++) out->push_back(rd_u16(r));
}

}  // namespace

StationEntry station_entry(const TvStation& s) {
    StationEntry e;
    e.name.assign(s.name, strnlen(s.name, 6));
    e.code = s.code;
    e.book = s.book;
    return e;
}

void stations_write(ByteWriter* w, const std::vector<StationEntry>& list) {
    wr_head(w, array_head(list.size(), STATION_ENTRY_LEN));
    for (const StationEntry& e : list) {
        std::array<uint8_t, STATION_ENTRY_LEN> b = e.image;
        std::memset(b.data(), 0, 4);
        if (!e.name.empty()) b[0] = 1;
        put16(&b[AT_CODE], e.code);
        put16(&b[AT_BOOK], uint16_t(e.book));
        // The current position has no field in StationEntry, so it is carried over from the stored
        // image.
        put_head(&b[AT_SPOTS], e.spots.size(), get16(&e.image[AT_SPOTS + 2]));
        put_head(&b[AT_SORTED], e.sorted.size(), get16(&e.image[AT_SORTED + 2]));
        wr_bytes(w, b.data(), b.size());
    }
    for (const StationEntry& e : list) {
        wr_countstr(w, e.name.empty() ? countstr_none() : countstr(e.name));
        for (uint16_t n : e.spots) wr_u16(w, n);
        for (uint16_t n : e.sorted) wr_u16(w, n);
    }
}

bool stations_read(ByteReader* r, std::vector<StationEntry>* list) {
    const ArrayHead h = rd_head(r);
    uint16_t count = h.count, size = h.size;
    // The count is checked before it sizes the vector.
    if (r->short_read || count > MAX_STATIONS || size != STATION_ENTRY_LEN) return false;
    std::vector<StationEntry> out(count);
    for (StationEntry& e : out) {
        if (!rd_bytes(r, e.image.data(), e.image.size())) return false;
        // Both counts must be checked here, as the second pass reads as many numbers as they say.
        if (!list_fits(&e.image[AT_SPOTS]) || !list_fits(&e.image[AT_SORTED])) return false;
        e.code = get16(&e.image[AT_CODE]);
        e.book = int16_t(get16(&e.image[AT_BOOK]));
    }
    for (StationEntry& e : out) {
        CountStr n = rd_countstr(r);
        if (n.text.size() > 6) return false;
        e.name = n.text;
        rd_list(r, get16(&e.image[AT_SPOTS]), &e.spots);
        rd_list(r, get16(&e.image[AT_SORTED]), &e.sorted);
    }
    // rd_list does not look for the end of the data itself. The caller's list is replaced only
    // after this test, so a failed read leaves it as it was.
    if (r->short_read) return false;
    *list = std::move(out);
    return true;
}
