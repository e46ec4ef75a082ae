// Records added through the nodes kept by key stand where LLSTADD puts them:
// the same order of the same records, for keys in order, against it, equal
// and mixed, on a list changed by other hands too, and the same refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postbuy/yx03c/build.h"

namespace {

// Each text's key is its first two characters; the rest tells equal keys
// apart. `others`: how many of the first texts go in through LLSTADD itself.
std::vector<std::string> added(const std::vector<std::string>& texts, bool sorted, size_t others = 0,
                               int keylen = 2) {
    LLSTHEAD* h = nullptr;
    EXPECT_EQ(LLSTCREA(&h, 'a', 'v', 0, 0, keylen), 0);
    KeyedNodes nodes;
    for (size_t i = 0; i < texts.size(); ++i) {
        const char* t = texts[i].c_str();
        EXPECT_EQ(sorted && i >= others ? add_sorted(h, &nodes, t) : LLSTADD(h, t), 0) << t;
    }
    std::vector<std::string> out;
    for (LLSTNODE* n = h->first; n != llst_end(h); n = n->next) out.emplace_back(static_cast<const char*>(llst_rec(n)));
    EXPECT_EQ(h->count, texts.size());
    LLSTCLOS(h);
    return out;
}

TEST(AddSorted, StandsWhereLlstaddPutsIt) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"05a"},
        {"01a", "02a", "03a", "04a"},
        {"04a", "03a", "02a", "01a"},
        {"02a", "02b", "01a", "02c", "01b", "03a", "02d"},
        {"10a", "\xE9" "0a", "09a", "10b", "\xE9" "0b", "00a"},
    };
    for (const auto& texts : cases) {
        const std::vector<std::string> want = added(texts, false);
        EXPECT_EQ(added(texts, true), want);
        for (size_t others = 1; others < texts.size(); ++others) EXPECT_EQ(added(texts, true, others), want);
    }
}

// Keys of 9 to 16 bytes, told apart only past their first 8 bytes, and keys
// of 16 bytes whose last byte is above 0x7F.
TEST(AddSorted, LongKeysStandWhereLlstaddPutsThem) {
    for (int keylen : {9, 12, 16}) {
        std::vector<std::string> texts;
        for (const char* tail : {"9", "1", "\xF0", "5", "1", "0", "\x80"}) {
            std::string t = std::string(static_cast<size_t>(keylen) - 1, 'k') + tail + "-" + std::to_string(texts.size());
            texts.push_back(t);
        }
        texts.push_back(std::string(static_cast<size_t>(keylen) - 2, 'k') + "a0-x");
        texts.push_back(std::string(8, 'j') + std::string(static_cast<size_t>(keylen) - 8, 'z') + "-y");
        const std::vector<std::string> want = added(texts, false, 0, keylen);
        EXPECT_EQ(added(texts, true, 0, keylen), want) << keylen;
        EXPECT_EQ(added(texts, true, 3, keylen), want) << keylen;
    }
}

TEST(AddSorted, RefusesWhatLlstaddRefuses) {
    LLSTHEAD* h = nullptr;
    ASSERT_EQ(LLSTCREA(&h, 'a', 'v', 0, 3, 4), 0);
    KeyedNodes nodes;
    EXPECT_EQ(add_sorted(h, &nodes, "short"), LLSTADD(h, "short"));   // the key runs past the text
    EXPECT_EQ(h->count, 0);
    LLSTCLOS(h);
    EXPECT_EQ(add_sorted(nullptr, &nodes, "x"), LLSTADD(nullptr, "x"));
}

}  // namespace
