// Television files beside the books, for the menu's lists: program averages
// files of some books, a ratings book without its program names (never
// listed), and in variants/tv/ a book of a market that no market list names.
#include "tools/sampledata/bookextras.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

// The averages file of a book: its layout is not read by this system, only
// its presence is, so it stays empty.
bool write_averages(const std::string& root, int market, int book, const char* ext) {
    const SampleMarket& m = *sample_market(market);
    std::string base = sample_book_file(m, book, BOOK_AREA);
    base = base.substr(0, base.find('.'));
    return host_write(sample_data_dir(root, m) + "/" + base + "." + ext, std::string(), true);
}

}  // namespace

BookFile book_lacking_market_total(const SampleMarket& m, int book, int slots) {
    BookFile b = sample_book(m, book, false);
    BookStation& total = b.stations[0];
    const uint32_t first = book_first_qh_record(b);
    std::vector<std::pair<uint32_t, uint32_t>> gone;   // record ranges taken out
    for (int s = BOOK_DAY_SLOTS - 1; s >= 0; --s) {
        if (!(slots >> s & 1)) continue;
        uint32_t from = total.slot[s], to = total.slot[s + 1];
        b.records.erase(b.records.begin() + (from - first), b.records.begin() + (to - first));
        gone.push_back({from, to});
    }
    for (BookStation& st : b.stations)
        for (uint32_t& r : st.slot) {
            uint32_t shift = 0;
            for (const auto& [from, to] : gone)
                if (r > from) shift += std::min(r, to) - from;
            r -= shift;
        }
    return b;
}

bool write_book_extras(const std::string& root) {
    const SampleMarket& atlanta = *sample_market(105);
    std::vector<uint8_t> book = book_encode(sample_book(atlanta, 0, false));
    std::vector<uint8_t> names = pgm_encode(sample_names(atlanta, 0));
    return write_averages(root, 105, 0, "dpg") && write_averages(root, 217, 1, "tpg") &&
           write_averages(root, 1212, 0, "apg") &&
           host_write(root + "/c/tvbkdata/101jan89.zrx", book, true) &&
           host_write(root + "/variants/tv/999jan89.zrx", book, true) &&
           host_write(root + "/variants/tv/999jan89.dnm", names, true) &&
           host_write(root + "/variants/tv/nohut/" + sample_book_file(atlanta, NOHUT_BOOK, BOOK_AREA),
                      book_encode(book_lacking_market_total(atlanta, NOHUT_BOOK, NOHUT_SLOTS)), true);
}
