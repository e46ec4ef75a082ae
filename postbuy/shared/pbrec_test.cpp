/*
 * Pins the byte layout of the post-buy records. The round trip shows that get and put agree with
 * each other, but a field order wrong in the shared template would pass it, since both directions
 * would move together. The offset tests cover that by comparing encoded bytes with positions
 * worked out by hand. The last two tests check the starting values of new records and the padding
 * of set_field.
 */
#include "postbuy/shared/pbrec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Since 37 is odd, the values don't repeat within 256 bytes, so two swapped bytes in a record show
// up. Seed 0 begins 1, 38, 75.
std::vector<uint8_t> pattern(int n, int seed) {
    std::vector<uint8_t> v(n);
    for (int i = 0; i < n; i++) v[i] = static_cast<uint8_t>(i * 37 + seed * 11 + 1);
    return v;
}

template <class R>
std::vector<uint8_t> round_trip(const std::vector<uint8_t>& in, void (*get)(const uint8_t*, R*),
                                void (*put)(const R&, uint8_t*)) {
    R r;
    get(in.data(), &r);
    // A byte that put leaves out keeps 0xEE and fails the comparison. The pattern can hold 0xEE
    // itself, at index 41 for seed 0, but the index differs for each seed, so the other seeds
    // still catch it.
    std::vector<uint8_t> out(in.size(), 0xEE);
    put(r, out.data());
    return out;
}

// Every byte of every record type, binary fields included, survives a decode
// and an encode unchanged.
TEST(PbRec, EveryRecordRoundTripsByteForByte) {
    for (int seed = 0; seed < 4; seed++) {
        auto a = pattern(RECA_LEN, seed);
        EXPECT_EQ(round_trip<pbreca>(a, get_reca, put_reca), a);
        auto b = pattern(RECB_LEN, seed);
        EXPECT_EQ(round_trip<pbrecb>(b, get_recb, put_recb), b);
        auto c = pattern(RECC_LEN, seed);
        EXPECT_EQ(round_trip<pbrecc>(c, get_recc, put_recc), c);
        auto d = pattern(RECD_LEN, seed);
        EXPECT_EQ(round_trip<pbrecd>(d, get_recd, put_recd), d);
        auto e = pattern(RECE_LEN, seed);
        EXPECT_EQ(round_trip<pbrece>(e, get_rece, put_rece), e);
        auto f = pattern(RECF_LEN, seed);
        EXPECT_EQ(round_trip<pbrecf>(f, get_recf, put_recf), f);
        auto g = pattern(RECG_LEN, seed);
        EXPECT_EQ(round_trip<pbrecg>(g, get_recg, put_recg), g);
        auto z = pattern(RECZ_LEN, seed);
        EXPECT_EQ(round_trip<pbrecz>(z, get_recz, put_recz), z);
    }
}

TEST(PbRec, RecaFieldsSitAtTheirOffsets) {
    pbreca r;
    blank_reca(&r);
    // Two different bytes, so a swapped byte order would be seen at b[1] and b[2].
    r.updstat = 0x0102;
    set_field(r.brand, 25, "BRAND");
    set_field(r.demo[1], 6, "W25-54");
    // The middle entry isn't set and keeps the 1 from blank_reca, which b[47] checks.
    r.demo_seq[0] = 2;
    r.demo_seq[2] = 0;
    r.imptype = 'S';
    r.avgtype = 'F';
    r.progress = 0x0A09;
    set_field(r.mktname, 26, "SPRINGFIELD");
    set_field(r.mktcode, 3, "123");
    uint8_t b[RECA_LEN];
    put_reca(r, b);
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[1], 0x02);
    EXPECT_EQ(b[2], 0x01);
    EXPECT_EQ(std::memcmp(b + 3, "BRAND    ", 9), 0);
    // The second demo starts at 3 + 25 + 6 = 34, after the brand and the first demo.
    EXPECT_EQ(std::memcmp(b + 34, "W25-54", 6), 0);
    EXPECT_EQ(b[46], 2);
    EXPECT_EQ(b[47], 1);
    EXPECT_EQ(b[48], 0);
    EXPECT_EQ(b[49], 'S');
    EXPECT_EQ(b[50], 'F');
    EXPECT_EQ(b[51], 0x09);
    EXPECT_EQ(b[52], 0x0A);
    EXPECT_EQ(std::memcmp(b + 53, "SPRINGFIELD ", 12), 0);
    EXPECT_EQ(std::memcmp(b + 79, "123", 3), 0);
}

