/*
 * Tests both encoders and decoders against one small buy. small_buy fills the first and last slots
 * of several arrays and gives similar fields different values, so that a wrong length or an
 * exchanged field shows. Two tests walk the encoded bytes by hand, because a round trip alone
 * would still pass if writer and reader made the same mistake. The others encode, decode and
 * encode again, or feed the decoder a wrong kind code and cut files.
 */
#include "formats/buyfile.h"

#include <gtest/gtest.h>

#include "formats/le.h"

namespace {

BuyFile small_buy() {
    BuyFile b;
    b.buy_code = 123456;
    b.revision = 2;
    BuyHeader& h = b.hdr;
    h.agency = countstr("AGENCY");
    // An absent string, stored as a bare zero count; demo[2] does the same inside an array.
    h.client = countstr_none();
    h.brand = countstr("brand");
    h.market = 105;
    h.hh_universe = 1450000;
    h.area = 1;
    h.budget = 250000;
    h.grp_goal = 400;
    h.extra_text = countstr("X1");
    h.campaign = countstr("FALL");
    h.demo[0] = countstr("HH");
    h.demo[1] = countstr("W25-54");
    h.demo[2] = countstr_none();
    h.hundreds_mode = 1;
    h.weeks = 4;
    h.book[0] = 110;
    // With slots 0 and 6 set and the rest 0, the decoder must keep all seven positions, not just
    // the filled ones.
    h.book[6] = 117;
    h.est_book = 118;
    h.universe[0] = 1450000;
    h.universe[1] = 610000;
    h.universe[2] = -1;
    b.stations = {{5011, countstr("WAAA A")}, {5023, countstr("WBBB+2")}};
    BuyDaypart d;
    d.start = 57;
    d.end = 69;
    d.code = countstr("PR");
    d.definition = countstr("PRIME");
    // Bits 0 to 5, Monday to Saturday.
    d.days = 0x3F;
    d.stations = {5011, 5023};
    d.cost_goal = 1000;
    d.grp_goal = 50;
    d.cpp_goal = 20;
    d.cpm_goal = 5;
    b.dayparts.push_back(d);
    BuyGroup g;
    g.head = 0;
    g.code = countstr("PR");
    BuyTotal t;
    t.station = 5011;
    t.thousands[0] = 123.5f;
    t.spots = 3;
    t.week[0] = 2;
    // Slot 13 is set although hdr.weeks is 4, to show that all 14 slots are stored.
    t.week[13] = 1;
    t.cost = 1500;
    t.grp[2] = 7.5f;
    g.totals.push_back(t);
    b.groups.push_back(g);
    BuyLine l;
    l.spot_rec = 1;
    l.days = 0x01;
    l.start = 57;
    l.end = 59;
    l.station = 5011;
    l.group = 0;
    l.program = countstr("MOVIE");
    // The proj_ and est_ values differ, so that exchanging the two sets would be noticed.
    l.proj_rating[0] = 8.5f;
    l.proj_thousands[0] = 123.2f;
    l.est_rating[0] = 9.0f;
    l.est_thousands[0] = 130.5f;
    l.spot_cost = 500;
    l.line_cost = 1500;
    l.spots = 3;
    l.week[0] = 2;
    l.week[13] = 1;
    l.length = countstr("30\"");
    l.film = countstr("F123");
    b.lines.push_back(l);
    return b;
}

}  // namespace

