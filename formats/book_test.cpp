/*
 * Exercises the book, station and program names encoders and decoders in memory, with no files
 * read. Several tests write a struct out, compare the bytes with offsets worked out by hand, and
 * then decode again, because a round trip alone would pass if both directions shared the same
 * mistake. Many values are picked to show errors: different from cell to cell, wider than 16 bits
 * where three bytes are stored, or at the 14-bit limit.
 */
#include "formats/book.h"

#include <gtest/gtest.h>

#include <cstring>

#include "formats/pgmnames.h"
#include "formats/stntotals.h"

TEST(Book, QuarterHourRecordLayout) {
    BookQh r;
    r.qh = 57;
    r.kind = 0;
    r.weight = 4;
    r.weeks = 0x90;
    r.program = 0x0123;
    // Each cell gets its own number, so that two swapped cells would be noticed.
    for (int c = 0; c < BOOK_CELLS; ++c) r.cell[c] = 1000u * (c + 1) + c;
    // Needs all four bytes: the low byte 0x04 is expected at 6 and the high byte 0x01 at 9.
    r.cell[0] = 0x01020304;
    r.cell[18] = 12345;
    r.cell[19] = 1;
    r.cell[20] = 16383;
    r.cell[21] = 8190;
    uint8_t rec[BOOK_REC];
    // The filler would show through at byte 1 if the encoder skipped a zero kind.
    memset(rec, 0xEE, sizeof rec);
    book_encode_qh(r, rec);

    EXPECT_EQ(rec[0], 57);
    EXPECT_EQ(rec[1], 0);
    EXPECT_EQ(rec[2], 4);
    EXPECT_EQ(rec[3], 0x90);
    EXPECT_EQ(rec[4], 0x23);
    EXPECT_EQ(rec[5], 0x01);
    EXPECT_EQ(rec[6], 0x04);
    EXPECT_EQ(rec[9], 0x01);
    for (int c = 1; c <= 17; ++c) {
        const uint8_t* p = rec + 10 + 3 * (c - 1);
        EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16, static_cast<int>(r.cell[c])) << "cell " << c;
    }
    // Cells 18-21: 14 bits each, high bits first, over bytes 61-67.
    const uint8_t* b = rec + 61;
    EXPECT_EQ(b[0] * 64 + (b[1] >> 2), 12345);
    EXPECT_EQ((b[1] & 3) * 4096 + b[2] * 16 + (b[3] >> 4), 1);
    EXPECT_EQ((b[3] & 15) * 1024 + b[4] * 4 + (b[5] >> 6), 16383);
    EXPECT_EQ((b[5] & 63) * 256 + b[6], 8190);

    BookQh back;
    book_decode_qh(rec, &back);
    EXPECT_EQ(back.qh, 57);
    EXPECT_EQ(book_week_bits(back), 9);   // weeks 1 and 4
    EXPECT_EQ(book_qh16(back), 57);
    EXPECT_EQ(back.program, 0x0123);
    for (int c = 0; c < BOOK_CELLS; ++c) EXPECT_EQ(back.cell[c], r.cell[c]) << c;

    // A packed value beyond 14 bits keeps its low 14 bits and spoils no neighbour.
    r.cell[19] = 0x7FFF;
    book_encode_qh(r, rec);
    book_decode_qh(rec, &back);
    EXPECT_EQ(back.cell[18], 12345u);
    EXPECT_EQ(back.cell[19], 0x3FFFu);
    EXPECT_EQ(back.cell[20], 16383u);
}

// Seven bytes of ones are exactly 4 x 14 = 56 bits, so each packed cell must read 16383, with no
// bit lost or borrowed.
TEST(Book, PackedCellsAllOnesGiveTheLargest) {
    uint8_t rec[BOOK_REC] = {};
    memset(rec + 61, 0xFF, 7);
    BookQh r;
    book_decode_qh(rec, &r);
    for (int c = 18; c < 22; ++c) EXPECT_EQ(r.cell[c], 16383u);
}

