#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_testing.h"
#include "platform/dos/dos.h"

namespace {

const char* const kIndex = "C:\\KVRPOST\\T.NDX";
const char* const kData = "C:\\KVRPOST\\T.DBF";

// A text key padded with blanks to the key length.
std::string pad(const std::string& s, size_t len) {
    std::string k = s;
    k.resize(len, ' ');
    return k;
}

std::string dkey(double v) {
    std::string k(8, '\0');
    std::memcpy(k.data(), &v, 8);
    return k;
}

double dval(const std::string& k) {
    double v;
    std::memcpy(&v, k.data(), 8);
    return v;
}

using Pair = std::pair<std::string, int32_t>;

// A block as it must appear on disk: count, then (child, record, key) entries.
struct Entry {
    uint32_t child;
    uint32_t rec;
    std::string key;
};
std::vector<uint8_t> block(uint32_t count, const std::vector<Entry>& entries) {
    std::vector<uint8_t> b = le32(count);
    for (const auto& e : entries) b = b + le32(e.child) + le32(e.rec) + text_bytes(e.key);
    b.resize(512, 0);
    return b;
}

class DbcIndex : public DbcTest {
protected:
    dbcindex* make(uint8_t keylen, char type = 'C', const char* expr = "STNCODE") {
        EXPECT_EQ(dbicreate(kIndex, expr, keylen, type), 0);
        dbcindex* h = nullptr;
        EXPECT_EQ(dbiopen(kIndex, &h), 0);
        return h;
    }
    dbcindex* reopen(dbcindex* h) {
        EXPECT_EQ(dbiclose(h), 0);
        h = nullptr;
        EXPECT_EQ(dbiopen(kIndex, &h), 0);
        return h;
    }
    std::vector<uint8_t> block_on_disk(uint32_t n) {
        std::vector<uint8_t> f = raw("T.NDX");
        if (f.size() < (n + 1) * 512) return {};
        return {f.begin() + n * 512, f.begin() + (n + 1) * 512};
    }
    static std::vector<Pair> walk(dbcindex* h) {
        std::vector<Pair> out;
        EXPECT_EQ(dbrewind(h), 0);
        char key[100];
        int32_t rec = 0;
        int16_t rc;
        while ((rc = dbnkey(h, key, &rec)) == 0) out.emplace_back(std::string(key, h->keylen), rec);
        EXPECT_TRUE(rc == 9 || (rc == 7 && out.empty())) << rc;
        return out;
    }
};

// Reads an index from disk and checks the tree: every leaf at one depth,
// counts within the block, entries in order, and each separator the highest
// pair of its child's subtree (the pointer-only entry that ends an interior
// block included). Returns the leaf entries in order.
struct TreeCheck {
    std::vector<uint8_t> file;
    uint32_t nextfree, keylen, entrylen, perblock;
    bool numeric;
    int leaf_depth = -1;
    std::vector<Pair> pairs;
    std::string error;

    int cmp(const Pair& a, const Pair& b) const {
        if (numeric) {
            double x = dval(a.first), y = dval(b.first);
            if (x != y) return x < y ? -1 : 1;
        } else if (int c = a.first.compare(b.first)) {
            return c;
        }
        return a.second < b.second ? -1 : a.second > b.second ? 1 : 0;
    }
    uint32_t u32(size_t at) const {
        return uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24);
    }
    // Number keys are little-endian doubles on disk, as on this host.
    Pair pair_at(size_t at) const {
        std::string k(file.begin() + long(at + 8), file.begin() + long(at + 8 + keylen));
        return {k, int32_t(u32(at + 4))};
    }
    // Returns the highest pair of the subtree.
    bool visit(uint32_t blk, int depth, Pair* highest) {
        if (blk < 1 || blk >= nextfree || (blk + 1) * 512 > file.size()) return fail("bad block number");
        if (depth > 32) return fail("too deep");
        size_t base = blk * 512;
        uint32_t n = u32(base);
        bool inner = u32(base + 4) != 0;   // the first entry has a child
        if (!inner) {
            if (n > perblock) return fail("leaf overfull");
            if (leaf_depth < 0) leaf_depth = depth;
            if (leaf_depth != depth) return fail("leaves at different depths");
            if (n == 0 && depth > 0) return fail("empty leaf in the tree");
            for (uint32_t i = 0; i < n; i++) {
                size_t at = base + 4 + i * entrylen;
                if (u32(at) != 0) return fail("leaf entry with a child");
                Pair p = pair_at(at);
                if (!pairs.empty() && cmp(pairs.back(), p) >= 0) return fail("leaf entries out of order");
                pairs.push_back(p);
            }
            if (n > 0) *highest = pairs.back();
            return true;
        }
        if (n + 1 > perblock) return fail("interior block overfull");
        for (uint32_t i = 0; i <= n; i++) {
            size_t at = base + 4 + i * entrylen;
            Pair h;
            if (!visit(u32(at), depth + 1, &h)) return false;
            // the pointer-only entry too: readers that walk interior entries take its key
            if (cmp(pair_at(at), h) != 0) return fail("interior entry is not the highest key below it");
            *highest = h;
        }
        return true;
    }
    bool fail(const std::string& e) {
        error = e;
        return false;
    }
};

std::string check_tree(dbcindex* h, const std::vector<uint8_t>& file, std::vector<Pair>* pairs) {
    TreeCheck c{file, h->nextfree, h->keylen, h->entrylen, h->perblock, h->numeric != 0, -1, {}, {}};
    Pair top;
    if (!c.visit(h->root, 0, &top)) return c.error;
    *pairs = c.pairs;
    return {};
}

TEST_F(DbcIndex, NewIndexLayout) {
    ASSERT_EQ(dbicreate(kIndex, "STNCODE", 20, 'C'), 0);
    std::vector<uint8_t> want = le32(1) + le32(2) + le32(0) +
                                std::vector<uint8_t>{20, 0, 18, 0, 0, 0, 28, 0} + le32(0) +
                                text_bytes("STNCODE");
    want.resize(1024, 0);
    EXPECT_EQ(raw("T.NDX"), want);

    ASSERT_EQ(dbicreate(kIndex, "AMOUNT", 3, 'n'), 0);   // numbers take 8 bytes
    std::vector<uint8_t> f = raw("T.NDX");
    ASSERT_EQ(f.size(), 1024u);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 12, f.begin() + 20),
              (std::vector<uint8_t>{8, 0, 31, 0, 1, 0, 16, 0}));
}

TEST_F(DbcIndex, CreateRefusals) {
    std::string longest(449, 'x'), too_long(450, 'x');
    struct Case {
        const char* what;
        const char* expr;
        uint8_t keylen;
        char type;
        int16_t result, err;
    };
    const Case cases[] = {
        {"type L", "A", 5, 'L', 1, 1301},
        {"key length 0", "A", 0, 'C', 1, 1302},
        {"key length 101", "A", 101, 'c', 1, 1302},
        {"empty expression", "", 5, 'C', 6, 1304},
        {"450 characters", too_long.c_str(), 5, 'C', 6, 1304},
        {"449 characters", longest.c_str(), 5, 'C', 0, 0},
        {"date with length 0", "A", 0, 'd', 0, 0},
        {"key length 100", "A", 100, 'C', 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _dbcerr = 0;
        EXPECT_EQ(dbicreate(kIndex, c.expr, c.keylen, c.type), c.result);
        EXPECT_EQ(_dbcerr, c.err);
    }
    EXPECT_EQ(dbicreate("C:\\NOSUCH\\T.NDX", "A", 5, 'C'), 1);
    EXPECT_EQ(_dbcerr, 1305);
    disk_full(true);
    EXPECT_EQ(dbicreate(kIndex, "A", 5, 'C'), 4);
    EXPECT_EQ(_dbcerr, 1306);
}

TEST_F(DbcIndex, OpenRefusals) {
    ASSERT_EQ(dbicreate(kIndex, "STNCODE", 5, 'C'), 0);
    std::vector<uint8_t> good = raw("T.NDX");
    std::vector<uint8_t> type2 = good, shorthead(good.begin(), good.begin() + 511), overrun = good;
    type2[16] = 2;
    overrun[14] = 60;   // 60 entries of 13 bytes do not fit a block
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int16_t result, err;
    };
    const Case cases[] = {
        {"type byte 2", type2, 5, 1405},
        {"511 bytes", shorthead, 1, 1404},
        {"keys per block too many", overrun, 5, 1405},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_raw("BAD.NDX", c.bytes);
        dbcindex* h = nullptr;
        EXPECT_EQ(dbiopen("C:\\KVRPOST\\BAD.NDX", &h), c.result);
        EXPECT_EQ(_dbcerr, c.err);
    }
    dbcindex* h = nullptr;
    EXPECT_EQ(dbiopen("C:\\KVRPOST\\NONE.NDX", &h), 1);
    EXPECT_EQ(_dbcerr, 1402);
    dbcindex* hs[10];
    for (auto& x : hs) ASSERT_EQ(dbiopen(kIndex, &x), 0);
    EXPECT_EQ(dbiopen(kIndex, &h), 1);
    EXPECT_EQ(_dbcerr, 1401);
    for (auto& x : hs) EXPECT_EQ(dbiclose(x), 0);
}

TEST_F(DbcIndex, EmptyIndex) {
    dbcindex* h = make(5);
    char key[8] = "AAAAA";
    int32_t rec = 0;
    struct Case {
        const char* what;
        std::function<int16_t()> op;
        int16_t result, err;
    };
    const Case cases[] = {
        {"current after open", [&] { return dbckey(h, key, &rec); }, 11, 1901},
        {"search", [&] { return dbtkey(h, key, &rec); }, 7, 2601},
        {"next", [&] { return dbnkey(h, key, &rec); }, 7, 2020},
        {"delete", [&] { return dbdkey(h, key, 1); }, 7, 1701},
        {"add record 0", [&] { return dbakey(h, key, 0); }, 3, 1601},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _dbcerr = 0;
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(_dbcerr, c.err);
    }
    EXPECT_EQ(dbiclose(h), 0);
    EXPECT_EQ(raw("T.NDX").size(), 1024u);
}

