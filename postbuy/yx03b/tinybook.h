// Small ratings books for the tests of the lookup and projection routines,
// made with the book codec and written onto a test machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/book.h"
#include "formats/dosfile.h"
#include "formats/pgmnames.h"

struct TinyRec {
    int qh = 0;
    uint8_t weeks = 0xF0;     // the week byte
    uint8_t weight = 4;
    uint32_t cell0 = 0;       // households; the other cells are cell0 / (k + 1)
    uint16_t program = 1;
    uint8_t kind = 0;
};

struct TinyStation {
    uint32_t code;
    // Records of day slots 0 (Monday) .. 7 (Monday-to-Friday).
    std::vector<TinyRec> days[BOOK_DAY_SLOTS];
};

inline BookFile tiny_book(const std::vector<TinyStation>& stations, const uint32_t weeks[4]) {
    BookFile b;
    for (int w = 0; w < 4; ++w) b.a.week_start[w] = weeks[w];
    for (int u = 0; u < BOOK_UNIVERSES; ++u) b.univ[u] = 1000u * (u + 1);
    uint32_t next = BOOK_HEADER_RECS + static_cast<uint32_t>(stations.size());
    for (const TinyStation& s : stations) {
        BookStation st;
        st.code = s.code;
        for (int d = 0; d < BOOK_DAY_SLOTS; ++d) {
            st.slot[d] = next;
            for (const TinyRec& t : s.days[d]) {
                BookQh r;
                r.qh = static_cast<uint8_t>(t.qh);
                r.kind = t.kind;
                r.weight = t.weight;
                r.weeks = t.weeks;
                r.program = t.program;
                r.cell[0] = t.cell0;
                for (int k = 1; k < BOOK_CELLS; ++k) r.cell[k] = k < 18 ? t.cell0 / (k + 1) : (t.cell0 / (k + 1)) & 0x3FFF;
                b.records.push_back(r);
                ++next;
            }
        }
        st.slot[8] = next;
        b.stations.push_back(st);
    }
    return b;
}

// One record per quarter hour from..to, with cell0 = base + qh.
inline std::vector<TinyRec> tiny_day(int from, int to, uint32_t base) {
    std::vector<TinyRec> v;
    for (int q = from; q <= to; ++q) {
        TinyRec r;
        r.qh = q;
        r.cell0 = base + static_cast<uint32_t>(q);
        v.push_back(r);
    }
    return v;
}

inline bool tiny_write(const char* dos_path, const BookFile& b) {
    return fmt_write_file(dos_path, book_encode(b)) == 0;
}

inline bool tiny_names(const char* dos_path, const std::vector<PgmEntry>& entries) {
    PgmNames n;
    n.entries = entries;
    return fmt_write_file(dos_path, pgm_encode(n)) == 0;
}