TEST(Book, UniverseCellsOfRecordsBAndC) {
    uint32_t univ[BOOK_UNIVERSES];
    // From 100000 up, each value needs the third byte of its u24.
    for (int i = 0; i < BOOK_UNIVERSES; ++i) univ[i] = 100000u + 1111u * i;
    univ[11] = 0x01020304;   // a 32-bit cell
    // Record A stays zero but must be there, because the offsets count from the start of the
    // header.
    uint8_t header[3 * BOOK_REC] = {};
    book_encode_b(univ, header + BOOK_REC);
    book_encode_c(univ, header + 2 * BOOK_REC);
    EXPECT_EQ(header[68], 'B');
    EXPECT_EQ(header[136], 'C');
    // Each cell at its header byte, u32 for cells 11, 15, 16, else u24.
    for (int i = 0; i < BOOK_UNIVERSES; ++i) {
        const uint8_t* p = header + book_univ_offset[i];
        uint32_t v = p[0] | p[1] << 8 | p[2] << 16;
        if (i == 11 || i == 15 || i == 16) v |= static_cast<uint32_t>(p[3]) << 24;
        EXPECT_EQ(v, univ[i]) << "cell " << i;
    }
    EXPECT_EQ(book_univ_offset[16], 154);   // households, C+18
    EXPECT_EQ(book_univ_offset[11], 137);   // the other household universe, C+1
    uint32_t back[BOOK_UNIVERSES] = {};
    book_decode_b(header + BOOK_REC, back);
    book_decode_c(header + 2 * BOOK_REC, back);
    for (int i = 0; i < BOOK_UNIVERSES; ++i) EXPECT_EQ(back[i], univ[i]);
}

TEST(Book, RecordCellsPairWithTheirUniverses) {
    // Record cell -> header byte of its universe (the television buying
    // program's table), through the universe cell numbering.
    const int header_byte[18] = {154, 158, 147, 96, 90, 84, 75, 78, 141,
                                 144, 164, 99, 69, 161, 81, 93, 72, 87};
    // Cell 0, for one, goes to universe 16 and from there to byte 154, so an error in either table
    // fails.
    for (int c = 0; c < 18; ++c) EXPECT_EQ(book_univ_offset[book_cell_univ[c]], header_byte[c]) << c;
}

TEST(Book, HeaderAAndStationIndex) {
    BookHeaderA a;
    a.precision = 2;
    // The survey weeks start seven days apart, and the four dates must come out with nothing
    // between them.
    a.week_start[0] = 89299;
    a.week_start[1] = 89306;
    a.week_start[2] = 89313;
    a.week_start[3] = 89320;
    a.raw[10] = 'Z';   // an unnamed byte is kept
    uint8_t rec[BOOK_REC] = {};
    book_encode_a(a, rec);
    EXPECT_EQ(rec[0], 'A');
    EXPECT_EQ(rec[6], 2);
    EXPECT_EQ(rec[37], '2');
    EXPECT_EQ(rec[10], 'Z');
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 40), 20), "89299893068931389320");

    BookStation s;
    s.code = 5037;
    memcpy(s.name, "WCCC+", 5);
    s.mark = ' ';
    memcpy(s.text, "N----", 5);
    // Record numbers above 65535 prove that slots are stored in three bytes; the last is 70000 +
    // 800 = 70800.
    for (int i = 0; i < BOOK_SLOTS; ++i) s.slot[i] = 70000u + 100u * i;
    // The buffer still holds record A, but the station's own zero raw bytes replace it first.
    book_encode_station(s, rec);
    EXPECT_EQ(rec[0], 'X');
    EXPECT_EQ(rec[1] | rec[2] << 8, 5037);
    EXPECT_EQ(rec[3], 0);   // codes below 65536 read the same as u16 and u24
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 4), 11), "WCCC+ N----");
    for (int i = 0; i < BOOK_SLOTS; ++i) {
        const uint8_t* p = rec + 15 + 3 * i;
        EXPECT_EQ(static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16), s.slot[i]);
    }
    BookStation back;
    book_decode_station(rec, &back);
    EXPECT_EQ(back.code, 5037u);
    EXPECT_STREQ(back.name, "WCCC+");
    EXPECT_STREQ(back.text, "N----");
    EXPECT_EQ(back.slot[8], 70800u);
}

