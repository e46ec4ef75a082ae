/*
 * Builds a small directory in memory, turns it into bytes with wmb_build, parses them into a
 * second directory and checks what loading and lookup give back. The type tables are global:
 * sample() installs the program's tables, and a test that swaps in others has to put them back.
 * The list of open directories is global too, so the test that counts it clears it first. Changes
 * to the format show up here as differing bytes, refused files or missing objects.
 */
#include "tvbuy/kit/wmbfile.h"

#include <gtest/gtest.h>

#include "formats/le.h"
#include "platform/console/console.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/demotype.h"

namespace {

// The record size comes from the type tables in force at the call, which is why sample() calls
// qb_use_types() before its first record.
WmbObject record(uint16_t type) {
    WmbObject o;
    o.type = type;
    o.rec.assign(size_t(wmb_record_size(type)), 0);
    return o;
}

WmbObject field(const char* text, uint16_t kind, uint16_t flags) {
    WmbObject f = record(WMB_FIELD);
    // A non-zero first long makes wmb_write_record append the name index and wmb_read_record
    // expect it; the window, form, menu and table keep 0 there and have none.
    wmb_set32(&f.rec, 0, 1);
    wmb_set16(&f.rec, FLD_KIND, kind);
    wmb_set16(&f.rec, FLD_FLAGS, flags);
    f.strings.push_back(countstr(text));
    // save_field writes whatever strings the object holds, while load_field decides from the flags
    // how many to read, so flag and string have to be added together.
    if (flags & 0x02) f.strings.push_back(countstr("picture"));
    return f;
}

// A directory with a window (image and form of two fields), a menu, a
// message table and a demo: each trailer of the format once.
WmbDirectory sample() {
    qb_use_types();
    WmbDirectory d = wmb_new(8);
    WmbObject win = record(WMB_WINDOW);
    wmb_set16(&win.rec, WIN_ROW, 2);
    wmb_set16(&win.rec, WIN_COL, 3);
    wmb_set16(&win.rec, WIN_WIDTH, 3);
    wmb_set16(&win.rec, WIN_HEIGHT, 2);
    // Non-zero tells load_window that cells follow the record: 3 wide by 2 high at 2 bytes a cell
    // is 12 bytes, which the loop below supplies.
    wmb_set32(&win.rec, WIN_IMAGE, 1);
    wmb_set32(&win.rec, WIN_FORM, 1);
    for (int i = 0; i < 6; i++) {
        win.cells.push_back(uint8_t('a' + i));
        win.cells.push_back(uint8_t(0x10 + i));
    }
    WmbObject form = record(WMB_FORM);
    wmb_set32(&form.rec, FORM_HASFIELDS, 1);
    // load_form reads exactly this many nested objects, so the count has to match the two fields
    // pushed next.
    wmb_set16(&form.rec, FORM_COUNT, 2);
    form.nested.push_back(field("opt_rat", 0, 0));
    form.nested.push_back(field("opt_new", 0, 0x02));
    win.nested.push_back(form);
    int w = wmb_add(&d, "opt_w", win);
    d.entries[size_t(w)].comment = countstr("options");

    WmbObject menu = record(WMB_MENU);
    // The menu refers to its window by entry index, so the window has to be added first.
    menu.menu_window = uint16_t(w);
    menu.items.push_back({1, countstr("New"), countstr("N"), countstr("Start")});
    // The match string is absent here, not empty; the read-back test expects present to be false.
    menu.items.push_back({102, countstr("All"), countstr_none(), countstr("")});
    wmb_add(&d, "mainmenu", menu);

    WmbObject tab = record(WMB_MESSTAB);
    wmb_set16(&tab.rec, MT_FIRST, 26);
    wmb_set16(&tab.rec, MT_LAST, 28);
    // load_messtab takes the number of messages from this word and not from the range, so it has
    // to equal the three pushed below.
    wmb_set16(&tab.rec, MT_COUNT, 3);
    wmb_set16(&tab.rec, MT_ELEM, WMB_MESSAGE_REC);
    for (int n = 26; n <= 28; n++) {
        WmbMessage m;
        m.rec.assign(WMB_MESSAGE_REC, 0);
        le_put16(m.rec.data() + MSG_NUMBER, uint16_t(n == 27 ? 99 : n));   // 27 is a hole
        m.rec[MSG_FLAGS] = MSGF_WINDOW | MSGF_WAIT;
        m.text = countstr("message " + std::to_string(n));
        tab.messages.push_back(m);
    }
    wmb_add(&d, "wmlmess", tab);

    WmbObject demo = record(WMB_DEMO);
    wmb_set32(&demo.rec, 0, 1);
    wmb_set32(&demo.rec, DEMO_MASK, 0x3F0);
    int di = wmb_add(&d, "W25-54", demo);
    // The index is known only once wmb_add has returned, so it is set in the stored object and not
    // in the local one.
    d.entries[size_t(di)].object.name_index = uint16_t(di);
    return d;
}

TEST(WmbFile, BuiltFileReadsBackAndRewritesByteForByte) {
    WmbDirectory d = sample();
    std::vector<uint8_t> a = wmb_build(&d);
    ASSERT_EQ(le_get16(a.data()), 0x8501);
    // The version word; BadFilesAreRefused puts 16 here and expects a refusal.
    ASSERT_EQ(le_get16(a.data() + 2), 17);

    WmbDirectory r;
    ASSERT_EQ(wmb_parse(a, &r), 0);
    // Starts at 1 because wmb_find returns 0 for a name it does not find, so index 0 cannot stand
    // for an object.
    for (size_t i = 1; i < r.entries.size(); i++) {
        // An entry may be a bare name, and loading one gives KIT_MSG_NOTFOUND, as
        // NameWithoutDataIsNotFound shows.
        if (r.entries[i].flags & WMBE_DATA) {
            ASSERT_EQ(wmb_load(&r, int(i)), 0) << i;
        }
    }
    EXPECT_EQ(wmb_build(&r), a);

    const WmbObject* win = wmb_object(&r, "OPT_W", WMB_WINDOW);   // names without regard to case
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->nested.size(), 1u);
    ASSERT_EQ(win->nested[0].nested.size(), 2u);
    EXPECT_EQ(win->nested[0].nested[1].strings[1].text, "picture");
    EXPECT_EQ(r.entries[size_t(wmb_find(r, "opt_w", 0))].comment.text, "options");
    const WmbObject* menu = wmb_object(&r, "mainmenu", WMB_MENU);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[1].value, 102);
    EXPECT_FALSE(menu->items[1].match.present);
    const WmbObject* demo = wmb_object(&r, "w25-54", WMB_DEMO);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(wmb_one32(demo->rec, DEMO_MASK), 0x3F0u);

    EXPECT_EQ(wmb_object(&r, "opt_w", WMB_MENU), nullptr);   // name of another type
    EXPECT_EQ(wmb_object(&r, "nosuch", 0), nullptr);
}