TEST_F(DbcIndex, SearchPositionsOnEqualOrNextGreater) {
    dbcindex* h = make(2);
    ASSERT_EQ(dbakey(h, "AB", 1), 0);
    ASSERT_EQ(dbakey(h, "AD", 2), 0);
    int32_t rec = 0;
    char key[2];
    EXPECT_EQ(dbtkey(h, "AB", &rec), 0);
    EXPECT_EQ(rec, 1);
    EXPECT_EQ(dbckey(h, key, &rec), 0);
    EXPECT_EQ(std::string(key, 2), "AB");
    EXPECT_EQ(dbnkey(h, key, &rec), 0);
    EXPECT_EQ(std::string(key, 2), "AD");

    rec = 0;
    EXPECT_EQ(dbtkey(h, "AC", &rec), 8);
    EXPECT_EQ(_dbcerr, 2602);
    EXPECT_EQ(rec, 2);
    EXPECT_EQ(dbckey(h, key, &rec), 0);
    EXPECT_EQ(std::string(key, 2), "AD");

    EXPECT_EQ(dbtkey(h, "AE", &rec), 9);
    EXPECT_EQ(_dbcerr, 2603);
    EXPECT_EQ(dbckey(h, key, &rec), 9);
    EXPECT_EQ(_dbcerr, 1902);
    EXPECT_EQ(dbnkey(h, key, &rec), 9);
    EXPECT_EQ(_dbcerr, 2010);

    EXPECT_EQ(dbtkey(h, "\x01\x01", &rec), 8);   // before everything
    EXPECT_EQ(rec, 1);
    EXPECT_EQ(dbiclose(h), 0);
}

TEST_F(DbcIndex, EqualKeysOrderedByRecordNumber) {
    dbcindex* h = make(3);
    for (int32_t r : {7, 3, 5}) ASSERT_EQ(dbakey(h, "KEY", r), 0);
    ASSERT_EQ(dbakey(h, "KEY", 5), 0);   // the same pair again changes nothing
    std::vector<Pair> want = {{"KEY", 3}, {"KEY", 5}, {"KEY", 7}};
    EXPECT_EQ(walk(h), want);
    int32_t rec = 0;
    EXPECT_EQ(dbtkey(h, "KEY", &rec), 0);
    EXPECT_EQ(rec, 3);
    EXPECT_EQ(dbiclose(h), 0);
}

TEST_F(DbcIndex, RootSplitAndInteriorBlockLayout) {
    // 100-byte keys: 4 keys per block.
    dbcindex* h = make(100);
    ASSERT_EQ(h->perblock, 4);
    auto k = [](int i) { return pad("K" + std::to_string(i), 100); };
    for (int i = 1; i <= 5; i++) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
    h = reopen(h);
    std::vector<uint8_t> f = raw("T.NDX");
    ASSERT_EQ(f.size(), 4u * 512);
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 8), le32(3) + le32(4));
    EXPECT_EQ(block_on_disk(1), block(2, {{0, 1, k(1)}, {0, 2, k(2)}}));
    EXPECT_EQ(block_on_disk(2), block(3, {{0, 3, k(3)}, {0, 4, k(4)}, {0, 5, k(5)}}));
    EXPECT_EQ(block_on_disk(3), block(1, {{1, 2, k(2)}, {2, 5, k(5)}}));

    // Two more keys split the right leaf: the root then holds 2 keys and 3 entries.
    for (int i = 6; i <= 7; i++) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
    EXPECT_EQ(dbiclose(h), 0);
    f = raw("T.NDX");
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 8), le32(3) + le32(5));
    EXPECT_EQ(block_on_disk(2), block(2, {{0, 3, k(3)}, {0, 4, k(4)}}));
    EXPECT_EQ(block_on_disk(4), block(3, {{0, 5, k(5)}, {0, 6, k(6)}, {0, 7, k(7)}}));
    EXPECT_EQ(block_on_disk(3),
              block(2, {{1, 2, k(2)}, {2, 4, k(4)}, {4, 7, k(7)}}));
}

// The entry that ends an interior block carries its subtree's highest pair
// after additions above the highest and deletions of it: a reader that takes
// every interior entry as a key finds no pair that has left the index.
TEST_F(DbcIndex, ThePointerOnlyEntryFollowsItsSubtreesHighestPair) {
    dbcindex* h = make(100);   // 4 entries a block: three levels below
    auto k = [](int i) { return pad("K" + std::to_string(100 + i), 100); };
    std::vector<Pair> model;
    for (int i = 1; i <= 40; i++) {
        ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
        model.emplace_back(k(i), i);
    }
    for (int i : {40, 39, 38, 20, 37, 36, 35, 34}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(dbdkey(h, k(i).data(), i), 0);
        model.erase(std::find(model.begin(), model.end(), Pair(k(i), i)));
        ASSERT_EQ(dbiflush(h), 0);
        std::vector<Pair> on_disk;
        ASSERT_EQ(check_tree(h, raw("T.NDX"), &on_disk), "");
        EXPECT_EQ(on_disk, model);
    }
    // the root's last entry names the highest pair left
    std::vector<uint8_t> root = block_on_disk(h->root);
    uint32_t n = uint32_t(root[0]);
    size_t last = 4 + n * h->entrylen;
    EXPECT_EQ(std::string(root.begin() + long(last + 8), root.begin() + long(last + 108)), k(33));
    EXPECT_EQ(root[last + 4], 33);
    EXPECT_EQ(dbiclose(h), 0);
}

TEST_F(DbcIndex, SplitPointDependsOnTheNewKeysPlace) {
    // Five keys per block (keylen 92, entry 100): an odd count.
    struct Case {
        int newkey;        // added to keys 10, 20, 30, 40, 50
        int lower, upper;  // entries of the two leaves afterwards
    };
    const Case cases[] = {{5, 3, 3}, {15, 3, 3}, {25, 2, 4}, {35, 3, 3}, {55, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newkey);
        dbcindex* h = make(92);
        ASSERT_EQ(h->perblock, 5);
        auto k = [](int i) {
            char t[4];
            std::snprintf(t, sizeof t, "%02d", i);
            return pad(t, 92);
        };
        for (int i = 10; i <= 50; i += 10) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
        ASSERT_EQ(dbakey(h, k(c.newkey).data(), c.newkey), 0);
        EXPECT_EQ(dbiclose(h), 0);
        EXPECT_EQ(block_on_disk(1)[0], c.lower);
        EXPECT_EQ(block_on_disk(2)[0], c.upper);
    }
}

TEST_F(DbcIndex, DeletingTheLastKeyResetsTheIndex) {
    for (int n : {1, 40}) {
        SCOPED_TRACE(n);
        dbcindex* h = make(100);
        for (int i = 0; i < n; i++) ASSERT_EQ(dbakey(h, pad(std::to_string(i), 100).data(), i + 1), 0);
        h = reopen(h);
        for (int i = n - 1; i >= 0; i--) ASSERT_EQ(dbdkey(h, pad(std::to_string(i), 100).data(), i + 1), 0);
        EXPECT_EQ(h->root, 1u);
        EXPECT_EQ(h->nextfree, 2u);
        char key[100];
        int32_t rec;
        EXPECT_EQ(dbnkey(h, key, &rec), 7);
        ASSERT_EQ(dbakey(h, pad("again", 100).data(), 9), 0);
        EXPECT_EQ(dbiclose(h), 0);
        std::vector<uint8_t> f = raw("T.NDX");
        EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 8), le32(1) + le32(2));
        EXPECT_EQ(block_on_disk(1), block(1, {{0, 9, pad("again", 100)}}));
    }
}

TEST_F(DbcIndex, DeleteMissingPair) {
    dbcindex* h = make(3);
    ASSERT_EQ(dbakey(h, "ABC", 4), 0);
    EXPECT_EQ(dbdkey(h, "ABC", 5), 7);
    EXPECT_EQ(_dbcerr, 1702);
    EXPECT_EQ(dbdkey(h, "ABD", 4), 7);
    EXPECT_EQ(_dbcerr, 1702);
    EXPECT_EQ(walk(h), (std::vector<Pair>{{"ABC", 4}}));
    // The deletion puts the position before the first key.
    int32_t rec;
    char key[3];
    EXPECT_EQ(dbtkey(h, "ABC", &rec), 0);
    EXPECT_EQ(dbdkey(h, "ABC", 4), 0);
    EXPECT_EQ(dbckey(h, key, &rec), 11);
    EXPECT_EQ(dbiclose(h), 0);
}

TEST_F(DbcIndex, NumericKeysByValue) {
    dbcindex* h = make(0, 'N', "AMOUNT");
    const double values[] = {3.5, -2.0, 1e9, 0.0, -1e-3, 3.5, 42.0};
    int32_t r = 1;
    for (double v : values) ASSERT_EQ(dbakey(h, &v, r++), 0);
    std::vector<Pair> got = walk(h);
    std::vector<std::pair<double, int32_t>> vals;
    for (const auto& p : got) vals.emplace_back(dval(p.first), p.second);
    std::vector<std::pair<double, int32_t>> want = {{-2.0, 2}, {-1e-3, 5}, {0.0, 4}, {3.5, 1},
                                                    {3.5, 6},  {42.0, 7},  {1e9, 3}};
    EXPECT_EQ(vals, want);
    double probe = 3.0;
    int32_t rec = 0;
    EXPECT_EQ(dbtkey(h, &probe, &rec), 8);
    EXPECT_EQ(rec, 1);
    probe = 42.0;
    EXPECT_EQ(dbtkey(h, &probe, &rec), 0);
    EXPECT_EQ(rec, 7);
    EXPECT_EQ(dbiclose(h), 0);
    // On disk the key is the double, little-endian.
    std::vector<uint8_t> b = block_on_disk(1);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 12, b.begin() + 20),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0xc0}));
}

