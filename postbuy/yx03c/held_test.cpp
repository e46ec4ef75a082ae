// The key order of a held index: ascending by the key's bytes (as unsigned
// bytes, as the dbc index compares them), one key's records in record order,
// records without a key left out, and the first of equal keys found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/held.h"
#include "tests/support/machine.h"

namespace {

// A spots file held in memory: each record's first bytes are its key text.
HeldFile spots(const std::vector<std::string>& keys, const std::vector<int>& deleted = {}) {
    HeldFile f{false, ACT_RECLEN, {}, {}, {}, {}, {}};
    for (size_t i = 0; i < keys.size(); ++i) {
        std::vector<uint8_t> rec(static_cast<size_t>(f.reclen), ' ');
        std::memcpy(rec.data(), keys[i].data(), keys[i].size());
        f.raw.insert(f.raw.end(), rec.begin(), rec.end());
        f.deleted.push_back(0);
        f.act.emplace_back();
        get_pbact(rec.data(), &f.act.back());
        f.nums.emplace_back();
        spot_nums(f.act.back(), &f.nums.back());
    }
    for (int r : deleted) f.deleted[static_cast<size_t>(r - 1)] = 1;
    return f;
}

// Three-byte keys; a record whose key starts with '-' gets none.
bool key3(const void*, const uint8_t* rec, char* key) {
    if (rec[0] == '-') return false;
    std::memcpy(key, rec, 3);
    return true;
}

TEST(HeldIndex, KeysAscendAsBytesAndOneKeysRecordsKeepTheirOrder) {
    const HeldFile f = spots({"B01", "A02", "-no", "B01", "\xE9" "00", "A02", "A01", "B01"}, {4});
    const HeldIndex& x = held_index_make("order.pax", f, 3, key3, nullptr);
    EXPECT_EQ(x.recnos, (std::vector<int32_t>{7, 2, 6, 1, 4, 8, 5}));
    EXPECT_EQ(std::string(x.keys.data(), x.keys.size()), "A01A02A02B01B01B01\xE9" "00");
    EXPECT_EQ(x.deleted, (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0}));
    ASSERT_TRUE(x.holds(false));
    EXPECT_FALSE(x.holds(true));
    // each entry holds its own record
    for (size_t i = 0; i < x.recnos.size(); ++i)
        EXPECT_EQ(std::memcmp(&x.act[i], &f.act[static_cast<size_t>(x.recnos[i] - 1)], sizeof(pbact_rec)), 0) << i;
}

TEST(HeldIndex, FindGivesTheFirstOfEqualKeysOrNone) {
    const HeldFile f = spots({"B01", "A02", "B01", "C00"});
    const HeldIndex& x = held_index_make("find.pax", f, 3, key3, nullptr);
    struct Case {
        const char* key;
        long at;
    };
    const Case cases[] = {{"A02", 0}, {"B01", 1}, {"C00", 3}, {"A00", -1}, {"B00", -1}, {"B02", -1}, {"D00", -1}};
    for (const Case& c : cases) EXPECT_EQ(x.find(c.key), c.at) << c.key;
    const HeldIndex& none = held_index_make("empty.pax", spots({}), 3, key3, nullptr);
    EXPECT_EQ(none.find("A01"), -1);
}

TEST(HeldIndex, AnIndexMadeAgainUnderItsNameTakesThePlaceOfTheOld) {
    held_index_make("again.pax", spots({"B01", "A01"}), 3, key3, nullptr);
    const HeldIndex& x = held_index_make("AGAIN.PAX", spots({"C01"}), 3, key3, nullptr);
    EXPECT_EQ(x.recnos, (std::vector<int32_t>{1}));
    EXPECT_EQ(x.find("A01"), -1);
}

// Three-byte keys from the record's fourth byte on.
bool key3_later(const void*, const uint8_t* rec, char* key) {
    std::memcpy(key, rec + 3, 3);
    return true;
}

