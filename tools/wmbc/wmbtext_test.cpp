#include "tools/wmbc/wmbtext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string source(const std::string& rel) {
    std::ifstream in(std::string(KVR_SOURCE_DIR) + "/" + rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compiles, writes, reads back with every object loaded, writes again.
void round_trip(const std::string& text, WmbDirectory* back) {
    WmbDirectory d;
    std::string err;
    ASSERT_TRUE(wmb_compile(text, &d, &err)) << err;
    std::vector<uint8_t> a = wmb_build(&d);
    ASSERT_EQ(wmb_parse(a, back), 0);
    for (size_t i = 1; i < back->entries.size(); i++) {
        if (back->entries[i].flags & WMBE_DATA) {
            ASSERT_EQ(wmb_load(back, int(i)), 0) << back->entries[i].name;
        }
    }
    EXPECT_EQ(wmb_build(back), a);
}

TEST(WmbText, TreeDefinitionsRoundTripByteForByte) {
    WmbDirectory kit, qb;
    round_trip(source("tvbuy/kit/wimal.wdf"), &kit);
    round_trip(source("tvbuy/quilbex/quilbex.wdf"), &qb);
    for (const char* s : {"COLOR", "MONO", "COMPAQ"})
        EXPECT_NE(wmb_object(&kit, s, WMB_SCREEN), nullptr) << s;
    const WmbObject* messw = wmb_object(&kit, "messw", WMB_WINDOW);
    ASSERT_NE(messw, nullptr);
    EXPECT_NE(wmb_find(kit, "messf", WMB_FIELD), 0);
    const WmbMessage* m = wmb_message(&kit, 41);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rec[MSG_FLAGS] & MSGF_WAIT, MSGF_WAIT);

    const WmbObject* opt = wmb_object(&qb, "opt_w", WMB_WINDOW);
    ASSERT_NE(opt, nullptr);
    ASSERT_EQ(opt->nested.size(), 1u);
    const WmbObject& form = opt->nested[0];
    ASSERT_EQ(form.nested.size(), 7u);
    for (const char* f : {"opt_rat", "opt_fix", "opt_file", "opt_prch", "opt_old", "opt_new"}) {
        int i = wmb_find(qb, f, WMB_FIELD);
        ASSERT_NE(i, 0) << f;
        bool in_form = false;
        for (const WmbObject& fld : form.nested) in_form |= fld.name_index == i;
        EXPECT_TRUE(in_form) << f;
    }
    EXPECT_EQ(opt->cells.size(), size_t(44 * 11 * 2));
    EXPECT_NE(wmb_message(&qb, 488), nullptr);
    EXPECT_EQ(wmb_message(&qb, 489), nullptr);
}

TEST(WmbText, MenusAndDemos) {
    WmbDirectory d;
    round_trip("window w 1 1 10 1\nend\nmenu m w\n item 102 \"All\" \"A\" \"All \\\"three\\\"\"\nend\n"
               "demo W25-54 0x3f0\n",
               &d);
    const WmbObject* m = wmb_object(&d, "m", WMB_MENU);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->menu_window, wmb_find(d, "w", WMB_WINDOW));
    ASSERT_EQ(m->items.size(), 1u);
    EXPECT_EQ(m->items[0].prompt.text, "All \"three\"");
    const WmbObject* demo = wmb_object(&d, "w25-54", WMB_DEMO);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(wmb_one32(demo->rec, DEMO_MASK), 0x3F0u);
}

TEST(WmbText, MistakesNameTheirLine) {
    const struct { const char* text; const char* error; } cases[] = {
        {"window w 1 1 3 1\n image \"abcd\"\nend\n", "line 2: image row wider than the window"},
        {"window w 1 1 3 2\n image \"a\"\nend\n", "line 3: image rows differ from the height"},
        {"messtab t 1 2\n message 3 \"x\"\nend\n", "line 2: message outside the table's range"},
        {"messtab t 1 2\n", "line 1: messtab without end"},
        {"menu m nowin\nend\n", "line 1: no window nowin above"},
        {"screen A\nscreen a\n", "line 2: name used twice: a"},
        {"widget x\n", "line 1: unknown statement widget"},
        {"demo d \"x\n", "line 1: unclosed string"},
    };
    for (const auto& c : cases) {
        WmbDirectory d;
        std::string err;
        EXPECT_FALSE(wmb_compile(c.text, &d, &err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

}  // namespace