TEST_F(DbcIndex, RecordsThroughTheIndex) {
    dbcfield f[1] = {{"CODE", 'C', 4, 0}};
    ASSERT_EQ(dbcreate(kData, 1, f), 0);
    dbcfile* d = nullptr;
    ASSERT_EQ(dbopen(kData, &d), 0);
    dbcindex* h = make(4);
    const char* recs[] = {"WXYZ", "ABCD", "MMMM"};
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(dbputr(d, i + 1, recs[i]), 0);
        ASSERT_EQ(dbakey(h, recs[i], i + 1), 0);
    }
    ASSERT_EQ(dbakey(h, "ZZZZ", 99), 0);   // a key whose record is not in the file
    ASSERT_EQ(dbdelete(d, 3), 0);

    char buf[5] = {};
    uint8_t del = 9;
    std::vector<std::string> order;
    int16_t rc;
    while ((rc = dbgetnr(d, h, buf, &del)) == 0) order.push_back(std::string(buf, 4) + char('0' + del));
    EXPECT_EQ(rc, 10);
    EXPECT_EQ(order, (std::vector<std::string>{"ABCD0", "MMMM1", "WXYZ0"}));
    EXPECT_EQ(dbgetnr(d, h, buf, &del), 9);

    std::memcpy(buf, "----", 4);
    EXPECT_EQ(dbgetrk(d, h, "MMMM", buf, &del), 0);
    EXPECT_EQ(std::string(buf, 4), "MMMM");
    EXPECT_EQ(del, 1);
    const std::pair<const char*, int16_t> lookups[] = {
        {"MMMN", 7},    // a greater key only
        {"AAAA", 7},    // before the first key
        {"ZZZZ", 10},   // its record is not in the data file
    };
    for (auto [key, result] : lookups) {
        std::memcpy(buf, "----", 4);
        EXPECT_EQ(dbgetrk(d, h, key, buf, &del), result) << key;
        EXPECT_EQ(std::string(buf, 4), "----");   // no record was read
    }
    EXPECT_EQ(dbdkey(h, "ZZZZ", 99), 0);
    EXPECT_EQ(dbgetrk(d, h, "ZZZZ", buf, &del), 7);
    EXPECT_EQ(_dbcerr, 2603);

    dbcindex* empty = nullptr;
    ASSERT_EQ(dbicreate("C:\\KVRPOST\\E.NDX", "CODE", 4, 'C'), 0);
    ASSERT_EQ(dbiopen("C:\\KVRPOST\\E.NDX", &empty), 0);
    EXPECT_EQ(dbgetnr(d, empty, buf, &del), 9);
    EXPECT_EQ(dbgetrk(d, empty, "ABCD", buf, &del), 7);
    EXPECT_EQ(dbiclose(empty), 0);

    // Both handles are checked.
    EXPECT_EQ(dbgetnr(nullptr, h, buf, &del), 1);
    EXPECT_EQ(_dbcerr, 2301);
    EXPECT_EQ(dbgetnr(d, empty, buf, &del), 1);
    EXPECT_EQ(_dbcerr, 2302);
    EXPECT_EQ(dbgetrk(nullptr, h, "ABCD", buf, &del), 1);
    EXPECT_EQ(_dbcerr, 2201);
    EXPECT_EQ(dbgetrk(d, empty, "ABCD", buf, &del), 1);
    EXPECT_EQ(_dbcerr, 2202);
    EXPECT_EQ(dbiclose(h), 0);
    EXPECT_EQ(dbclose(d), 0);
}

TEST_F(DbcIndex, HandleCheck) {
    dbcindex* h = make(3);
    EXPECT_EQ(dbiclose(h), 0);
    dbcindex bogus{};
    bogus.state = 1;
    char key[3] = {'A', 'A', 'A'};
    int32_t rec;
    for (dbcindex* bad : {h, &bogus, static_cast<dbcindex*>(nullptr)}) {
        const std::function<int16_t()> ops[] = {
            [&] { return dbiclose(bad); },           [&] { return dbiflush(bad); },
            [&] { return dbakey(bad, key, 1); },     [&] { return dbdkey(bad, key, 1); },
            [&] { return dbtkey(bad, key, &rec); },  [&] { return dbnkey(bad, key, &rec); },
            [&] { return dbckey(bad, key, &rec); },  [&] { return dbrewind(bad); },
        };
        for (const auto& op : ops) {
            _dbcerr = 0;
            EXPECT_EQ(op(), 1);
            EXPECT_EQ(_dbcerr, 1590);
        }
    }
}

TEST_F(DbcIndex, WriteFailuresDropTheCachedBlocks) {
    auto k = [](int i) { return pad("K" + std::to_string(i), 100); };
    // The root split writes two blocks at once.
    dbcindex* h = make(100);
    for (int i = 1; i <= 4; i++) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
    ASSERT_EQ(dbiflush(h), 0);
    disk_full(true);
    EXPECT_EQ(dbakey(h, k(5).data(), 5), 4);
    EXPECT_EQ(_dbcerr, 1608);
    disk_full(false);
    std::vector<Pair> four;
    for (int i = 1; i <= 4; i++) four.emplace_back(k(i), i);
    EXPECT_EQ(walk(h), four);   // read again from the file
    EXPECT_EQ(dbiclose(h), 0);

    // A leaf split under the root writes the new block at once.
    h = make(100);
    for (int i = 1; i <= 8; i++) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
    ASSERT_EQ(dbiflush(h), 0);
    disk_full(true);
    EXPECT_EQ(dbakey(h, k(9).data(), 9), 4);
    EXPECT_EQ(_dbcerr, 1606);

    // Flushing and closing report the short writes; the close frees the slot.
    disk_full(false);
    ASSERT_EQ(dbakey(h, k(0).data(), 100), 0);
    disk_full(true);
    EXPECT_EQ(dbiflush(h), 4);
    EXPECT_EQ(_dbcerr, 2802);
    EXPECT_EQ(dbiclose(h), 4);
    EXPECT_EQ(_dbcerr, 2802);
    EXPECT_EQ(dbrewind(h), 1);
}

TEST_F(DbcIndex, ChangedBlockIsWrittenBackWhenItsLevelIsNeeded) {
    auto k = [](int i) { return pad("K" + std::to_string(i), 100); };
    dbcindex* h = make(100);
    for (int i = 1; i <= 5; i++) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
    ASSERT_EQ(dbiflush(h), 0);
    // Leaf 2 changes in memory; reaching leaf 1 must write it back first.
    ASSERT_EQ(dbdkey(h, k(4).data(), 4), 0);
    EXPECT_EQ(block_on_disk(2)[0], 3);
    int32_t rec;
    ASSERT_EQ(dbtkey(h, k(1).data(), &rec), 0);
    EXPECT_EQ(block_on_disk(2)[0], 2);
    // A failing write-back of that kind is reported by the cache.
    ASSERT_EQ(dbdkey(h, k(1).data(), 1), 0);
    disk_full(true);
    EXPECT_EQ(dbtkey(h, k(5).data(), &rec), 4);
    EXPECT_EQ(_dbcerr, 2702);
    disk_full(false);
    EXPECT_EQ(dbiclose(h), 0);
}

TEST_F(DbcIndex, ReadFailuresOfAFileCutShort) {
    auto k = [](int i) { return pad("K" + std::to_string(i), 100); };
    dbcindex* h = make(100);
    for (int i = 1; i <= 7; i++) ASSERT_EQ(dbakey(h, k(i).data(), i), 0);
    ASSERT_EQ(dbiclose(h), 0);   // root 3 over leaves 1, 2 and 4
    std::string path = machine_path(m_, kIndex);
    struct Case {
        const char* what;
        off_t length;
        bool add;
        int16_t err;
    };
    const Case cases[] = {
        {"search, leaf missing", 4 * 512, false, 2705},
        {"add, leaf missing", 4 * 512, true, 1632},
        {"add, root missing", 3 * 512, true, 1631},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(dbiopen(kIndex, &h), 0);
        ASSERT_EQ(truncate(path.c_str(), c.length), 0);
        int32_t rec;
        EXPECT_EQ(c.add ? dbakey(h, k(8).data(), 8) : dbtkey(h, k(7).data(), &rec), 1);
        EXPECT_EQ(_dbcerr, c.err);
        EXPECT_EQ(dbiclose(h), 0);
    }
}

struct Scenario {
    const char* name;
    char type;
    uint8_t keylen;
    std::function<std::string(std::mt19937&)> key;
    uint32_t records;   // record numbers 1..records
    int steps;
};

class DbcIndexModel : public DbcIndex, public ::testing::WithParamInterface<int> {};

