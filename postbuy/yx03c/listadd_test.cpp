// Records added from the list's end stand where LLSTADD puts them: the same
// order of the same records, for keys in order, against it, equal and mixed,
// and the same refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postbuy/yx03c/build.h"

namespace {

// Each text's key is its first two characters; the rest tells equal keys apart.
std::vector<std::string> added(const std::vector<std::string>& texts, bool from_end) {
    LLSTHEAD* h = nullptr;
    EXPECT_EQ(LLSTCREA(&h, 'a', 'v', 0, 0, 2), 0);
    for (const std::string& t : texts) EXPECT_EQ(from_end ? add_from_end(h, t.c_str()) : LLSTADD(h, t.c_str()), 0);
    std::vector<std::string> out;
    for (LLSTNODE* n = h->first; n != llst_end(h); n = n->next) out.emplace_back(static_cast<const char*>(llst_rec(n)));
    EXPECT_EQ(h->count, texts.size());
    LLSTCLOS(h);
    return out;
}

TEST(AddFromEnd, StandsWhereLlstaddPutsIt) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"05a"},
        {"01a", "02a", "03a", "04a"},
        {"04a", "03a", "02a", "01a"},
        {"02a", "02b", "01a", "02c", "01b", "03a", "02d"},
        {"10a", "\xE9" "0a", "09a", "10b", "\xE9" "0b", "00a"},
    };
    for (const auto& texts : cases) EXPECT_EQ(added(texts, true), added(texts, false));
}

TEST(AddFromEnd, RefusesWhatLlstaddRefuses) {
    LLSTHEAD* h = nullptr;
    ASSERT_EQ(LLSTCREA(&h, 'a', 'v', 0, 3, 4), 0);
    EXPECT_EQ(add_from_end(h, "short"), LLSTADD(h, "short"));   // the key runs past the text
    EXPECT_EQ(h->count, 0);
    LLSTCLOS(h);
    EXPECT_EQ(add_from_end(nullptr, "x"), LLSTADD(nullptr, "x"));
}

}  // namespace
