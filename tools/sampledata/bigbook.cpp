// A ratings book with more stations than the stations screen has fields.
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

// Built on the first call and kept for the rest of the run, so the reference stays valid.
const SampleMarket& big_market() {
    static const char* const names[21] = {
        "KAXY ", "KBXY ", "KCXY ", "KDXY ", "KEXY ", "KFXY ", "KGXY ", "KHXY ", "KIXY ", "KJXY ", "KKXY ",
        "KLXY ", "KMXY ", "KNXY ", "KOXY ", "KPXY ", "KQXY ", "KRXY ", "KSXY ", "KTXY ", "KUXY ",
    };
    static const SampleMarket m = [] {
        // The copy keeps code 105 while its stations and books are replaced, and the shared market
        // is left as it was.
        SampleMarket b = *sample_market(105);
        b.stations.clear();
        for (int i = 0; i < 21; ++i)
            b.stations.push_back({static_cast<uint16_t>(5001 + i), names[i], "I----", 40, 0, 0});
        b.stations[0].absent_totals = 0x1;   // KAXY has no station totals
        b.books = {{11, 4}};   // December 1989, survey week 1 from Monday the 4th
        b.buy_name = "";
        return b;
    }();
    return m;
}

}  // namespace

bool write_big_book(const std::string& root) {
    const SampleMarket& m = big_market();
    const std::string dir = sample_data_dir(root, m) + "/";
    const std::vector<uint8_t> names = pgm_encode(sample_names(m, 0));
    // make_sample_book is called directly because sample_book stores results by market code, book
    // and totals flag. With code 105 it could hand back the regular market's book instead of this
    // one.
    return host_write(dir + sample_book_file(m, 0, BOOK_AREA), book_encode(make_sample_book(m, 0, false)), true) &&
           host_write(dir + sample_book_file(m, 0, BOOK_NAMES), names, true) &&
           host_write(dir + sample_book_file(m, 0, BOOK_TOTALS), book_encode(make_sample_book(m, 0, true)), true) &&
           host_write(dir + sample_book_file(m, 0, BOOK_TOTAL_NAMES), names, true);
}