// Random adds and deletes, with many equal keys, against a sorted list in
// memory after every step; the tree on disk checked every few steps; the file
// reopened at the end.
TEST_P(DbcIndexModel, RandomAddsAndDeletes) {
    const double numbers[] = {-2.5, -1.0, 0.0, 0.5, 1.0, 3.0, 1e9};
    const Scenario scenarios[] = {
        {"long text keys", 'C', 100,
         [](std::mt19937& r) { return pad(std::string(1, char('A' + r() % 8)) + char('a' + r() % 4), 100); },
         60, 1200},
        {"short text keys", 'C', 3,
         [](std::mt19937& r) {
             std::string k(3, ' ');
             for (auto& c : k) c = char("AB\x80\xff"[r() % 4]);
             return k;
         },
         40, 2500},
        {"number keys", 'N', 8, [&](std::mt19937& r) { return dkey(numbers[r() % 7]); }, 150, 2500},
    };
    const Scenario& s = scenarios[GetParam()];
    SCOPED_TRACE(s.name);
    dbcindex* h = make(s.keylen, s.type, "EXPR");
    ASSERT_NE(h, nullptr);
    bool numeric = s.type != 'C';
    auto less = [numeric](const Pair& a, const Pair& b) {
        if (numeric && dval(a.first) != dval(b.first)) return dval(a.first) < dval(b.first);
        if (!numeric && a.first != b.first) return a.first < b.first;
        return a.second < b.second;
    };
    std::vector<Pair> model;
    std::mt19937 rng(uint32_t(GetParam() + 1));
    for (int step = 0; step < s.steps; step++) {
        SCOPED_TRACE(step);
        // Grow in the first half, shrink towards empty in the second.
        bool grow = step < s.steps / 2 ? rng() % 3 != 0 : rng() % 3 == 0;
        if (grow || model.empty()) {
            Pair p{s.key(rng), int32_t(rng() % s.records + 1)};
            ASSERT_EQ(dbakey(h, p.first.data(), p.second), 0);
            auto at = std::lower_bound(model.begin(), model.end(), p, less);
            if (at == model.end() || less(p, *at)) model.insert(at, p);
        } else if (rng() % 10 == 0) {
            Pair p{s.key(rng), int32_t(rng() % s.records + 1)};
            auto at = std::lower_bound(model.begin(), model.end(), p, less);
            bool present = at != model.end() && !less(p, *at);
            ASSERT_EQ(dbdkey(h, p.first.data(), p.second), present ? 0 : 7);
            if (present) model.erase(at);
        } else {
            size_t i = rng() % model.size();
            ASSERT_EQ(dbdkey(h, model[i].first.data(), model[i].second), 0);
            model.erase(model.begin() + long(i));
        }
        ASSERT_EQ(walk(h), model);

        // A search lands on the first pair whose key is not smaller.
        std::string probe = s.key(rng);
        int32_t rec = -1;
        int16_t rc = dbtkey(h, probe.data(), &rec);
        auto at = std::lower_bound(model.begin(), model.end(), Pair{probe, 0}, less);
        if (model.empty()) {
            ASSERT_EQ(rc, 7);
        } else if (at == model.end()) {
            ASSERT_EQ(rc, 9);
        } else {
            bool equal = numeric ? dval(at->first) == dval(probe) : at->first == probe;
            ASSERT_EQ(rc, equal ? 0 : 8);
            ASSERT_EQ(rec, at->second);
            char key[100];
            if (at + 1 != model.end()) {
                ASSERT_EQ(dbnkey(h, key, &rec), 0);
                ASSERT_EQ(Pair(std::string(key, s.keylen), rec), *(at + 1));
            }
        }
        if (step % 25 == 0 || step == s.steps - 1) {
            ASSERT_EQ(dbiflush(h), 0);
            std::vector<Pair> on_disk;
            ASSERT_EQ(check_tree(h, raw("T.NDX"), &on_disk), "");
            ASSERT_EQ(on_disk, model);
        }
        if (step == s.steps / 2) {
            h = reopen(h);
            ASSERT_EQ(walk(h), model);
        }
    }
    h = reopen(h);
    ASSERT_EQ(walk(h), model);
    EXPECT_EQ(dbiclose(h), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, DbcIndexModel, ::testing::Values(0, 1, 2));

TEST_F(DbcIndex, ManyKeysAscendingDescendingAndReopened) {
    // Deep enough for several interior levels; the header is right after reopening.
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        dbcindex* h = make(100);
        std::vector<Pair> model;
        for (int i = 0; i < 600; i++) {
            int v = descending ? 599 - i : i;
            char txt[8];
            std::snprintf(txt, sizeof txt, "%05d", v);
            ASSERT_EQ(dbakey(h, pad(txt, 100).data(), v + 1), 0);
            model.emplace_back(pad(txt, 100), v + 1);
        }
        std::sort(model.begin(), model.end());
        h = reopen(h);
        EXPECT_EQ(walk(h), model);
        std::vector<Pair> on_disk;
        EXPECT_EQ(check_tree(h, raw("T.NDX"), &on_disk), "");
        EXPECT_EQ(on_disk, model);
        EXPECT_EQ(dbiclose(h), 0);
    }
}

// Two handles on one file: what one writes, the other reads, even for
// blocks it has read before.
TEST_F(DbcIndex, TwoHandlesOnOneFileSeeEachOthersWrites) {
    auto k = [](int i) { return pad("K" + std::to_string(1000 + i), 20); };
    dbcindex* a = make(20);
    for (int i = 0; i < 200; i += 2) ASSERT_EQ(dbakey(a, k(i).data(), i + 1), 0);
    a = reopen(a);   // root over half-full leaves
    dbcindex* b = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &b), 0);
    EXPECT_EQ(walk(b).size(), 100u);   // every leaf read; b now holds the last one

    // An add in the first leaf, written out by a flush, is seen by b.
    ASSERT_EQ(dbakey(a, k(1).data(), 2), 0);
    ASSERT_EQ(dbiflush(a), 0);
    std::vector<Pair> seen = walk(b);
    ASSERT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen[1], Pair(k(1), 2));

    // A delete by b, written back when b's leaf level moves on, is seen by a
    // (whose own path has left that leaf).
    int32_t rec = 0;
    ASSERT_EQ(dbtkey(a, k(198).data(), &rec), 0);
    ASSERT_EQ(dbdkey(b, k(2).data(), 3), 0);
    ASSERT_EQ(dbtkey(b, k(198).data(), &rec), 0);
    EXPECT_EQ(walk(a).size(), 100u);
    ASSERT_EQ(dbtkey(a, k(2).data(), &rec), 8);
    EXPECT_EQ(rec, 5);

    // A closes; b goes on with the blocks the two shared.
    ASSERT_EQ(dbiclose(a), 0);
    EXPECT_EQ(walk(b).size(), 100u);
    EXPECT_EQ(dbiclose(b), 0);
}

// A short write leaves the file as it was; the other handle must read the
// old block, not the one that failed to go out.
TEST_F(DbcIndex, AFailedWriteIsNotSeenByTheOtherHandle) {
    auto k = [](int i) { return pad("K" + std::to_string(1000 + i), 20); };
    dbcindex* a = make(20);
    for (int i = 0; i < 100; i++) ASSERT_EQ(dbakey(a, k(i).data(), i + 1), 0);
    a = reopen(a);
    dbcindex* b = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &b), 0);
    EXPECT_EQ(walk(b).size(), 100u);
    ASSERT_EQ(dbdkey(a, k(0).data(), 1), 0);
    disk_full(true);
    EXPECT_EQ(dbiflush(a), 4);
    disk_full(false);
    std::vector<Pair> seen = walk(b);
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen[0], Pair(k(0), 1));
    EXPECT_EQ(dbiclose(b), 0);
    EXPECT_EQ(dbiclose(a), 0);
}

// Creating the file again while a handle is open on it: a handle opened
// next finds the new, empty index.
TEST_F(DbcIndex, ACreatedFileIsReadAfreshByTheOpenHandles) {
    auto k = [](int i) { return pad("K" + std::to_string(1000 + i), 20); };
    dbcindex* a = make(20);
    for (int i = 0; i < 100; i++) ASSERT_EQ(dbakey(a, k(i).data(), i + 1), 0);
    a = reopen(a);
    EXPECT_EQ(walk(a).size(), 100u);
    ASSERT_EQ(dbicreate(kIndex, "STNCODE", 20, 'C'), 0);
    dbcindex* b = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &b), 0);
    int32_t rec = 0;
    EXPECT_EQ(dbtkey(b, k(0).data(), &rec), 7);
    ASSERT_EQ(dbakey(b, k(5).data(), 6), 0);
    EXPECT_EQ(walk(b), std::vector<Pair>{Pair(k(5), 6)});
    EXPECT_EQ(dbiclose(b), 0);
    EXPECT_EQ(dbiclose(a), 0);
}

// A program started while the index is open may change the file: the blocks
// read before it ran are read again.
TEST_F(DbcIndex, BlocksAreReadAgainAfterAChildProgram) {
    // Two indexes of one shape whose keys differ in the first letter.
    const char* const other = "C:\\KVRPOST\\U.NDX";
    for (const char* name : {other, kIndex}) {
        ASSERT_EQ(dbicreate(name, "STNCODE", 20, 'C'), 0);
        dbcindex* h = nullptr;
        ASSERT_EQ(dbiopen(name, &h), 0);
        char first = name == kIndex ? 'A' : 'B';
        for (int i = 0; i < 100; i++)
            ASSERT_EQ(dbakey(h, pad(first + std::to_string(1000 + i), 20).data(), i + 1), 0);
        ASSERT_EQ(dbiclose(h), 0);
    }
    dbcindex* h = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &h), 0);
    std::vector<Pair> before = walk(h);
    ASSERT_EQ(before.size(), 100u);
    EXPECT_EQ(before[0].first[0], 'A');

    // The child copies the other index over this one.
    std::string script = machine_path(m_, "C:\\KVRPOST\\COPYNDX");
    ASSERT_TRUE(machine_write(m_, "C:\\KVRPOST\\COPYNDX",
                              "#!/bin/sh\ncat '" + machine_path(m_, other) + "' > '" +
                                  machine_path(m_, kIndex) + "'\n"));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    uint32_t starts = dos_exec_count();
    DosExecResult r;
    ASSERT_EQ(dos_exec("COPYNDX", {}, &r), 0);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(dos_exec_count(), starts + 1);
    ASSERT_EQ(raw("T.NDX"), raw("U.NDX"));

    std::vector<Pair> after = walk(h);
    ASSERT_EQ(after.size(), 100u);
    for (const auto& p : after) EXPECT_EQ(p.first[0], 'B') << p.first;
    EXPECT_EQ(dbiclose(h), 0);
}

// More blocks than the handle keeps copies of: blocks given up and read again
// keep the tree whole.
TEST_F(DbcIndex, AnIndexLargerThanTheBlocksKeptInMemory) {
    dbcindex* h = make(100);   // 4 keys a block
    std::mt19937 rng(7);
    std::vector<Pair> want;
    for (int i = 1; i <= 30000; i++) {
        std::string k = pad(std::to_string(rng() % 1000000), 100);
        ASSERT_EQ(dbakey(h, k.data(), i), 0);
        want.emplace_back(k, i);
    }
    std::sort(want.begin(), want.end());
    EXPECT_GT(h->nextfree, 10000u);
    EXPECT_EQ(walk(h), want);
    for (size_t i = 0; i < want.size(); i += 97) {
        int32_t rec = 0;
        ASSERT_EQ(dbtkey(h, want[i].first.data(), &rec), 0);
    }
    h = reopen(h);
    std::vector<Pair> pairs;
    EXPECT_EQ(check_tree(h, raw("T.NDX"), &pairs), "");
    EXPECT_EQ(pairs, want);
    EXPECT_EQ(dbiclose(h), 0);
}

