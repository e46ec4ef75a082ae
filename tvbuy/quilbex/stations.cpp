/*
 * Builds one sorted station list from several book files, showing a message meanwhile. Each book's
 * head is read in turn and merged by station code, the highest book number supplying name and
 * marker.
 */
#include "tvbuy/quilbex/stations.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/tvbook.h"

namespace {

// The sixth character: how many letters the five characters at +10 hold,
// when more than one, else the first of them.
char marker(const char* text) {
    int letters = 0;
    for (int i = 0; i < 5; ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i]))) ++letters;
    // "AB1C2" gives '3', while "A1234" has a single letter and gives 'A'.
    return letters > 1 ? char('0' + letters) : text[0];
}

}  // namespace

void station_list(int market, const int16_t books[HEAD_BOOKS], bool totals,
                  std::vector<TvStation>* out) {
    wk_message(MSG_STATIONS);
    out->clear();
    for (int slot = 0; slot < STATION_BOOKS; ++slot) {
        TvBookFile f;
        BookHead h;
        // A book that can't be opened is skipped, and the list is built from the rest.
        if (open_book(market, books[slot], totals ? BOOK_TOTALS : BOOK_AREA, &f) != 0) continue;
        int rc = read_book_head(&f, &h);
        // Closed before rc is tested, so a failed read doesn't leave the file open.
        close_book(&f);
        if (rc != 0) continue;
        for (int i = 0; i < h.count; ++i) {
            if (h.index[i].code == BOOK_MARKET_STATION) continue;
            auto it = std::find_if(out->begin(), out->end(),
                                   [&](const TvStation& s) { return s.code == h.index[i].code; });
            if (it == out->end()) {
                // A full list turns away new stations only; the loop goes on because later entries
                // may update listed ones.
                if (out->size() >= MAX_STATIONS) continue;
                out->push_back(TvStation{});
                it = out->end() - 1;
                it->code = uint16_t(h.index[i].code);
            } else if (books[slot] < it->book) {
                continue;   // listed by a later book already
            }
            // Books may come in any order: after 5, book 7 overwrites the name, and a following 6
            // is passed over.
            std::memcpy(it->name, h.names[i], 5);
            it->name[5] = marker(h.text[i]);
            it->book = books[slot];
        }
    }
    std::stable_sort(out->begin(), out->end(), [](const TvStation& a, const TvStation& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    wk_message_off();
}
