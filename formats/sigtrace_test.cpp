/*
 * Tests the record conversions on memory buffers, without opening a file. Small helpers encode a
 * structure into a raw record and turn that into a data file record, so the detail tests run
 * through both steps. The number fields get the most attention: fixed examples, values around the
 * powers of ten compared with a separate formatting, and buffers filled beforehand with different
 * characters.
 */
#include "formats/sigtrace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The texts for description and tail are shorter than their fields, so encoding has to pad them.
SgtHeader header() {
    SgtHeader h;
    h.market = "105";
    h.pib = "0042";
    h.desc = "SOFT DRINKS";
    h.mmyy = "1189";
    h.tail = "TAIL";
    return h;
}

std::string detail_text(const SgtDetail& d) {
    uint8_t raw[SGT_RAW];
    sgt_encode_detail(d, raw);
    char rec[SGT_REC];
    sgt_data_detail(raw, rec);
    // Skips the type and the 90 characters of text; the numbers and the last character take 5 + 6
    // + 4 + 3 + 6 + 1 = 25.
    return std::string(rec + 1 + SGT_TEXT, 25);
}

}  // namespace

TEST(Sigtrace, DownloadRecordsRoundTrip) {
    uint8_t raw[SGT_RAW];
    sgt_encode_header(header(), raw);
    SgtHeader h;
    sgt_decode_header(raw, &h);
    EXPECT_EQ(h.market, "105");
    EXPECT_EQ(h.pib, "0042");
    // Decoding does not trim: 11 characters and 24 blanks make the 35 of the field.
    EXPECT_EQ(h.desc, "SOFT DRINKS" + std::string(24, ' '));
    EXPECT_EQ(h.mmyy, "1189");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 11), "1050042SOFT");
    SgtDetail d;
    d.text = "X";
    d.n1 = -7;
    d.n2 = 123456789;
    d.n3 = -2;
    d.n4 = 300;
    d.n5 = 65536;
    d.last = 'Z';
    sgt_encode_detail(d, raw);
    EXPECT_EQ(raw[90], 0xF9);   // -7, little-endian
    EXPECT_EQ(raw[91], 0xFF);
    // 65536 is 0x00010000, so its only set byte is the third of the four that start at 102.
    EXPECT_EQ(raw[104], 1);     // 65536
    SgtDetail back;
    sgt_decode_detail(raw, &back);
    EXPECT_EQ(back.n1, -7);
    EXPECT_EQ(back.n2, 123456789);
    EXPECT_EQ(back.n3, -2);
    EXPECT_EQ(back.n4, 300);
    EXPECT_EQ(back.n5, 65536);
    EXPECT_EQ(back.last, 'Z');
}

// The five numbers as 5, 6, 4, 3 and 6 characters, then the last character.
TEST(Sigtrace, DetailNumbersTakeTheirFields) {
    struct Case {
        int32_t n1, n2;
        int16_t n3, n4;
        int32_t n5;
        // The rows cover short figures, exact fits, figures cut on the right, negatives, zeros and
        // the limits of the types. In the first row 12345 becomes 012345, in the second 1234 stays
        // behind two blanks.
        const char* text;
    } cases[] = {
        {1, 12345, 5, 7, 9, "    10123450005  7     9Q"},
        {12, 1234, 0, 999, 123456, "   12  12340000999123456Q"},
        {123456, 1234567, 12345, 1000, 1234567, "123451234561234100123456Q"},
        {-5, -1234, -3, -1, -42, "   -5 -1234-003 -1   -42Q"},
        {0, 0, 0, 0, 0, "    0     00000  0     0Q"},
        {INT32_MIN, INT32_MIN, INT16_MIN, INT16_MIN, INT32_MIN, "-2147-21474-327-32-21474Q"},
        {INT32_MAX, 99999, 9999, 999, 999999, "214740999999999999999999Q"},
    };
    for (const Case& c : cases) {
        SgtDetail d;
        d.n1 = c.n1;
        d.n2 = c.n2;
        d.n3 = c.n3;
        d.n4 = c.n4;
        d.n5 = c.n5;
        d.last = 'Q';
        std::string want = c.text;
        want.resize(25, ' ');
        EXPECT_EQ(detail_text(d).substr(0, want.size()), want) << c.text;
    }
}

