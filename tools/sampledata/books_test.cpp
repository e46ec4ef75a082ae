/*
 * Checks the ratings books and program names files of the sample PC against the model that
 * supplies their values. Most tests fetch a file with pc_file, decode it and walk its stations,
 * day slots and quarter-hour records, asking the model for the value expected at each place. One
 * test reads raw bytes at fixed offsets instead, so an error made alike in encoding and decoding
 * would still show. Another compares model values with each other, since a misplaced read can be
 * noticed only where neighbouring values differ. The rest cover the forward search for a quarter
 * hour, stations left out of a book, and the missing program name.
 */
#include <cstring>

#include "formats/book.h"
#include "formats/pgmnames.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/testpc.h"

namespace {

// Follows the same rule as sample_data_dir, but relative to the sample's root and with a closing
// slash; the two must stay in step.
std::string rel_dir(const SampleMarket& m) { return m.code >= 1000 ? "c/tvbkdata/arb/" : "c/tvbkdata/"; }

// Reads three bytes, lowest first: 88 13 00 in hex gives 0x1388, which is 5000. The caller makes
// sure that at + 2 lies inside the file.
uint32_t raw24(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | static_cast<uint32_t>(b[at + 2]) << 16;
}
uint32_t raw32(const std::vector<uint8_t>& b, size_t at) {
    // The cast comes before the shift so that a top byte of 128 or more does not land in the sign
    // bit of an int.
    return raw24(b, at) | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Index of the station among the market's stations (0 the market total).
int station_index(const SampleMarket& m, uint32_t code) {
    // Uses the numbering of make_sample_book, place in m.stations plus one, because the model's
    // functions take that number.
    if (code == BOOK_MARKET_STATION) return 0;
    for (size_t i = 0; i < m.stations.size(); ++i)
        if (m.stations[i].code == code) return static_cast<int>(i) + 1;
    // A code unknown to the market gives -1, which the caller must rule out before using the
    // result as an index.
    return -1;
}

}  // namespace

// Every book file of the sample decodes, and every value in it is the one
// the sample's model gives for its place.
TEST(SampleBooks, EveryRecordHoldsTheModelsValues) {
    for (const SampleMarket& m : sample_markets()) {
        for (size_t b = 0; b < m.books.size(); ++b) {
            int bk = static_cast<int>(b);
            for (bool totals : {false, true}) {
                std::string file =
                    rel_dir(m) + sample_book_file(m, bk, totals ? BOOK_TOTALS : BOOK_AREA);
                // Adds the file's name to failure messages, as the same checks run for many files.
                SCOPED_TRACE(file);
                std::vector<uint8_t> bytes = pc_file(file);
                BookFile book;
                // The checks below index into the decoded book, so the test ends here if decoding
                // fails.
                ASSERT_EQ(book_decode(bytes, &book), BOOK_OK);
                // Encoding the decoded book must give the same bytes back, which shows that
                // decoding loses nothing the file holds.
                EXPECT_EQ(book_encode(book), bytes);
                EXPECT_EQ(book.a.precision, m.precision);
                EXPECT_EQ(book.a.format_mark, '2');
                for (int w = 0; w < 4; ++w) EXPECT_EQ(book.a.week_start[w], sample_week_start(m, bk, w));
                EXPECT_EQ(book.a.week_start[1], book.a.week_start[0] + 7);
                for (int u = 0; u < BOOK_UNIVERSES; ++u) EXPECT_EQ(book.univ[u], sample_universe(m, bk, u));

                // Starts at one for the market total, then counts the stations whose masks leave
                // them in this file.
                size_t listed = 1;
                for (const SampleStation& s : m.stations)
                    if (!(s.absent_books & (1u << bk)) && !(totals && (s.absent_totals & (1u << bk))))
                        ++listed;
                ASSERT_EQ(book.stations.size(), listed);
                if (!totals) {
                    EXPECT_GE(book.stations.size(), 7u);   // six stations and more
                }
                ASSERT_LE(book.stations.size(), static_cast<size_t>(BOOK_MAX_STATIONS));
                EXPECT_EQ(book.stations[0].code, BOOK_MARKET_STATION);
                // Carries the expected record number across slots and stations, so a gap or an
                // overlap anywhere in the file is noticed.
                uint32_t expect_next = book_first_qh_record(book);
                for (const BookStation& st : book.stations) {
                    int si = station_index(m, st.code);
                    // Must come before the lookup of si - 1 below, which a result of -1 would send
                    // outside the list.
                    ASSERT_GE(si, 0);
                    if (si > 0) {
                        const SampleStation& s = m.stations[si - 1];
                        EXPECT_FALSE(s.absent_books & (1u << bk)) << st.code;
                        EXPECT_FALSE(totals && (s.absent_totals & (1u << bk))) << st.code;
                        EXPECT_EQ(std::string(st.name), s.name);
                        EXPECT_EQ(std::string(st.text), s.text);
                    }
                    // The index record has three bytes for the code, but the sample's codes stay
                    // within two.
                    EXPECT_LT(st.code, 65536u);
                    // The day slots follow each other; each holds every
                    // quarter hour of its range in order, one to four
                    // records each, and the records are the model's.
                    for (int slot = 0; slot < BOOK_DAY_SLOTS; ++slot) {
                        ASSERT_EQ(st.slot[slot], expect_next) << st.code << " slot " << slot;
                        uint32_t r = st.slot[slot];
                        for (int q = sample_first_qh(slot); q <= sample_last_qh(slot); ++q) {
                            SamplePart parts[4];
                            int n = sample_parts(si, slot, q, parts);
                            for (int p = 0; p < n; ++p, ++r) {
                                // Keeps r inside the slot before it is used, so a slot that is too
                                // short ends the test here and not in a read of the next slot's
                                // records.
                                ASSERT_LT(r, st.slot[slot + 1]);
                                // Slot entries count records from the start of the file, so the
                                // number of the first quarter-hour record is taken off to get a
                                // vector index.
                                const BookQh& x = book.records[r - book_first_qh_record(book)];
                                ASSERT_EQ(x.qh, q);
                                EXPECT_EQ(x.kind, 0);
                                EXPECT_EQ(x.weeks, parts[p].weeks);
                                EXPECT_EQ(x.weight, parts[p].weight);
                                EXPECT_EQ(x.program, sample_program(m, bk, si, slot, q, p));
                                EXPECT_LT(x.program, 4096);
                                for (int c = 0; c < BOOK_CELLS; ++c)
                                    ASSERT_EQ(x.cell[c], sample_audience(m, bk, si, slot, q, c, p, totals))
                                        << "station " << st.code << " slot " << slot << " qh " << q
                                        << " cell " << c;
                            }
                        }
                        // r now stands just past the last expected record. The next pass, or the
                        // check of slot[8] after the loop, compares it with the stored boundary,
                        // so surplus records in a slot fail too.
                        expect_next = r;
                    }
                    ASSERT_EQ(st.slot[8], expect_next);
                }
                // The last station's end must also be the end of the file, counted in records.
                EXPECT_EQ(expect_next, bytes.size() / BOOK_REC);
            }
        }
    }
}

// The same facts read straight from the bytes at the offsets of the layout.
TEST(SampleBooks, BytesAtTheirOffsets) {
    const SampleMarket& m = *sample_market(105);
    std::vector<uint8_t> b = pc_file("c/tvbkdata/105nov89.zrx");
    // Guards the fixed offsets below, all of which lie in the first records of the file.
    ASSERT_GT(b.size(), 10 * BOOK_REC);
    // The three header records begin with the letters A, B and C, at multiples of the 68-byte
    // record size.
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[68], 'B');
    EXPECT_EQ(b[136], 'C');
    EXPECT_EQ(b[6], 2);
    EXPECT_EQ(b[37], '2');
    // Four week starts of five digits stand side by side, each seven above the one before: 89306,
    // 89313, 89320 and 89327.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[40]), 20), "89306893138932089327");
    // Households: u32 at header byte 154; the other household universe at 137.
    EXPECT_EQ(raw32(b, 154), sample_universe(m, 3, 16));
    EXPECT_EQ(raw32(b, 137), sample_universe(m, 3, BOOK_UNIV_HH_ALT));
    EXPECT_EQ(raw24(b, 69), sample_universe(m, 3, 0));     // B+1: women 12-17
    EXPECT_EQ(raw24(b, 164), sample_universe(m, 3, 19));   // C+28: women 50-54
    // Station 5000 is record 3; WAAA record 4.
    EXPECT_EQ(b[204], 'X');
    // Record 3 starts at 3 * 68 = 204, and the station code follows its one-byte mark.
    EXPECT_EQ(raw24(b, 205), 5000u);
    EXPECT_EQ(b[272], 'X');
    EXPECT_EQ(raw24(b, 273), 5011u);
    // Five characters of name, the one-character mark and five of text make the eleven compared
    // here.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[276]), 11), "WAAA  A----");
    // WAAA's Wednesday starts at its slot 2; its first record is 3:15p.
    uint32_t wed = raw24(b, 272 + 15 + 3 * 2);
    // A slot start is a record number; times the record size it becomes a byte offset.
    size_t at = BOOK_REC * wed;
    EXPECT_EQ(b[at], SAMPLE_WEEKDAY_FIRST_QH);
    EXPECT_EQ(b[at + 1], 0);
    SamplePart parts[4];
    // Station 1 is WAAA by its place in the market's list, and slot 2 is Wednesday.
    sample_parts(1, 2, SAMPLE_WEEKDAY_FIRST_QH, parts);
    EXPECT_EQ(b[at + 2], parts[0].weight);
    EXPECT_EQ(b[at + 3], parts[0].weeks);
    EXPECT_EQ(b[at + 4] | b[at + 5] << 8, sample_program(m, 3, 1, 2, SAMPLE_WEEKDAY_FIRST_QH, 0));
    EXPECT_EQ(raw32(b, at + 6), sample_audience(m, 3, 1, 2, SAMPLE_WEEKDAY_FIRST_QH, 0, 0, false));
    // Cell 0 takes four bytes at +6 and the following cells three bytes each from +10, which puts
    // cell 13 at 10 + 3 * 12 = 46.
    EXPECT_EQ(raw24(b, at + 10 + 3 * 12), sample_audience(m, 3, 1, 2, SAMPLE_WEEKDAY_FIRST_QH, 13, 0, false));
    // Cell 21 is stored high byte first, unlike the cells above, in the low six bits of byte 66
    // and all of byte 67. It can hold at most 63 * 256 + 255 = 16383.
    uint32_t c21 = (b[at + 66] & 63) * 256u + b[at + 67];
    EXPECT_EQ(c21, sample_audience(m, 3, 1, 2, SAMPLE_WEEKDAY_FIRST_QH, 21, 0, false));
}

