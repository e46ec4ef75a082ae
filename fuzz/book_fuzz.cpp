// Ratings books and station totals (one codec), and the program names file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/book.h"
#include "formats/pgmnames.h"
#include "formats/stntotals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    BookFile book;
    book_decode(bytes, &book);
    StnTotals totals;
    stntotals_decode(bytes, &totals);
    PgmNames names;
    pgm_decode(bytes, &names);
    return 0;
}
