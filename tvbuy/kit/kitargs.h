// Typed arguments of the kit's messages and trace: each value keeps its kind,
// and a text is formatted only with what it was given.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct KitArg {
    enum Kind { INT, REAL, TEXT } kind;
    long long i = 0;
    double d = 0;
    std::string s;
    KitArg(int v) : kind(INT), i(v) {}
    KitArg(long v) : kind(INT), i(v) {}
    KitArg(long long v) : kind(INT), i(v) {}
    KitArg(unsigned v) : kind(INT), i(v) {}
    KitArg(unsigned long v) : kind(INT), i(static_cast<long long>(v)) {}
    KitArg(unsigned long long v) : kind(INT), i(static_cast<long long>(v)) {}
    KitArg(double v) : kind(REAL), d(v) {}
    KitArg(const char* v) : kind(TEXT), s(v ? v : "") {}
    KitArg(const std::string& v) : kind(TEXT), s(v) {}
};
using KitArgs = std::vector<KitArg>;

// printf-style formatting of the conversions d i u x X o c s f e g and %%,
// with flags, width, precision and length letters. A conversion with no
// argument left, or of another kind (a number for %s, a text for %d), gives
// nothing; '*' widths are not taken.
std::string kit_format(const std::string& text, const KitArgs& args);
