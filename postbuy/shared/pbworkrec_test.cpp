/*
 * Checks that the record codecs, the field table and the key routines agree on where each byte
 * lies. Generated bytes go through get and put and must come back unchanged; records filled by
 * hand are put and looked up at the table's offsets or at literal ones. The keys and the header
 * record are compared with expected bytes written out in the tests.
 */
#include "postbuy/shared/pbworkrec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Since 53 is odd, the values repeat only after 256 bytes, so within a shorter record no two bytes
// are equal and a field that is moved or swapped shows up. The seed shifts the whole run by 7.
std::vector<uint8_t> pattern(int n, int seed) {
    std::vector<uint8_t> v(n);
    for (int i = 0; i < n; i++) v[i] = static_cast<uint8_t>(i * 53 + seed * 7 + 5);
    return v;
}

// Searches one record's slice only, because a name such as NEWVAL occurs in more than one. The
// result is an index into the whole table, or -1.
int find_field(const char* name, int first, int count) {
    for (int i = first; i < first + count; i++)
        if (std::strcmp(pbfielddefs[i].name, name) == 0) return i;
    return -1;
}

TEST(PbFields, SlicesHaveTheirRecordLengths) {
    struct Slice { int first, count, reclen; };
    const Slice slices[] = {{EST_FIRST, EST_COUNT, EST_RECLEN},
                            {ACT_FIRST, ACT_COUNT, ACT_RECLEN},
                            {MTCH_FIRST, MTCH_COUNT, MTCH_RECLEN},
                            {PGA_FIRST, PGA_COUNT, PGA_RECLEN}};
    int next = 0;
    for (const Slice& s : slices) {
        // The slices must follow each other from entry 0 without a gap or overlap; after the loop
        // next has to equal the size of the table.
        EXPECT_EQ(s.first, next);
        int sum = 0;
        for (int i = s.first; i < s.first + s.count; i++) {
            sum += pbfielddefs[i].len;
            EXPECT_EQ(pbfields[i].type, 'C');
            EXPECT_EQ(pbfields[i].length, pbfielddefs[i].len);
            EXPECT_STREQ(pbfields[i].name, pbfielddefs[i].name);
        }
        EXPECT_EQ(sum, s.reclen);
        next = s.first + s.count;
    }
    EXPECT_EQ(next, PBFIELD_COUNT);
}

TEST(PbWorkRec, RecordsRoundTripByteForByte) {
    for (int seed = 0; seed < 4; seed++) {
        // Starting from bytes rather than from a filled struct also covers values that no program
        // would write. A field left out of the codec would shorten the output and leave zeros at
        // its end.
        auto e = pattern(EST_RECLEN, seed);
        pbest_rec er;
        get_pbest(e.data(), &er);
        std::vector<uint8_t> eo(EST_RECLEN);
        put_pbest(er, eo.data());
        EXPECT_EQ(eo, e);

        auto a = pattern(ACT_RECLEN, seed);
        pbact_rec ar;
        get_pbact(a.data(), &ar);
        std::vector<uint8_t> ao(ACT_RECLEN);
        put_pbact(ar, ao.data());
        EXPECT_EQ(ao, a);

        // floats move as bit patterns, NaNs included
        auto m = pattern(MTCH_RECLEN, seed);
        mtchrec mr;
        get_mtch(m.data(), &mr);
        std::vector<uint8_t> mo(MTCH_RECLEN);
        put_mtch(mr, mo.data());
        EXPECT_EQ(mo, m);
    }
}