// Index files as other dBASE tools write them: entries padded past key length
// + 8, and record numbers in leaf entries only. The writer lays the file out
// from the index layout: header, the leaves from block 1 on, the root after them.
struct ClassicLeafEntry {
    std::string key;
    uint32_t rec;
};
std::vector<uint8_t> classic_index(uint8_t keylen, uint8_t entrylen,
                                   const std::vector<std::vector<ClassicLeafEntry>>& leaves) {
    auto put_entry = [&](std::vector<uint8_t>& b, uint32_t child, uint32_t rec, const std::string& key) {
        b = b + le32(child) + le32(rec) + text_bytes(key);
        b.resize(b.size() + entrylen - 8 - keylen, 0);
    };
    uint32_t root = uint32_t(leaves.size()) + 1;
    std::vector<uint8_t> file = le32(root) + le32(root + 1) + le32(0);
    file = file + std::vector<uint8_t>{keylen, 0, uint8_t(504 / entrylen), 0, 0, 0, entrylen, 0} + le32(0) +
           text_bytes("CODE");
    file.resize(512, 0);
    for (const auto& leaf : leaves) {
        std::vector<uint8_t> b = le32(uint32_t(leaf.size()));
        for (const auto& e : leaf) put_entry(b, 0, e.rec, e.key);
        b.resize(512, 0);
        file = file + b;
    }
    // The root: one separator (the leaf's highest key, record number 0) per
    // leaf but the last, then the pointer to the last leaf.
    std::vector<uint8_t> b = le32(uint32_t(leaves.size() - 1));
    for (uint32_t i = 0; i < leaves.size(); i++)
        put_entry(b, i + 1, 0, i + 1 < leaves.size() ? leaves[i].back().key : std::string(keylen, '\0'));
    b.resize(512, 0);
    return file + b;
}

std::string kname(int i) {
    char t[8];
    std::snprintf(t, sizeof t, "K%02d", i);
    return t;
}

// Keys K01-K60 in three leaves; K23 and K46 are the root's separators.
std::vector<std::vector<ClassicLeafEntry>> sixty_keys() {
    std::vector<std::vector<ClassicLeafEntry>> leaves(3);
    for (int i = 1; i <= 60; i++) leaves[i <= 23 ? 0 : i <= 46 ? 1 : 2].push_back({kname(i), uint32_t(i)});
    return leaves;
}

TEST_F(DbcIndex, ClassicIndexFilesAreReadAndChanged) {
    // Entry length 11 is key length + 8; 12 is the same rounded up to 4 bytes.
    for (uint8_t entrylen : {11, 12, 20}) {
        SCOPED_TRACE(int(entrylen));
        write_raw("T.NDX", classic_index(3, entrylen, sixty_keys()));
        dbcindex* h = nullptr;
        ASSERT_EQ(dbiopen(kIndex, &h), 0) << _dbcerr;
        EXPECT_EQ(h->entrylen, entrylen);
        std::vector<Pair> want;
        for (int i = 1; i <= 60; i++) want.emplace_back(kname(i), i);
        EXPECT_EQ(walk(h), want);
        for (int i = 1; i <= 60; i++) {
            int32_t rec = 0;
            ASSERT_EQ(dbtkey(h, kname(i).data(), &rec), 0);
            EXPECT_EQ(rec, i);
        }
        // Keys equal to the separators, the first and the last.
        for (int i : {23, 46, 1, 60, 22}) {
            SCOPED_TRACE(i);
            ASSERT_EQ(dbdkey(h, kname(i).data(), i), 0) << _dbcerr;
            want.erase(std::find(want.begin(), want.end(), Pair(kname(i), i)));
        }
        EXPECT_EQ(dbdkey(h, kname(23).data(), 23), 7);
        EXPECT_EQ(_dbcerr, 1702);
        ASSERT_EQ(dbakey(h, "K23", 61), 0);
        want.insert(std::lower_bound(want.begin(), want.end(), Pair("K23", 0)), Pair("K23", 61));
        h = reopen(h);
        EXPECT_EQ(walk(h), want);
        // Entries stay at the header's length, the padding zero.
        std::vector<uint8_t> leaf = block_on_disk(1);
        EXPECT_EQ(std::string(leaf.begin() + 4 + 8, leaf.begin() + 4 + 11), "K02");
        EXPECT_EQ(std::string(leaf.begin() + 4 + entrylen + 8, leaf.begin() + 4 + entrylen + 11), "K03");
        for (int i = 11; i < entrylen; i++) EXPECT_EQ(leaf[size_t(4 + i)], 0) << i;
        EXPECT_EQ(dbiclose(h), 0);
    }
}

// Entries added to an index whose entries are padded, at its end, in its
// middle, through splits of leaves, interior blocks and the root: every
// entry of every block keeps zeros past its key.
TEST_F(DbcIndex, ClassicPaddingStaysZeroThroughAdditionsAndSplits) {
    for (uint8_t entrylen : {12, 20}) {
        SCOPED_TRACE(int(entrylen));
        write_raw("T.NDX", classic_index(3, entrylen, sixty_keys()));
        dbcindex* h = nullptr;
        ASSERT_EQ(dbiopen(kIndex, &h), 0) << _dbcerr;
        std::vector<Pair> want;
        for (int i = 1; i <= 60; i++) want.emplace_back(kname(i), i);
        std::mt19937 rng(entrylen);
        for (int i = 61; i <= 700; i++) {
            // in order past the end (L00, L01, ...), now and then one in the middle
            std::string past = {char('L' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10)};
            Pair p = i % 5 ? Pair(past, i) : Pair(kname(int(rng() % 60) + 1), 1000 + i);
            ASSERT_EQ(dbakey(h, p.first.data(), p.second), 0) << _dbcerr;
            want.insert(std::lower_bound(want.begin(), want.end(), p), p);
        }
        uint32_t blocks = h->nextfree;
        h = reopen(h);
        EXPECT_EQ(walk(h), want);
        std::vector<uint8_t> file = raw("T.NDX");
        ASSERT_GE(file.size(), size_t(blocks) * 512);
        EXPECT_GT(blocks, 30u);   // the root split more than once
        for (uint32_t b = 1; b < blocks; b++) {
            const uint8_t* blk = file.data() + size_t(b) * 512;
            uint32_t n = uint32_t(blk[0] | blk[1] << 8);
            if (blk[4] | blk[5] | blk[6] | blk[7]) n++;   // the pointer-only entry of an interior block
            for (uint32_t i = 0; i < n; i++)
                for (int at = 8 + 3; at < entrylen; at++)
                    ASSERT_EQ(blk[4 + i * entrylen + size_t(at)], 0) << "block " << b << " entry " << i << " byte " << at;
        }
        EXPECT_EQ(dbiclose(h), 0);
    }
}

TEST_F(DbcIndex, ClassicEntryLengthsThatCannotHoldAnEntry) {
    for (uint8_t entrylen : {10, 0, 255}) {
        SCOPED_TRACE(int(entrylen));
        std::vector<uint8_t> f = classic_index(3, 12, sixty_keys());
        f[18] = entrylen;
        f[14] = entrylen ? uint8_t(504 / entrylen) : 42;
        write_raw("BAD.NDX", f);
        dbcindex* h = nullptr;
        EXPECT_EQ(dbiopen("C:\\KVRPOST\\BAD.NDX", &h), 5);
        EXPECT_EQ(_dbcerr, 1405);
    }
}

// Equal keys over several leaves, with separators that carry no record
// number: a pair is found in the children after each equal separator.
TEST_F(DbcIndex, ClassicEqualKeysOverSeveralLeaves) {
    std::vector<std::vector<ClassicLeafEntry>> leaves(3);
    for (uint32_t r = 1; r <= 5; r++) leaves[0].push_back({"AAA", r});
    for (uint32_t r = 6; r <= 10; r++) leaves[1].push_back({"AAA", r});
    leaves[2] = {{"AAA", 11}, {"AAA", 12}, {"BBB", 13}};
    for (uint32_t r : {8u, 11u, 3u, 12u, 10u}) {
        SCOPED_TRACE(r);
        write_raw("T.NDX", classic_index(3, 12, leaves));
        dbcindex* h = nullptr;
        ASSERT_EQ(dbiopen(kIndex, &h), 0);
        ASSERT_EQ(dbdkey(h, "AAA", int32_t(r)), 0) << _dbcerr;
        EXPECT_EQ(dbdkey(h, "AAA", 13), 7);
        EXPECT_EQ(dbdkey(h, "BBB", 12), 7);
        h = reopen(h);
        std::vector<Pair> want;
        for (int32_t i = 1; i <= 12; i++)
            if (uint32_t(i) != r) want.emplace_back("AAA", i);
        want.emplace_back("BBB", 13);
        EXPECT_EQ(walk(h), want);
        EXPECT_EQ(dbiclose(h), 0);
    }
}

// Additions one after another, in ascending runs from random places, with
// many equal keys: each finds its leaf from the path the one before left,
// or by a descent, and the tree stays whole.
TEST_F(DbcIndex, AdditionsInRunsKeepTheTreeWhole) {
    for (uint8_t keylen : {3, 20}) {
        SCOPED_TRACE(int(keylen));
        dbcindex* h = make(keylen);
        std::mt19937 rng(keylen);
        std::vector<Pair> model;
        for (int run = 0; run < 150; run++) {
            int start = int(rng() % 400), len = int(rng() % 40) + 1, step = int(rng() % 3);
            for (int i = 0; i < len; i++) {
                char t[8];
                std::snprintf(t, sizeof t, "%03d", (start + i * step) % 1000);
                Pair p{pad(t, keylen), int32_t(rng() % 50 + 1)};
                ASSERT_EQ(dbakey(h, p.first.data(), p.second), 0);
                auto at = std::lower_bound(model.begin(), model.end(), p);
                if (at == model.end() || *at != p) model.insert(at, p);
            }
            if (run % 10 == 9) {
                ASSERT_EQ(dbiflush(h), 0);
                std::vector<Pair> on_disk;
                ASSERT_EQ(check_tree(h, raw("T.NDX"), &on_disk), "");
                ASSERT_EQ(on_disk, model);
            }
        }
        h = reopen(h);
        EXPECT_EQ(walk(h), model);
        EXPECT_EQ(dbiclose(h), 0);
    }
}

}  // namespace

