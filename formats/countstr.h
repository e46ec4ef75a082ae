// Counted strings of the television buying program's files: a 16-bit count n,
// then n bytes: the text and its closing zero byte. n = 0 is "no text".
#pragma once
#include <string>

#include "formats/bytestream.h"

struct CountStr {
    bool present = false;
    std::string text;   // without the closing zero
};

CountStr countstr(const std::string& text);   // a present text
CountStr countstr_none();

// Writes the text up to its first zero byte.
void wr_countstr(ByteWriter* w, const CountStr& s);
// Reads one; the text ends at the first zero byte of the n bytes (all n bytes
// when none is zero). A count running past the end sets r->short_read.
CountStr rd_countstr(ByteReader* r);