// Reads the bytes the way the buy file import walks them, skipping what it
// skips, so that the layout is checked independently of the decoder.
TEST(BuyFile, LayoutAsTheImportReadsIt) {
    std::vector<uint8_t> bytes = buy_encode(small_buy());
    ByteReader r = byte_reader(bytes);
    EXPECT_EQ(rd_i16(&r), 8262);
    EXPECT_EQ(rd_u32(&r), 123456u);
    EXPECT_EQ(rd_u32(&r), 2u);
    EXPECT_EQ(rd_countstr(&r).text, "AGENCY");
    EXPECT_FALSE(rd_countstr(&r).present);
    EXPECT_EQ(rd_countstr(&r).text, "brand");
    EXPECT_EQ(rd_i16(&r), 105);
    // Steps over the 4 bytes of hh_universe.
    rd_skip(&r, 4);
    EXPECT_EQ(rd_i16(&r), 1);
    EXPECT_EQ(rd_i32(&r), 250000);
    EXPECT_EQ(rd_i16(&r), 400);
    rd_countstr(&r);
    EXPECT_EQ(rd_countstr(&r).text, "FALL");
    EXPECT_EQ(rd_countstr(&r).text, "HH");
    EXPECT_EQ(rd_countstr(&r).text, "W25-54");
    EXPECT_FALSE(rd_countstr(&r).present);
    EXPECT_EQ(rd_i16(&r), 1);
    // weeks 2, seven books 14, est_book 2 and three universes 12: 30 bytes.
    rd_skip(&r, 2 + 7 * 2 + 2 + 3 * 4);
    // stations
    EXPECT_EQ(rd_i16(&r), 2);
    EXPECT_EQ(rd_i16(&r), 5011);
    EXPECT_EQ(rd_countstr(&r).text, "WAAA A");
    EXPECT_EQ(rd_i16(&r), 5023);
    EXPECT_EQ(rd_countstr(&r).text, "WBBB+2");
    // dayparts
    EXPECT_EQ(rd_i16(&r), 1);
    EXPECT_EQ(rd_i16(&r), 57);
    EXPECT_EQ(rd_i16(&r), 69);
    EXPECT_EQ(rd_countstr(&r).text, "PR");
    EXPECT_EQ(rd_countstr(&r).text, "PRIME");
    EXPECT_EQ(rd_i16(&r), 0x3F);
    EXPECT_EQ(rd_i16(&r), 5011);
    EXPECT_EQ(rd_i16(&r), 5023);
    EXPECT_EQ(rd_i16(&r), 0);
    // Two breakouts and four goals, 20 bytes.
    rd_skip(&r, 2 + 2 + 4 * 4);
    // totals
    EXPECT_EQ(rd_i16(&r), 1);
    rd_skip(&r, 2);
    EXPECT_EQ(rd_countstr(&r).text, "PR");
    EXPECT_EQ(rd_i16(&r), 1);
    size_t block = r.pos;
    // This must be an ASSERT: the checks below read memory directly, without the reader's test for
    // the end.
    ASSERT_LE(block + 96, bytes.size());
    const uint8_t* t = bytes.data() + block;
    EXPECT_EQ(le_get16(t + 0), 5011);
    EXPECT_EQ(le_getf32(t + 2), 123.5f);
    // Offset 50 is the station's 2 bytes plus four triples of 12. The weeks start at 52, which
    // puts week 13 at 78, cost at 80, grp at 84 and its third value at 92.
    EXPECT_EQ(le_get16(t + 50), 3);
    EXPECT_EQ(le_get16(t + 52), 2);
    EXPECT_EQ(le_get16(t + 52 + 2 * 13), 1);
    EXPECT_EQ(le_getf32(t + 80), 1500.0f);
    EXPECT_EQ(le_getf32(t + 84 + 8), 7.5f);
    rd_skip(&r, 96);
    // spot lines
    EXPECT_EQ(rd_i16(&r), 1);
    rd_skip(&r, 2);
    EXPECT_EQ(rd_i16(&r), 0x01);
    EXPECT_EQ(rd_i16(&r), 57);
    EXPECT_EQ(rd_i16(&r), 59);
    rd_skip(&r, 2);
    EXPECT_EQ(rd_i16(&r), 5011);
    rd_skip(&r, 2);
    EXPECT_EQ(rd_countstr(&r).text, "MOVIE");
    EXPECT_EQ(rd_f32(&r), 8.5f);      // book rating 1
    // The other two ratings and the three shares, 20 bytes, come before the projections.
    rd_skip(&r, 2 * 4 + 3 * 4);
    EXPECT_EQ(rd_f32(&r), 123.2f);    // book projection 1
    rd_skip(&r, 2 * 4);
    EXPECT_EQ(rd_f32(&r), 9.0f);      // the buy's rating 1
    rd_skip(&r, 2 * 4 + 3 * 4);
    EXPECT_EQ(rd_f32(&r), 130.5f);    // the buy's projection 1
    rd_skip(&r, 2 * 4);
    EXPECT_EQ(rd_f32(&r), 500.0f);    // cost of one spot
    // line_cost takes 4 bytes, cpp and cpm 24.
    rd_skip(&r, 4 + 6 * 4);
    EXPECT_EQ(rd_i16(&r), 3);
    EXPECT_EQ(rd_i16(&r), 2);
    // Slots 1 to 12 lie between the two that small_buy sets.
    rd_skip(&r, 12 * 2);
    EXPECT_EQ(rd_i16(&r), 1);
    EXPECT_EQ(rd_countstr(&r).text, "30\"");
    EXPECT_EQ(rd_countstr(&r).text, "F123");
    EXPECT_FALSE(r.short_read);
    // The walk must end exactly at the last byte; a field added to the encoder alone would leave a
    // remainder here.
    EXPECT_EQ(r.pos, bytes.size());
}