TEST(Book, WholeFileRoundTripAndHeaderOrder) {
    BookFile b;
    b.a.precision = 1;
    for (int i = 0; i < BOOK_UNIVERSES; ++i) b.univ[i] = 5000u + i;
    // Puts the headers out of their usual order to show that decoding goes by type letter and
    // encoding by the order kept.
    memcpy(b.order, "CAB", 4);
    BookStation s;
    s.code = BOOK_MARKET_STATION;
    b.stations.push_back(s);
    s.code = 5011;
    b.stations.push_back(s);
    for (int q = 1; q <= 5; ++q) {
        BookQh r;
        r.qh = static_cast<uint8_t>(q);
        r.cell[3] = 77u * q;
        b.records.push_back(r);
    }
    std::vector<uint8_t> bytes = book_encode(b);
    // 3 headers + 2 stations + 5 quarter hours = 10 records; the first quarter hour is therefore
    // record 5.
    ASSERT_EQ(bytes.size(), 10 * BOOK_REC);
    EXPECT_EQ(bytes[0], 'C');
    EXPECT_EQ(bytes[68], 'A');
    EXPECT_EQ(bytes[136], 'B');
    EXPECT_EQ(bytes[204], 'X');
    EXPECT_EQ(book_first_qh_record(b), 5u);

    BookFile back;
    ASSERT_EQ(book_decode(bytes, &back), BOOK_OK);
    EXPECT_STREQ(back.order, "CAB");
    EXPECT_EQ(back.univ[19], 5019u);
    ASSERT_EQ(back.stations.size(), 2u);
    EXPECT_EQ(back.stations[1].code, 5011u);
    ASSERT_EQ(back.records.size(), 5u);
    EXPECT_EQ(back.records[4].cell[3], 385u);
    // Encoding the decoded book again must give the same bytes, header order included.
    EXPECT_EQ(book_encode(back), bytes);
}

TEST(Book, DecodeRefusesBadFiles) {
    BookFile b;
    // 136 bytes are a multiple of 68, so only the minimum of three records can refuse them.
    EXPECT_EQ(book_decode(std::vector<uint8_t>(2 * BOOK_REC), &b), BOOK_ESHORT);
    EXPECT_EQ(book_decode(std::vector<uint8_t>(3 * BOOK_REC + 1), &b), BOOK_ESIZE);
    // Four zero records pass both size checks; what is lacking is the type letters.
    std::vector<uint8_t> noheader(4 * BOOK_REC);
    EXPECT_EQ(book_decode(noheader, &b), BOOK_EHEADER);
}

TEST(Book, NamesAndBookIndex) {
    EXPECT_EQ(book_base_name(105, 10, 87), "105nov87");
    // The market is cut to its last three digits: 1212 becomes 212.
    EXPECT_EQ(book_base_name(1212, 1, 89), "212feb89");
    EXPECT_EQ(book_path("C:\\TVBKDATA\\", 105, 10, 89, BOOK_AREA), "C:\\TVBKDATA\\105nov89.zrx");
    EXPECT_EQ(book_path("C:\\TVBKDATA\\", 105, 10, 89, BOOK_NAMES), "C:\\TVBKDATA\\105nov89.dnm");
    EXPECT_EQ(stntotals_path("", 105, 10, 89), "105nov89.tot");
    EXPECT_EQ(stntotals_names_path("", 105, 10, 89), "105nov89.snm");
    // From 1000 up the arb directory and the other set of extensions apply, although the base name
    // has lost the thousands digit.
    EXPECT_EQ(book_path("C:\\TVBKDATA\\", 1212, 4, 89, BOOK_AREA), "C:\\TVBKDATA\\arb\\212may89.adi");
    EXPECT_STREQ(book_extension(1212, BOOK_NAMES), "anm");
    EXPECT_STREQ(book_extension(1212, BOOK_TOTALS), "tsa");
    EXPECT_STREQ(book_extension(1212, BOOK_TOTAL_NAMES), "tnm");
    // 0 + 12 x 80 - 959 = 1, and 11 + 12 x 99 - 959 = 240.
    EXPECT_EQ(book_index(0, 80), 1);
    EXPECT_EQ(book_index(11, 99), 240);
    // Index 95 goes back through 95 + 959 = 1054 = 12 x 87 + 10.
    EXPECT_EQ(book_index_month(book_index(10, 87)), 10);
    EXPECT_EQ(book_index_year(book_index(10, 87)), 87);
}