// Indexes over one held spots file share the copy of their records only when
// they order the same records alike: an index of the same order made again,
// under another name or over the same key, shares it; another order, or the
// same keys with a record left out, has its own. Each entry holds its record.
TEST(HeldIndex, IndexesOrderingAFileAlikeShareTheirRecords) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    ASSERT_EQ(dbcreate("SHARE.PBS", ACT_COUNT, pbfields + ACT_FIRST), 0);
    dbcfile* data = nullptr;
    ASSERT_EQ(dbopen("SHARE.PBS", &data), 0);
    const char* texts[] = {"B01A03", "A02C01", "B01B02", "A01A01", "-x B00"};
    for (int i = 0; i < 5; ++i) {
        std::vector<uint8_t> rec(ACT_RECLEN, ' ');
        std::memcpy(rec.data(), texts[i], 6);
        ASSERT_EQ(dbputr(data, i + 1, rec.data()), 0);
    }
    held_opened(data, "share.pbs");
    const HeldFile& f = held_file(data, false, "cannot read ");
    ASSERT_EQ(f.count(), 5);
    struct Case {
        const char* name;
        HeldKeyFn key;
        const char* shares;   // the index it shares its records with, or none
        std::vector<int32_t> recnos;
    };
    const Case cases[] = {
        {"one.pax", key3, nullptr, {4, 2, 1, 3}},
        {"two.pax", key3, "one.pax", {4, 2, 1, 3}},
        {"one.pax", key3, "two.pax", {4, 2, 1, 3}},
        {"later.pax", key3_later, nullptr, {4, 1, 5, 3, 2}},
        {"dash.pax", [](const void*, const uint8_t* rec, char* key) { std::memcpy(key, rec, 3); return true; },
         nullptr, {5, 4, 2, 1, 3}},
    };
    std::map<std::string, std::pair<const pbact_rec*, const SpotNums*>> made;
    for (const Case& c : cases) {
        const HeldIndex& x = held_index_make(c.name, f, 3, c.key, nullptr);
        EXPECT_EQ(x.recnos, c.recnos) << c.name;
        ASSERT_TRUE(x.holds(false)) << c.name;
        ASSERT_EQ(x.nums.size(), x.recnos.size()) << c.name;
        for (size_t i = 0; i < x.recnos.size(); ++i) {
            const size_t r = static_cast<size_t>(x.recnos[i] - 1);
            EXPECT_EQ(std::memcmp(&x.act[i], &f.act[r], sizeof(pbact_rec)), 0) << c.name << " " << i;
            EXPECT_EQ(std::memcmp(&x.nums[i], &f.nums[r], sizeof(SpotNums)), 0) << c.name << " " << i;
        }
        if (c.shares) {
            EXPECT_EQ(x.act.first, made[c.shares].first) << c.name;
            EXPECT_EQ(x.nums.first, made[c.shares].second) << c.name;
        } else {
            for (const auto& [name, first] : made) EXPECT_NE(x.act.first, first.first) << c.name << " " << name;
        }
        made[c.name] = {x.act.first, x.nums.first};
    }
    held_closed(data);
    dbclose(data);
}

// A key of as many bytes as ctx says, from the record's first byte.
bool key_n(const void* ctx, const uint8_t* rec, char* key) {
    std::memcpy(key, rec, *static_cast<const int*>(ctx));
    return true;
}

// Find gives what a search of the keys' bytes gives: the first entry of the
// key, or none; keys of 1 to 8 bytes of the extreme bytes, many alike, keys
// apart in their last byte only, absent keys between, before and after.
TEST(HeldIndex, FindAgreesWithASearchOfTheKeysBytes) {
    uint64_t seed = 99;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(seed >> 33);
    };
    const uint8_t bytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, 'A'};
    for (int len = 1; len <= 8; ++len) {
        std::vector<std::string> pool;
        for (int k = 0; k < 12; ++k) {
            std::string key(static_cast<size_t>(len), ' ');
            for (char& c : key) c = static_cast<char>(bytes[next() % sizeof bytes]);
            pool.push_back(key);
            key.back() = static_cast<char>(key.back() ^ 1);   // apart in the last byte
            pool.push_back(key);
        }
        std::vector<std::string> texts;
        for (int r = 0; r < 300; ++r) texts.push_back(pool[next() % pool.size()] + std::string(8, 'z'));
        const HeldFile f = spots(texts);
        const HeldIndex& x = held_index_make("find.pax", f, len, key_n, &len);
        ASSERT_EQ(x.recnos.size(), texts.size());
        std::vector<std::string> asked = pool;
        for (int k = 0; k < 200; ++k) {
            std::string key(static_cast<size_t>(len), ' ');
            for (char& c : key) c = static_cast<char>(bytes[next() % sizeof bytes]);
            asked.push_back(key);
        }
        for (const std::string& key : asked) {
            long want = -1;
            for (size_t i = 0; i < x.recnos.size() && want < 0; ++i)
                if (std::memcmp(x.keys.data() + i * static_cast<size_t>(len), key.data(), static_cast<size_t>(len)) == 0)
                    want = static_cast<long>(i);
            EXPECT_EQ(x.find(key.data()), want) << len << " " << ::testing::PrintToString(key);
        }
    }
}

