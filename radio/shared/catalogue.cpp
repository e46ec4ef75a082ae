/*
 * Treats the eighth character of a survey's base name as a code for service, area and number of
 * books, and answers questions about surveys from it. survey_list reads the directory once and
 * builds the list of names; areas_of, market_books, service_present and survey_index then work on
 * that list without going to the disk. derive_letter does look at the disk, to choose between the
 * two letters that letter_pair offers.
 */
#include "radio/shared/catalogue.h"

#include <cctype>
#include <cstring>

#include "radio/shared/userlib.h"

namespace {

constexpr const char* kBirch = "FGHI";
constexpr const char* kArbitron = "ABCDMNOPTUVW12346789";

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// strchr also finds the terminating zero of the set, so a zero character has to be ruled out
// first.
bool in(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

}  // namespace

bool letter_birch(char c) { return in(c, kBirch); }
bool letter_known(char c) { return in(c, kBirch) || in(c, kArbitron); }

int letter_area(char c)
{
    if (in(c, "FGHIMNOP1234"))
        return AREA_METRO;
    if (in(c, "ABCD"))
        return AREA_ADI;
    if (in(c, "TUVW6789"))
        return AREA_TSA;
    return AREA_NONE;
}

int letter_books(char c)
{
    // The row number is the number of books: '2' stands in the second row and gives 2.
    static const char* const rows[] = {"FMA1T6", "GNB2U7", "HOC3V8", "IPD4W9"};
    for (int books = 1; books <= 4; ++books)
        if (in(c, rows[books - 1]))
            return books;
    return 0;
}

char area_letter(char c, int area)
{
    if (letter_birch(c))
        return area == AREA_METRO ? c : 0;
    // A shift of 0 means either that the letter is already of the wanted area or that it has no
    // counterpart there; the test after the chain tells them apart. 'A' to TSA is 'A' + 19 = 'T',
    // while '1' to ADI stays 0 and is refused.
    int shift = 0;
    if (c >= 'A' && c <= 'D')
        shift = area == AREA_METRO ? 12 : area == AREA_TSA ? 19 : 0;
    else if (c >= 'M' && c <= 'P')
        shift = area == AREA_ADI ? -12 : area == AREA_TSA ? 7 : 0;
    else if (c >= 'T' && c <= 'W')
        shift = area == AREA_METRO ? -7 : area == AREA_ADI ? -19 : 0;
    else if (c >= '1' && c <= '4')
        shift = area == AREA_TSA ? 5 : 0;
    else if (c >= '6' && c <= '9')
        shift = area == AREA_METRO ? -5 : 0;
    else
        return 0;
    if (shift == 0)
        return letter_area(c) == area ? c : 0;
    return static_cast<char>(c + shift);
}

std::string letter_pair(bool birch, int area, int books)
{
    const char* table = birch ? "F G H I " : area == AREA_ADI ? "A B C D " : area == AREA_TSA ? "T6U7V8W9" : "M1N2O3P4";
    // Falling back to one book keeps the offset inside the eight characters of the table; 3 books
    // start at offset 4.
    if (books < 1 || books > 4)
        books = 1;
    return std::string(table + 2 * (books - 1), 2);
}

std::string season_code(int season)
{
    static const char* const codes[] = {"WI", "SP", "SU", "FA"};
    return season >= 1 && season <= 4 ? codes[season - 1] : "";
}

int season_of_code(const std::string& code)
{
    for (int s = 1; s <= 4; ++s)
        if (code == season_code(s))
            return s;
    return 0;
}

int survey_list(const std::string& data_dir, std::vector<std::string>* names)
{
    names->clear();
    std::vector<std::string> found;
    int rc = ul_findfirst(data_dir + "*.arb");
    // The limit counts the files found, before the filter below, so fewer than CAT_MAX names may
    // be kept.
    while (rc == 0 && static_cast<int>(found.size()) < CAT_MAX) {
        found.push_back(ul_foundname());
        rc = ul_findnext();
    }
    if (found.empty())
        return rc == 0 ? UL_NOFILES : rc;
    for (const std::string& name : found) {
        // Only an 8-character base name can be a survey.
        if (name.size() != 12 || name[8] != '.' || !letter_known(upper(name)[7]))
            continue;
        if (FNEXIST(data_dir + name.substr(0, 8) + ".rtg"))
            names->push_back(name.substr(0, 12));
    }
    return 0;
}

Areas areas_of(const std::vector<std::string>& names, bool birch, const std::string& prefix)
{
    Areas a;
    if (birch) {
        a.on[AREA_METRO] = true;
        return a;
    }
    for (const std::string& n : names) {
        if (n.size() < 8 || n.compare(0, prefix.size(), prefix) != 0 || letter_birch(n[7]))
            continue;
        a.on[letter_area(n[7])] = true;
    }
    // Letters without an area set entry 0 in the loop, so it is cleared before the result goes
    // out.
    a.on[AREA_NONE] = false;
    return a;
}

std::vector<std::string> market_books(const std::vector<std::string>& names, const std::string& code, bool birch)
{
    std::vector<std::string> out;
    // The first three characters are compared with the whole of the code, so a code of another
    // length matches nothing.
    for (const std::string& n : names)
        if (n.size() >= 8 && n.compare(0, 3, code) == 0 && letter_known(n[7]) && letter_birch(n[7]) == birch)
            out.push_back(n.substr(0, 8));
    return out;
}

bool service_present(const std::vector<std::string>& names, bool birch)
{
    for (const std::string& n : names)
        if (n.size() >= 8 && letter_birch(n[7]) == birch)
            return true;
    return false;
}

int survey_index(const std::vector<std::string>& names, const std::string& base)
{
    const std::string want = upper(base + ".ARB");
    for (size_t i = 0; i < names.size(); ++i)
        if (upper(names[i]) == want)
            return static_cast<int>(i);
    return -1;
}

void derive_letter(std::string* file_base, bool birch, int area, int books, const std::string& data_dir)
{
    // Padding with blanks makes sure that there is an eighth character to replace.
    if (file_base->size() < 8)
        file_base->resize(8, ' ');
    const std::string pair = letter_pair(birch, area, books);
    (*file_base)[7] = pair[0];
    // The second letter is taken without looking for its file. Birch and ADI pairs have a blank
    // there and keep the first letter.
    if (!FNEXIST(data_dir + *file_base + ".arb") && pair[1] != ' ')
        (*file_base)[7] = pair[1];
}
