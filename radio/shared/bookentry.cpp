/*
 * Turns a buyer's book text into a season, a year and a number of books, finds the matching survey
 * among a market's books, and formats surveys for the help. book_parse sends "AV" texts to
 * parse_av and scans others itself; its BookChoice then goes to book_find, which builds candidate
 * base names. book_of runs the other way, from base name to choice, and feeds book_item. Base
 * names are laid out as three characters of market code, two of season, two of year and one
 * letter.
 */
#include "radio/shared/bookentry.h"

#include <cctype>

#include "formats/dosfile.h"
#include "formats/textitems.h"
#include "radio/shared/catalogue.h"
#include "radio/shared/fnfmt.h"

namespace {

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// An average text is "AV " and four-character periods with one separator between them, so k books
// take 5k + 2 characters: 12, 17 or 22.
int av_books(size_t length) { return length == 12 ? 2 : length == 17 ? 3 : length == 22 ? 4 : 0; }

// Only the last period is parsed; the number of books comes from the length alone. "AV SP87-SU87"
// gives "SU", 87 and 2 books. The year is tested before the season, and b is written only on
// success.
int parse_av(const std::string& t, BookChoice* b)
{
    const size_t n = t.size();
    if (n < 4 || !digit(t[n - 2]) || !digit(t[n - 1]) || (t[n - 2] - '0') * 10 + (t[n - 1] - '0') < 85)
        return BOOK_NOYEAR;
    std::string code = t.substr(n - 4, 2);
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int season = season_of_code(code);
    const int books = av_books(n);
    if (season == 0 || books == 0)
        return BOOK_NOSEASON;
    b->season = season;
    b->year = (t[n - 2] - '0') * 10 + (t[n - 1] - '0');
    b->books = books;
    return BOOK_OK;
}

}  // namespace

const char* const BOOK_NOSURVEY = "No books are present for this survey period.  Please try again.";

std::string book_refusal(int code)
{
    switch (code) {
    case BOOK_NOYEAR: return "You have not specified an acceptable survey year.  Please try again.";
    case BOOK_SPSU: return "You have not correctly specified Spring or Summer.  Please try again.";
    case BOOK_NOSEASON: return "You have not correctly specified the book season.  Please try again.";
    default: return "";
    }
}

// Never refuses a text: "AV SP87", which book_parse rejects, counts as one book here.
int book_count(const std::string& text)
{
    const std::string t = FNTRIM(text, 2);
    if (t.size() >= 2 && std::toupper(static_cast<unsigned char>(t[0])) == 'A' &&
        std::toupper(static_cast<unsigned char>(t[1])) == 'V')
        return av_books(t.size()) == 0 ? 1 : av_books(t.size());
    return 1;
}

int book_parse(const std::string& text, BookChoice* b)
{
    *b = BookChoice{};
    const std::string t = FNTRIM(text, 2);
    if (t.size() >= 2 && std::toupper(static_cast<unsigned char>(t[0])) == 'A' &&
        std::toupper(static_cast<unsigned char>(t[1])) == 'V')
        return parse_av(t, b);
    // The year: a two-digit window of 85 or more, the leftmost with at most
    // the number of books after it ("F892" is 89, not 92), else the first
    // from the right.
    auto year_at = [&](size_t u) {
        return digit(t[u]) && digit(t[u + 1]) && (t[u] - '0') * 10 + (t[u + 1] - '0') >= 85;
    };
    int at = -1;
    // At most one character may follow the year, the digit for the number of books. In "F892" the
    // window "89" at 1 leaves one character and wins before "92" is looked at.
    for (size_t u = 0; u + 2 <= t.size() && at < 0; ++u)
        if (year_at(u) && t.size() - (u + 2) <= 1)
            at = static_cast<int>(u);
    // Reached when more than one character follows the year, as in "W87XX", where the scan from
    // the right finds "87" at 1.
    for (int i = static_cast<int>(t.size()) - 2; i >= 0 && at < 0; --i)
        if (year_at(static_cast<size_t>(i)))
            at = i;
    if (at < 0)
        return BOOK_NOYEAR;
    const size_t y = static_cast<size_t>(at);
    // The season: the first character before the year other than a blank.
    size_t s = 0;
    while (s < y && t[s] == ' ')
        ++s;
    // A year with nothing but blanks before it, such as "87", has no season.
    if (s >= y)
        return BOOK_NOSEASON;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[s])));
    int season = 0;
    if (c == 'W')
        season = 1;
    else if (c == 'F')
        season = 4;
    else if (c >= '1' && c <= '4')
        season = c - '0';
    else if (c == 'S') {
        // S alone fits both Spring and Summer, so the very next character must decide: "S87" is
        // refused with BOOK_SPSU.
        const char next = s + 1 < t.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(t[s + 1]))) : ' ';
        if (next == 'P')
            season = 2;
        else if (next == 'U')
            season = 3;
        else
            return BOOK_SPSU;
    } else {
        return BOOK_NOSEASON;
    }
    b->season = season;
    b->year = (t[y] - '0') * 10 + (t[y + 1] - '0');
    // A digit straight after the year: the books averaged (0 is one).
    if (y + 2 < t.size() && digit(t[y + 2]))
        b->books = t[y + 2] >= '1' && t[y + 2] <= '4' ? t[y + 2] - '0' : 1;
    return BOOK_OK;
}

