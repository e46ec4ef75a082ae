// The television buying program's readings of a ratings book and its program
// names: the header and station index, the quarter-hour search of every
// station and day slot and the records after it, each record's program name.
// The first two bytes give the length of the book; the names file follows it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzpc.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/tvbook.h"

namespace {

// The files of the first book of market 1, in the current directory (an
// empty data path).
void put(BookFileKind kind, const uint8_t* data, size_t size) {
    fuzz_put(("\\kvrpost\\" + tv_book_file(1, 1, kind)).c_str(), data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz_rewind_keys();
    wk_message_off();
    size_t n = data[0] | size_t(data[1]) << 8;
    if (n > size - 2) n = size - 2;
    put(BOOK_AREA, data + 2, n);
    put(BOOK_NAMES, data + 2 + n, size - 2 - n);
    TvBookFile book, names;
    static BookHead head;
    if (open_book(1, 1, BOOK_AREA, &book) == 0 && read_book_head(&book, &head) == 0) {
        bool named = open_book(1, 1, BOOK_NAMES, &names) == 0;
        uint8_t rec[BOOK_REC];
        char name[15];
        for (int s = 0; s < head.count; s++)
            for (int day = 0; day < 8; day++)
                for (int qh : {1, 38, 60, 96}) {
                    QhPos pos;
                    if (!find_qh(&book, head, s, day, qh, &pos, rec)) continue;
                    for (int k = 0; k < 100; k++) {
                        if (named) program_name(&names, rec, name);
                        if (!next_qh(&book, &pos, qh + 8, rec)) break;
                    }
                }
        close_book(&names);
    }
    close_book(&book);
    return 0;
}