// Values that a wrong offset, day, station or quarter hour would confuse
// differ.
TEST(SampleBooks, ValuesDifferByPlace) {
    const SampleMarket& m = *sample_market(217);
    // The arguments after the market are book, station, slot, quarter hour, cell, part and totals
    // flag. Each comparison below changes exactly one of them.
    uint32_t base = sample_audience(m, 2, 2, 3, 60, 4, 0, false);
    EXPECT_NE(base, sample_audience(m, 2, 3, 3, 60, 4, 0, false));   // station
    EXPECT_NE(base, sample_audience(m, 2, 2, 4, 60, 4, 0, false));   // day
    EXPECT_NE(base, sample_audience(m, 2, 2, 3, 61, 4, 0, false));   // quarter hour
    EXPECT_NE(base, sample_audience(m, 2, 2, 3, 60, 5, 0, false));   // cell
    EXPECT_NE(base, sample_audience(m, 1, 2, 3, 60, 4, 0, false));   // book
    EXPECT_NE(base, sample_audience(m, 2, 2, 3, 60, 4, 1, false));   // record of the quarter hour
    EXPECT_NE(base, sample_audience(m, 2, 2, 3, 60, 4, 0, true));    // station totals
    // Within one record, no two stored cells agree.
    for (int slot = 0; slot < BOOK_DAY_SLOTS; ++slot)
        for (int c = 0; c < BOOK_CELLS; ++c)
            for (int d = c + 1; d < BOOK_CELLS; ++d)
                EXPECT_NE(sample_audience(m, 0, 1, slot, 70, c, 0, false),
                          sample_audience(m, 0, 1, slot, 70, d, 0, false))
                    << "slot " << slot << " cells " << c << ", " << d;
    // A station's audience stays below the market total's.
    for (int si = 1; si <= static_cast<int>(m.stations.size()); ++si)
        for (int c = 0; c < BOOK_STORED_CELLS; ++c)
            EXPECT_LT(sample_audience(m, 0, si, 6, 60, c, 3, true),
                      sample_audience(m, 0, 0, 6, 60, c, 0, false));
}