// Each figure against its plain decimal text: right-aligned in its field,
// the leftmost digits kept when too wide; around every power of ten a field
// can and cannot hold, and the negatives.
TEST(Sigtrace, DetailNumbersAreTheirDecimalText) {
    // Works out the expected field from std::to_string, apart from the code under test: for width
    // 5, 42 gets three blanks and 123456 becomes 12345.
    auto fit = [](int64_t v, size_t w) {
        std::string t = std::to_string(v);
        return t.size() >= w ? t.substr(0, w) : std::string(w - t.size(), ' ') + t;
    };
    std::vector<int64_t> values = {INT32_MIN, INT32_MAX, INT16_MIN, INT16_MAX};
    // The counter is 64-bit because the last step takes it to ten thousand million, past the range
    // of int32_t, before the loop ends.
    for (int64_t p = 1; p <= 1000000000; p *= 10)
        for (int64_t v : {p - 1, p, p + 1, -p, -p + 1, 2 * p + 7})
            if (v >= INT32_MIN && v <= INT32_MAX) values.push_back(v);
    for (int64_t v : values) {
        // The 16-bit fields cannot take every value, so larger ones are reduced with their sign
        // kept: 100000 becomes 10000.
        const int16_t v16 = static_cast<int16_t>(v >= INT16_MIN && v <= INT16_MAX ? v : v % 30000);
        SgtDetail d;
        d.n1 = static_cast<int32_t>(v);
        d.n2 = static_cast<int32_t>(v);
        d.n3 = v16;
        d.n4 = v16;
        d.n5 = static_cast<int32_t>(v);
        d.last = 'Q';
        std::string n2 = fit(v, 6);
        // The second number alone gets a zero in front when it has exactly five digits.
        if (n2[0] == ' ' && n2[1] >= '0' && n2[1] <= '9') n2[0] = '0';
        char four[16];
        std::snprintf(four, sizeof four, "%04d", static_cast<int>(v16));
        // The third number is padded with zeros instead of blanks, so it is formatted apart and
        // cut to four characters.
        const std::string want = fit(v, 5) + n2 + std::string(four).substr(0, 4) + fit(v16, 3) + fit(v, 6) + "Q";
        EXPECT_EQ(detail_text(d), want) << v;
        uint8_t raw[SGT_RAW];
        sgt_encode_header(header(), raw);
        char entry[SGT_IDX];
        // HDRREC follows the same rule as the first number, right-aligned in five places.
        sgt_index_entry(raw, static_cast<int32_t>(v), entry);
        EXPECT_EQ(std::string(entry + SGT_HDRREC_AT, 5), fit(v, 5)) << v;
    }
}