std::string book_find(const std::string& code, const BookChoice& b, bool birch, const std::vector<std::string>& books)
{
    // Entry n - 1 lists the letters for an n-book survey in order of preference; the other service
    // has a single letter for each n.
    static const char* const arbitron[] = {"M1AT6", "N2BU7", "O3CV8", "P4DW9"};
    const int n = b.books >= 1 && b.books <= 4 ? b.books : 1;
    const std::string letters = birch ? std::string(1, "FGHI"[n - 1]) : arbitron[n - 1];
    std::string year = std::to_string(b.year % 100);
    // Pads a one-digit year to the two places of the name, 5 becoming "05".
    year.insert(0, 2 - year.size(), '0');
    // Letters form the outer loop, so an earlier letter wins wherever its book stands in the list.
    for (char letter : letters) {
        const std::string want = code.substr(0, 3) + season_code(b.season) + year + letter;
        for (const std::string& book : books)
            if (book.substr(0, 8) == want)
                return want;
    }
    return "";
}

// A name under eight characters gives the default choice. "030FA89G" gives season 4, year 89 and 2
// books; an unreadable year becomes 0, and a letter without a book count stands for one book.
BookChoice book_of(const std::string& base)
{
    BookChoice b;
    if (base.size() < 8)
        return b;
    b.season = season_of_code(base.substr(3, 2));
    b.year = digit(base[5]) && digit(base[6]) ? (base[5] - '0') * 10 + (base[6] - '0') : 0;
    b.books = letter_books(base[7]) == 0 ? 1 : letter_books(base[7]);
    return b;
}

// Each part has a fixed width so that help items line up: 7 for the season, 5 for the area, 14 for
// the books. The base needs at least five characters, since substr(5, 2) throws on a shorter one.
std::string book_item(const std::string& base)
{
    static const char* const seasons[] = {" Winter", " Spring", " Summer", " Fall  "};
    static const char* const areas[] = {"     ", "Metro", "  ADI", "  TSA"};
    const BookChoice b = book_of(base);
    const std::string season = b.season >= 1 ? seasons[b.season - 1] : "       ";
    const std::string books = b.books == 1 ? "Current       " : std::to_string(b.books) + "-book average";
    return season + " 19" + base.substr(5, 2) + "  " + areas[letter_area(base.size() >= 8 ? base[7] : ' ')] + "  " +
           books;
}

bool book_describe(const std::string& arb_path, std::string* market, std::string* description)
{
    std::vector<uint8_t> bytes;
    if (fmt_read_file(arb_path.c_str(), &bytes) != 0)
        return false;
    ItemReader r = item_reader(bytes);
    std::string first, second, name, text;
    // Items can only be read in sequence, so the first two are read just to reach the name and the
    // text. The outputs stay untouched when an item is lacking.
    if (!item_text(&r, &first) || !item_text(&r, &second) || !item_text(&r, &name) || !item_text(&r, &text))
        return false;
    if (!text.empty() && text[0] == ' ')
        text = text.size() > 5 ? text.substr(5) : "";
    *market = name.substr(0, 26);
    *description = text.substr(0, 22);
    return true;
}