// The quarter-hour search of the buying program starts at f + q - k and reads
// forward: the start must never lie past the quarter hour's first record.
TEST(SampleBooks, QuarterHourSearchStartsBeforeItsRecord) {
    BookFile book;
    ASSERT_EQ(book_decode(pc_file("c/tvbkdata/105may89.zrx"), &book), BOOK_OK);
    uint32_t first = book_first_qh_record(book);
    for (const BookStation& st : book.stations) {
        for (int d = 0; d < BOOK_DAY_SLOTS; ++d) {
            for (int q = sample_first_qh(d); q <= sample_last_qh(d); ++q) {
                // k is the quarter-hour code taken as the origin of the slot: 38 on weekdays, 4 on
                // weekend days after code 3, otherwise 1.
                int k = d <= 4 ? 38 : (d <= 6 && q > 3 ? 4 : 1);
                // On a weekday, quarter hour 41 starts the search 41 - 38 = 3 records into the
                // slot. With at least one record for each of 38, 39 and 40, its own first record
                // cannot come sooner.
                uint32_t start = st.slot[d] + static_cast<uint32_t>(q - k);
                uint32_t r = st.slot[d];
                while (r < st.slot[d + 1] && book.records[r - first].qh != q) ++r;
                // The quarter hour must be found inside its slot before the two bounds on the
                // start mean anything.
                ASSERT_LT(r, st.slot[d + 1]) << st.code << " " << d << " " << q;
                EXPECT_LE(start, r) << st.code << " " << d << " " << q;
                // A start below the slot would run into the records of the slot or station before
                // it.
                EXPECT_GE(start, st.slot[d]);
            }
        }
    }
}