// Besides the dates, this checks the text ahead of them: grp at 1, then six bytes of date, so
// budget falls at 11 and estkind at 18.
TEST(PbRec, ReccDatesAreLittleEndianAtTheEnd) {
    pbrecc r;
    blank_recc(&r);
    set_field(r.grp, 4, "250");
    set_field(r.budget, 7, "15000");
    r.estkind = 'D';
    r.projprec = '1';
    r.fldate1 = 91063;
    r.fldate2 = 91155;
    r.firstspot = 99999;
    r.lastspot = 0x01020304;
    uint8_t b[RECC_LEN];
    put_recc(r, b);
    EXPECT_EQ(std::memcmp(b + 1, "250 ", 4), 0);
    EXPECT_EQ(std::memcmp(b + 11, "15000  ", 7), 0);
    EXPECT_EQ(b[18], 'D');
    EXPECT_EQ(b[19], '1');
    EXPECT_EQ(b[20] | b[21] << 8 | b[22] << 16 | b[23] << 24, 91063);
    EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16 | b[27] << 24, 91155);
    // 99999 is 0x01869F and fits in three bytes; b[31] is left out of the comparison.
    EXPECT_EQ(b[28] | b[29] << 8 | b[30] << 16, 99999);
    EXPECT_EQ(b[32], 0x04);
    EXPECT_EQ(b[35], 0x01);
}

TEST(PbRec, TypedRecordsKeepTheirLayout) {
    pbrecd d;
    blank_recd(&d);
    set_field(d.fltmonth, 6, "031991");
    set_field(d.bookid, 8, "123feb91");
    d.univ[2] = 0x11223344;
    uint8_t bd[RECD_LEN];
    put_recd(d, bd);
    EXPECT_EQ(bd[0], 'D');
    // The 26 bytes are the flight month, six blanks for the unset book month, the book id and six
    // blanks for its date.
    EXPECT_EQ(std::memcmp(bd + 1, "031991      123feb91      ", 26), 0);
    EXPECT_EQ(bd[27], 0);
    // The third universe lies at 27 + 2 * 4 = 35, low byte first.
    EXPECT_EQ(bd[35], 0x44);
    EXPECT_EQ(bd[38], 0x11);

    pbrece e;
    blank_rece(&e);
    set_field(e.stncode, 5, " 5001");
    set_field(e.calls, 5, "WAAA");
    e.marker = '+';
    uint8_t be[RECE_LEN];
    put_rece(e, be);
    // All 18 bytes are compared, so the blank after WAAA, the blank extra field and the N from
    // blank_rece count too.
    EXPECT_EQ(std::memcmp(be, "E 5001WAAA +     N", RECE_LEN), 0);

    pbrecf f;
    blank_recf(&f);
    set_field(f.dptcode, 3, "EM");
    set_field(f.sthour, 2, " 6");
    set_field(f.stmin, 3, "00a");
    set_field(f.endhour, 2, " 9");
    set_field(f.endmin, 3, "00a");
    // Bits 0 to 4, Monday to Friday.
    f.days = 0x1F;
    uint8_t bf[RECF_LEN];
    put_recf(f, bf);
    // The string covers the 28 text bytes; days is the byte after them and is checked apart.
    const std::string want_f = "FEM " + std::string(14, ' ') + " 600a 900a";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bf), 28), want_f);
    EXPECT_EQ(bf[28], 0x1F);

    pbrecg g;
    blank_recg(&g);
    set_field(g.stncode, 5, " 5001");
    set_field(g.dptcode, 3, "EM");
    g.spots[0] = 3;
    g.spots[13] = 0x0102;
    uint8_t bg[RECG_LEN];
    put_recg(g, bg);
    EXPECT_EQ(std::memcmp(bg, "G 5001EM ", 9), 0);
    EXPECT_EQ(bg[9], 3);
    EXPECT_EQ(bg[10], 0);
    // The last week's count is at 9 + 13 * 2 = 35 and ends the record.
    EXPECT_EQ(bg[35], 0x02);
    EXPECT_EQ(bg[36], 0x01);

    pbrecz z{'Z', 77, 2};
    uint8_t bz[RECZ_LEN];
    put_recz(z, bz);
    // Each number takes four bytes, so buycode begins at 1 and buyrev at 5.
    const uint8_t want[RECZ_LEN] = {'Z', 77, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bz, want, RECZ_LEN), 0);
}

// Checks the encoded bytes and not the structs, so a number left at the blank fill would appear as
// 0x20.
TEST(PbRec, NewScheduleRecords) {
    pbreca a;
    blank_reca(&a);
    uint8_t b[RECA_LEN];
    put_reca(a, b);
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[1], 1);   // updstat 1
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], ' ');
    EXPECT_EQ(b[46], 0);
    EXPECT_EQ(b[47], 1);
    EXPECT_EQ(b[48], 2);
    EXPECT_EQ(b[51], 0);  // progress 0
    EXPECT_EQ(b[52], 0);
    EXPECT_EQ(b[81], ' ');

    pbrecc c;
    blank_recc(&c);
    uint8_t bc[RECC_LEN];
    put_recc(c, bc);
    EXPECT_EQ(bc[18], 'N');
    // Bytes 20 to 35 are the four dates.
    for (int i = 20; i < 36; i++) EXPECT_EQ(bc[i], 0) << i;
}

TEST(PbRec, SetFieldPadsAndCuts) {
    char f[5];
    set_field(f, 5, "AB");
    EXPECT_EQ(std::memcmp(f, "AB   ", 5), 0);
    // The array has no room beyond its five characters, so the cut text carries no NUL and is
    // compared by length.
    set_field(f, 5, "ABCDEFG");
    EXPECT_EQ(std::memcmp(f, "ABCDE", 5), 0);
}

}  // namespace
