/*
 * Turns a typed book into its index, and an index into names or a file path. Inside, months run
 * from 0 to 11 and years are two digits, as book_index takes them.
 */
#include "tvbuy/quilbex/bookname.h"

#include <cctype>
#include <cstdio>

#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"

const char* const month_names[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The digits from *p on as a number (at most five digits are taken).
int number(const char** p, int* count) {
    int v = 0;
    *count = 0;
    while (digit(**p)) {
        // Only five digits enter the value, so it cannot overflow, but all are counted: "001989"
        // counts six and fails the year's length test.
        if (*count < 5) v = v * 10 + (**p - '0');
        ++*count;
        ++*p;
    }
    return v;
}

int month_of(const char* p) {
    for (int m = 0; m < 12; ++m) {
        int i = 0;
        while (i < 3 && p[i] && std::tolower(static_cast<unsigned char>(p[i])) ==
                                    std::tolower(static_cast<unsigned char>(month_names[m][i])))
            ++i;
        // Three matching letters are enough; parse() skips the rest of the name as non-digits.
        if (i == 3) return m;
    }
    return -1;
}

// The book index of a typed entry, 0 for blanks, -1 when it is no book.
int parse(const char* p) {
    while (*p == ' ') ++p;
    if (*p == '\0') return 0;
    int month0 = month_of(p);
    int n = 0;
    if (month0 >= 0) {
        p += 3;
    } else {
        int m = number(&p, &n);
        // "1/89" gives month 1, while "189" is read as one number and refused.
        if (n == 0 || m < 1 || m > 12) return -1;
        month0 = m - 1;
    }
    while (*p && !digit(*p)) ++p;
    int year = number(&p, &n);
    // The digit count decides: 1989 becomes 89 and 89 stays, but 089 and 79 are refused.
    if (n == 4 && year >= 1980 && year <= 1999)
        year -= 1900;
    else if (n != 2 || year < 80)
        return -1;
    while (*p == ' ') ++p;
    if (*p != '\0') return -1;
    return book_index(month0, year);
}

}  // namespace

bool book_index_valid(int index) { return index >= 1 && index <= BOOK_INDEX_LAST; }

std::string book_name(int index) {
    if (!book_index_valid(index)) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s, %d", month_names[book_index_month(index)],
                  1900 + book_index_year(index));
    return buf;
}

std::string book_short(int index) {
    if (!book_index_valid(index)) return "";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3.3s%d", month_names[book_index_month(index)],
                  book_index_year(index));
    return buf;
}

int book_entry(const char* text, int16_t* index) {
    int b = parse(text);
    // A refused entry leaves *index as it was.
    if (b < 0) {
        wk_message(MSG_BAD_BOOK);
        return MSG_BAD_BOOK;
    }
    *index = int16_t(b);
    return 0;
}

std::string tv_book_file(int market, int index, BookFileKind kind) {
    bool kvr = market >= 1 && market <= 999, arb = market >= 1001 && market <= 1999;
    // Market 1000 falls between the two ranges and gets no file name.
    if (!(kvr || arb) || !book_index_valid(index)) return "";
    return book_path(qb_ctl.datapath, market, book_index_month(index), book_index_year(index), kind);
}
