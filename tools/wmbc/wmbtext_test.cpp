/*
 * Compiles definitions and looks the objects up in a directory read back from the built bytes.
 * round_trip() serves the tests of good text: it goes from text to bytes, back to a directory with
 * its objects loaded, and to bytes again, which must be the same. The caller then searches what it
 * left in *back. The last test feeds in faulty texts and compares the whole message, line number
 * included.
 */
#include "tools/wmbc/wmbtext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tvbuy/quilbex/demotype.h"

namespace {

// A path that cannot be opened gives empty text and no error of its own.
std::string source(const std::string& rel) {
    std::ifstream in(std::string(KVR_SOURCE_DIR) + "/" + rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compiles, writes, reads back with every object loaded, writes again.
void round_trip(const std::string& text, WmbDirectory* back) {
    qb_use_types();
    WmbDirectory d;
    std::string err;
    // A failed ASSERT leaves only round_trip(), not the test that called it, so callers check
    // their lookups for null before using them.
    ASSERT_TRUE(wmb_compile(text, &d, &err)) << err;
    std::vector<uint8_t> a = wmb_build(&d);
    ASSERT_EQ(wmb_parse(a, back), 0);
    // Entry 0 is passed over, since 0 is wmb_find()'s answer for a name that is not there.
    for (size_t i = 1; i < back->entries.size(); i++) {
        if (back->entries[i].flags & WMBE_DATA) {
            ASSERT_EQ(wmb_load(back, int(i)), 0) << back->entries[i].name;
        }
    }
    // With the objects loaded, anything lost or changed in reading a record shows up as a
    // different byte.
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
        // A field's record knows its name only as an entry number, so the lookup by name and the
        // form's nested records must meet in the same number.
        for (const WmbObject& fld : form.nested) in_form |= fld.name_index == i;
        EXPECT_TRUE(in_form) << f;
    }
    // 44 columns by 11 rows at two bytes a cell, 968 in all.
    EXPECT_EQ(opt->cells.size(), size_t(44 * 11 * 2));
    EXPECT_NE(wmb_message(&qb, 488), nullptr);
    EXPECT_EQ(wmb_message(&qb, 407), nullptr);
}

TEST(WmbText, MenusAndDemos) {
    WmbDirectory d;
    // Without the C++ escapes the prompt is "All \"three\"", so this also covers quotes inside a
    // string.
    round_trip("window w 1 1 10 1\nend\nmenu m w\n item 102 \"All\" \"A\" \"All \\\"three\\\"\"\nend\n"
               "demo W25-54 0x3f0\n",
               &d);
    const WmbObject* m = wmb_object(&d, "m", WMB_MENU);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->menu_window, wmb_find(d, "w", WMB_WINDOW));
    ASSERT_EQ(m->items.size(), 1u);
    EXPECT_EQ(m->items[0].prompt.text, "All \"three\"");
    // Defined as W25-54 but found in small letters: with no directory line, names are compared
    // without regard to case.
    const WmbObject* demo = wmb_object(&d, "w25-54", WMB_DEMO);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(wmb_one32(demo->rec, DEMO_MASK), 0x3F0u);
}

TEST(WmbText, ChoicesScrollAreasSecondTextsCellColoursAndCells) {
    WmbDirectory d;
    // One text gathers the rarer forms: letters shorter than the row, a field with all three
    // strings, a choice, both area types, a string and a demo given by cells.
    round_trip("window w 0 0 4 1 attr 0x1f\n"
               "  colour h 0x70\n"
               "  image \"ab\" \" hh\"\n"
               "  form\n"
               "    field e 0 0 4 flags 0x02 \"text\" second \"two\" \"999\"\n"
               "    choice c 0 2 9 \"Unrounded\" \"Rounded\"\n"
               "  end\n"
               "end\n"
               "wa rows 2 1 30 10 attr 0x17 hilite 0x71\n"
               "  form\n    field r1 0 0 8 \"\"\n  end\n"
               "end\n"
               "wa2 both 2 1 30 10\n"
               "  form\n    field a1 0 0 8 \"\"\n  end\n"
               "  form\n    field b1 0 0 8 \"\"\n    field b2 0 9 8 \"\"\n  end\n"
               "end\n"
               "string hello \"Hello\"\n"
               "demo W18-49 cells 3 4 5 11 12 13\n",
               &d);
    const WmbObject* w = wmb_object(&d, "w", WMB_WINDOW);
    ASSERT_NE(w, nullptr);
    // The blank first letter and the missing fourth both give the window's 0x1f, while the third
    // cell, mere padding, still takes its colour from the letter.
    EXPECT_EQ(w->cells, (std::vector<uint8_t>{'a', 0x1f, 'b', 0x70, ' ', 0x70, ' ', 0x1f}));
    const WmbObject& e = w->nested[0].nested[0];
    ASSERT_EQ(e.strings.size(), 3u);
    EXPECT_EQ(e.strings[1].text, "two");
    EXPECT_EQ(e.strings[2].text, "999");
    const WmbObject& c = w->nested[0].nested[1];
    EXPECT_EQ(wmb_one16(c.rec, FLD_KIND), FLD_KIND_CHOICE);
    EXPECT_EQ(wmb_one16(c.rec, FLD_MODE), FLD_MODE_CHOICE);
    ASSERT_EQ(c.nested.size(), 1u);
    ASSERT_EQ(c.nested[0].items.size(), 2u);
    EXPECT_EQ(c.nested[0].items[1].label.text, "Rounded");
    EXPECT_EQ(c.nested[0].items[1].value, 1);
    const WmbObject* rows = wmb_object(&d, "rows", WMB_WA);
    ASSERT_NE(rows, nullptr);
    // Height and hilite are the last of the two runs of values that place() writes, so a wrong
    // offset would show here.
    EXPECT_EQ(wmb_one16(rows->rec, WA_HEIGHT), 10);
    EXPECT_EQ(wmb_one16(rows->rec, WA_HILITE), 0x71);
    ASSERT_EQ(rows->nested.size(), 1u);
    const WmbObject* both = wmb_object(&d, "both", WMB_WA2);
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->nested.size(), 2u);
    // One field in the first form and two in the second, so swapped forms would be noticed.
    EXPECT_EQ(both->nested[1].nested.size(), 2u);
    const WmbObject* hello = wmb_object(&d, "hello", 3);
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->strings[0].text, "Hello");
    const WmbObject* demo = wmb_object(&d, "w18-49", WMB_DEMO);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(wmb_one32(demo->rec, DEMO_MASK), 0x3838u);
}