TEST(BuyFile, RoundTrip) {
    BuyFile b = small_buy();
    std::vector<uint8_t> bytes = buy_encode(b);
    BuyFile back;
    ASSERT_EQ(buy_decode(bytes, &back), BUY_OK);
    EXPECT_EQ(back.buy_code, 123456u);
    EXPECT_EQ(back.hdr.hh_universe, 1450000u);
    EXPECT_EQ(back.hdr.book[6], 117);
    EXPECT_EQ(back.hdr.universe[2], -1.0f);
    ASSERT_EQ(back.dayparts.size(), 1u);
    EXPECT_EQ(back.dayparts[0].stations, (std::vector<int16_t>{5011, 5023}));
    EXPECT_EQ(back.dayparts[0].cpm_goal, 5.0f);
    ASSERT_EQ(back.groups.size(), 1u);
    EXPECT_EQ(back.groups[0].totals[0].week[13], 1);
    ASSERT_EQ(back.lines.size(), 1u);
    EXPECT_EQ(back.lines[0].film.text, "F123");
    // Encoding the result again also covers the stored fields not checked one by one above.
    EXPECT_EQ(buy_encode(back), bytes);
}

TEST(BuyFile, RefusesOtherKindsAndShortFiles) {
    std::vector<uint8_t> bytes = buy_encode(small_buy());
    BuyFile back;
    std::vector<uint8_t> wrong = bytes;
    // 8262 is stored low byte first as 0x46 0x20, so 0x45 turns it into 8261, the export's kind.
    wrong[0] = 0x45;
    EXPECT_EQ(buy_decode(wrong, &back), BUY_EKIND);
    EXPECT_EQ(buy_decode(pb_encode(small_buy()), &back), BUY_EKIND);
    // The cuts fall inside the kind code, inside revision (2 + 4 + 1 bytes), halfway, and just
    // before the closing zero of the film text.
    for (size_t cut : {size_t{1}, size_t{7}, bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        EXPECT_EQ(buy_decode(part, &back), BUY_ESHORT) << cut;
    }
}

TEST(BuyFile, ExportLeavesOutCodeUniverseGoalsAndLines) {
    BuyFile b = small_buy();
    std::vector<uint8_t> pb = pb_encode(b);
    ByteReader r = byte_reader(pb);
    EXPECT_EQ(rd_i16(&r), 8261);
    EXPECT_EQ(rd_countstr(&r).text, "AGENCY");
    rd_countstr(&r);
    rd_countstr(&r);
    EXPECT_EQ(rd_i16(&r), 105);
    EXPECT_EQ(rd_i16(&r), 1);          // area: no universe of "HH" before it
    EXPECT_EQ(rd_i32(&r), 250000);
    rd_i16(&r);
    // extra_text, campaign and the three demos.
    for (int i = 0; i < 5; ++i) rd_countstr(&r);
    // hundreds_mode, weeks and seven books, 18 bytes.
    rd_skip(&r, 2 + 2 + 7 * 2);
    EXPECT_EQ(rd_i16(&r), 0);          // the zero between the books and the estimate book
    EXPECT_EQ(rd_i16(&r), 118);

    BuyFile back;
    ASSERT_EQ(pb_decode(pb, &back), BUY_OK);
    // small_buy has 123456 here; 0 shows that the export does not carry the code and the decoder
    // leaves the default.
    EXPECT_EQ(back.buy_code, 0u);
    EXPECT_EQ(back.hdr.hh_universe, 0u);
    EXPECT_EQ(back.dayparts[0].cost_goal, 0.0f);
    EXPECT_TRUE(back.lines.empty());
    ASSERT_EQ(back.groups.size(), 1u);
    EXPECT_EQ(back.groups[0].totals[0].cost, 1500.0f);
    EXPECT_EQ(pb_encode(back), pb);
}
