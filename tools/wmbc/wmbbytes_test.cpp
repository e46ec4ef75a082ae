// A small definition compiled and compared with the bytes the file layout
// gives, worked out here one field at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/wmbc/wmbtext.h"
#include "tvbuy/quilbex/demotype.h"

namespace {

struct Bytes {
    std::vector<uint8_t> b;
    void u8(unsigned v) { b.push_back(uint8_t(v)); }
    void u16(unsigned v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); }
    void u32(unsigned long v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); }
    void zeros(size_t n) { b.insert(b.end(), n, 0); }
    void str(const std::string& s) { u16(unsigned(s.size() + 1)); for (char c : s) u8(uint8_t(c)); u8(0); }
    // A record of n bytes with 16-bit values at offsets.
    void rec(size_t n, std::initializer_list<std::pair<int, unsigned>> v16,
             std::initializer_list<int> ref32 = {}) {
        std::vector<uint8_t> r(n, 0);
        for (auto [off, v] : v16) { r[size_t(off)] = uint8_t(v); r[size_t(off) + 1] = uint8_t(v >> 8); }
        for (int off : ref32) r[size_t(off)] = 1;
        b.insert(b.end(), r.begin(), r.end());
    }
};

const char* kText =
    "directory buckets 3\n"
    "window w 1 2 2 1 attr 0x1f hilite 0x70\n"
    "  colour R 0x4f\n"
    "  image \"ab\" \" R\"\n"
    "  form\n"
    "    field f 0 1 1 \"x\"\n"
    "  end\n"
    "end\n"
    "menu m w\n"
    "  item 5 \"L\" \"M\" \"P\"\n"
    "end\n"
    "comment m \"the menu\"\n"
    "messtab t 26 27\n"
    "  message 27 flags 0x05 attr 0x4f level 16 delay 2 \"hi\"\n"
    "end\n"
    "demo d cells 1 2\n";

// Entries in the order the definitions name them: f (its window is added at
// its end), w, m, t, d. Buckets (sum of the upper-cased name modulo 3):
// W 87 -> 0, F 70 -> 1, M 77 -> 2, T 84 -> 0, D 68 -> 2; each new name
// heads its bucket.
std::vector<uint8_t> expected() {
    Bytes x;
    x.u16(0x8501);
    x.u16(17);
    x.u32(292);
    // w at 8: window record, name index, cells, its form with one field.
    x.u16(13);
    x.rec(42, {{4, 1}, {6, 2}, {8, 2}, {10, 1}, {12, 0x1f}, {14, 0x70}}, {0, 28, 32});
    x.u16(2);
    x.u8('a'); x.u8(0x1f); x.u8('b'); x.u8(0x4f);
    x.u16(15);
    x.rec(34, {{10, 1}}, {8});
    x.u16(19);
    x.rec(61, {{6, 1}, {8, 1}}, {0});
    x.u16(1);
    x.str("x");
    EXPECT_EQ(x.b.size(), 163u);
    // m at 163: menu record, name index, window index, items.
    x.u16(14);
    x.rec(20, {}, {0});
    x.u16(3);
    x.u16(2);
    x.u16(1);
    x.u16(5); x.str("L"); x.str("M"); x.str("P");
    EXPECT_EQ(x.b.size(), 205u);
    // t at 205: table record, name index, two messages (26 a hole).
    x.u16(22);
    x.rec(18, {{4, 26}, {6, 27}, {8, 2}, {12, 21}}, {0});
    x.u16(4);
    x.zeros(21); x.u16(0); x.u16(0);
    x.rec(21, {{8, 27}, {10, 2}, {16, 16}, {18, 0x054f}});
    x.str("hi");
    x.u16(0);
    EXPECT_EQ(x.b.size(), 280u);
    // d at 280: demo record (cells 1 and 2), its name index.
    x.u16(24);
    x.rec(8, {{4, 6}}, {0});
    x.u16(5);
    EXPECT_EQ(x.b.size(), 292u);
    // Directory: record, buckets, six slots, the one comment.
    x.rec(22, {{4, 6}, {18, 3}, {20, 2}});
    x.u16(4); x.u16(1); x.u16(5);
    struct Slot { const char* name; unsigned type, offset, size, next, flags, comment; };
    const Slot slots[] = {
        {"", 0, 0, 0, 0xFFFF, 0x10, 0},  {"f", 19, 0, 0, 0xFFFF, 0, 0},
        {"w", 13, 8, 155, 0xFFFF, 2, 0}, {"m", 14, 163, 42, 0xFFFF, 2, 1},
        {"t", 22, 205, 75, 2, 2, 0},     {"d", 24, 280, 12, 3, 2, 0},
    };
    for (unsigned i = 0; i < 6; i++) {
        const Slot& s = slots[i];
        std::vector<uint8_t> name(16, 0);
        for (size_t k = 0; s.name[k]; k++) name[k] = uint8_t(s.name[k]);
        x.b.insert(x.b.end(), name.begin(), name.end());
        x.u16(s.type);
        x.zeros(6);
        x.u16(s.comment);
        x.zeros(2);
        x.u16(i);
        x.u32(s.offset);
        x.u32(s.size);
        x.zeros(8);
        x.u16(s.next);
        x.zeros(4);
        x.u16(s.flags);
    }
    x.str("the menu");
    return x.b;
}

