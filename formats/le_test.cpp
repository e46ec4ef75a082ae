/*
 * Pins down the byte layouts the binary formats build on: integers and reals in little-endian
 * order, reads that run past the end of a buffer, and counted strings. Expected bytes are written
 * out by hand, so an error made alike in reading and writing cannot cancel itself out.
 */
#include "formats/le.h"

#include <gtest/gtest.h>

#include "formats/bytestream.h"
#include "formats/countstr.h"

TEST(Le, IntegersAreLittleEndian) {
    uint8_t b[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(le_get16(b), 0x3412);
    EXPECT_EQ(le_get24(b), 0x563412u);
    EXPECT_EQ(le_get32(b), 0x78563412u);
    // The low two bytes form 0xFFFE, which is -2 in 16 bits, and all four give the same in 32.
    uint8_t neg[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(le_geti16(neg), -2);
    EXPECT_EQ(le_geti32(neg), -2);

    // The 0xAA filler shows which bytes a store touches; the fourth must survive le_put24.
    uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    le_put24(out, 0x01ABCDEF);   // only the low 24 bits
    EXPECT_EQ(out[0], 0xEF);
    EXPECT_EQ(out[1], 0xCD);
    EXPECT_EQ(out[2], 0xAB);
    EXPECT_EQ(out[3], 0xAA);
    // 8262 is 0x2046, so 0x46 comes first.
    le_put16(out, 8262);
    EXPECT_EQ(out[0], 0x46);
    EXPECT_EQ(out[1], 0x20);
    le_put32(out, 999999);
    EXPECT_EQ(le_get32(out), 999999u);
}

TEST(Le, RealsAreIeeeSingles) {
    // 1.0 is 0x3F800000. The sign is the top bit of the last byte, so -1.0 differs only there,
    // 0xBF for 0x3F.
    struct { float v; uint8_t b[4]; } cases[] = {
        {1.0f, {0x00, 0x00, 0x80, 0x3F}},
        {-1.0f, {0x00, 0x00, 0x80, 0xBF}},
        {0.5f, {0x00, 0x00, 0x00, 0x3F}},
        {0.0f, {0x00, 0x00, 0x00, 0x00}},
    };
    for (auto& c : cases) {
        uint8_t out[4];
        le_putf32(out, c.v);
        EXPECT_EQ(0, memcmp(out, c.b, 4)) << c.v;
        EXPECT_EQ(le_getf32(c.b), c.v);
    }
}

TEST(ByteStream, ReadPastTheEndGivesZeroAndFlags) {
    std::vector<uint8_t> bytes = {0x01, 0x02, 0x03};
    ByteReader r = byte_reader(bytes);
    EXPECT_EQ(rd_u16(&r), 0x0201);
    EXPECT_FALSE(r.short_read);
    EXPECT_EQ(rd_u16(&r), 0x0003);   // the missing byte reads as 0
    EXPECT_TRUE(r.short_read);
    // The position stops at the end of the data instead of moving on by two.
    EXPECT_EQ(r.pos, 3u);
}

TEST(CountStr, Layout) {
    ByteWriter w;
    wr_countstr(&w, countstr("abc"));
    wr_countstr(&w, countstr_none());
    wr_countstr(&w, countstr(""));
    // The count includes the closing zero: "abc" has 4 and an empty string 1, which leaves 0 to
    // mean no string.
    std::vector<uint8_t> want = {4, 0, 'a', 'b', 'c', 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(w.out, want);

    ByteReader r = byte_reader(w.out);
    CountStr a = rd_countstr(&r), none = rd_countstr(&r), empty = rd_countstr(&r);
    EXPECT_TRUE(a.present);
    EXPECT_EQ(a.text, "abc");
    EXPECT_FALSE(none.present);
    EXPECT_TRUE(empty.present);
    EXPECT_EQ(empty.text, "");
    EXPECT_FALSE(r.short_read);
}

TEST(CountStr, TextWithoutItsZeroAndCountPastTheEnd) {
    // The first count covers just "hi", with no zero to strip. The second promises 9 bytes where
    // one is left, which must set the flag.
    std::vector<uint8_t> bytes = {2, 0, 'h', 'i', 9, 0, 'x'};
    ByteReader r = byte_reader(bytes);
    CountStr s = rd_countstr(&r);
    EXPECT_EQ(s.text, "hi");
    EXPECT_FALSE(r.short_read);
    rd_countstr(&r);
    EXPECT_TRUE(r.short_read);
}