// Whether an index reads the file's records in place: seven in eight of its
// entries follow the record before them, and it has two entries at least.
TEST(HeldIndex, MostlyFollowingTheFileIsReadingInPlace) {
    struct Case {
        std::vector<int32_t> recnos;
        bool in_place;
    };
    const Case cases[] = {
        {{}, false},
        {{1}, false},
        {{1, 2}, true},
        {{2, 1}, false},
        {{3, 4}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {{1, 2, 3, 4, 5, 6, 7, 9, 10}, true},     // 7 of 8
        {{1, 2, 3, 4, 5, 6, 8, 9, 11}, false},    // 6 of 8
        {{5, 6, 7, 8, 1, 2, 3, 4}, false},        // 6 of 7
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, false},
        {{1, 1, 2, 3, 4, 5, 6, 7, 8}, true},      // 7 of 8
    };
    for (const Case& c : cases) EXPECT_EQ(reads_in_place(c.recnos), c.in_place) << ::testing::PrintToString(c.recnos);
}

// An index whose entries mostly follow the file gives each entry its own
// record and figures read in place, as a copy gives them; one that does not
// has its copy.
TEST(HeldIndex, EntriesReadInPlaceAreTheirOwnRecords) {
    struct Case {
        std::vector<std::string> keys;
        bool in_place;
    };
    std::vector<std::string> halves, mixed;
    for (int i = 0; i < 40; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%c%02d", i < 20 ? 'B' : 'A', i == 30 ? 99 : 0);
        halves.push_back(text);
        std::snprintf(text, sizeof text, "%c%02d", i % 2 ? 'B' : 'A', i % 5);
        mixed.push_back(text);
    }
    const Case cases[] = {{halves, true}, {mixed, false}};
    for (const Case& c : cases) {
        HeldFile f = spots(c.keys, {3, 25});
        for (size_t r = 0; r < f.act.size(); ++r) {
            f.act[r].pbsnum = static_cast<uint32_t>(r + 1);
            f.nums[r].cost = static_cast<double>(r + 1) * 1.5;
        }
        const HeldIndex& x = held_index_make("inplace.pax", f, 3, key3, nullptr);
        ASSERT_EQ(x.recnos.size(), 40u);
        EXPECT_EQ(x.act.recnos != nullptr, c.in_place);
        EXPECT_EQ(x.nums.recnos != nullptr, c.in_place);
        ASSERT_TRUE(x.holds(false));
        ASSERT_EQ(x.nums.size(), 40u);
        for (size_t i = 0; i < x.recnos.size(); ++i) {
            const size_t r = static_cast<size_t>(x.recnos[i] - 1);
            EXPECT_EQ(x.act[i].pbsnum, r + 1) << i;
            EXPECT_EQ(std::memcmp(&x.act[i], &f.act[r], sizeof(pbact_rec)), 0) << i;
            EXPECT_EQ(x.nums[i].cost, f.nums[r].cost) << i;
            EXPECT_EQ(x.deleted[i], f.deleted[r]) << i;
        }
        // the walk's next entry after the first of a key
        const long at = x.find("A00");
        ASSERT_GE(at, 0);
        EXPECT_EQ(std::memcmp(x.act[static_cast<size_t>(at)].bkmnth, "A00", 3), 0);
    }
}