// The table covers 26 to 28 and its middle element carries 99, so 27 lies inside the range and
// must still give null; 25 and 29 are just outside either end.
TEST(WmbFile, MessageFoundOnlyWhereItsElementCarriesItsNumber) {
    WmbDirectory d = sample();
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(wmb_build(&d), &r), 0);
    const WmbMessage* m = wmb_message(&r, 28);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text.text, "message 28");
    EXPECT_EQ(wmb_message(&r, 27), nullptr);
    EXPECT_EQ(wmb_message(&r, 25), nullptr);
    EXPECT_EQ(wmb_message(&r, 29), nullptr);
}

TEST(WmbFile, BucketIsTheSumOfTheCharactersModuloTheBucketCount) {
    WmbDirectory d = wmb_new(2, 10, WMBD_NOCASE);
    // With WMBD_NOCASE the letters count as capitals: 65 + 66 = 131, bucket 1. Without it 97 + 98
    // = 195, bucket 5.
    EXPECT_EQ(wmb_bucket(d, "ab"), ('A' + 'B') % 10);
    d.flags = 0;
    EXPECT_EQ(wmb_bucket(d, "ab"), ('a' + 'b') % 10);
}

TEST(WmbFile, BadFilesAreRefused) {
    WmbDirectory d = sample();
    std::vector<uint8_t> good = wmb_build(&d);
    WmbDirectory r;
    std::vector<uint8_t> bad = good;
    bad[2] = 16;   // another version
    EXPECT_EQ(wmb_parse(bad, &r), KIT_MSG_NOTWMB);
    bad = good;
    // The long at offset 4 now claims one byte more than the file has. The next check does the
    // reverse, cutting three bytes off while the header stays as it was.
    le_put32(bad.data() + 4, uint32_t(good.size() + 1));
    EXPECT_EQ(wmb_parse(bad, &r), KIT_MSG_NOTWMB);
    EXPECT_EQ(wmb_parse(std::vector<uint8_t>(good.begin(), good.end() - 3), &r), KIT_MSG_NOTWMB);

    // An object whose stored type differs from its entry's.
    bad = good;
    ASSERT_EQ(wmb_parse(bad, &r), 0);
    int i = wmb_find(r, "mainmenu", WMB_MENU);
    // The bytes are changed after wmb_parse has succeeded, because the type word at the start of
    // an object is compared with its entry only when the object is loaded.
    le_put16(r.bytes.data() + r.entries[size_t(i)].offset, WMB_WINDOW);
    EXPECT_EQ(wmb_load(&r, i), KIT_MSG_BADTYPE);
}