namespace {

// An interior root whose count reads 0xFFFFFFFF: with the pointer-only entry
// added it must not wrap to an empty block; the search is refused as a block
// of another index instead of running through 2^32 entries.
TEST_F(DbcIndex, AnInteriorBlockCountOfAllOnesIsRefused) {
    dbcindex* h = make(8);
    for (int i = 0; i < 300; i++) ASSERT_EQ(dbakey(h, pad(std::to_string(10000 + i), 8).c_str(), i + 1), 0);
    ASSERT_EQ(dbiclose(h), 0);
    h = nullptr;
    ASSERT_EQ(dbiopen(kIndex, &h), 0);
    uint32_t root = h->root;
    ASSERT_EQ(dbiclose(h), 0);
    std::vector<uint8_t> f = raw("T.NDX");
    const size_t at = size_t(root) * 512;
    ASSERT_TRUE(f[at + 4] | f[at + 5] | f[at + 6] | f[at + 7]);   // the root is interior
    for (int i = 0; i < 4; i++) f[at + i] = 0xFF;
    write_raw("T.NDX", f);
    ASSERT_EQ(dbiopen(kIndex, &h), 0);
    int32_t rec = 0;
    EXPECT_EQ(dbtkey(h, pad("10150", 8).c_str(), &rec), DBC_FAIL);
    EXPECT_EQ(_dbcerr, 2705);
    char key[8];
    EXPECT_EQ(dbnkey(h, key, &rec), DBC_FAIL);
    EXPECT_EQ(dbiclose(h), 0);
}

}  // namespace

// However the blocks grow, the file ends where its last block ends: after
// a flush while open, after the close, with keys of the word search (14
// bytes) and of the byte search (4 and 40 bytes), in and out of order.
TEST_F(DbcIndex, TheFileEndsWhereItsBlocksEnd) {
    struct Case {
        uint8_t keylen;
        int keys;
        bool shuffled;
    } cases[] = {{14, 3000, true}, {14, 3000, false}, {4, 2000, true}, {40, 800, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keylen) + (c.shuffled ? " shuffled" : " in order"));
        std::vector<Pair> model;
        for (int i = 0; i < c.keys; i++) {
            char txt[16];
            std::snprintf(txt, sizeof txt, "%04d", (i * 7919) % 10000);
            model.emplace_back(pad(txt, c.keylen), i + 1);
        }
        if (c.shuffled) std::shuffle(model.begin(), model.end(), std::mt19937(7));
        else std::sort(model.begin(), model.end());
        dbcindex* h = make(c.keylen);
        for (size_t i = 0; i < model.size(); i++) {
            ASSERT_EQ(dbakey(h, model[i].first.data(), model[i].second), 0);
            if (i == model.size() / 2) {
                ASSERT_EQ(dbiflush(h), 0);
                EXPECT_EQ(raw("T.NDX").size(), size_t(h->nextfree) * 512);
            }
        }
        uint32_t blocks = h->nextfree;
        EXPECT_GT(blocks, 20u);
        h = reopen(h);
        std::vector<uint8_t> f = raw("T.NDX");
        EXPECT_EQ(f.size(), size_t(blocks) * 512);
        EXPECT_EQ(h->nextfree, blocks);
        std::sort(model.begin(), model.end());
        std::vector<Pair> on_disk;
        EXPECT_EQ(check_tree(h, f, &on_disk), "");
        EXPECT_EQ(on_disk, model);
        EXPECT_EQ(walk(h), model);
        int32_t rec = 0;
        for (const auto& [key, r] : model) {
            ASSERT_EQ(dbtkey(h, key.data(), &rec), 0);
            EXPECT_EQ(rec, r);
        }
        EXPECT_EQ(dbiclose(h), 0);
    }
}

// Bytes that another writer left past the last block stay where they were
// and the file keeps at least its length; an index emptied again keeps the
// blocks it had.
TEST_F(DbcIndex, BytesPastTheBlocksAndAnEmptiedIndexKeepTheirLength) {
    auto k = [](int i) { return pad(std::to_string(10000 + i), 14); };
    dbcindex* h = make(14);
    ASSERT_EQ(dbiclose(h), 0);
    std::vector<uint8_t> tail(1300, 0xEE);
    write_raw("T.NDX", raw("T.NDX") + tail);
    ASSERT_EQ(dbiopen(kIndex, &h), 0);
    for (int i = 0; i < 500; i++) ASSERT_EQ(dbakey(h, k((i * 37) % 500).data(), i + 1), 0);
    uint32_t blocks = h->nextfree;
    ASSERT_GT(size_t(blocks) * 512, 1024 + tail.size());
    ASSERT_EQ(dbiclose(h), 0);
    EXPECT_EQ(raw("T.NDX").size(), size_t(blocks) * 512);

    // Fewer new blocks than the tail is long: the rest of the tail stays.
    h = make(14);
    ASSERT_EQ(dbiclose(h), 0);
    write_raw("T.NDX", raw("T.NDX") + tail);
    ASSERT_EQ(dbiopen(kIndex, &h), 0);
    for (int i = 0; i < 30; i++) ASSERT_EQ(dbakey(h, k(i).data(), i + 1), 0);
    ASSERT_EQ(h->nextfree, 4u);   // the root split: blocks 2 and 3
    ASSERT_EQ(dbiclose(h), 0);
    std::vector<uint8_t> f = raw("T.NDX");
    ASSERT_EQ(f.size(), 1024 + tail.size());
    EXPECT_TRUE(std::all_of(f.begin() + 4 * 512, f.end(), [](uint8_t b) { return b == 0xEE; }));

    // Emptied again: the header starts afresh, the blocks stay in the file.
    h = make(14);
    for (int i = 0; i < 500; i++) ASSERT_EQ(dbakey(h, k(i).data(), i + 1), 0);
    blocks = h->nextfree;
    for (int i = 0; i < 500; i++) ASSERT_EQ(dbdkey(h, k(i).data(), i + 1), 0);
    EXPECT_EQ(h->nextfree, 2u);
    ASSERT_EQ(dbiclose(h), 0);
    EXPECT_EQ(raw("T.NDX").size(), size_t(blocks) * 512);
}

// Bytes that another handle writes past the blocks while keys are added are
// kept by the flush, up to the end of their block.
TEST_F(DbcIndex, TheFlushKeepsWhatAnotherHandleWrotePastTheBlocks) {
    auto k = [](int i) { return pad(std::to_string(10000 + i), 14); };
    dbcindex* h = make(14);
    for (int i = 0; i < 400; i++) ASSERT_EQ(dbakey(h, k(i).data(), i + 1), 0);
    size_t size = raw("T.NDX").size();
    ASSERT_GT(size, size_t(h->nextfree + 1) * 512);   // new blocks have room ahead of them
    uint16_t other = 0, wrote = 0;
    uint32_t pos = 0;
    ASSERT_EQ(dos_open(kIndex, DOS_O_RDWR, &other), 0);
    ASSERT_EQ(dos_lseek(other, DOS_SEEK_SET, int32_t(size_t(h->nextfree) * 512 + 10), &pos), 0);
    ASSERT_EQ(dos_write(other, "XYZ", 3, &wrote), 0);
    ASSERT_EQ(dos_close(other), 0);
    ASSERT_EQ(dbiflush(h), 0);
    std::vector<uint8_t> f = raw("T.NDX");
    ASSERT_EQ(f.size(), size_t(h->nextfree + 1) * 512);
    EXPECT_EQ(std::string(f.begin() + long(h->nextfree) * 512 + 10, f.begin() + long(h->nextfree) * 512 + 13), "XYZ");
    ASSERT_EQ(dbiclose(h), 0);
    EXPECT_EQ(raw("T.NDX").size(), f.size());
}