// An index kept again under another name is the index made again over the
// same file with the same keys: the same entries, records and figures, its
// own whether the first reads in place or has its copy, and it stays as it
// was when the first name is made anew; none for an index over another file
// or a name never made.
TEST(HeldIndex, AnIndexKeptAgainIsItsOwnCopyOfTheSameOrder) {
    std::vector<std::string> halves, mixed, other;
    for (int i = 0; i < 40; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%c%02d", i < 20 ? 'B' : 'A', i == 30 ? 99 : 0);
        halves.push_back(text);
        std::snprintf(text, sizeof text, "%c%02d", i % 2 ? 'B' : 'A', i % 5);
        mixed.push_back(text);
        std::snprintf(text, sizeof text, "C%02d", 39 - i);
        other.push_back(text);
    }
    for (const auto* keys : {&halves, &mixed}) {
        HeldFile f = spots(*keys, {3, 25});
        for (size_t r = 0; r < f.act.size(); ++r) f.nums[r].cost = static_cast<double>(r + 1) * 2.5;
        const HeldIndex& a = held_index_make("first.pax", f, 3, key3, nullptr);
        EXPECT_EQ(held_index_again("again.pax", "first.pax", f), nullptr);   // a is over its own copy of f
        EXPECT_EQ(held_index_again("again.pax", "never.pax", *a.file), nullptr);
        const HeldIndex* b = held_index_again("again.pax", "first.pax", *a.file);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b, &a);
        const std::vector<char> keys_a = a.keys;
        const std::vector<int32_t> recnos_a = a.recnos;
        std::vector<pbact_rec> recs_a;
        std::vector<double> costs_a;
        for (size_t i = 0; i < a.recnos.size(); ++i) {
            recs_a.push_back(a.act[i]);
            costs_a.push_back(a.nums[i].cost);
        }
        EXPECT_EQ(b->keys, a.keys);
        EXPECT_EQ(b->recnos, a.recnos);
        EXPECT_EQ(b->deleted, a.deleted);
        EXPECT_EQ(b->firsts, a.firsts);
        EXPECT_EQ(b->act.recnos != nullptr, a.act.recnos != nullptr);
        if (b->act.recnos) {
            EXPECT_EQ(b->act.recnos, b->recnos.data());
            EXPECT_EQ(b->nums.recnos, b->recnos.data());
        }
        // the first name made anew over another file
        held_index_make("first.pax", spots(other), 3, key3, nullptr);
        ASSERT_TRUE(b->holds(false));
        ASSERT_EQ(b->recnos, recnos_a);
        EXPECT_EQ(b->keys, keys_a);
        for (size_t i = 0; i < b->recnos.size(); ++i) {
            EXPECT_EQ(std::memcmp(&b->act[i], &recs_a[i], sizeof(pbact_rec)), 0) << i;
            EXPECT_EQ(b->nums[i].cost, costs_a[i]) << i;
            EXPECT_EQ(b->nums[i].cost, static_cast<double>(b->recnos[i]) * 2.5) << i;
        }
        EXPECT_EQ(b->find("A00"), 0);
    }
}

// The runs of keys stand where sorting key and record number puts them: no
// entries, one, few keys many times, every key once, the extreme keys.
TEST(HeldIndex, KeyOrderIsTheSortedOrder) {
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    for (int kinds : {0, 1, 2, 3, 30, 600, 5000}) {
        for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{5000}}) {
            std::vector<uint64_t> pool;
            for (int k = 0; k < (kinds ? kinds : 1); ++k) pool.push_back(next());
            pool[0] = 0;
            if (pool.size() > 1) pool[1] = ~uint64_t{0};
            std::vector<std::pair<uint64_t, int32_t>> taken;
            for (size_t i = 0; i < n; ++i) {
                // runs of one key now and then
                const uint64_t key = i > 0 && next() % 3 == 0 ? taken.back().first
                                     : kinds             ? pool[next() % pool.size()]
                                                         : next();
                taken.emplace_back(key, static_cast<int32_t>(i * 3 + 1));
            }
            std::vector<std::pair<uint64_t, int32_t>> want = taken;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(key_order(taken), want) << kinds << " " << n;
        }
    }
}

}  // namespace
