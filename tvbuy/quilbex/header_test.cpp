/*
 * Checks the header section through the session's encoder and decoder: fields at fixed offsets, a
 * round trip that gives the same bytes, and refusal of cut or out-of-range input. A last test
 * compares the cell masks of the demographic objects in the sample screen file with the cells
 * edit_demo gives for the same names. The first two tests share one sample header, whose values
 * the expected bytes repeat.
 */
#include "tvbuy/quilbex/header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "postbuy/shared/editdemo.h"
#include "tvbuy/kit/wmbfile.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/session.h"

namespace {

// Some texts, one demographic and the middle book slots stay empty, so that gaps take part in the
// round trip too.
Header sample_header() {
    Header h;
    h.agency = "ACME";
    h.brand = "FIZZ";
    h.text2 = "second";
    h.market = 1212;
    h.area = AREA_TOTALS;
    h.budget = 250000;
    h.grp = 300;
    h.weeks = 13;
    h.books = {110, 113, 0, 0, 0, 0, 119};
    h.est_book = 120;
    h.demos = {"W25-54", "", "HH"};
    h.universes = {812000, -1, 1500000};
    h.books_changed = 1;
    h.market_flag = 1;
    h.week1[0] = "JAN";
    h.week2[13] = "30";
    return h;
}

TEST(HeaderSection, FieldsAtTheirBytesAndBackWhole) {
    Session s;
    s.head = sample_header();
    s.status = 2;
    std::vector<uint8_t> b = qv_encode(s);
    const uint8_t* img = b.data() + 70 + 2 + 2 + 2;   // block, status, no market name, mode
    auto i16 = [&](int at) { return int16_t(img[at] | img[at + 1] << 8); };
    EXPECT_EQ(i16(12), 1212);
    EXPECT_EQ(i16(14), 1);
    EXPECT_EQ(i16(20), 300);
    EXPECT_EQ(i16(26), 13);
    EXPECT_EQ(i16(32), 110);
    EXPECT_EQ(i16(44), 119);
    EXPECT_EQ(i16(46), 120);
    EXPECT_EQ(i16(72), 2);    // the status word of the save
    EXPECT_EQ(i16(82), 1);
    EXPECT_EQ(i16(84), 1);
    float u = 0;
    std::memcpy(&u, img + 60, 4);
    EXPECT_EQ(u, 812000.0f);
    // the texts after the image: agency first, a missing one counted 0
    EXPECT_EQ(img[210], 5);
    EXPECT_EQ(std::memcmp(img + 212, "ACME", 5), 0);
    EXPECT_EQ(img[217], 0);
    Session r;
    ASSERT_TRUE(qv_decode(b, &r));
    ASSERT_TRUE(r.head);
    EXPECT_EQ(r.head->agency, "ACME");
    EXPECT_EQ(r.head->text2, "second");
    EXPECT_EQ(r.head->books, s.head->books);
    EXPECT_EQ(r.head->demos, s.head->demos);
    EXPECT_EQ(r.head->universes, s.head->universes);
    EXPECT_EQ(r.head->week1[0], "JAN");
    EXPECT_EQ(r.head->week2[13], "30");
    // Encoding what was decoded must give the same bytes, which also covers the fields not
    // compared one by one.
    EXPECT_EQ(qv_encode(r), b);
}

TEST(HeaderSection, CutOrOutOfRangeIsRefused) {
    Session s;
    s.head = sample_header();
    s.stations = std::vector<StationEntry>{StationEntry{"WAAA 1", 1001, 107, {}, {1, 2}, {2}}};
    std::vector<uint8_t> b = qv_encode(s);
    Session r;
    // The whole section must decode first, so that the refusals below come from the change made to
    // it.
    ASSERT_TRUE(qv_decode(b, &r));
    ASSERT_TRUE(r.stations);
    ASSERT_EQ(r.stations->size(), 1u);
    EXPECT_EQ((*r.stations)[0].name, "WAAA 1");
    EXPECT_EQ((*r.stations)[0].code, 1001);
    EXPECT_EQ((*r.stations)[0].spots, (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ((*r.stations)[0].sorted, (std::vector<uint16_t>{2}));
    // The cuts fall inside the image, one byte before its end (76 + 209 of 286 bytes), and in the
    // station data at the tail.
    for (size_t cut : {size_t(80), size_t(76 + 209), b.size() - 3, b.size() - 1}) {
        std::vector<uint8_t> part(b.begin(), b.begin() + long(cut));
        EXPECT_FALSE(qv_decode(part, &r)) << cut;
    }
    const size_t img = 76;
    const struct { size_t at; uint8_t v; } bad[] = {
        {img + 32, 241},          // a book index past December 1999
        {img + 14, 2},            // an area of neither kind
    };
    // Each case changes one low byte of a good copy: book 110 becomes 241, area 1 becomes 2.
    for (const auto& c : bad) {
        std::vector<uint8_t> x = b;
        x[c.at] = c.v;
        EXPECT_FALSE(qv_decode(x, &r)) << c.at;
    }
    // a station list count above 30 or an element size not 140
    size_t st = b.size() - (10 + 140 + 2 + 7 + 6);
    // Counted back from the end: a 10-byte list head, the 140-byte entry, the counted name (2 + 7
    // bytes) and three 2-byte spot numbers, so st is where the list's count stands.
    std::vector<uint8_t> x = b;
    x[st] = 31;
    EXPECT_FALSE(qv_decode(x, &r));
    x = b;
    x[st + 4] = 141;
    EXPECT_FALSE(qv_decode(x, &r));
}

// Every demo object of the screen file sums the cells the post-buy's
// demographic codes stand for.
class DemoObjects : public SamplePc {};

TEST_F(DemoObjects, CellsOfThePostBuyCodes) {
    WmbDirectory& d = prog;
    int seen = 0;
    for (WmbEntry& e : d.entries) {
        if (e.type != WMB_DEMO) continue;
        const WmbObject* o = wmb_object(&d, e.name, WMB_DEMO);
        ASSERT_TRUE(o) << e.name;
        char text[16] = {};
        std::strncpy(text, e.name.c_str(), 8);
        int16_t a[DEMO_CELLS], u[DEMO_CELLS];
        ASSERT_EQ(edit_demo(text, a, u), 0) << e.name;
        EXPECT_EQ(std::string(text), e.name);
        uint32_t mask = 0;
        // Each cell sets its own bit, so the order of the cells does not matter in the comparison.
        for (int i = 0; a[i] != DEMO_END; i++) {
            ASSERT_LE(a[i], 17) << e.name;
            mask |= 1u << a[i];
        }
        EXPECT_EQ(wmb_one32(o->rec, DEMO_MASK), mask) << e.name;
        seen++;
    }
    // Without this floor a directory with no demographic objects would pass with nothing compared.
    EXPECT_GE(seen, 20);
}

}  // namespace