TEST(WmbText, DirectoryWithNamesComparedInTheirCase) {
    WmbDirectory d;
    // Without the word case this text would fail as a name used twice, as A and a do in the next
    // test.
    round_trip("directory buckets 7 case\nscreen Mono\nscreen MONO\n", &d);
    EXPECT_EQ(d.buckets.size(), 7u);
    EXPECT_EQ(d.flags & WMBD_NOCASE, 0);
    int a = wmb_find(d, "Mono", WMB_SCREEN), b = wmb_find(d, "MONO", WMB_SCREEN);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(wmb_find(d, "mono", WMB_SCREEN), 0);
}

TEST(WmbText, MistakesNameTheirLine) {
    // The line named is the one being read when the mistake shows, which may come after its cause:
    // missing image rows are reported at `end`, and so is a window whose name its own field has
    // taken.
    const struct { const char* text; const char* error; } cases[] = {
        {"window w 1 1 3 1\n image \"abcd\"\nend\n", "line 2: image row wider than the window"},
        {"window w 1 1 3 2\n image \"a\"\nend\n", "line 3: image rows differ from the height"},
        {"messtab t 1 2\n message 3 \"x\"\nend\n", "line 2: message outside the table's range"},
        {"messtab t 1 2\n", "line 1: messtab without end"},
        {"menu m nowin\nend\n", "line 1: no window nowin above"},
        {"screen A\nscreen a\n", "line 2: name used twice: a"},
        {"widget x\n", "line 1: unknown statement widget"},
        {"demo d \"x\n", "line 1: unclosed string"},
        {"window w 0 0 9 1\n form\n  field a 0 0 1 \"\"\n  field a 0 2 1 \"\"\n end\nend\n",
         "line 4: name used twice: a"},
        {"window a 0 0 9 1\n form\n  field a 0 0 1 \"\"\n end\nend\n", "line 5: name used twice: a"},
        {"window w 0 0 2 1\n image \"ab\" \"Q\"\nend\n", "line 2: no colour Q"},
        {"demo d cells 18\n", "line 1: a cell is 0 to 17"},
        {"wa2 a 0 0 5 5\n form\n end\nend\n", "line 4: wa2 takes two forms"},
        {"window w 0 0 9 1\n form\n  choice c 0 0 5\n end\nend\n", "line 3: a choice field needs its texts"},
        {"window w 0 0 9 1\n form\n  field c 0 0 5 flags 0x80 \"a\" second \"b\"\n end\nend\n",
         "line 3: a second text with flags that leave it out"},
        {"screen s\ncomment z \"x\"\n", "line 2: no object z above"},
        {"screen s\ndirectory case\n", "line 2: directory comes first"},
    };
    for (const auto& c : cases) {
        WmbDirectory d;
        std::string err;
        EXPECT_FALSE(wmb_compile(c.text, &d, &err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

}  // namespace
