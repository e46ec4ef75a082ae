/*
 * Keys are fed to the line functions without a console, and the resulting text, parts and refusal
 * tones are compared with tables. The last test checks the cells made from finished names.
 */
#include "radio/shared/demoentry.h"

#include <gtest/gtest.h>

namespace {

DemoLine typed(const std::string& keys)
{
    DemoLine l;
    // The tone counts are dropped; a refused key leaves the line unchanged.
    for (char c : keys)
        demo_type(&l, c);
    return l;
}

}  // namespace

TEST(DemoEntry, TypedLinesAndTheirNormalForm)
{
    struct Case {
        const char* keys;
        const char* text;
    } cases[] = {
        {"a2554", "Adults 25-54 "}, {"p2554", "Adults 25-54 "}, {"a1224", "Persons 12-24"}, {"a1217", "Teens 12-17  "},
        {"p1217", "Teens 12-17  "}, {"t", "Teens 12-17  "},     {"w25+", "Women 25+    "}, {"f1834", "Women 18-34  "},
        {"m65+", "Men 65+      "},  {"p1264", "Persons 12-64"},
    };
    for (const Case& c : cases) {
        const DemoLine l = typed(c.keys);
        EXPECT_TRUE(demo_complete(l)) << c.keys;
        EXPECT_EQ(demo_text(demo_normal(l)), c.text) << c.keys;
        // Parsing a normal text and writing it again must give the same 13 characters.
        EXPECT_EQ(demo_text(demo_parse(c.text)), c.text) << c.keys;
    }
}

TEST(DemoEntry, KeysThatDoNotFitArePassedOver)
{
    struct Case {
        const char* before;
        char key;
        int ticks;
    } cases[] = {
        {"", 'x', 2}, {"", '2', 2}, {"a", '7', 2}, {"a", '1', 0}, {"a1", '9', 4}, {"a1", '8', 0},
        {"a25", '1', 2}, {"a25", '2', 2}, {"a25", '3', 0}, {"a253", '5', 4}, {"a25", '+', 0}, {"a35", '3', 2},
        {"a354", '4', 0}, {"a354", '3', 4}, {"t", '1', 2}, {"w25+", '1', 2},
    };
    for (const Case& c : cases) {
        DemoLine l = typed(c.before);
        EXPECT_EQ(demo_type(&l, c.key), c.ticks) << c.before << c.key;
    }
    // Backing up from the empty upper age clears the lower age, then the group, and then has
    // nothing left to clear.
    DemoLine l = typed("a25");
    EXPECT_EQ(demo_part(l), 2);
    EXPECT_TRUE(demo_back(&l));
    EXPECT_EQ(demo_part(l), 1);
    EXPECT_TRUE(demo_back(&l));
    EXPECT_EQ(demo_part(l), 0);
    EXPECT_FALSE(demo_back(&l));
}

TEST(DemoEntry, CellsOfTheLinesAndABlankLineFilledFromBelow)
{
    std::array<std::string, 4> names = {"", "", "Women 25+    ", "Teens 12-17  "};
    Arr2<int16_t, 4, 16> cells;
    demo_cells_of(&names, &cells);
    EXPECT_EQ(cells(0, 0), 2);
    EXPECT_EQ(names[1], "Women 25+    ");
    EXPECT_EQ(names[2], "Teens 12-17  ");
    EXPECT_EQ(names[3], "");
    for (int c = 0; c < 16; ++c) {
        // Women from 25 start at cell 8 + 2 = 10; Teens fill the first cell of each sex.
        EXPECT_EQ(cells(1, c), c >= 10 ? 1 : 0) << c;
        EXPECT_EQ(cells(2, c), c == 0 || c == 8 ? 1 : 0) << c;
        EXPECT_EQ(cells(3, c), 0) << c;
    }
    names = {"", "Men 18-34    ", "Adults 25-54 ", ""};
    demo_cells_of(&names, &cells);
    EXPECT_EQ(cells(0, 0), 2);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(cells(1, c), c == 1 || c == 2 ? 1 : 0) << c;
        // The remainder by 8 folds women onto men, as Adults fill the same ages in both.
        EXPECT_EQ(cells(2, c), (c % 8 >= 2 && c % 8 <= 5) ? 1 : 0) << c;
    }
}
