#include "postbuy/yx03b/spotwalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/machine.h"

namespace {

const char* const kData = "C:\\KVRPOST\\WALK.DBF";
const char* const kIndex = "C:\\KVRPOST\\WALK.NDX";

// A data file of `count` records of one 20-byte field, its index on the
// first 4 bytes; key i is `keys(i)`, so keys repeat and come out of order.
void make_files(int count, int (*keys)(int)) {
    dbcfield f[1] = {{"SPOT", 'C', 20, 0}};
    ASSERT_EQ(dbcreate(kData, 1, f), 0);
    dbcfile* h = nullptr;
    ASSERT_EQ(dbopen(kData, &h), 0);
    for (int r = 1; r <= count; ++r) {
        char rec[21];
        std::snprintf(rec, sizeof rec, "%04d%016d", keys(r), r);
        ASSERT_EQ(dbputr(h, r, rec), 0);
    }
    ASSERT_EQ(dbclose(h), 0);
    ASSERT_EQ(dbicreate(kIndex, "LEFT(SPOT,4)", 4, 'C'), 0);
    dbcindex* ix = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &ix), 0);
    for (int r = 1; r <= count; ++r) {
        char key[5];
        std::snprintf(key, sizeof key, "%04d", keys(r));
        ASSERT_EQ(dbakey(ix, key, r), 0);
    }
    ASSERT_EQ(dbiclose(ix), 0);
}

using Walk = std::vector<std::pair<int16_t, int32_t>>;   // result and record number of each step

// The keys as dbnkey gives them, to its first result other than 0.
Walk plain_walk() {
    dbcindex* ix = nullptr;
    EXPECT_EQ(dbiopen(kIndex, &ix), 0);
    EXPECT_EQ(dbrewind(ix), 0);
    Walk w;
    for (;;) {
        char key[DBC_MAXKEY];
        int32_t recno = -1;
        int16_t rc = dbnkey(ix, key, &recno);
        w.push_back({rc, rc == 0 ? recno : 0});
        if (rc != 0) break;
    }
    EXPECT_EQ(dbiclose(ix), 0);
    return w;
}

// The keys through the walk, a key taken ahead after the steps `ahead` says,
// with the records of the data file read as the collection reads them.
Walk walk_ahead_by(bool (*ahead)(int step), int lines) {
    dbcfile* h = nullptr;
    dbcindex* ix = nullptr;
    EXPECT_EQ(dbopen(kData, &h), 0);
    EXPECT_EQ(dbiopen(kIndex, &ix), 0);
    EXPECT_EQ(dbrewind(ix), 0);
    walk_open(h, ix);
    Walk w;
    for (int step = 0;; ++step) {
        int32_t recno = -1;
        int16_t rc = walk_next(&recno);
        w.push_back({rc, rc == 0 ? recno : 0});
        if (rc != 0) break;
        char rec[21] = {};
        uint8_t deleted = 0;
        EXPECT_EQ(dbgetr(h, recno, rec, &deleted), 0);
        EXPECT_EQ(std::atoi(rec + 4), recno);
        if (ahead(step)) {
            walk_ahead();
            walk_ahead();   // a second call takes no further key
            walk_prefetch(lines);
        }
        walk_prefetch(-1);
    }
    walk_close();
    EXPECT_EQ(dbiclose(ix), 0);
    EXPECT_EQ(dbclose(h), 0);
    return w;
}

int few_keys(int r) { return (r * 37) % 11; }
int all_same(int) { return 7; }
int descending(int r) { return 9999 - r; }

bool always(int) { return true; }
bool never(int) { return false; }
bool every_third(int step) { return step % 3 == 1; }

// Keys taken ahead or not, at any step, come in dbnkey's order with its
// results, for an empty index, one key, repeated keys and keys out of file
// order over several index blocks; the view leaves the data file as it was.
TEST(Yx03bSpotWalk, KeysTakenAheadComeAsDbnkeyGivesThem) {
    Machine m = machine_make();
    ASSERT_FALSE(m.root.empty());
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    struct Case {
        int count;
        int (*keys)(int);
    } cases[] = {{0, few_keys}, {1, few_keys}, {2, all_same}, {40, few_keys}, {300, descending}, {300, all_same}};
    bool (*const aheads[])(int) = {always, never, every_third};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        make_files(c.count, c.keys);
        const std::string before = machine_read(m, kData);
        const Walk want = plain_walk();
        ASSERT_EQ(want.size(), static_cast<size_t>(c.count) + 1);
        for (auto ahead : aheads)
            for (int lines : {0, 1, 12, -1}) EXPECT_EQ(walk_ahead_by(ahead, lines), want) << lines;
        EXPECT_EQ(machine_read(m, kData), before);
    }
    // No data file to view: the walk goes on without one.
    make_files(5, few_keys);
    const Walk want = plain_walk();
    dbcindex* ix = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &ix), 0);
    ASSERT_EQ(dbrewind(ix), 0);
    walk_open(nullptr, ix);
    Walk w;
    for (;;) {
        int32_t recno = -1;
        int16_t rc = walk_next(&recno);
        w.push_back({rc, rc == 0 ? recno : 0});
        if (rc != 0) break;
        walk_ahead();
        walk_prefetch(-1);
    }
    walk_close();
    EXPECT_EQ(dbiclose(ix), 0);
    EXPECT_EQ(w, want);
}

}  // namespace