TEST(Sigtrace, HeaderRecordAndIndexEntryShareTheKey) {
    uint8_t raw[SGT_RAW];
    SgtHeader h = header();
    h.tail = std::string(61, 'T');
    sgt_encode_header(h, raw);
    char rec[SGT_REC];
    sgt_data_header(raw, rec);
    std::string r(rec, SGT_REC);
    EXPECT_EQ(r.substr(0, 12), "H10511890042");
    EXPECT_EQ(std::string(sgt_rec_desc(rec), SGT_DESC), "SOFT DRINKS" + std::string(24, ' '));
    // The tail starts at 1 + 11 + 35 = 47 and ends at 108, where the closing blanks begin.
    EXPECT_EQ(r.substr(47, 61), std::string(61, 'T'));
    EXPECT_EQ(r.substr(108), std::string(8, ' '));

    char idx[SGT_IDX];
    sgt_index_entry(raw, 12, idx);
    EXPECT_EQ(std::string(idx, SGT_IDX), "10511890042   12");
    // The index key must equal the header record's key byte for byte, which ties an entry to its
    // set.
    EXPECT_EQ(std::memcmp(idx, sgt_rec_key(rec), SGT_KEY), 0);
    // Rewrites only the five characters of HDRREC; the key in front must stay as it was, as the
    // decode below confirms.
    sgt_index_moved(7, idx + SGT_HDRREC_AT);
    EXPECT_EQ(std::string(idx + SGT_KEY, 5), "7    ");
    SgtEntry e;
    ASSERT_TRUE(sgt_decode_entry(idx, &e));
    EXPECT_STREQ(e.key, "10511890042");
    EXPECT_EQ(e.hdrrec, 7);
    // Digits parted by a blank are refused rather than read as 1 or 12, and a blank field is not
    // taken as zero.
    std::memcpy(idx + SGT_KEY, " 1 2 ", 5);
    EXPECT_FALSE(sgt_decode_entry(idx, &e));
    std::memcpy(idx + SGT_KEY, "     ", 5);
    EXPECT_FALSE(sgt_decode_entry(idx, &e));
    // The key is usable although the decode just before returned false, because it is copied ahead
    // of the number check.
    EXPECT_EQ(sgt_data_name_of_key(e.key), "1051189.sgt");
    EXPECT_EQ(sgt_data_name("105", 5, "88"), "1050588.sgt");
}

namespace {

// The whole data record made into a buffer that held `fill` before.
std::string detail_record(const SgtDetail& d, char fill) {
    uint8_t raw[SGT_RAW];
    sgt_encode_detail(d, raw);
    char rec[SGT_REC];
    // A byte that sgt_data_detail fails to write would keep the fill and make two results differ.
    std::memset(rec, fill, sizeof rec);
    sgt_data_detail(raw, rec);
    return std::string(rec, sizeof rec);
}

}  // namespace

// Every byte of a detail record and of an index entry's record number is
// written, whatever the buffer held before: figures of every width in every
// field, blanks in front of the short ones.
TEST(Sigtrace, DetailRecordDoesNotDependOnTheBuffer) {
    std::vector<int64_t> values = {0, INT32_MIN, INT32_MAX, INT16_MIN, INT16_MAX};
    for (int64_t p = 1; p <= 1000000000; p *= 10)
        for (int64_t v : {p - 1, p, p + 1, -p, 3 * p + 1})
            if (v >= INT32_MIN && v <= INT32_MAX) values.push_back(v);
    for (int64_t v : values) {
        SgtDetail d;
        d.text = "STATION";
        d.n1 = static_cast<int32_t>(v);
        d.n2 = static_cast<int32_t>(v / 10);
        // The remainders stay within 10000 and 1000 either way, so these fields see figures that
        // fit and figures one digit too wide, as well as negatives.
        d.n3 = static_cast<int16_t>(v % 10001);
        d.n4 = static_cast<int16_t>(v % 1001);
        d.n5 = static_cast<int32_t>(v / 3);
        d.last = 'Q';
        const std::string blank = detail_record(d, ' ');
        // The record made over blanks is the reference; a missing blank would go unnoticed there
        // but shows up over '#' or null bytes.
        EXPECT_EQ(detail_record(d, '#'), blank) << v;
        EXPECT_EQ(detail_record(d, '\0'), blank) << v;
        uint8_t raw[SGT_RAW];
        sgt_encode_header(header(), raw);
        char a[SGT_IDX], b[SGT_IDX];
        std::memset(a, '#', sizeof a);
        std::memset(b, ' ', sizeof b);
        // The same check for the index entry, with the whole 16 characters compared.
        sgt_index_entry(raw, static_cast<int32_t>(v), a);
        sgt_index_entry(raw, static_cast<int32_t>(v), b);
        EXPECT_EQ(std::string(a, sizeof a), std::string(b, sizeof b)) << v;
    }
}
