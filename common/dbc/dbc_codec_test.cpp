/*
 * Pins down the byte layouts of the dbc files and the rules that go with them. The layout tests
 * encode a structure, compare the whole area with bytes spelled out by hand, and then decode it
 * again. The comparison matters because a round trip alone would pass if writer and reader shared
 * a wrong offset. The remaining tests probe sizes, limits and the memo field at their edges.
 */
#include "common/dbc/dbc_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> bytes(const uint8_t* p, size_t n) { return {p, p + n}; }

TEST(DbcCodec, HeaderLayout) {
    DbcHeader h;
    h.version = DBC_VERSION_MEMO;
    h.year = 95;
    h.month = 3;
    h.day = 7;
    // Bytes that all differ expose a wrong order: the count must appear as 04 03 02 01 and the
    // record length 0x0106 as 06 01.
    h.count = 0x01020304;
    h.hdrlen = 66;
    h.reclen = 0x0106;
    uint8_t p[DBC_HEADER];
    // The fill makes any byte that the writer fails to clear show up as 0xee in the comparison.
    std::memset(p, 0xee, sizeof p);
    dbc_put_header(p, h);
    std::vector<uint8_t> want = {0x83, 95, 3, 7, 0x04, 0x03, 0x02, 0x01, 66, 0, 0x06, 0x01};
    want.resize(DBC_HEADER, 0);
    EXPECT_EQ(bytes(p, sizeof p), want);

    DbcHeader back = dbc_get_header(p);
    EXPECT_EQ(back.version, 0x83);
    EXPECT_EQ(back.year, 95);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 7);
    EXPECT_EQ(back.count, 0x01020304u);
    EXPECT_EQ(back.hdrlen, 66);
    EXPECT_EQ(back.reclen, 0x0106);
}

TEST(DbcCodec, FieldDescriptorLayout) {
    struct Case {
        dbcfield f;
        std::vector<uint8_t> name;   // the 11 name bytes
        uint8_t decimals;            // byte 17 as written
    };
    // The text and date cases carry decimals of 2 and 3 that must be written as 0. The third name
    // uses all ten characters, leaving just the last of the 11 name bytes for the NUL.
    const Case cases[] = {
        {{"STNCODE", 'C', 5, 2}, {'S', 'T', 'N', 'C', 'O', 'D', 'E', 0, 0, 0, 0}, 0},
        {{"COST", 'N', 9, 2}, {'C', 'O', 'S', 'T', 0, 0, 0, 0, 0, 0, 0}, 2},
        {{"ABCDEFGHIJ", 'D', 8, 3}, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f.name);
        uint8_t p[DBC_FIELDDESC];
        std::memset(p, 0xee, sizeof p);
        dbc_put_field(p, c.f);
        std::vector<uint8_t> want = c.name;
        want.push_back(uint8_t(c.f.type));
        // Zeros fill bytes 12 to 15, which puts the length at 16 and the decimals at 17; 14 more
        // zeros complete the 32 bytes.
        want.insert(want.end(), 4, 0);
        want.push_back(c.f.length);
        want.push_back(c.decimals);
        want.insert(want.end(), 14, 0);
        EXPECT_EQ(bytes(p, sizeof p), want);

        dbcfield back = dbc_get_field(p);
        EXPECT_STREQ(back.name, c.f.name);
        EXPECT_EQ(back.type, c.f.type);
        EXPECT_EQ(back.length, c.f.length);
        // Compared with the decimals as written, since those given for a text or date field are
        // lost on the way to disk.
        EXPECT_EQ(back.decimals, c.decimals);
    }
}

TEST(DbcCodec, FieldLengthByType) {
    EXPECT_EQ(dbc_field_length('L', 30), 1);
    EXPECT_EQ(dbc_field_length('D', 30), 8);
    EXPECT_EQ(dbc_field_length('M', 30), 10);
    EXPECT_EQ(dbc_field_length('C', 30), 30);
    EXPECT_EQ(dbc_field_length('N', 0), 0);
    EXPECT_EQ(dbc_hdrlen(1), 66);
    // The largest field count gives 32 + 4096 + 2 = 4130, which needs both bytes of the 16-bit
    // length.
    EXPECT_EQ(dbc_hdrlen(128), 32 + 32 * 128 + 2);
}

TEST(DbcCodec, BufferSizeByDataLength) {
    // Lengths stand on both sides of each limit, such as 64 and 65, so a comparison that is off by
    // one fails. 4000 is the largest data length allowed.
    const std::pair<int, int> cases[] = {{1, 512},      {64, 512},     {65, 1024},   {128, 1024},
                                         {129, 2048},   {256, 2048},   {257, 4096},  {512, 4096},
                                         {513, 8192},   {1024, 8192},  {1025, 16384}, {4000, 16384}};
    for (auto [len, size] : cases) EXPECT_EQ(dbc_bufsize(len), size) << len;
}

