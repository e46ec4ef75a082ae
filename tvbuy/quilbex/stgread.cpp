#include "tvbuy/quilbex/stgread.h"

#include "tvbuy/quilbex/demosum.h"

namespace {

int add_record(WmbDirectory* demos, const char* const names[3], const uint8_t rec[BOOK_REC],
               BookSums* out) {
    const int w = rec[2];
    out->weights += w;
    for (int d = 0; d < 3; ++d) {
        if (!names[d] || !names[d][0]) continue;
        int64_t s = 0;
        if (int rc = demo_sum_record(demos, names[d], rec, &s); rc != 0) return rc;
        out->sum[d] += double(w) * double(s);
    }
    return 0;
}

}  // namespace

int read_station_sums(TvBookFile* f, const BookHead& h, WmbDirectory* demos,
                      const char* const names[3], int station, const DayRead* reads, int n,
                      BookSums* out) {
    for (int r = 0; r < n; ++r) {
        const DayRead& rd = reads[r];
        uint8_t rec[BOOK_REC];
        QhPos pos;
        bool found = false;
        for (int q = rd.start; q < rd.end && !found; ++q)
            found = find_qh(f, h, station, rd.slot, q, &pos, rec);
        if (!found) continue;
        do {
            if (int rc = add_record(demos, names, rec, out); rc != 0) return rc;
        } while (next_qh(f, &pos, rd.end, rec));
    }
    return 0;
}
