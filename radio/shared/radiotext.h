// The one writer of the radio text files (saved schedules, oldvars.dat, the
// combination and header files): items separated by commas, strings in
// double quotes, numbers in plain decimal, CR LF after each line. A double
// quote inside a string is written as a single quote, so no value can end
// its string early. Reals are written with the digits that read back to
// the same value.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/textitems.h"

std::string rt_str(const std::string& s);
std::string rt_int(long v);
std::string rt_real(float v);
std::string rt_double(double v);

struct RadioText {
    std::string text;
    void line(const std::vector<std::string>& items) { text += item_line(items); }
    // A whole number alone on its line, as the print statement gives it:
    // a blank or minus sign before it, a blank after it.
    void printed(long v) { text += (v < 0 ? "" : " ") + std::to_string(v) + " \r\n"; }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(text.begin(), text.end()); }
};

// Readers of the same items: false at the end or on an item of another kind.
bool rt_read_int(ItemReader* r, int16_t* out);
bool rt_read_real(ItemReader* r, float* out);
bool rt_read_double(ItemReader* r, double* out);
