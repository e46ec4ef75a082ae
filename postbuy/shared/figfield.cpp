/*
 * Right-aligns a string or a whole number in a fixed-width field, padding with blanks on the left
 * and writing no terminating NUL. A text exactly as wide as the field still fits.
 */
#include "postbuy/shared/figfield.h"

#include <cstdint>
#include <cstring>

#include "formats/digits.h"

void fig_put(char* field, int width, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    if (n > width) {
        std::memset(field, '*', width);
        return;
    }
    std::memset(field, ' ', width - n);
    std::memcpy(field + width - n, text, n);
}

void fig_int(char* field, int width, long value) {
    // the text "%ld" writes, put as fig_put puts it
    const unsigned long m = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // The minus sign takes a place: -12 needs 3, so width 2 gives "**".
    const int n = digit_count(m) + (value < 0 ? 1 : 0);
    if (n > width) {
        std::memset(field, '*', width);
        return;
    }
    // The digits are laid down backwards from the field's end, so p is the first digit.
    char* p = m <= UINT32_MAX ? put_digits(static_cast<uint32_t>(m), field + width) : put_digits(m, field + width);
    if (value < 0) *--p = '-';
    std::memset(field, ' ', static_cast<size_t>(p - field));
}

std::string fig_text(int width, long value) {
    std::string t(static_cast<size_t>(width), ' ');
    fig_int(t.data(), width, value);
    return t;
}
