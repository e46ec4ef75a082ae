// Demographic codes ("M18-49", "A25+", "T", "HH", ...) and the ratings book
// cells they sum.
#pragma once
#include <cstdint>

constexpr int DEMO_CELLS = 20;      // room in each list, the end mark 99 included
constexpr int16_t DEMO_END = 99;

// Checks a demographic text and rewrites it in its normal form in place (the
// buffer must hold 7 bytes: "T" becomes "T12-17"). Fills cells A (rating cells
// 0-21 of a quarter-hour record) and cells B (universe cells 0-19 of the
// book's header records), each ended by 99. Returns 0 valid, 1 invalid.
int edit_demo(char* text, int16_t* cells_a, int16_t* cells_b);
