/*
 * Checks the book reader against sample data, comparing each record read with what the sample
 * functions give for the same place. A typical test opens a book and reads its head through
 * open_head, then calls find_qh, which leaves its record in rec for expect_record. Tests of
 * damaged or missing files replace or remove a file before opening it.
 */
#include "tvbuy/quilbex/tvbook.h"

#include <gtest/gtest.h>

#include "formats/pgmnames.h"
#include "tools/sampledata/sampledata.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/qbtestpc.h"

namespace {

const SampleMarket& atlanta() { return *sample_market(105); }
const SampleMarket& boston() { return *sample_market(217); }

// book is a position in the sample's own list; open_book wants the index that book_index derives
// from month and year.
int index_of(const SampleMarket& mk, int book) { return book_index(mk.books[book].month0, SAMPLE_YEAR); }

class Books : public SamplePc {
protected:
    TvBookFile f;
    BookHead h;
    QhPos tmp;
    uint8_t rec[BOOK_REC] = {};
    void TearDown() override {
        close_book(&f);
        SamplePc::TearDown();
    }
    // A failed ASSERT returns only from this helper, which must therefore stay void; the calling
    // test continues.
    void open_head(const SampleMarket& mk, int book, BookFileKind kind = BOOK_AREA) {
        ASSERT_EQ(open_book(mk.code, index_of(mk, book), kind, &f), 0);
        ASSERT_EQ(read_book_head(&f, &h), 0);
    }
    // The record found is the sample's record of that station, slot, hour and part.
    void expect_record(const SampleMarket& mk, int book, int si, int slot, int qh, int part) {
        EXPECT_EQ(book_rec_qh16(rec), qh);
        SamplePart parts[4];
        // si 0 is the market total and si 1 the first station, as in the book's index; part
        // selects one of the entries filled here.
        sample_parts(si, slot, qh, parts);
        EXPECT_EQ(rec[3], parts[part].weeks) << slot << " " << qh;
        EXPECT_EQ(rec[2], parts[part].weight);
        for (int c = 0; c < BOOK_STORED_CELLS; ++c)
            EXPECT_EQ(book_rec_cell(rec, c), sample_audience(mk, book, si, slot, qh, c, part, false))
                << "slot " << slot << " qh " << qh << " cell " << c;
    }
};

TEST_F(Books, HeaderAndStationIndex) {
    open_head(atlanta(), 3);
    EXPECT_EQ(h.count, 8);   // the market total first, then the seven stations
    EXPECT_EQ(h.index[0].code, BOOK_MARKET_STATION);
    for (size_t i = 0; i < atlanta().stations.size(); ++i)
        EXPECT_EQ(h.index[i + 1].code, atlanta().stations[i].code);
    EXPECT_TRUE(book_hundreds(h));
    close_book(&f);
    open_head(boston(), 0);
    EXPECT_FALSE(book_hundreds(h));
    EXPECT_EQ(h.count, 7);
    EXPECT_EQ(message_line(), "");
}

TEST_F(Books, FormatMarkOtherThanTwoShows476AndReadingGoesOn) {
    BookFile b = sample_book(atlanta(), 3, false);
    b.a.format_mark = '1';
    replace("C:\\TVBKDATA\\105NOV89.ZRX", book_encode(b));
    open_head(atlanta(), 3);
    // The marks are shown as character codes: '1' is 49 and '2' is 50.
    EXPECT_EQ(message_line(), "The book's format mark is 49, not 50 -- reading goes on");
    EXPECT_EQ(h.count, 8);
    ASSERT_TRUE(find_qh(&f, h, 5011, 0, 38, &tmp, rec));
}

TEST_F(Books, QuarterHourSearchAtTheEdgesOfTheDaySlots) {
    const SampleMarket& mk = atlanta();
    open_head(mk, 3);
    // Weekday code 38 starts at first + 0, while 37 would start at first - 1, is held to first and
    // runs to the slot's end without a match. Saturday code 3 starts at first + 2 (k = 1) and code
    // 4 at first + 0 (k = 4), so both sides of that switch are tried.
    const struct { int si, day, qh; bool found; } cases[] = {
        {1, 0, 38, true},  {1, 0, 96, true},  {1, 0, 37, false}, {1, 0, 1, false},
        {1, 4, 38, true},  {1, 4, 96, true},  {1, 5, 1, true},   {1, 5, 3, true},
        {1, 5, 4, true},   {1, 5, 96, true},  {1, 6, 1, true},   {1, 6, 4, true},
        {1, 7, 1, true},   {1, 7, 96, true},  {7, 7, 96, true},  {7, 0, 38, true},
        {0, 7, 57, true},  {1, 0, 97, false}, {1, 0, 0, false},  {2, 3, 60, true},
    };
    for (const auto& c : cases) {
        int code = c.si == 0 ? int(BOOK_MARKET_STATION) : mk.stations[size_t(c.si - 1)].code;
        QhPos pos;
        ASSERT_EQ(find_qh(&f, h, code, c.day, c.qh, &pos, rec), c.found)
            << "station " << code << " day " << c.day << " qh " << c.qh;
        if (c.found) expect_record(mk, 3, c.si, c.day, c.qh, 0);
    }
    EXPECT_FALSE(find_qh(&f, h, 5011, 8, 1, &tmp, rec));   // no day slot 8
    EXPECT_FALSE(find_qh(&f, h, 5011, -1, 40, &tmp, rec));
    EXPECT_FALSE(find_qh(&f, h, 5011, 0, 37, &tmp, rec));
    EXPECT_EQ(qb_last_trace(), "No quarter hour record for day 2 stime 37 station 5011");
    // A station missing from the index has no slots to search but leaves the same trace; day 6
    // prints as '2' + 6, that is 8.
    EXPECT_FALSE(find_qh(&f, h, 4999, 6, 40, &tmp, rec));
    EXPECT_EQ(qb_last_trace(), "No quarter hour record for day 8 stime 40 station 4999");
}

TEST_F(Books, StationMissingFromABookHasNoRecord) {
    open_head(atlanta(), 0);   // WGGG is new in May
    EXPECT_EQ(h.count, 7);
    EXPECT_FALSE(find_qh(&f, h, 5071, 7, 10, &tmp, rec));
}

// Next record: the other parts of a quarter hour and the following hours,
// up to the end code.
TEST_F(Books, NextRecordsUpToTheEndCode) {
    const SampleMarket& mk = atlanta();
    open_head(mk, 3);
    for (int si = 1; si <= 3; ++si) {
        int code = mk.stations[size_t(si - 1)].code;
        QhPos pos;
        ASSERT_TRUE(find_qh(&f, h, code, 5, 10, &pos, rec));
        int want = 0;
        SamplePart parts[4];
        // A quarter hour has one record per part, so the expected total is the sum of the part
        // counts for codes 10 to 19.
        for (int q = 10; q < 20; ++q) want += sample_parts(si, 5, q, parts);
        int got = 1;
        int q = 10, part = 0;
        while (next_qh(&f, &pos, 20, rec)) {
            ++got;
            // After the last part of q comes part 0 of the next quarter hour: with two parts at 10
            // the order is 10/0, 10/1, 11/0.
            if (++part == sample_parts(si, 5, q, parts)) ++q, part = 0;
            expect_record(mk, 3, si, 5, q, part);
        }
        EXPECT_EQ(got, want) << si;
    }
    // The last record of a file has no next.
    QhPos pos;
    // End code 97 is above 96, so it is not the code limit that stops next_qh here.
    ASSERT_TRUE(find_qh(&f, h, 5071, 7, 96, &pos, rec));
    EXPECT_FALSE(next_qh(&f, &pos, 97, rec));
}

// Records past the end of a cut file are no records.
TEST_F(Books, RecordsPastTheEndAreNone) {
    std::vector<uint8_t> b = book_encode(sample_book(atlanta(), 3, false));
    // Cutting whole records still satisfies the layout check in open_book. The index at the front
    // survives with slots that point past the new end, so the failed read has to end the search.
    b.resize(b.size() - 200 * BOOK_REC);
    replace("C:\\TVBKDATA\\105NOV89.ZRX", b);
    open_head(atlanta(), 3);
    EXPECT_EQ(h.count, 8);
    EXPECT_FALSE(find_qh(&f, h, 5071, 7, 96, &tmp, rec));
    EXPECT_TRUE(find_qh(&f, h, 5071, 0, 38, &tmp, rec));
}

TEST_F(Books, FileOfAnotherLayoutIsRefusedWithItsName) {
    std::vector<uint8_t> b = book_encode(sample_book(atlanta(), 3, false));
    // Ten bytes short leaves a partial last record, which open_book refuses before a head is read.
    b.resize(b.size() - 10);
    replace("C:\\TVBKDATA\\105NOV89.ZRX", b);
    EXPECT_EQ(open_book(105, index_of(atlanta(), 3), BOOK_AREA, &f), RECFILE_ELAYOUT);
    EXPECT_EQ(message_line(), "C:\\TVBKDATA\\105nov89.zrx is not a ratings file of this system");
    // Header records out of their order.
    b = book_encode(sample_book(atlanta(), 3, false));
    // The size is whole again, so opening succeeds; record B now stands first and read_book_head
    // fails its letter check.
    std::swap_ranges(b.begin(), b.begin() + BOOK_REC, b.begin() + BOOK_REC);
    replace("C:\\TVBKDATA\\105NOV89.ZRX", b);
    // Both failures give the same text, so the line is cleared to keep the first message from
    // satisfying the second check.
    wk_message_off();
    ASSERT_EQ(open_book(105, index_of(atlanta(), 3), BOOK_AREA, &f), 0);
    EXPECT_EQ(read_book_head(&f, &h), MSG_BAD_FILE);
    EXPECT_EQ(message_line(), "C:\\TVBKDATA\\105nov89.zrx is not a ratings file of this system");
}

TEST_F(Books, EmptySlotOpensNothing) {
    EXPECT_EQ(open_book(105, 0, BOOK_AREA, &f), BOOK_NONE);
    EXPECT_EQ(message_line(), "");
}

TEST_F(Books, MissingNamesAndTotalsFilesAreNamed) {
    remove("C:\\TVBKDATA\\105NOV89.DNM");
    remove("C:\\TVBKDATA\\ARB\\212FEB89.TSA");
    // 2 is the DOS error for file not found, passed through unchanged.
    EXPECT_EQ(open_book(105, index_of(atlanta(), 3), BOOK_NAMES, &f), 2);
    EXPECT_EQ(message_line(), "The program names file C:\\TVBKDATA\\105nov89.dnm is missing");
    wk_message_off();
    EXPECT_EQ(open_book(1212, index_of(*sample_market(1212), 0), BOOK_TOTALS, &f), 2);
    EXPECT_EQ(message_line(), "The station totals file C:\\TVBKDATA\\arb\\212feb89.tsa is missing");
    wk_message_off();
    // A missing ratings book file is the caller's to report.
    remove("C:\\TVBKDATA\\105NOV89.ZRX");
    EXPECT_EQ(open_book(105, index_of(atlanta(), 3), BOOK_AREA, &f), 2);
    EXPECT_EQ(message_line(), "");
}

TEST_F(Books, StationTotalsFileReadsLikeTheBook) {
    open_head(boston(), 1, BOOK_TOTALS);
    EXPECT_EQ(h.count, 6);   // WKFF is missing from the May station totals
    QhPos pos;
    ASSERT_TRUE(find_qh(&f, h, 5102, 7, 50, &pos, rec));
    // The final true asks the sample for station totals figures; expect_record passes false for
    // the ratings book.
    EXPECT_EQ(book_rec_cell(rec, 3), sample_audience(boston(), 1, 1, 7, 50, 3, 0, true));
}

TEST_F(Books, ProgramNamesOfRecords) {
    const SampleMarket& mk = atlanta();
    open_head(mk, 3);
    TvBookFile names;
    ASSERT_EQ(open_book(105, index_of(mk, 3), BOOK_NAMES, &names), 0);
    for (int q : {38, 50, 60, 96}) {
        ASSERT_TRUE(find_qh(&f, h, 5023, 2, q, &tmp, rec));
        char name[15] = {};
        ASSERT_EQ(program_name(&names, rec, name), 0);
        std::string want = sample_program_names()[sample_program(mk, 3, 2, 2, q, 0)];
        want.resize(14, ' ');
        EXPECT_EQ(std::string(name), want) << q;
    }
    // An entry past the end of the names file.
    uint8_t fake[BOOK_REC] = {};
    // Bytes FF 0F give 0x0FFF, or 4095, the largest number twelve bits can hold.
    fake[4] = 0xFF;
    fake[5] = 0x0F;
    char name[15];
    EXPECT_EQ(program_name(&names, fake, name), BOOK_NONE);
    close_book(&names);
}

TEST_F(Books, NamesEntryWhoseNumberDiffersShows455) {
    const SampleMissingName& mn = sample_missing_name();
    const SampleMarket& mk = sample_markets()[size_t(mn.market)];
    open_head(mk, mn.book);
    TvBookFile names;
    ASSERT_EQ(open_book(mk.code, index_of(mk, mn.book), BOOK_NAMES, &names), 0);
    ASSERT_TRUE(find_qh(&f, h, mn.station, mn.slot, mn.qh, &tmp, rec));
    char name[15];
    EXPECT_EQ(program_name(&names, rec, name), MSG_NAME_NUMBER);
    // Sample names are numbered from 0 to size - 1, so n is the entry just past them. The names
    // file does have an entry there, but with another number, hence 455 rather than BOOK_NONE.
    int n = int(sample_program_names().size());
    EXPECT_EQ(message_line(), "Program names entry " + std::to_string(n) + " holds program number 8224");
    close_book(&names);
}

}  // namespace
