// PICKDEMO: a pop-up list of the header's demographics, over either common
// block.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "radio/shared/arrays.h"
#include "radio/shared/buycommon.h"

// The picker's cursor (0..n-1) after a key code of GETKEY; Enter, F10 and
// Esc leave it.
int pick_move(int cursor, int n, int code);
// The first 14 characters of a name, blank-padded, after one blank.
std::string pick_item(const std::string& name);
// The sum of a row of universes over the demographic's cells.
float demo_sum(const Arr2<int16_t, 4, 16>& demo_cells, int demo, const int16_t* universes);

// The list over rows 10.. of the screen under the prompt: the chosen
// demographic (1..n), or 0 after Esc.
int pick_demo(int colour_set, int current, int n, const std::array<std::string, 4>& names,
              const std::string& prompt = "Use arrows to move to a demographic, then press Enter to select");

// The buying programs' form: `current_demo` set, and `book_universe` of each
// area summed over the new demographic. False after Esc, the demographic kept.
bool PICKDEMO(BuyCommon& c,
              const std::string& prompt = "Use arrows to move to a demographic, then press Enter to select");
