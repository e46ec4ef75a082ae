// The book of a radio header: the buyer's book text ("W87", "sp88",
// "F862", "387", or a multi-book average "AV ..." read from its end), the
// survey it names among a market's books, and the book help.
#pragma once
#include <string>
#include <vector>

struct BookChoice {
    int season = 0;   // 1 winter .. 4 fall
    int year = 0;     // two digits
    int books = 1;    // books averaged, 1..4
};

// Results of book_parse.
enum : int { BOOK_OK = 0, BOOK_NOYEAR = 1, BOOK_SPSU = 2, BOOK_NOSEASON = 3 };
int book_parse(const std::string& text, BookChoice* b);
// The message of a refused text.
std::string book_refusal(int code);
extern const char* const BOOK_NOSURVEY;

// The first of the market's books (base names) that the choice names, by
// the letters of the service tried in their order; "" when none.
std::string book_find(const std::string& code, const BookChoice& b, bool birch, const std::vector<std::string>& books);
// The choice and area a survey's base name stands for.
BookChoice book_of(const std::string& base);
// A book help item: season, year, area and the number of books.
std::string book_item(const std::string& base);

// The market name and book description of a survey's control file (its
// third and fourth items; a description that begins with a blank without
// its first five characters). False when the file cannot be read.
bool book_describe(const std::string& arb_path, std::string* market, std::string* description);

// The books averaged by a book text: an "AV" text by its length (12, 17,
// 22: 2, 3, 4), any other text 1.
int book_count(const std::string& text);