TEST(DbcCodec, IndexHeaderLayout) {
    DbcIndexHeader h;
    h.root = 0x0a0b0c0d;
    h.nextfree = 0x11;
    h.keylen = 20;
    h.perblock = 18;
    h.type = 0;
    h.entrylen = 28;
    std::strcpy(h.expr, "STNCODE");
    uint8_t p[DBC_BLOCK];
    std::memset(p, 0xee, sizeof p);
    dbc_put_ixheader(p, h);
    // The two rows of 12 bytes end at offset 24, where the expression starts. Bytes 8 to 11 belong
    // to no value and must be zero.
    std::vector<uint8_t> want = {0x0d, 0x0c, 0x0b, 0x0a, 0x11, 0, 0, 0, 0, 0, 0, 0,
                                 20,   0,    18,   0,    0,    0, 28, 0, 0, 0, 0, 0,
                                 'S',  'T',  'N',  'C',  'O',  'D', 'E'};
    want.resize(DBC_BLOCK, 0);
    EXPECT_EQ(bytes(p, sizeof p), want);

    // Readers take the low bytes of the 16-bit fields.
    p[13] = 0x55;
    p[15] = 0x55;
    p[17] = 0x55;
    p[19] = 0x55;
    DbcIndexHeader back = dbc_get_ixheader(p);
    EXPECT_EQ(back.root, 0x0a0b0c0du);
    EXPECT_EQ(back.nextfree, 0x11u);
    EXPECT_EQ(back.keylen, 20);
    EXPECT_EQ(back.perblock, 18);
    EXPECT_EQ(back.type, 0);
    EXPECT_EQ(back.entrylen, 28);
    EXPECT_STREQ(back.expr, "STNCODE");
}

TEST(DbcCodec, IndexHeaderSanity) {
    // Builds a header that is consistent for its key length, with root 1 and next free block 2
    // from the defaults. Even a key length of 0 gives 63 entries of 8 bytes that fit, so the key
    // length check alone has to refuse it.
    auto make = [](uint8_t keylen, uint8_t type) {
        DbcIndexHeader h;
        h.keylen = keylen;
        h.entrylen = uint8_t(keylen + 8);
        h.perblock = uint8_t(504 / h.entrylen);
        h.type = type;
        return h;
    };
    EXPECT_TRUE(dbc_ixheader_sane(make(1, 0)));
    EXPECT_TRUE(dbc_ixheader_sane(make(100, 0)));
    EXPECT_TRUE(dbc_ixheader_sane(make(8, 1)));
    EXPECT_FALSE(dbc_ixheader_sane(make(0, 0)));
    EXPECT_FALSE(dbc_ixheader_sane(make(101, 0)));
    EXPECT_FALSE(dbc_ixheader_sane(make(8, 2)));
    EXPECT_FALSE(dbc_ixheader_sane(make(10, 1)));   // numbers are 8 bytes
    DbcIndexHeader h = make(20, 0);
    h.perblock = 19;   // 19 entries of 28 bytes overrun the block
    EXPECT_FALSE(dbc_ixheader_sane(h));
    h = make(20, 0);
    // One byte short of 20 + 8. Eighteen such entries would still fit in the block, so the refusal
    // comes from the entry length check.
    h.entrylen = 27;
    EXPECT_FALSE(dbc_ixheader_sane(h));
    h = make(20, 0);
    // The next free block is still 2, so this is the case where the two are equal.
    h.root = 2;   // the root must lie below the next free block
    EXPECT_FALSE(dbc_ixheader_sane(h));
}

TEST(DbcCodec, DoubleKeysAreLittleEndianIeee) {
    uint8_t p[8];
    // 1.0 has the bit pattern 3ff0000000000000 in hex, so the sign and exponent end up in the last
    // two bytes.
    dbc_put_double(p, 1.0);
    EXPECT_EQ(bytes(p, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xf0, 0x3f}));
    dbc_put_double(p, -2.5);
    EXPECT_EQ(bytes(p, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x04, 0xc0}));
    EXPECT_EQ(dbc_get_double(p), -2.5);
}

TEST(DbcCodec, MemoField) {
    const std::pair<uint32_t, const char*> put[] = {
        {5, "         5"}, {1, "         1"}, {1234, "      1234"}, {4294967295u, "4294967295"}};
    for (auto [block, text] : put) {
        char f[DBC_MEMOFIELD];
        dbc_put_memofield(f, block);
        // The field has no NUL, so the string is built with an explicit length.
        EXPECT_EQ(std::string(f, sizeof f), text);
        uint64_t back = 0;
        EXPECT_EQ(dbc_get_memofield(f, &back), 0);
        EXPECT_EQ(back, block);
    }
    uint64_t v = 99;
    // Blanks are skipped even between digits, so 12 and 3 join to 123.
    EXPECT_EQ(dbc_get_memofield("  12 3    ", &v), 0);
    EXPECT_EQ(v, 123u);
    // v still holds 123 from the call before, so this shows that a blank field stores 0 and does
    // not leave the old value.
    EXPECT_EQ(dbc_get_memofield("          ", &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(dbc_get_memofield("       1a ", &v), -1);
    // The minus sign is refused like any other character that is not a digit, so no negative
    // number gets through.
    EXPECT_EQ(dbc_get_memofield("        -1", &v), -1);
}

}  // namespace