// Type tables like the program's with one handler taken away.
struct Without {
    // wmb_set_types keeps just the pointer, so the changed rows live in the guard and stay valid
    // as long as they are installed.
    WmbHandlers rows[WMB_TYPES];
    Without(uint16_t type) {
        // Copies the program's rows and clears one load pointer; the names table is passed
        // unchanged, so record sizes stay the same.
        for (int i = 0; i < WMB_TYPES; i++) rows[i] = qb_type_handlers()[i];
        rows[type].load = nullptr;
        wmb_set_types(qb_type_names(), rows);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests do not inherit the
    // changed rows.
    ~Without() { qb_use_types(); }
};

TEST(WmbFile, TypeWithoutLoadHandlerIs39AndTheTypeWordIsCheckedFirst) {
    WmbDirectory d = sample();
    std::vector<uint8_t> good = wmb_build(&d);
    {
        Without menus(WMB_MENU);
        WmbDirectory r;
        ASSERT_EQ(wmb_parse(good, &r), 0);
        int i = wmb_find(r, "mainmenu", WMB_MENU);
        EXPECT_EQ(wmb_load(&r, i), KIT_MSG_NOHANDLER);
        EXPECT_EQ(r.failed_type, WMB_MENU);
        EXPECT_STREQ(r.failed_op, "load");
        // A wrong type word is 42 even where the type has no handler.
        le_put16(r.bytes.data() + r.entries[size_t(i)].offset, WMB_WINDOW);
        EXPECT_EQ(wmb_load(&r, i), KIT_MSG_BADTYPE);
    }
    {
        // A nested object (the window's form) of a type without one: 39, not 31.
        Without forms(WMB_FORM);
        WmbDirectory r;
        ASSERT_EQ(wmb_parse(good, &r), 0);
        // load_window reaches the form through wmb_read_nested, whose code it passes up unchanged;
        // failed_type therefore names the form and not the window.
        EXPECT_EQ(wmb_load(&r, wmb_find(r, "opt_w", WMB_WINDOW)), KIT_MSG_NOHANDLER);
        EXPECT_EQ(r.failed_type, WMB_FORM);
        EXPECT_EQ(wmb_object(&r, "opt_w", WMB_WINDOW), nullptr);
    }
    // The demo type is the program's: the kit's own rows have no handler for it.
    wmb_set_types(nullptr, nullptr);
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(good, &r), 0);
    EXPECT_EQ(wmb_load(&r, wmb_find(r, "W25-54", WMB_DEMO)), KIT_MSG_NOHANDLER);
    qb_use_types();
    // Handlers are looked up at each load, so the same entry that just failed loads once the
    // program's tables are back.
    EXPECT_EQ(wmb_load(&r, wmb_find(r, "W25-54", WMB_DEMO)), 0);
}

TEST(WmbFile, NameWithoutDataIsNotFound) {
    WmbDirectory d = sample();
    // Enters a name with no object behind it. The index 999 below lies past the entries and must
    // give the same code.
    int f = wmb_add_name(&d, "fld", WMB_FIELD);
    EXPECT_EQ(wmb_load(&d, f), KIT_MSG_NOTFOUND);
    EXPECT_EQ(wmb_load(&d, 999), KIT_MSG_NOTFOUND);
}

TEST(WmbFile, NamesOfOneBucketAreAllFound) {
    qb_use_types();
    WmbDirectory d = wmb_new(1, 10, 0);
    // "ab" and "ba" share the sum 195 (bucket 5); "AB" differs in case only.
    WmbObject s;
    s.type = WMB_SCREEN;
    s.rec.assign(40, 0);
    int a = wmb_add(&d, "ab", s), b = wmb_add(&d, "ba", s), c = wmb_add(&d, "AB", s);
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(wmb_build(&d), &r), 0);
    EXPECT_EQ(wmb_bucket(r, "ab"), wmb_bucket(r, "ba"));
    // The newest name heads its chain: "ba" was added after "ab", so finding "ab" means following
    // the chain past it.
    EXPECT_EQ(r.buckets[size_t(wmb_bucket(r, "ab"))], b);
    EXPECT_EQ(wmb_find(r, "ab", 0), a);
    EXPECT_EQ(wmb_find(r, "ba", 0), b);
    EXPECT_EQ(wmb_find(r, "AB", 0), c);
    EXPECT_EQ(wmb_find(r, "Ab", 0), 0);
    // Case-blind: "Ab" and "AB" are one name, the first in the chain found.
    r.flags |= WMBD_NOCASE;
    // The chains were built with case kept, yet the lookup still hits: "Ab" now sums as capitals
    // to 131, bucket 1, which is where "AB" was filed.
    EXPECT_NE(wmb_find(r, "Ab", 0), 0);
    // Names compared on 15 characters.
    WmbDirectory l = wmb_new(1);
    int x = wmb_add(&l, "abcdefghijklmnoXYZ", s);
    // The two names differ only from the 16th character on, so the lookup has to cut its argument
    // just as wmb_add cut the stored name.
    EXPECT_EQ(wmb_find(l, "abcdefghijklmnoQQ", 0), x);
    EXPECT_EQ(l.entries[size_t(x)].name, "abcdefghijklmno");
}