// Covers both ways of leaving a station out: 5071 is missing from the whole February book of
// market 105, while 5153 is in market 217's May area file and missing from its totals file.
TEST(SampleBooks, StationsMissingFromOneBook) {
    BookFile feb, may, maytot;
    ASSERT_EQ(book_decode(pc_file("c/tvbkdata/105feb89.zrx"), &feb), BOOK_OK);
    ASSERT_EQ(book_decode(pc_file("c/tvbkdata/105may89.zrx"), &may), BOOK_OK);
    auto has = [](const BookFile& b, uint32_t code) {
        for (const BookStation& s : b.stations)
            if (s.code == code) return true;
        return false;
    };
    EXPECT_FALSE(has(feb, 5071));
    EXPECT_TRUE(has(may, 5071));
    ASSERT_EQ(book_decode(pc_file("c/tvbkdata/217may89.zrx"), &may), BOOK_OK);
    ASSERT_EQ(book_decode(pc_file("c/tvbkdata/217may89.tot"), &maytot), BOOK_OK);
    EXPECT_TRUE(has(may, 5153));
    EXPECT_FALSE(has(maytot, 5153));
}

TEST(SampleBooks, ProgramNamesFiles) {
    const std::vector<std::string>& names = sample_program_names();
    const SampleMissingName& mn = sample_missing_name();
    // Loops by index because the missing name identifies its market by position in
    // sample_markets().
    for (size_t mi = 0; mi < sample_markets().size(); ++mi) {
        const SampleMarket& m = sample_markets()[mi];
        for (size_t b = 0; b < m.books.size(); ++b) {
            int bk = static_cast<int>(b);
            std::vector<uint8_t> dnm = pc_file(rel_dir(m) + sample_book_file(m, bk, BOOK_NAMES));
            EXPECT_EQ(dnm, pc_file(rel_dir(m) + sample_book_file(m, bk, BOOK_TOTAL_NAMES)));
            PgmNames pn;
            ASSERT_TRUE(pgm_decode(dnm, &pn));
            // After a 64-byte header the file is made up of 16-byte entries, with nothing left
            // over.
            EXPECT_EQ((dnm.size() - 64) % 16, 0u);
            bool with_missing = static_cast<int>(mi) == mn.market && bk == mn.book;
            // One entry more than the list of names is expected in the single book that has the
            // missing name.
            ASSERT_EQ(pn.entries.size(), names.size() + (with_missing ? 1 : 0));
            for (size_t i = 0; i < names.size(); ++i) {
                EXPECT_FALSE(pgm_missing(pn.entries[i], i)) << i;
                EXPECT_EQ(pn.entries[i].number, i);
                std::string n(pn.entries[i].name);
                // Stored names are padded to 14 characters, so the start is compared with the list
                // and the length is checked separately.
                EXPECT_EQ(n.substr(0, names[i].size()), names[i]);
                EXPECT_EQ(n.size(), 14u);
            }
            if (with_missing) {
                // The added entry sits at position names.size() and must be recognised as missing
                // there.
                EXPECT_TRUE(pgm_missing(pn.entries.back(), names.size()));
            }
        }
    }
    // The record that names the missing entry.
    const SampleMarket& m = sample_markets()[mn.market];
    BookFile book;
    ASSERT_EQ(book_decode(pc_file(rel_dir(m) + sample_book_file(m, mn.book, BOOK_AREA)), &book), BOOK_OK);
    for (const BookStation& st : book.stations) {
        if (st.code != mn.station) continue;
        // Looks at the first record of the slot, so mn.qh has to be the quarter hour with which
        // that slot begins.
        uint32_t r = st.slot[mn.slot];
        const BookQh& x = book.records[r - book_first_qh_record(book)];
        EXPECT_EQ(x.qh, mn.qh);
        // The program number is one past the last named entry, which is the position of the blank
        // one.
        EXPECT_EQ(x.program, names.size());
    }
}