TEST(WmbBytes, SmallFileMatchesTheLayoutByteForByte) {
    qb_use_types();
    WmbDirectory d;
    std::string err;
    ASSERT_TRUE(wmb_compile(kText, &d, &err)) << err;
    std::vector<uint8_t> got = wmb_build(&d);
    std::vector<uint8_t> want = expected();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) ASSERT_EQ(int(got[i]), int(want[i])) << "byte " << i;
}

TEST(WmbBytes, EveryObjectReadsBackAsDefined) {
    qb_use_types();
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(expected(), &r), 0);
    const WmbObject* w = wmb_object(&r, "W", WMB_WINDOW);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wmb_one16(w->rec, WIN_ROW), 1);
    EXPECT_EQ(wmb_one16(w->rec, WIN_COL), 2);
    EXPECT_EQ(wmb_one16(w->rec, WIN_ATTR), 0x1f);
    EXPECT_EQ(wmb_one16(w->rec, WIN_HILITE), 0x70);
    EXPECT_EQ(w->cells, (std::vector<uint8_t>{'a', 0x1f, 'b', 0x4f}));
    ASSERT_EQ(w->nested.size(), 1u);
    ASSERT_EQ(w->nested[0].nested.size(), 1u);
    const WmbObject& f = w->nested[0].nested[0];
    EXPECT_EQ(f.name_index, wmb_find(r, "f", WMB_FIELD));
    EXPECT_EQ(wmb_one16(f.rec, FLD_COL), 1);
    ASSERT_EQ(f.strings.size(), 1u);
    EXPECT_EQ(f.strings[0].text, "x");
    const WmbObject* m = wmb_object(&r, "m", WMB_MENU);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->items.size(), 1u);
    EXPECT_EQ(m->items[0].value, 5);
    EXPECT_EQ(m->items[0].label.text + m->items[0].match.text + m->items[0].prompt.text, "LMP");
    EXPECT_EQ(r.entries[size_t(wmb_find(r, "m", 0))].comment.text, "the menu");
    const WmbMessage* msg = wmb_message(&r, 27);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text.text, "hi");
    EXPECT_EQ(msg->rec[MSG_FLAGS], 0x05);
    EXPECT_EQ(wmb_one16(msg->rec, MSG_DELAY), 2);
    EXPECT_EQ(wmb_one16(msg->rec, MSG_LEVEL), 16);
    EXPECT_EQ(wmb_message(&r, 26), nullptr);
    int di = wmb_find(r, "d", WMB_DEMO);
    const WmbObject* d = wmb_object(&r, "d", WMB_DEMO);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(wmb_one32(d->rec, DEMO_MASK), 6u);
    EXPECT_EQ(r.entries[size_t(di)].data, d);   // the demo's name is bound to its record
}

}  // namespace
