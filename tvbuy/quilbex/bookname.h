// Books by index (1 = January 1980, 240 = December 1999): their names, the
// entry of a book field, and the file names of a book of a market.
#pragma once
#include <cstdint>
#include <string>

#include "formats/book.h"

constexpr int MSG_BAD_BOOK = 419;
constexpr int BOOK_INDEX_LAST = 240;

extern const char* const month_names[12];   // "January" .. "December"

bool book_index_valid(int index);
// "%s, %d": "January, 1989"; empty for an index outside 1-240.
std::string book_name(int index);
// "%3.3s%d": "Jan89".
std::string book_short(int index);

// The check of every book field: leading blanks, a month name (its first
// three letters, either case) or number 1-12, any non-digits, then the year
// 80-99 or 1980-1999; trailing blanks. A blank entry is no book (0).
// 0 with *index set, or MSG_BAD_BOOK after showing it.
int book_entry(const char* text, int16_t* index);

// "%s%s%3.3d%5.5s" and the extension of the kind: the data path of
// client.ctl, "arb\" for markets from 1000 on, the code modulo 1000 and the
// book's five characters. Empty for a market outside 1-999 and 1001-1999 or
// an index outside 1-240.
std::string tv_book_file(int market, int index, BookFileKind kind);
