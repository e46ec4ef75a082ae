// For the tests: a ratings book of the machine read through formats/ and the
// estimates of a spot worked out from it, as one book projects them (the
// HUT and share books both the one book, index 100, area "ZRX").
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formats/book.h"
#include "formats/pgmnames.h"
#include "tests/support/machine.h"

struct BookSpot {
    float hut_proj = -1;                  // projected HUT of the group
    float share = -1, rating = -1, audience = -1, thousands = -1;
    std::string program;                  // as the spot record holds it
};

// A line's estimates as the buy's totals count them: the rating to tenths,
// the thousands to hundreds or thousands, the line's GRP whole.
struct RoundedLine {
    double rating, thousands;
    int grp;
};
inline RoundedLine rounded_line(const BookSpot& s, int spots, bool hundreds) {
    RoundedLine r;
    const double unit = hundreds ? 100 : 1000;
    r.rating = std::trunc(double(s.rating) * 10 + 0.5) / 10;
    r.thousands = std::trunc(double(s.thousands) / unit + 0.5) * unit;
    r.grp = int(std::trunc(r.rating * spots + 0.5));
    return r;
}

class BookReading {
public:
    BookFile book;
    std::vector<uint8_t> header;   // records A, B, C
    PgmNames names;
    bool has_names = false;

    // The market-area file of a market's book (month 0-11 of a year of the
    // 1900s) and its program names.
    void load(const Machine& m, int market, int month0, int yy) {
        const std::string area = book_path("C:\\TVBKDATA\\", market, month0, yy, BOOK_AREA);
        const std::string bytes = machine_read(m, area);
        ASSERT_GE(bytes.size(), 3 * BOOK_REC) << area;
        header.assign(bytes.begin(), bytes.begin() + 3 * BOOK_REC);
        ASSERT_EQ(book_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &book), BOOK_OK) << area;
        const std::string pgm = machine_read(m, book_path("C:\\TVBKDATA\\", market, month0, yy, BOOK_NAMES));
        has_names = pgm_decode(std::vector<uint8_t>(pgm.begin(), pgm.end()), &names);
    }
    bool hundreds() const { return book.a.precision == 2; }
    // The universe of a demographic's record cells.
    double universe(const std::vector<int>& cells) const {
        double u = 0;
        for (int c : cells) u += book_header_universe(header.data(), c);
        return u;
    }
    const BookStation* station(uint32_t code) const {
        for (const BookStation& s : book.stations)
            if (s.code == code) return &s;
        return nullptr;
    }
    // The station's records of a day slot from quarter hour start to before end.
    std::vector<const BookQh*> day_records(uint32_t code, int slot, int start, int end) const {
        std::vector<const BookQh*> out;
        const BookStation* s = station(code);
        if (!s) return out;
        const uint32_t first = book_first_qh_record(book);
        for (uint32_t n = s->slot[slot]; n < s->slot[slot + 1]; n++) {
            const BookQh& r = book.records[n - first];
            if (r.qh >= start && r.qh < end) out.push_back(&r);
        }
        return out;
    }
    // The station's Monday-to-Friday records from quarter hour start to
    // before end: the Monday-to-Friday average before code 41, each day's
    // own records from code 41 on.
    std::vector<const BookQh*> weekday_records(uint32_t code, int start, int end) const {
        std::vector<const BookQh*> out = day_records(code, BOOK_MF_SLOT, start, std::min(end, 41));
        if (end > 41)
            for (int day = 0; day < 5; day++) {
                const std::vector<const BookQh*> d = day_records(code, day, std::max(start, 41), end);
                out.insert(out.end(), d.begin(), d.end());
            }
        return out;
    }
    // Weight sum and weighted audience sum of a station's records.
    static void sums(const std::vector<const BookQh*>& recs, const std::vector<int>& cells, int* w, double* sum) {
        *w = 0;
        *sum = 0;
        for (const BookQh* r : recs) {
            *w += r->weight;
            double c = 0;
            for (int k : cells) c += r->cell[k];
            *sum += double(r->weight) * c;
        }
    }
    // The program of the most survey weeks, as the spot record names it.
    std::string program(const std::vector<const BookQh*>& recs) const {
        int pgm[4] = {-1, -1, -1, -1};
        bool clash[4] = {};
        for (const BookQh* r : recs)
            for (int wk = 0; wk < 4; wk++) {
                if (!(book_week_bits(*r) & (8 >> wk))) continue;
                const int p = r->program & 0x0FFF;
                if (pgm[wk] == -1 && !clash[wk]) pgm[wk] = p;
                else if (pgm[wk] != p) clash[wk] = true;
            }
        int best = -1, most = 0;
        bool any = false;
        for (int wk = 0; wk < 4; wk++) {
            if (pgm[wk] != -1 || clash[wk]) any = true;
            if (clash[wk] || pgm[wk] == -1) continue;
            int c = 0;
            for (int j = 0; j < 4; j++) c += !clash[j] && pgm[j] == pgm[wk];
            if (c >= most) best = pgm[wk], most = c;   // the later week on equal counts
        }
        if (most == 0) return any ? "Various" : name_of(0);
        bool mixed = false;
        for (int wk = 0; wk < 4; wk++) mixed = mixed || clash[wk] || (pgm[wk] != -1 && pgm[wk] != best);
        return ((mixed ? "#" : "") + name_of(best)).substr(0, 16);
    }
    std::string name_of(int p) const {
        if (!has_names || p < 0 || size_t(p) >= names.entries.size() || pgm_missing(names.entries[size_t(p)], size_t(p)))
            return "PGM_NA";
        std::string n = names.entries[size_t(p)].name;
        while (!n.empty() && n.back() == ' ') n.pop_back();
        return n.empty() ? "PGM_NA" : n;
    }

    // A spot of a station over Monday-to-Friday quarter hours start to
    // before end, for a demographic of those cells and a header universe.
    BookSpot spot(uint32_t code, int start, int end, const std::vector<int>& cells, float head_universe) const {
        BookSpot out;
        const float u = float(universe(cells));
        int wm = 0, ws = 0;
        double sm = 0, ss = 0;
        sums(weekday_records(BOOK_MARKET_STATION, start, end), cells, &wm, &sm);
        const std::vector<const BookQh*> recs = weekday_records(code, start, end);
        sums(recs, cells, &ws, &ss);
        out.program = program(recs);
        if (wm <= 0 || ws <= 0 || u <= 0) return out;
        // the book's figures, each held as a 4-byte real
        const float hut = float(sm * 100.0 / wm / u);
        const float aud = float(ss / ws);
        const float rating = float(aud * 100.0 / u);
        // one book: U x v x w / w / U
        const float hut_proj = float(double(u) * hut * wm / wm / u);
        const float rating_proj = float(double(u) * rating * ws / ws / u);
        out.hut_proj = hut_proj;
        out.share = float(rating_proj / double(hut_proj) * 100.0);
        out.rating = float(out.share * hut_proj / 100.0);
        out.audience = float(out.rating * head_universe / 100.0);
        out.thousands = out.audience;   // "ZRX": factor 1
        return out;
    }
};
