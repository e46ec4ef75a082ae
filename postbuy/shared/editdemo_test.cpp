/*
 * Runs edit_demo over a table of typed codes and compares the result, the rewritten text and both
 * cell lists, then feeds normalised codes back in to show that a second pass changes nothing. Cell
 * lists are compared in order, so the expected values follow the order of the bracket tables: men,
 * women, children.
 */
#include "postbuy/shared/editdemo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* typed;
    int result;
    const char* normal;                 // text afterwards (valid cases)
    std::vector<int16_t> a, b;          // cells without the end mark
};

std::vector<int16_t> until_end(const int16_t* cells) {
    std::vector<int16_t> v;
    // The DEMO_CELLS limit keeps the loop inside the array even if the end mark is missing.
    for (int i = 0; i < DEMO_CELLS && cells[i] != DEMO_END; i++) v.push_back(cells[i]);
    return v;
}

TEST(EditDemo, TableOfCodes) {
    const Case cases[] = {
        {"HH", 0, "HH", {0}, {16}},
        {"ww  ", 0, "WW", {2}, {14}},
        {"T", 0, "T12-17", {3, 12}, {9, 0}},
        {"t12+", 0, "T12-17", {3, 12}, {9, 0}},
        {"C2+", 0, "C2-11", {7, 6}, {3, 2}},
        {"c6-11", 0, "C6-11", {6}, {2}},
        {"M18-49", 0, "M18-49", {15, 4, 16}, {8, 7, 1}},
        {"W25-54 ", 0, "W25-54", {1, 13, 10}, {17, 18, 19}},
        {"F12-17", 0, "F12-17", {12}, {0}},
        {"A65+", 0, "A65+", {17, 9}, {6, 13}},
        {"a18-24", 0, "A18-24", {15, 11}, {8, 10}},
        {"M55+", 0, "M55+", {14, 17}, {4, 6}},
        {"P2-5", 0, "P2-5", {7}, {3}},
        {"V12-17", 0, "V12-17", {3, 12}, {9, 0}},
        {"P2+", 0, "P2+",
         {3, 15, 4, 16, 5, 14, 17, 12, 11, 1, 13, 10, 8, 9, 7, 6},
         {9, 8, 7, 1, 5, 4, 6, 0, 10, 17, 18, 19, 12, 13, 3, 2}},
        {"M18-50", 1, nullptr, {}, {}},     // 50 ends no bracket
        {"W12-17", 1, nullptr, {}, {}},     // women start at 18
        {"A2+", 1, nullptr, {}, {}},
        {"T18-24", 1, nullptr, {}, {}},
        {"C2-17", 1, nullptr, {}, {}},
        {"M19-49", 1, nullptr, {}, {}},     // 19 starts no bracket
        {"M34-25", 1, nullptr, {}, {}},
        {"M18", 1, nullptr, {}, {}},
        {"M18-49X", 1, nullptr, {}, {}},
        {"X18-49", 1, nullptr, {}, {}},
        {"M65-64", 1, nullptr, {}, {}},
        {"H", 1, nullptr, {}, {}},
        {"", 1, nullptr, {}, {}},
        {"   ", 1, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        char text[16];
        std::strcpy(text, c.typed);
        int16_t a[DEMO_CELLS], b[DEMO_CELLS];
        int rc = edit_demo(text, a, b);
        EXPECT_EQ(rc, c.result) << c.typed;
        // Text and cells are compared only for a valid code that was accepted; the rc test also
        // keeps a wrongly rejected code from reading arrays that were not filled.
        if (c.result != 0 || rc != 0) continue;
        EXPECT_STREQ(text, c.normal) << c.typed;
        EXPECT_EQ(until_end(a), c.a) << c.typed;
        EXPECT_EQ(until_end(b), c.b) << c.typed;
        // until_end also stops at the array's end, so the mark itself is checked in its place,
        // right behind the last cell.
        EXPECT_EQ(a[c.a.size()], DEMO_END) << c.typed;
        EXPECT_EQ(b[c.b.size()], DEMO_END) << c.typed;
    }
}

TEST(EditDemo, NormalFormIsAccepted) {
    const char* typed[] = {"T", "C2+", "m25-34", "p2+", "w18+"};
    for (const char* t : typed) {
        char text[16];
        std::strcpy(text, t);
        int16_t a[DEMO_CELLS], b[DEMO_CELLS];
        ASSERT_EQ(edit_demo(text, a, b), 0) << t;
        std::string once = text;
        ASSERT_EQ(edit_demo(text, a, b), 0) << t;
        EXPECT_EQ(once, text);
        // Six characters and the NUL fill the 7 bytes the header asks callers to provide, as with
        // T12-17.
        EXPECT_LE(std::strlen(text), 6u);
    }
}

}  // namespace