TEST(WmbFile, RewriteCopiesWhatWasNotLoaded) {
    WmbDirectory d = sample();
    std::vector<uint8_t> a = wmb_build(&d);
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(a, &r), 0);
    EXPECT_EQ(wmb_build(&r), a);   // nothing loaded: every object copied
    int i = wmb_find(r, "W25-54", WMB_DEMO);
    ASSERT_EQ(wmb_load(&r, i), 0);
    wmb_set32(&r.entries[size_t(i)].object.rec, DEMO_MASK, 0x1);
    r.entries[size_t(i)].flags |= WMBE_WRITE;
    std::vector<uint8_t> b = wmb_build(&r);
    // A 32-bit value replaced by another leaves the record size alone, so the file must keep its
    // length.
    ASSERT_EQ(b.size(), a.size());
    WmbDirectory back;
    ASSERT_EQ(wmb_parse(b, &back), 0);
    EXPECT_EQ(wmb_one32(wmb_object(&back, "W25-54", WMB_DEMO)->rec, DEMO_MASK), 1u);
    // The menu was not loaded in r, so it came into the new file as copied bytes and must still
    // give both items.
    EXPECT_EQ(wmb_object(&back, "mainmenu", WMB_MENU)->items.size(), 2u);
}

TEST(WmbFile, FreedDirectoryLetsGoOfItsObjectsAndLeavesTheOpenList) {
    WmbDirectory d = sample();
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(wmb_build(&d), &r), 0);
    // Directories left in the list by an earlier test would upset the counts below.
    wk_clear_directories();
    WmbDirectory other = wmb_new(1);
    wk_add_directory(&r);
    wk_add_directory(&other);
    int i = wmb_find(r, "W25-54", WMB_DEMO);
    ASSERT_NE(wmb_object(&r, "W25-54", WMB_DEMO), nullptr);
    EXPECT_NE(r.entries[size_t(i)].data, nullptr);
    ASSERT_EQ(wk_directories().size(), 2u);
    EXPECT_EQ(wk_directories()[1], &r);   // found second, after the newer one
    // Freeing has to take the directory off the list as well as empty it, or a search of the open
    // directories would still come upon it.
    wmb_free(&r);
    EXPECT_TRUE(r.entries.empty());
    ASSERT_EQ(wk_directories().size(), 1u);
    EXPECT_EQ(wk_directories()[0], &other);
    {
        // Goes out of scope while still listed; if its end did not unlist it, the list would keep
        // a pointer to a dead object.
        WmbDirectory gone = wmb_new(1);
        wk_add_directory(&gone);
    }
    EXPECT_EQ(wk_directories().size(), 1u);   // a directory that goes leaves the list
    wk_clear_directories();
}

TEST(WmbFile, FreeHandlerClearsTheDemosBinding) {
    WmbDirectory d = sample();
    WmbDirectory r;
    ASSERT_EQ(wmb_parse(wmb_build(&d), &r), 0);
    int i = wmb_find(r, "W25-54", WMB_DEMO);
    ASSERT_EQ(wmb_load(&r, i), 0);
    WmbObject* o = &r.entries[size_t(i)].object;
    EXPECT_EQ(r.entries[size_t(i)].data, o);
    // Called straight from the program's row. The kit's free_plain ignores the directory and
    // resets only the object, so clearing the entry's data pointer depends on the demo's own
    // handler.
    qb_type_handlers()[WMB_DEMO].free(&r, o, false);
    EXPECT_EQ(r.entries[size_t(i)].data, nullptr);
}

TEST(WmbFile, WindowImageDrawnAtItsPlace) {
    WmbDirectory d = sample();
    const WmbObject* win = wmb_object(&d, "opt_w", WMB_WINDOW);
    ASSERT_NE(win, nullptr);
    wk_draw_window(*win);
    EXPECT_EQ(con_get(2, 3).ch, 'a');
    // The window sits at row 2, column 3 and is 3 wide, so the sixth cell (index 5) falls one row
    // down and two columns right, at 3, 5, with attribute 0x10 + 5.
    EXPECT_EQ(con_get(3, 5).ch, 'f');
    EXPECT_EQ(con_get(3, 5).attr, 0x15);
}

}  // namespace