// Searches in blocks of every fill, from one entry to a block that has just
// split: keys of the word search (8, 14 and 16 bytes) and of the byte search
// (7 and 17 bytes, numbers), which differ in their first byte, in the bytes
// where the two words meet, or in their last byte only, and equal keys
// ordered by record number. Every key present, between two present and
// past both ends is looked up; every pair added lands in its place.
TEST_F(DbcIndex, SearchesAgreeWithTheModelAtEveryFill) {
    struct Case {
        uint8_t keylen;
        char type;
    } cases[] = {{8, 'C'}, {14, 'C'}, {16, 'C'}, {7, 'C'}, {17, 'C'}, {8, 'N'}};
    for (const auto& c : cases) {
        bool numeric = c.type == 'N';
        int perblock = 508 / (c.keylen + 8);
        auto less = [numeric](const Pair& a, const Pair& b) {
            if (a.first == b.first) return a.second < b.second;
            return numeric ? dval(a.first) < dval(b.first) : a.first < b.first;
        };
        auto key_of = [&](int i) {   // ascending in i
            if (numeric) return dkey(double(i) * 0.5 - 20.0);
            std::string k(c.keylen, '0');
            k[0] = char('A' + i / 8);
            k[c.keylen / 2] = char('a' + i / 2 % 4);
            k[c.keylen - 1] = char(i % 2 ? '\xf0' : '\x10');
            return k;
        };
        for (int n = 1; n <= perblock + 2; n++) {
            SCOPED_TRACE(testing::Message() << "keylen " << int(c.keylen) << c.type << ", " << n << " entries");
            // Pairs of equal keys (records 10 and 20) on the odd keys 1, 3, ...
            std::vector<Pair> model;
            for (int j = 0; j < n; j++) model.emplace_back(key_of(2 * (j / 2) + 1), 10 + 10 * (j % 2));
            std::vector<Pair> shuffled = model;
            std::mt19937 rng{uint32_t(n)};
            std::shuffle(shuffled.begin(), shuffled.end(), rng);
            dbcindex* h = make(c.keylen, c.type, "K");
            ASSERT_NE(h, nullptr);
            for (const auto& p : shuffled) ASSERT_EQ(dbakey(h, p.first.data(), p.second), 0);
            ASSERT_EQ(dbakey(h, model.back().first.data(), model.back().second), 0);   // already there
            ASSERT_EQ(walk(h), model);
            for (int i = 0; i <= 2 * ((n + 1) / 2) + 1; i++) {
                SCOPED_TRACE(i);
                std::string probe = key_of(i);
                auto at = std::lower_bound(model.begin(), model.end(), Pair{probe, 0}, less);
                int32_t rec = -1;
                int16_t rc = dbtkey(h, probe.data(), &rec);
                if (at == model.end()) {
                    ASSERT_EQ(rc, 9);
                    continue;
                }
                ASSERT_EQ(rc, at->first == probe ? 0 : 8);
                ASSERT_EQ(rec, at->second);
            }
            // A record number between, before and after those of an equal key.
            const std::string mid = model[(n - 1) / 2].first;
            for (int32_t rec : {15, 5, 25}) {
                ASSERT_EQ(dbakey(h, mid.data(), rec), 0);
                Pair p{mid, rec};
                model.insert(std::upper_bound(model.begin(), model.end(), p, less), p);
            }
            ASSERT_EQ(walk(h), model);
            ASSERT_EQ(dbiclose(h), 0);
        }
    }
}

namespace {

// Keys added past the last key of the index, one after another, against the
// same additions each made after a rewind (the path forgotten, so each
// descends from the root): both files hold the same bytes after every call,
// through runs of equal keys, pairs already there, pairs that belong before
// the last one, full leaves, lookups, deletions of the last pair, flushes and
// the close. Every addition's key and record are the model's.
TEST_F(DbcIndex, AdditionsAtTheEndWriteWhatADescentWrites) {
    const char* const other = "C:\\KVRPOST\\U.NDX";
    struct Case {
        uint8_t keylen;
        char type;
        int adds;
    } cases[] = {{3, 'C', 3000}, {14, 'C', 3000}, {20, 'C', 1500}, {8, 'N', 2000}, {100, 'C', 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.keylen) << c.type);
        bool numeric = c.type == 'N';
        auto key_of = [&](int i) {   // ascending in i
            if (numeric) return dkey(double(i) * 0.25 - 100.0);
            std::string k(c.keylen, ' ');
            for (int d = 0, x = i; d < 3 && d < c.keylen; d++, x /= 40) k[size_t(std::min<int>(c.keylen, 3) - 1 - d)] = char('0' + x % 40);
            return k;
        };
        dbcindex* fast = make(c.keylen, c.type, "K");
        ASSERT_EQ(dbicreate(other, "K", c.keylen, c.type), 0);
        dbcindex* slow = nullptr;
        ASSERT_EQ(dbiopen(other, &slow), 0);
        std::mt19937 rng(c.keylen);
        std::vector<Pair> model;
        int next = 10;
        int32_t rec = 1;
        bool split = false;
        auto same = [&](const char* what) {
            ASSERT_EQ(raw("T.NDX"), raw("U.NDX")) << what << " at " << model.size() << " pairs";
        };
        auto add = [&](const Pair& p) {
            ASSERT_EQ(dbrewind(slow), 0);
            int16_t a = dbakey(fast, p.first.data(), p.second), b = dbakey(slow, p.first.data(), p.second);
            ASSERT_EQ(a, 0);
            ASSERT_EQ(b, 0);
            auto at = std::lower_bound(model.begin(), model.end(), p, [&](const Pair& x, const Pair& y) {
                if (x.first != y.first) return numeric ? dval(x.first) < dval(y.first) : x.first < y.first;
                return x.second < y.second;
            });
            if (at == model.end() || *at != p) model.insert(at, p);
            same("add");
        };
        for (int i = 0; i < c.adds && !HasFatalFailure(); i++) {
            int what = int(rng() % 40);
            uint32_t blocks = fast->nextfree;
            int after_split = split && next > 70 ? int(rng() % 3) : 2;
            if (after_split == 0) {   // just after a split: a key in the leaf split, or before it
                add({key_of(next - 1 - int(rng() % 30)), rec += 1});
            } else if (after_split == 1) {   // or a pair there already, the separators' among them
                add(model[model.size() - 1 - rng() % std::min<size_t>(model.size(), 60)]);
            } else if (what < 28) {   // past the end: a new key, or the last key with a higher record
                if (what < 18) next++;
                add({key_of(next), rec += 1 + int32_t(rng() % 3)});
            } else if (what < 31 && !model.empty()) {   // the last pair again
                add(model.back());
            } else if (what < 33 && !model.empty()) {   // the last key with a lower record
                add({model.back().first, 1});
            } else if (what < 35 && next > 70) {   // a key before the last, in its leaf or one before
                add({key_of(next - 1 - int(rng() % (what == 33 ? 3 : 60))), rec += 1});
            } else if (what == 35) {
                int32_t r1 = 0, r2 = 0;
                std::string k = key_of(int(rng() % uint32_t(next + 2)));
                ASSERT_EQ(dbtkey(fast, k.data(), &r1), dbtkey(slow, k.data(), &r2));
                ASSERT_EQ(r1, r2);
                same("lookup");
            } else if (what == 36 && !model.empty()) {
                Pair last = model.back();
                ASSERT_EQ(dbdkey(fast, last.first.data(), last.second), 0);
                ASSERT_EQ(dbdkey(slow, last.first.data(), last.second), 0);
                model.pop_back();
                same("delete");
            } else if (what == 37) {
                ASSERT_EQ(dbiflush(fast), 0);
                ASSERT_EQ(dbiflush(slow), 0);
                same("flush");
            }
            split = fast->nextfree != blocks;
        }
        ASSERT_EQ(dbiclose(fast), 0);
        ASSERT_EQ(dbiclose(slow), 0);
        same("close");
        fast = nullptr;
        ASSERT_EQ(dbiopen(kIndex, &fast), 0);
        std::vector<Pair> on_disk;
        ASSERT_EQ(check_tree(fast, raw("T.NDX"), &on_disk), "");
        EXPECT_EQ(on_disk, model);
        EXPECT_EQ(walk(fast), model);
        ASSERT_EQ(dbiclose(fast), 0);
    }
}

}  // namespace

namespace {

// Text keys of 1 to 7 bytes, of bytes at both ends of the range, many of them
// equal: added in random order, walked, looked up and partly deleted, they
// keep the order of their bytes (unsigned) and record numbers.
TEST_F(DbcIndex, ShortKeysOrderAsTheirBytes) {
    const char alphabet[] = {'\x00', '\x01', '\x7f', '\x80', '\xfe', '\xff', 'A'};
    for (uint8_t keylen = 1; keylen <= 7; keylen++) {
        SCOPED_TRACE(int(keylen));
        std::mt19937 rng(keylen);
        auto random_key = [&] {
            std::string k(keylen, 'A');
            for (auto& ch : k) ch = alphabet[rng() % sizeof alphabet];
            return k;
        };
        dbcindex* h = make(keylen, 'C', "K");
        std::vector<Pair> model;
        for (int i = 0; i < 700; i++) {
            Pair p{random_key(), int32_t(rng() % 6 + 1)};
            ASSERT_EQ(dbakey(h, p.first.data(), p.second), 0);
            auto at = std::lower_bound(model.begin(), model.end(), p);
            if (at == model.end() || *at != p) model.insert(at, p);
        }
        ASSERT_EQ(walk(h), model);
        for (int i = 0; i < 300; i++) {
            std::string probe = i < 100 ? model[rng() % model.size()].first : random_key();
            auto at = std::lower_bound(model.begin(), model.end(), Pair{probe, 0});
            int32_t rec = -1;
            int16_t rc = dbtkey(h, probe.data(), &rec);
            if (at == model.end()) {
                ASSERT_EQ(rc, 9);
                continue;
            }
            ASSERT_EQ(rc, at->first == probe ? 0 : 8);
            ASSERT_EQ(rec, at->second);
        }
        for (size_t i = 0; i < model.size(); i += 3) ASSERT_EQ(dbdkey(h, model[i].first.data(), model[i].second), 0);
        for (size_t i = (model.size() - 1) / 3 * 3 + 1; i-- > 0;)
            if (i % 3 == 0) model.erase(model.begin() + long(i));
        ASSERT_EQ(dbiflush(h), 0);
        std::vector<Pair> on_disk;
        ASSERT_EQ(check_tree(h, raw("T.NDX"), &on_disk), "");
        EXPECT_EQ(on_disk, model);
        EXPECT_EQ(walk(h), model);
        ASSERT_EQ(dbiclose(h), 0);
    }
}

}  // namespace

