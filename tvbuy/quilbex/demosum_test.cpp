/*
 * Checks that demo names are turned into the right sums of record cells and of header universes.
 * Expected values are added up cell by cell from the sample market generator, then compared with
 * what the summing calls read from a real opened book. Two further tests work on hand-made
 * buffers: one for a name with no demo object, one for cells at their largest. The fixture holds
 * the open book and its head.
 */
#include "tvbuy/quilbex/demosum.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tools/sampledata/sampledata.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/tvbook.h"

namespace {

class DemoSums : public SamplePc {
protected:
    TvBookFile f;
    BookHead h;
    // This also runs when an ASSERT leaves the test early, so a book still open inside the loop
    // gets closed.
    void TearDown() override {
        close_book(&f);
        SamplePc::TearDown();
    }
};

// The cells of the test screen file's demo objects.
const struct { const char* name; int first, last; } kDemos[] = {
    {"HH", 0, 0}, {"W25-54", 4, 9}, {"A18+", 1, 17}, {"w 25-54", 4, 9}, {" a18+ ", 1, 17},
};

TEST_F(DemoSums, SumOfTheMaskInARecordAndInTheUniverses) {
    for (int code : {105, 217}) {
        const SampleMarket& mk = *sample_market(code);
        // Index 2 here and the station, 7 and 60 in find_qh below must match the arguments of
        // sample_audience and sample_universe.
        ASSERT_EQ(open_book(code, book_index(mk.books[2].month0, SAMPLE_YEAR), BOOK_AREA, &f), 0);
        ASSERT_EQ(read_book_head(&f, &h), 0);
        uint8_t rec[BOOK_REC];
        QhPos pos;
        ASSERT_TRUE(find_qh(&f, h, mk.stations[1].code, 7, 60, &pos, rec));
        for (const auto& d : kDemos) {
            // A start of -1 keeps an unwritten result from passing for a sum of zero.
            int64_t want = 0, univ = 0, got = -1;
            for (int c = d.first; c <= d.last; ++c) {
                want += sample_audience(mk, 2, 2, 7, 60, c, 0, false);
                univ += sample_universe(mk, 2, book_cell_univ[c]);
            }
            ASSERT_EQ(demo_sum_record(&demos, d.name, rec, &got), 0) << d.name;
            EXPECT_EQ(got, want) << d.name;
            ASSERT_EQ(demo_sum_universe(&demos, d.name, h.header, false, &got), 0);
            EXPECT_EQ(got, univ) << d.name;
        }
        int64_t hh = 0;
        ASSERT_EQ(demo_sum_universe(&demos, "HH", h.header, true, &hh), 0);
        EXPECT_EQ(hh, sample_universe(mk, 2, BOOK_UNIV_HH_ALT));
        close_book(&f);
    }
    EXPECT_EQ(message_line(), "");
}

TEST_F(DemoSums, DemographicWithoutADemoObjectShows456) {
    uint8_t rec[BOOK_REC] = {};
    // The 7 shows that a failed lookup leaves the caller's sum alone.
    int64_t sum = 7;
    EXPECT_EQ(demo_sum_record(&demos, "M18-34", rec, &sum), MSG_NO_DEMO);
    EXPECT_EQ(sum, 7);
    EXPECT_EQ(message_line(), "No demographic object named M18-34");
    wk_message_off();
    uint32_t mask = 0;
    ASSERT_EQ(demo_mask(&demos, "w25-54", &mask), 0);
    // 0x3F0 has bits 4 to 9 set, the cells listed for W25-54 above.
    EXPECT_EQ(mask, 0x3F0u);
}

// Sums are taken in a type that holds every cell at its largest.
TEST_F(DemoSums, LargestCellsAddUpWithoutWrapping) {
    uint8_t rec[BOOK_REC];
    std::memset(rec, 0xFF, sizeof rec);
    int64_t sum = 0;
    ASSERT_EQ(demo_sum_record(&demos, "ALL", rec, &sum), 0);
    // One 32-bit cell and 17 of 24 bits: 4294967295 + 285212655 = 4580179950, more than 32 bits
    // can hold.
    EXPECT_EQ(sum, 0xFFFFFFFFll + 17 * 0xFFFFFFll);
    uint8_t head[BOOK_HEAD_BYTES];
    std::memset(head, 0xFF, sizeof head);
    ASSERT_EQ(demo_sum_universe(&demos, "ALL", head, false, &sum), 0);
    EXPECT_EQ(sum, 0xFFFFFFFFll + 17 * 0xFFFFFFll);
}

}  // namespace