// The codecs put each field where the field table says it is.
TEST(PbWorkRec, SpotFieldsAtTableOffsets) {
    pbact_rec r;
    blank_pbact(&r);
    std::memcpy(r.bkmnth, "031991", 6);
    std::memcpy(r.spotdate, "031291", 6);
    std::memcpy(r.demo[2].stnproj, "123456789", 9);
    // The raw byte 3, not the character '3'.
    r.demo[1].ovind = 3;
    r.newval = 2;
    std::memcpy(r.inv_dat2, "033191", 6);
    // Four different bytes, so that a wrong byte order cannot pass.
    r.pbsnum = 0x01020304;
    r.pbmnum = 0x0A0B0C0D;
    uint8_t b[ACT_RECLEN];
    put_pbact(r, b);
    auto at = [&](const char* name) { return pbfield_offset(find_field(name, ACT_FIRST, ACT_COUNT)); };
    EXPECT_EQ(std::memcmp(b + at("BKMNTH"), "031991", 6), 0);
    EXPECT_EQ(std::memcmp(b + at("SPOTDATE"), "031291", 6), 0);
    EXPECT_EQ(std::memcmp(b + at("STNPROJ3"), "123456789", 9), 0);
    EXPECT_EQ(b[at("OVIND2")], 3);
    EXPECT_EQ(b[at("NEWVAL")], 2);
    EXPECT_EQ(std::memcmp(b + at("INV_DAT2"), "033191", 6), 0);
    const uint8_t pbs[] = {4, 3, 2, 1}, pbm[] = {0x0D, 0x0C, 0x0B, 0x0A};
    EXPECT_EQ(std::memcmp(b + at("PBSNUM"), pbs, 4), 0);
    EXPECT_EQ(std::memcmp(b + at("PBMNUM"), pbm, 4), 0);
    // Holds only if offsets count from the start of the record and PBMNUM is its last field.
    EXPECT_EQ(at("PBMNUM"), ACT_RECLEN - 4);
}

TEST(PbWorkRec, EstimateFieldsAtTableOffsets) {
    pbest_rec r;
    blank_pbest(&r);
    std::memcpy(r.stncode, " 5001", 5);
    r.stn_day = 'S';
    // The table numbers these fields from 1, so grps[1] is GRPS2 and cpm[2] is CPM3.
    std::memcpy(r.grps[1], "  42", 4);
    std::memcpy(r.cpm[2], "123456", 6);
    uint8_t b[EST_RECLEN];
    put_pbest(r, b);
    auto at = [&](const char* name) { return pbfield_offset(find_field(name, EST_FIRST, EST_COUNT)); };
    EXPECT_EQ(std::memcmp(b + at("STNCODE"), " 5001", 5), 0);
    EXPECT_EQ(b[at("STN_DAY")], 'S');
    EXPECT_EQ(std::memcmp(b + at("GRPS2"), "  42", 4), 0);
    EXPECT_EQ(std::memcmp(b + at("CPM3"), "123456", 6), 0);
    EXPECT_EQ(at("CPM3"), EST_RECLEN - 6);
}

TEST(PbWorkRec, MatchFieldsAtTheirOffsets) {
    mtchrec r;
    blank_mtch(&r);
    r.rectype = 'A';
    r.deg_mtch = 0x1F;
    // 91063 is 0x0163B7, too large for 16 bits, so the third byte is tested as well.
    r.wk_jul = 91063;
    r.days = 0x04;
    r.st_qh = 29;
    r.end_qh = 29;
    r.mdata[1].rating = 1.0f;
    r.mdata[1].rtg_given = 0;
    r.mdata[1].proj_given = 1;
    r.newval = 1;
    r.dbc_recnr = 7;
    r.man_mtch = 'M';
    uint8_t b[MTCH_RECLEN];
    put_mtch(r, b);
    // Literal offsets come first, so the codec is pinned down even if the table were changed along
    // with it. DEG_MTCH, for instance, follows 1 + 4 + 4 bytes and lies at 9.
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[9], 0x1F);
    EXPECT_EQ(b[10] | b[11] << 8 | b[12] << 16 | b[13] << 24, 91063);
    EXPECT_EQ(b[14], 0x04);
    EXPECT_EQ(b[15], 29);
    EXPECT_EQ(b[16], 29);
    const uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};   // 1.0f
    EXPECT_EQ(std::memcmp(b + 45, one, 4), 0);
    EXPECT_EQ(b[53], 0);
    EXPECT_EQ(b[54], 1);
    EXPECT_EQ(b[79], 1);
    EXPECT_EQ(b[107], 7);
    EXPECT_EQ(b[123], 'M');
    auto at = [&](const char* name) { return pbfield_offset(find_field(name, MTCH_FIRST, MTCH_COUNT)); };
    // MDATA1 names mdata[1], the second group: 35 + 10 = 45.
    EXPECT_EQ(at("MDATA1"), 45);
    EXPECT_EQ(at("NEWVAL"), 79);
    EXPECT_EQ(at("DBC_RECNR"), 107);
    EXPECT_EQ(at("MAN_MTCH"), 123);
}

