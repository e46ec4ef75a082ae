/*
 * Checks the mapping of demographics to the twelve standard ones, the universes summed for them
 * and the choice of a data group. The tables give plain inputs and expected results, and no files
 * are read.
 */
#include "radio/shared/qualdemo.h"

#include <gtest/gtest.h>

namespace {

// Flags the cells from..to, both ends included; a range across 7 and 8 covers both sexes.
std::array<int16_t, 16> cells(int from, int to)
{
    std::array<int16_t, 16> c{};
    for (int i = from; i <= to; ++i)
        c[static_cast<size_t>(i)] = 1;
    return c;
}

// Sex comes from the cells and age from the name, each without regard to the other. "Teens" has no
// digits and just cell 8, a women's cell, so it becomes Women 18+, q = 4 x 1 + 0.
TEST(QualDemo, TheDemographicMapsToOneOfTwelve)
{
    struct Case {
        std::array<int16_t, 16> cells;
        const char* name;
        size_t len;
        int q;
        const char* label;
    } cases[] = {
        {cells(2, 5), "Men 25-54", 5, 2, "Men 25-54"},
        {cells(10, 13), "Women 25-54", 5, 6, "Women 25-54"},
        {cells(0, 15), "Adults 25-54", 5, 10, "Adults 25-54"},
        {cells(1, 4), "Men 18-49", 5, 1, "Men 18-49"},
        {cells(3, 14), "Adults 35-64", 5, 11, "Adults 35-64"},
        {cells(1, 15), "Adults 18+", 5, 8, "Adults 18+"},
        {cells(2, 3), "Men 25-34", 5, 0, "Men 18+"},            // no standard age: 18+
        {cells(0, 15), "Persons 12+", 5, 8, "Adults 18+"},
        {cells(2, 13), "Adults 25-54 x", 5, 10, "Adults 25-54"},   // five characters compared
        {cells(2, 13), "Adults 25-54 x", 0, 8, "Adults 18+"},      // the whole rest compared
        {cells(8, 8), "Teens", 5, 4, "Women 18+"},
    };
    for (const Case& c : cases) {
        const StdDemo d = std_demo(c.cells, c.name, c.len);
        EXPECT_EQ(d.q(), c.q) << c.name;
        EXPECT_EQ(std_demo_label(d), c.label) << c.name;
    }
}

TEST(QualDemo, UniversesSumTheCellsOfTheSexAndAge)
{
    std::array<long, 16> u{};
    // With a separate power of two in each cell, a sum shows exactly which cells went in. The sums
    // stay below 2^24, so a float holds them without rounding.
    for (size_t c = 0; c < 16; ++c)
        u[c] = static_cast<long>(1) << c;   // each cell its own bit
    const std::array<float, 12> all = std_demo_universes(u);
    // Bits 1 to 7: bit 0, the youngest column, is in none of the standard ages.
    EXPECT_EQ(all[0], 0xFE);          // men 18+: 18-24 .. 65+
    EXPECT_EQ(all[1], 0x1E);          // men 18-49
    EXPECT_EQ(all[2], 0x3C);          // men 25-54
    EXPECT_EQ(all[3], 0x78);          // men 35-64
    // The men's pattern moved up by eight bits, as the women's cells start at 8.
    EXPECT_EQ(all[4], 0xFE00);        // women 18+
    EXPECT_EQ(all[6], 0x3C00);        // women 25-54
    EXPECT_EQ(all[10], 0x3C3C);       // adults 25-54
    EXPECT_EQ(all[11], 0x7878);       // adults 35-64
}

TEST(QualDemo, TheGroupFallsBackToAdultsThenPersons)
{
    // Sex, then age. The ages differ but have no effect, since qual_group looks at the sex alone.
    const StdDemo men{1, 3}, women{2, 1}, adults{3, 3};
    struct Case {
        StdDemo d;
        std::array<bool, 4> data;
        bool persons;
        int group;
    } cases[] = {
        {men, {true, true, true, true}, false, 3},
        {women, {true, true, true, true}, false, 4},
        {adults, {true, true, true, true}, false, 2},
        {men, {true, true, false, true}, false, 2},     // no men's data: adults
        {women, {true, false, true, false}, false, 1},  // nor adults': persons 12+
        {adults, {true, false, true, true}, false, 1},
        {adults, {false, false, false, false}, false, 0},
        {adults, {true, true, true, true}, true, 1},    // "Persons 12+"
        {adults, {false, true, true, true}, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qual_group(c.d, c.data, c.persons), c.group) << c.d.q() << " " << c.persons;
}

}  // namespace