TEST(PgmNames, EntriesAndMissingOnes) {
    PgmNames n;
    memcpy(n.header, "HEADER", 6);
    n.entries.push_back(pgm_entry(0, ""));
    n.entries.push_back(pgm_entry(1, "EVENING NEWS"));
    n.entries.push_back(pgm_blank_entry());
    n.entries.push_back(pgm_entry(0, "ZERO NUMBER"));
    n.entries.push_back(pgm_entry(4, "A NAME LONGER THAN 14"));
    std::vector<uint8_t> bytes = pgm_encode(n);
    // A 64-byte header, then 16 bytes an entry: a two-byte number and 14 characters of name.
    ASSERT_EQ(bytes.size(), 64u + 5 * 16);
    EXPECT_EQ(bytes[64 + 16], 1);
    EXPECT_EQ(bytes[64 + 17], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[64 + 18]), 14), "EVENING NEWS  ");
    EXPECT_EQ(bytes[64 + 32], ' ');
    EXPECT_EQ(bytes[64 + 33], ' ');
    // Entry 4 starts at 64 + 64 and its name two bytes on; the name is cut after 14 characters.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[64 + 66]), 14), "A NAME LONGER ");

    PgmNames back;
    ASSERT_TRUE(pgm_decode(bytes, &back));
    ASSERT_EQ(back.entries.size(), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.header), 6), "HEADER");
    struct { size_t i; bool missing; } cases[] = {
        {0, false},   // entry 0 with number 0 and no name is still there
        {1, false},
        {2, true},    // two blanks in the number field
        {3, true},    // number 0 above index 0
        {4, false},
    };
    for (auto& c : cases) EXPECT_EQ(pgm_missing(back.entries[c.i], c.i), c.missing) << c.i;
    // A number that fits is not enough: at index 5 an entry without a name counts as missing.
    PgmEntry blank_name = pgm_entry(5, "");
    EXPECT_TRUE(pgm_missing(blank_name, 5));
    EXPECT_FALSE(pgm_decode(std::vector<uint8_t>(63), &back));
}

// The universe of each record cell lies at the header byte of this table; the
// 16-bit readings of station and quarter-hour codes.
TEST(Book, HeaderUniverseOfEachCellAndTheSixteenBitReadings) {
    const int header_byte[BOOK_STORED_CELLS] = {154, 158, 147, 96, 90, 84, 75, 78, 141,
                                                144, 164, 99,  69, 161, 81, 93, 72, 87};
    uint8_t head[3 * BOOK_REC] = {};
    for (int c = 0; c < BOOK_STORED_CELLS; ++c) {
        uint8_t* p = head + header_byte[c];
        uint32_t v = 0x010203u + uint32_t(c);
        if (c == 0) v = 0x05060708u;   // cell 0 is four bytes wide
        le_put24(p, v);
        if (c == 0) p[3] = 0x05;
    }
    le_put32(head + 137, 0x0A0B0C0Du);
    for (int c = 0; c < BOOK_STORED_CELLS; ++c)
        EXPECT_EQ(book_header_universe(head, c), c == 0 ? 0x05060708u : 0x010203u + c) << c;
    EXPECT_EQ(book_header_universe(head, 0, true), 0x0A0B0C0Du);
    // The flag only matters for cell 0, so cell 3 keeps 0x010203 + 3.
    EXPECT_EQ(book_header_universe(head, 3, true), 0x010206u);

    BookQh r;
    r.qh = 61;
    // The top four bits are set so that the 12-bit mask has something to remove: 0xF123 gives
    // 0x123.
    r.program = 0xF123;
    for (int c = 0; c < BOOK_STORED_CELLS; ++c) r.cell[c] = 70000u + 11u * c;
    uint8_t rec[BOOK_REC];
    book_encode_qh(r, rec);
    EXPECT_EQ(book_rec_qh16(rec), 61);
    EXPECT_EQ(book_rec_program(rec), 0x123);
    for (int c = 0; c < BOOK_STORED_CELLS; ++c) EXPECT_EQ(book_rec_cell(rec, c), r.cell[c]) << c;
    BookStation s;
    s.code = 5042;
    book_encode_station(s, rec);
    EXPECT_EQ(book_rec_station16(rec), 5042);
}
