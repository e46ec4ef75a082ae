// The ratings books: market-area and station-total files with their program
// names, for every market and book of the sample.
#include <cstring>
#include <map>
#include <tuple>

#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

// Bit n of each mask stands for book n. A station absent from a book is missing from its station
// totals too, while absent_totals takes it out of the totals file alone.
bool station_in(const SampleStation& s, int book, bool totals) {
    if (s.absent_books & (1u << book)) return false;
    if (totals && (s.absent_totals & (1u << book))) return false;
    return true;
}

}  // namespace

// Lays the book out in file order while counting records, so that each slot start is a record
// number from the start of the file and not an index into b.records.
BookFile make_sample_book(const SampleMarket& m, int book, bool totals) {
    BookFile b;
    b.a.precision = m.precision;
    b.a.format_mark = '2';
    for (int w = 0; w < 4; ++w) b.a.week_start[w] = sample_week_start(m, book, w);
    for (int u = 0; u < BOOK_UNIVERSES; ++u) b.univ[u] = sample_universe(m, book, u);

    // Station 5000 first, then the stations this book lists.
    std::vector<int> present = {0};
    // The number kept is the place in m.stations plus one, not the place in this book. The model's
    // values for a station therefore do not shift when another station is absent.
    for (size_t i = 0; i < m.stations.size(); ++i)
        if (station_in(m.stations[i], book, totals)) present.push_back(static_cast<int>(i) + 1);

    // Quarter-hour records follow the header and one index record per listed station. With three
    // header records, the market total and six stations, the first is record 3 + 7 = 10.
    uint32_t next = BOOK_HEADER_RECS + static_cast<uint32_t>(present.size());
    for (int si : present) {
        BookStation st;
        if (si == 0) {
            st.code = BOOK_MARKET_STATION;
            memcpy(st.name, "TOTAL", 5);
            memcpy(st.text, "-----", 5);
        } else {
            const SampleStation& s = m.stations[si - 1];
            st.code = s.code;
            memcpy(st.name, s.name, 5);
            memcpy(st.text, s.text, 5);
        }
        st.mark = ' ';
        for (int slot = 0; slot < BOOK_DAY_SLOTS; ++slot) {
            st.slot[slot] = next;
            for (int q = sample_first_qh(slot); q <= sample_last_qh(slot); ++q) {
                SamplePart parts[4];
                // A quarter hour can be split into several parts, at most four, and each part
                // becomes a record of its own with the same qh.
                int n = sample_parts(si, slot, q, parts);
                for (int p = 0; p < n; ++p) {
                    BookQh r;
                    r.qh = static_cast<uint8_t>(q);
                    r.kind = 0;
                    r.weight = parts[p].weight;
                    r.weeks = parts[p].weeks;
                    r.program = sample_program(m, book, si, slot, q, p);
                    for (int c = 0; c < BOOK_CELLS; ++c)
                        r.cell[c] = sample_audience(m, book, si, slot, q, c, p, totals);
                    b.records.push_back(r);
                    ++next;
                }
            }
        }
        // Closes the last day slot. A slot ends where the next one starts, so readers need this
        // extra entry to find the end of slot 7.
        st.slot[8] = next;
        b.stations.push_back(st);
    }
    return b;
}

// Each book is worked out once per run; the books, buy files and diskette
// sets all take it from here.
BookFile sample_book(const SampleMarket& m, int book, bool totals) {
    // The key holds the market's code and not its contents, so two markets sharing a code would
    // share books. The result is returned by value, and a caller may cut records out of it without
    // touching the stored book.
    static std::map<std::tuple<int, int, bool>, BookFile> made;
    auto key = std::make_tuple(m.code, book, totals);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, make_sample_book(m, book, totals)).first;
    return it->second;
}

// An entry's position equals its program number, with the empty name at 0. The blank entry goes
// last, so its position is names.size().
PgmNames sample_names(const SampleMarket& m, int book) {
    PgmNames n;
    const std::vector<std::string>& names = sample_program_names();
    n.entries.push_back(pgm_entry(0, ""));
    for (size_t i = 1; i < names.size(); ++i)
        n.entries.push_back(pgm_entry(static_cast<uint16_t>(i), names[i].c_str()));
    const SampleMissingName& mn = sample_missing_name();
    // Markets are compared by address, so a copied SampleMarket gets no blank entry even when its
    // code is the same.
    if (&m == &sample_markets()[mn.market] && book == mn.book) n.entries.push_back(pgm_blank_entry());
    return n;
}

std::string sample_data_dir(const std::string& root, const SampleMarket& m) {
    return root + "/c/tvbkdata" + (m.code >= 1000 ? "/arb" : "");
}

// Market 105 with a November book gives 105nov89.zrx for the area file. The book must be a valid
// index into m.books.
std::string sample_book_file(const SampleMarket& m, int book, BookFileKind kind) {
    const SampleBook& b = m.books[book];
    return book_base_name(m.code, b.month0, SAMPLE_YEAR) + "." + book_extension(m.code, kind);
}

// Stops at the first failed write and leaves the files already written in place. Both name files
// of a book get the same bytes.
bool write_books(const std::string& root) {
    for (const SampleMarket& m : sample_markets()) {
        std::string dir = sample_data_dir(root, m);
        for (size_t b = 0; b < m.books.size(); ++b) {
            int bk = static_cast<int>(b);
            std::vector<uint8_t> names = pgm_encode(sample_names(m, bk));
            // Installed books are read-only, as the loader leaves them.
            if (!host_write(dir + "/" + sample_book_file(m, bk, BOOK_AREA),
                            book_encode(sample_book(m, bk, false)), true) ||
                !host_write(dir + "/" + sample_book_file(m, bk, BOOK_NAMES), names, true) ||
                !host_write(dir + "/" + sample_book_file(m, bk, BOOK_TOTALS),
                            book_encode(sample_book(m, bk, true)), true) ||
                !host_write(dir + "/" + sample_book_file(m, bk, BOOK_TOTAL_NAMES), names, true))
                return false;
        }
    }
    return true;
}