namespace {

// A byte another handle writes into the zero run past the blocks, at every
// kind of place the flush looks (the first byte of the run, either end of a
// piece it reads, the file's last byte, past a file length that is no whole
// number of words), decides where the flush cuts the file: the end of that
// byte's block, never past the file's end; without it, where the blocks end.
TEST_F(DbcIndex, TheFlushCutsAfterTheLastByteInUseWhereverItLies) {
    auto k = [](int i) { return pad(std::to_string(10000 + i), 14); };
    // The flush reads the run from the file's end down in pieces of 4096
    // bytes: the lowest piece is what is left over.
    constexpr int64_t kLowestPieceEnd = 1 << 30;
    struct Case {
        int64_t at;       // past the blocks' end; -1: no byte; from the file's end when below -1
        uint32_t extra;   // bytes added to the file's end first
    } cases[] = {{-1, 0}, {0, 0}, {7, 0}, {8, 0}, {4095, 0}, {4096, 0}, {4097, 0}, {9000, 0}, {-2, 0},
                 {-9, 0}, {-2, 3}, {-4, 5}, {-1, 5}, {kLowestPieceEnd, 3}, {kLowestPieceEnd, 13}, {kLowestPieceEnd, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " " << c.extra);
        dbcindex* h = make(14);
        for (int i = 0; i < 400; i++) ASSERT_EQ(dbakey(h, k(i).data(), i + 1), 0);
        size_t blocks_end = size_t(h->nextfree) * 512;
        size_t size = raw("T.NDX").size();
        ASSERT_GT(size, blocks_end + 10000);   // the run is there
        uint16_t other = 0, wrote = 0;
        uint32_t pos = 0;
        ASSERT_EQ(dos_open(kIndex, DOS_O_RDWR, &other), 0);
        if (c.extra) {
            std::string zeros(c.extra, '\0');
            ASSERT_EQ(dos_lseek(other, DOS_SEEK_SET, int32_t(size), &pos), 0);
            ASSERT_EQ(dos_write(other, zeros.data(), uint16_t(c.extra), &wrote), 0);
            size += c.extra;
        }
        size_t want = blocks_end;
        if (c.at != -1) {
            size_t at = c.at >= 0 ? blocks_end + size_t(c.at) : size + 1 - size_t(-c.at);
            if (c.at == kLowestPieceEnd) {
                size_t left_over = (size - blocks_end) % 4096;
                at = blocks_end + (left_over ? left_over : 4096) - 1;
            }
            ASSERT_EQ(dos_lseek(other, DOS_SEEK_SET, int32_t(at), &pos), 0);
            ASSERT_EQ(dos_write(other, "Q", 1, &wrote), 0);
            want = std::min(size, (at + 512) / 512 * 512);
        }
        ASSERT_EQ(dos_close(other), 0);
        ASSERT_EQ(dbiflush(h), 0);
        EXPECT_EQ(raw("T.NDX").size(), want);
        ASSERT_EQ(dbiclose(h), 0);
        EXPECT_EQ(raw("T.NDX").size(), want);
    }
}

// Pairs added together (dbakeys) leave the file, the result, _dbcerr and the
// handle as the same pairs added one by one: runs that grow the index at its
// end through leaf, interior and root splits, equal keys with rising
// records, a pair there already, a pair below the last, a record number
// that is not positive (the count added before it), between the batches
// lookups, walks, flushes and reopens; each batch compared byte for byte.
TEST_F(DbcIndex, KeysAddedTogetherWriteWhatOneByOneWrites) {
    const char* const other = "C:\\KVRPOST\\U.NDX";
    struct Case {
        uint8_t keylen;
        char type;
        int pairs;
    } cases[] = {{3, 'C', 14000}, {5, 'C', 9000}, {6, 'C', 9000}, {8, 'C', 7000}, {2, 'C', 12000}, {14, 'C', 5000}, {20, 'C', 3500}, {8, 'N', 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.keylen) << c.type);
        const bool numeric = c.type == 'N';
        auto key_of = [&](int i) {   // ascending in i
            if (numeric) return dkey(double(i) * 0.5 - 300.0);
            std::string k(c.keylen, ' ');
            for (int d = 0, x = i; d < 3 && d < c.keylen; d++, x /= 40) k[size_t(std::min<int>(c.keylen, 3) - 1 - d)] = char('0' + x % 40);
            if (c.keylen > 3) k[c.keylen - 1] = char('A' + i % 7);
            return k;
        };
        dbcindex* together = make(c.keylen, c.type, "K");
        ASSERT_EQ(dbicreate(other, "K", c.keylen, c.type), 0);
        dbcindex* alone = nullptr;
        ASSERT_EQ(dbiopen(other, &alone), 0);
        std::mt19937 rng(c.keylen * 7u + uint8_t(c.type));
        int next = 5;
        int32_t rec = 1;
        int made = 0;
        for (int batch = 0; made < c.pairs && !HasFatalFailure(); batch++) {
            // a batch: mostly pairs past the end, now and then another kind
            std::vector<Pair> pairs;
            const int size = batch % 9 == 0 ? 1 : 1 + int(rng() % 400);
            for (int j = 0; j < size; j++) {
                int what = int(rng() % 200);
                if (what < 150 || pairs.empty()) {
                    if (what % 3 == 0) next++;   // else the key again, with a higher record
                    pairs.push_back({key_of(next), rec += 1 + int32_t(rng() % 2)});
                } else if (what < 165) {
                    pairs.push_back(pairs.back());   // there already
                } else if (what < 180) {
                    pairs.push_back({key_of(std::max(0, next - int(rng() % 50))), int32_t(1 + rng() % 5000)});
                } else if (what < 183) {
                    pairs.push_back({key_of(next + 1), what == 180 ? 0 : -int32_t(rng() % 9)});   // refused
                } else {
                    pairs.push_back({key_of(next += 1 + int(rng() % 4)), rec += 1});
                }
            }
            made += size;
            std::string keys;
            std::vector<int32_t> recnos;
            for (const Pair& p : pairs) {
                keys += p.first;
                recnos.push_back(p.second);
            }
            _dbcerr = 0;
            size_t added = 99999;
            const int16_t a = dbakeys(together, keys.data(), c.keylen, recnos.data(), recnos.size(), &added);
            const int16_t err_a = _dbcerr;
            _dbcerr = 0;
            int16_t b = 0;
            size_t one_by_one = 0;
            for (; one_by_one < pairs.size(); one_by_one++)
                if ((b = dbakey(alone, pairs[one_by_one].first.data(), pairs[one_by_one].second)) != 0) break;
            ASSERT_EQ(a, b) << "batch " << batch;
            ASSERT_EQ(added, one_by_one) << "batch " << batch;
            ASSERT_EQ(err_a, _dbcerr) << "batch " << batch;
            ASSERT_EQ(raw("T.NDX"), raw("U.NDX")) << "batch " << batch;
            // the handles go on alike
            switch (batch % 11) {
            case 3: {
                int32_t r1 = 0, r2 = 0;
                std::string k = key_of(int(rng() % uint32_t(next + 2)));
                ASSERT_EQ(dbtkey(together, k.data(), &r1), dbtkey(alone, k.data(), &r2));
                EXPECT_EQ(r1, r2);
                break;
            }
            case 5:
                ASSERT_EQ(dbiflush(together), 0);
                ASSERT_EQ(dbiflush(alone), 0);
                break;
            case 7:
                ASSERT_EQ(walk(together), walk(alone));
                break;
            case 10:
                ASSERT_EQ(dbiclose(together), 0);
                ASSERT_EQ(dbiclose(alone), 0);
                ASSERT_EQ(dbiopen(kIndex, &together), 0);
                ASSERT_EQ(dbiopen(other, &alone), 0);
                break;
            default:
                break;
            }
            ASSERT_EQ(raw("T.NDX"), raw("U.NDX")) << "after batch " << batch;
        }
        EXPECT_EQ(walk(together), walk(alone));
        ASSERT_EQ(dbiclose(together), 0);
        ASSERT_EQ(dbiclose(alone), 0);
        EXPECT_EQ(raw("T.NDX"), raw("U.NDX"));
        ASSERT_EQ(dbiopen(kIndex, &together), 0);
        std::vector<Pair> pairs;
        EXPECT_EQ(check_tree(together, raw("T.NDX"), &pairs), "");
        // leaves, interior blocks and their split (a root of interior blocks)
        EXPECT_GT(together->nextfree, 2u * together->perblock + 4) << together->nextfree;
        ASSERT_EQ(dbiclose(together), 0);
    }
}

// Nothing to add is no call of dbakey; a handle that is not open fails at the first pair.
TEST_F(DbcIndex, KeysAddedTogetherOverNoneOrABadHandle) {
    size_t added = 7;
    const int32_t recnos[] = {1, 2};
    EXPECT_EQ(dbakeys(nullptr, "AAABBB", 3, recnos, 0, &added), 0);
    EXPECT_EQ(added, 0u);
    added = 7;
    EXPECT_EQ(dbakeys(nullptr, "AAABBB", 3, recnos, 2, &added), dbakey(nullptr, "AAA", 1));
    EXPECT_EQ(added, 0u);
}

// The zero blocks written behind new blocks at the file's end stay zeros,
// whatever the new blocks before them held: after root splits (two blocks
// at once) and leaf splits, every block past the last one in use is zeros,
// one addition after another and through runs added together.
TEST_F(DbcIndex, TheRunBehindNewBlocksIsZerosAfterEveryKindOfSplit) {
    for (uint8_t keylen : {3, 40}) {
        SCOPED_TRACE(int(keylen));
        dbcindex* h = make(keylen, 'C', "K");
        auto key_of = [&](int i) {
            std::string k(keylen, 'a');
            for (int d = 0, x = i; d < 3; d++, x /= 26) k[size_t(2 - d)] = char('a' + x % 26);
            return k;
        };
        int i = 0;
        while (h->nextfree < 120 && !HasFatalFailure()) {
            if (i % 3 == 0) {
                ASSERT_EQ(dbakey(h, key_of(i).data(), i + 1), 0);
                ++i;
            } else {
                std::string keys;
                std::vector<int32_t> recnos;
                for (int j = 0; j < 7; j++, i++) {
                    keys += key_of(i);
                    recnos.push_back(i + 1);
                }
                size_t added = 0;
                ASSERT_EQ(dbakeys(h, keys.data(), keylen, recnos.data(), recnos.size(), &added), 0);
                ASSERT_EQ(added, recnos.size());
            }
            const std::vector<uint8_t> f = raw("T.NDX");
            for (size_t at = size_t(h->nextfree) * 512; at < f.size(); at++)
                ASSERT_EQ(f[at], 0) << "byte " << at << " of block " << at / 512 << ", next free " << h->nextfree;
        }
        EXPECT_GT(i, 0);
        ASSERT_EQ(dbiclose(h), 0);
    }
}

}  // namespace
