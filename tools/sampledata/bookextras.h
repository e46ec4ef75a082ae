// Television files beside the sample's books (see bookextras.cpp).
#pragma once
#include <string>

#include "formats/book.h"
#include "tools/sampledata/sample.h"

bool write_book_extras(const std::string& root);

// A book whose market total (station 5000) lacks its records of the day
// slots of `slots` (bit s: slot s): its index entry stays, those slots empty.
BookFile book_lacking_market_total(const SampleMarket& m, int book, int slots);
// Where the sample PC holds such a book of ATLANTA (market 105): its third
// book without the Monday-to-Friday and weekend records of the market total,
// in variants/tv/nohut/ under the book's own file name.
constexpr int NOHUT_BOOK = 2, NOHUT_SLOTS = 0xE0;
