// Station-total files (.tot, ARB .tsa): the audiences of each station's total
// area, in the layout of the ratings book file (formats/book.h), with the same
// base name as the book's market-area file. Their header records repeat the
// market-area file's; readers take the universes and survey weeks from the
// market-area file. Their program names are in the .snm (ARB .tnm) file.
#pragma once
#include <string>

#include "formats/book.h"

using StnTotals = BookFile;

inline int stntotals_decode(const std::vector<uint8_t>& bytes, StnTotals* t) {
    return book_decode(bytes, t);
}
inline std::vector<uint8_t> stntotals_encode(const StnTotals& t) { return book_encode(t); }

inline std::string stntotals_path(const std::string& datapath, int market, int month0, int yy) {
    return book_path(datapath, market, month0, yy, BOOK_TOTALS);
}
inline std::string stntotals_names_path(const std::string& datapath, int market, int month0,
                                        int yy) {
    return book_path(datapath, market, month0, yy, BOOK_TOTAL_NAMES);
}

inline int stntotals_read(const char* path, StnTotals* t) { return book_read(path, t); }
