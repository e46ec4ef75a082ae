/*
 * Checks the book letter tables, the step from one area's letter to another's, and the questions
 * asked of a survey list. The lists are written out in the tests, so no data directory is needed.
 */
#include "radio/shared/catalogue.h"

#include <gtest/gtest.h>

TEST(Catalogue, BookLettersByServiceAreaAndBooks)
{
    struct Case {
        char c;
        bool birch;
        // 0 books marks a character that is no book letter; the letter_known check below is
        // derived from it.
        int area, books;
    } cases[] = {
        {'F', true, AREA_METRO, 1}, {'I', true, AREA_METRO, 4}, {'M', false, AREA_METRO, 1},
        {'2', false, AREA_METRO, 2}, {'C', false, AREA_ADI, 3},  {'W', false, AREA_TSA, 4},
        {'6', false, AREA_TSA, 1},   {'K', false, AREA_NONE, 0}, {'5', false, AREA_NONE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letter_birch(c.c), c.birch) << c.c;
        EXPECT_EQ(letter_area(c.c), c.area) << c.c;
        EXPECT_EQ(letter_books(c.c), c.books) << c.c;
        EXPECT_EQ(letter_known(c.c), c.books != 0) << c.c;
    }
}

TEST(Catalogue, TheLetterOfAnotherArea)
{
    // A 0 in the last column means that there is no such letter: Birch has no ADI survey, and the
    // digits have no ADI counterpart.
    struct Case {
        char from;
        int area;
        char to;
    } cases[] = {
        {'A', AREA_METRO, 'M'}, {'B', AREA_TSA, 'U'}, {'N', AREA_ADI, 'B'}, {'P', AREA_TSA, 'W'},
        {'T', AREA_METRO, 'M'}, {'V', AREA_ADI, 'C'}, {'3', AREA_TSA, '8'}, {'9', AREA_METRO, '4'},
        {'M', AREA_METRO, 'M'}, {'F', AREA_ADI, 0},   {'1', AREA_ADI, 0},   {'6', AREA_ADI, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area_letter(c.from, c.area), c.to) << c.from << c.area;
    EXPECT_EQ(letter_pair(false, AREA_TSA, 3), "V8");
    EXPECT_EQ(letter_pair(true, AREA_METRO, 2), "G ");
    EXPECT_EQ(letter_pair(false, AREA_ADI, 1), "A ");
}

TEST(Catalogue, AreasBooksAndServicesOfAList)
{
    const std::vector<std::string> names = {"030FA89F.ARB", "030FA89M.ARB", "030FA89A.ARB", "031SP89M.ARB",
                                            "031SP891.ARB", "031SP896.ARB"};
    // The Birch entry ending in F is passed over, M gives Metro and A gives ADI, so TSA stays off.
    const Areas denver = areas_of(names, false, "030FA89");
    EXPECT_TRUE(denver.on[AREA_METRO]);
    EXPECT_TRUE(denver.on[AREA_ADI]);
    EXPECT_FALSE(denver.on[AREA_TSA]);
    // The shorter prefix takes in three surveys: M and 1 are both Metro, 6 is TSA.
    const Areas tulsa = areas_of(names, false, "031");
    EXPECT_FALSE(tulsa.on[AREA_ADI]);
    EXPECT_TRUE(tulsa.on[AREA_TSA]);
    // Birch gives Metro without consulting the list.
    const Areas birch = areas_of(names, true, "");
    EXPECT_TRUE(birch.on[AREA_METRO]);
    EXPECT_FALSE(birch.on[AREA_ADI]);
    EXPECT_EQ(market_books(names, "030", true), (std::vector<std::string>{"030FA89F"}));
    EXPECT_EQ(market_books(names, "031", false).size(), 3u);
    EXPECT_FALSE(service_present({"031SP89M.ARB"}, true));
    // The index counts from 0, and the lower-case name still matches.
    EXPECT_EQ(survey_index(names, "031sp891"), 4);
    EXPECT_EQ(survey_index(names, "031SP892"), -1);
}
