// Demographic targets: a demo object of the screen file names a mask of the
// ratings records' cells 0-17; its value is the sum of those cells.
#pragma once
#include <cstdint>
#include <string>

#include "formats/book.h"
#include "tvbuy/kit/wmbfile.h"

constexpr int MSG_NO_DEMO = 456;

// The name as demo objects are looked up: upper case, blanks removed.
std::string demo_key(const char* name);
// The cell mask of the demo object of that name: 0, or MSG_NO_DEMO after
// message 456 with the name.
int demo_mask(WmbDirectory* dir, const char* name, uint32_t* mask);
// The sum of the demographic's cells in a quarter-hour record.
int demo_sum_record(WmbDirectory* dir, const char* name, const uint8_t rec[BOOK_REC], int64_t* sum);
// The sum of its cells' universes in the 204 header bytes of a book;
// `hh_alt` takes the second household universe for cell 0.
int demo_sum_universe(WmbDirectory* dir, const char* name, const uint8_t* header, bool hh_alt,
                      int64_t* sum);
