/*
 * Checks the book texts, the survey search and the help items against literal tables. The parse
 * table pairs each text with its result code and expected choice, the search table pairs a choice
 * and service with the base name wanted. A failing parse case prints its text, so a row can be
 * found from the message.
 */
#include "radio/shared/bookentry.h"

#include <gtest/gtest.h>

TEST(BookEntry, TextsOfOneBookAndOfAnAverage)
{
    struct Case {
        const char* text;
        int rc, season, year, books;
    } cases[] = {
        {"W87", BOOK_OK, 1, 87, 1},
        {"w87", BOOK_OK, 1, 87, 1},
        {"187", BOOK_OK, 1, 87, 1},
        {"sp88", BOOK_OK, 2, 88, 1},
        {"Su 87", BOOK_OK, 3, 87, 1},
        {"F862", BOOK_OK, 4, 86, 2},
        {"387", BOOK_OK, 3, 87, 1},
        {"F890", BOOK_OK, 4, 89, 1},
        {"F892", BOOK_OK, 4, 89, 2},   // not the year 92
        {"w 99", BOOK_OK, 1, 99, 1},
        {"AV SP87-SU87", BOOK_OK, 3, 87, 2},
        {"av wi87-sp87-su87", BOOK_OK, 3, 87, 3},
        {"AV FA86-WI87-SP87-SU87", BOOK_OK, 3, 87, 4},
        {"AV SP87-SU87    ", BOOK_OK, 3, 87, 2},   // trailing blanks are not its length
        {"AV SU87", BOOK_NOSEASON, 0, 0, 1},       // 7 characters: no number of books
        {"AV SP87-SU87-", BOOK_NOYEAR, 0, 0, 1},
        {"AV SP87-XX87", BOOK_NOSEASON, 0, 0, 1},
        {"S87", BOOK_SPSU, 0, 0, 1},
        {"SX87", BOOK_SPSU, 0, 0, 1},
        {"W84", BOOK_NOYEAR, 0, 0, 1},
        {"", BOOK_NOYEAR, 0, 0, 1},
        {"87", BOOK_NOSEASON, 0, 0, 1},
        {"X87", BOOK_NOSEASON, 0, 0, 1},
    };
    for (const Case& c : cases) {
        BookChoice b;
        EXPECT_EQ(book_parse(c.text, &b), c.rc) << c.text;
        // After a refusal only the code is compared; the zeros in those rows are placeholders.
        if (c.rc != BOOK_OK)
            continue;
        EXPECT_EQ(b.season, c.season) << c.text;
        EXPECT_EQ(b.year, c.year) << c.text;
        EXPECT_EQ(b.books, c.books) << c.text;
    }
    EXPECT_EQ(book_refusal(BOOK_SPSU), "You have not correctly specified Spring or Summer.  Please try again.");
}

TEST(BookEntry, TheLettersOfTheServiceAreTriedInTheirOrder)
{
    // "031SP891" stands before "031SP89M" on purpose: a search that followed the list instead of
    // the letters would return the wrong one.
    const std::vector<std::string> books = {"031SP891", "031SP89M", "031SP89A", "030FA89G", "030FA89F"};
    struct Case {
        BookChoice b;
        bool birch;
        const char* want;
    } cases[] = {
        {{2, 89, 1}, false, "031SP89M"},   // "M" before "1"
        {{2, 89, 2}, false, ""},
        {{4, 89, 2}, true, "030FA89G"},
        {{4, 89, 1}, true, "030FA89F"},
        {{1, 89, 1}, true, ""},
    };
    for (const Case& c : cases) {
        // The market code is taken from the wanted name; cases that expect no match search market
        // "031".
        const std::string code = std::string(c.want).empty() ? "031" : std::string(c.want).substr(0, 3);
        EXPECT_EQ(book_find(code, c.b, c.birch, books), c.want);
    }
    // With no "M" book present the search falls to the next letter, "1", which comes before "T".
    EXPECT_EQ(book_find("031", {2, 89, 1}, false, {"031SP891", "031SP89T"}), "031SP891");
}

TEST(BookEntry, HelpItemsAndTheBooksOfAText)
{
    // The trailing blanks matter: "Current" is padded to the 14 characters of "2-book average".
    EXPECT_EQ(book_item("030FA89F"), " Fall   1989  Metro  Current       ");
    EXPECT_EQ(book_item("030FA89G"), " Fall   1989  Metro  2-book average");
    EXPECT_EQ(book_item("031SP89A"), " Spring 1989    ADI  Current       ");
    EXPECT_EQ(book_item("031WI88W"), " Winter 1988    TSA  4-book average");
    EXPECT_EQ(book_count("AV SP87-SU87"), 2);
    EXPECT_EQ(book_count("F862"), 1);
    // Seven characters match no average length, so the count falls back to one.
    EXPECT_EQ(book_count("AV SP87"), 1);
}