// A match record put once with its NEWVAL byte set afterwards is the record
// put with that NEWVAL, for records of any content.
TEST(PbWorkRec, NewvalByteOfAMatchRecordAlone) {
    for (int seed = 0; seed < 3; seed++) {
        mtchrec r;
        auto bytes = pattern(MTCH_RECLEN, seed);
        get_mtch(bytes.data(), &r);
        uint8_t once[MTCH_RECLEN];
        put_mtch(r, once);
        // Trying each of the 256 values shows that no other byte of the record depends on NEWVAL.
        for (int v = 0; v < 256; v++) {
            r.newval = static_cast<uint8_t>(v);
            uint8_t whole[MTCH_RECLEN];
            put_mtch(r, whole);
            once[MTCH_NEWVAL_AT] = static_cast<uint8_t>(v);
            // ASSERT ends the test at the first difference, where EXPECT could report up to 768 of
            // them.
            ASSERT_EQ(std::memcmp(whole, once, MTCH_RECLEN), 0) << seed << " " << v;
        }
    }
}

TEST(PbWorkRec, HeaderRecordOfANewMatchFile) {
    mtchrec h;
    header_mtch(&h);
    uint8_t b[MTCH_RECLEN];
    put_mtch(h, b);
    // Bytes 1 to 4 are the character '0', while WK_JUL (10 to 13) and DBC_RECNR (107 to 110) are
    // binary zeros.
    for (int i = 0; i < MTCH_RECLEN; i++) {
        if (i == 0) EXPECT_EQ(b[i], 'H');
        else if (i >= 1 && i < 5) EXPECT_EQ(b[i], '0');
        else if (i == 9) EXPECT_EQ(b[i], '1');
        else if ((i >= 10 && i < 14) || (i >= 107 && i < 111)) EXPECT_EQ(b[i], 0) << i;
        else EXPECT_EQ(b[i], ' ') << i;
    }
}

TEST(PbWorkRec, MatchKeyTurnsTheDateAround) {
    mtchrec r;
    blank_mtch(&r);
    r.rectype = 'E';
    std::memcpy(r.stncode, "WXYZ ", 5);
    std::memcpy(r.invdate, "030491", 6);
    std::memcpy(r.m_status, "0000", 4);
    r.deg_mtch = 0;
    char key[PMX_KEYLEN];
    pmx_key(r, key);
    // The explicit length 17 keeps the NUL that DEG_MTCH 0 puts at the end of the key. The date
    // 030491 appears as 910304, between the station and the status.
    EXPECT_EQ(std::string(key, PMX_KEYLEN), std::string("EWXYZ 9103040000\0", 17));
}

TEST(PbWorkRec, SpotKeys) {
    pbact_rec r;
    blank_pbact(&r);
    std::memcpy(r.bkmnth, "021991", 6);
    std::memcpy(r.stncode, " 5001", 5);
    r.daycode = '3';
    std::memcpy(r.qhcode, "07", 2);
    std::memcpy(r.inv_dat1, "030491", 6);
    std::memcpy(r.inv_dat2, "031091", 6);
    std::memcpy(r.spotseq, "    4", 5);
    char psx[PSX_KEYLEN], pax[PAX_KEYLEN];
    psx_key(r, psx);
    pax_key(r, pax);
    // 021991, then " 5001", day 3 and quarter hour 07, with nothing between them. Blanks inside a
    // field stay in the key, as the leading one of the station does.
    EXPECT_EQ(std::string(psx, PSX_KEYLEN), "021991 5001307");
    EXPECT_EQ(std::string(pax, PAX_KEYLEN), " 5001030491031091    4");
}

}  // namespace
