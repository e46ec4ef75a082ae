// Keyed texts against an ascending keyed 'v' list given the same texts: the
// same order, the same codes and the same pool budget left after each add,
// through a pool running out and texts too short for their key.
#include "common/lists/keyedtexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/llst.h"
#include "common/lists/mempool.h"
#include "platform/dos/dos.h"

namespace {

class KeyedTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("KVR_MEMORY", "640", 1);
        dos_reload();
    }
    void TearDown() override {
        memreset();
        unsetenv("KVR_MEMORY");
        dos_reload();
    }
};

// Texts of `len` bytes with a key from few values at `keyoff` (so that many
// keys are equal), a serial number in front to tell equal keys apart.
std::string text_of(uint64_t r, int serial, size_t len, size_t keyoff, size_t keylen) {
    std::string t(len, ' ');
    const std::string s = std::to_string(serial);
    t.replace(0, s.size() < len ? s.size() : len, s.substr(0, len));
    for (size_t k = 0; k < keylen && keyoff + k < len; ++k) {
        // bytes above 127 too: the key orders as unsigned bytes
        static const char values[] = {'0', '1', '9', ' ', 'A', '\x7f', '\x80', '\xfe'};
        t[keyoff + k] = values[(r >> (3 * k)) % (k + 1 < keylen ? 2 : 8)];
    }
    return t;
}

TEST_F(KeyedTextsTest, OrderCodesAndChargesAreTheList) {
    struct Case {
        size_t keyoff, keylen;
        int blocks;      // the pool's budget
        int count;       // texts added
        bool rising = false;   // keys mostly in order, runs of one first part
    };
    const Case cases[] = {
        {133, 9, 100, 400},   // the spot detail's lines, room for all
        {133, 9, 20, 400},    // the pool runs out part way
        {0, 1, 40, 300},
        {5, 8, 40, 300},
        {2, 16, 40, 300},
        {10, 0, 40, 50},      // no key: in the order they came
        {133, 9, 100, 400, true},
        {3, 4, 40, 300, true},
    };
    uint64_t seed = 5;
    for (const Case& c : cases) {
        const size_t need = c.keyoff + c.keylen;
        std::vector<std::string> in;
        for (int i = 0; i < c.count; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const uint64_t r = seed >> 20;
            // mostly long enough, some one short of the key's end or just past it
            size_t len = need + 2 + r % 20;
            if (r % 13 == 0 && need > 0) len = need - 1;
            if (r % 17 == 0) len = need;
            std::string t = text_of(r >> 8, i, len, c.keyoff, c.keylen);
            if (c.rising && len >= need) {
                // all but the key's last byte rising by one every four texts (now and
                // then one back), the last byte drawn
                char first[32];
                std::snprintf(first, sizeof first, "%016d", i / 4 - (r % 10 == 0 ? 1 : 0));
                for (size_t k = 0; k + 1 < c.keylen; ++k) t[c.keyoff + k] = first[16 - (c.keylen - 1) + k];
            }
            in.push_back(t);
        }
        // the list: codes, budget left after each add, the texts in order
        ASSERT_EQ(bldmem(c.blocks), 0);
        const size_t budget = memleft();
        LLSTHEAD* list = nullptr;
        ASSERT_EQ(LLSTCREA(&list, 'a', 'v', 0, static_cast<int>(c.keyoff), static_cast<int>(c.keylen)), 0);
        std::vector<int> codes;
        std::vector<size_t> left;
        auto order_of = [](LLSTHEAD* l) {
            std::vector<std::string> order;
            for (LLSTNODE* n = l->first; n != llst_end(l); n = n->next)
                order.emplace_back(static_cast<const char*>(llst_rec(n)));
            return order;
        };
        // the order part way too: texts read between adds
        std::vector<std::vector<std::string>> part_way;
        for (size_t i = 0; i < in.size(); ++i) {
            codes.push_back(LLSTADD(list, in[i].c_str()));
            left.push_back(memleft());
            if (i % 37 == 5) part_way.push_back(order_of(list));
        }
        const std::vector<std::string> order = order_of(list);
        ASSERT_EQ(LLSTCLOS(list), 0);
        ASSERT_EQ(memleft(), budget);
        int refused = 0;
        for (int code : codes) refused += code == LLST_NOMEM;
        if (c.blocks < 40) {
            ASSERT_GT(refused, 0) << "the pool should run out";
        }

        // the keyed texts beside an empty list's header, as the list stood
        ASSERT_EQ(LLSTCREA(&list, 'a', 'v', 0, static_cast<int>(c.keyoff), static_cast<int>(c.keylen)), 0);
        {
            KeyedTexts texts;
            texts.start(c.keyoff, c.keylen);
            size_t part = 0;
            for (size_t i = 0; i < in.size(); ++i) {
                ASSERT_EQ(texts.add(in[i].c_str(), in[i].size()), codes[i]) << c.keyoff << " " << i;
                ASSERT_EQ(memleft(), left[i]) << c.keyoff << " " << i;
                if (i % 37 != 5) continue;
                const std::vector<std::string>& want = part_way[part++];
                ASSERT_EQ(texts.size(), want.size()) << i;
                for (size_t k = 0; k < want.size(); ++k) ASSERT_EQ(std::string(texts.at(k)), want[k]) << i << " " << k;
            }
            ASSERT_EQ(texts.size(), order.size());
            for (size_t i = 0; i < order.size(); ++i) {
                ASSERT_EQ(std::string(texts.at(i)), order[i]) << c.keyoff << " " << i;
                ASSERT_EQ(texts.length(i), order[i].size());
            }
            // cleared and started again: every charge back, empty
            texts.start(c.keyoff, c.keylen);
            EXPECT_EQ(texts.size(), 0u);
            ASSERT_EQ(LLSTCLOS(list), 0);
            EXPECT_EQ(memleft(), budget);
            ASSERT_TRUE(texts.add(in[0].c_str(), in[0].size()) == 0 || in[0].size() < need);
        }
        // gone out of scope: the charge of what it held given back
        EXPECT_EQ(memleft(), budget);
    }
}

}  // namespace
