// The texts of a spot's air date and time on its spot detail line: the same
// for every spot of one date and time, so kept once worked out. And the
// spot detail line itself, from those and its other columns' texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class ColText;

// The air time "hh:mma", the date "MM/DD/YY", the sort date (the Julian day,
// five wide) and the 24-hour clock of the sort key.
struct SpotWhen {
    char airtime[8];
    char airdate[9];
    char sortdate[8];
    char mil[8];
    // Whether each text fits its column; then the line's columns 28-51 (the
    // time, the date and their rules) and the sort key as the line has them.
    bool fits;
    char cols[24];
    char key[9];
};

// Worked out from the record's MMDDYY date and hhmm-and-letter time.
void spot_when(const char* spotdate, const char* spottime, SpotWhen* when);
// The same, kept from an earlier call for that date and time when there was one.
const SpotWhen& spot_when_kept(const char* spotdate, const char* spottime);

// The texts of a spot detail line's other columns: the weeks averaged, the
// cost, the program, the impressions (thousands) and their symbol, the
// rating and its symbol, the CPP and the CPM.
struct SpotCols {
    std::string_view datawk, cost, pgm, imp, impsym, rtg, rtgsym, cpp, cpm;
};
// Whether one of the `Bytes` (4 or 8) bytes at `p` is a NUL.
template <size_t Bytes>
bool field_has_nul(const char* p) {
    using Word = std::conditional_t<Bytes == 4, uint32_t, uint64_t>;
    static_assert(Bytes == sizeof(Word));
    constexpr Word ones = static_cast<Word>(0x0101010101010101ULL), highs = static_cast<Word>(0x8080808080808080ULL);
    Word w;
    std::memcpy(&w, p, Bytes);
    return ((w - ones) & ~w & highs) != 0;
}

// A record's text field of `Width` bytes (4 to 16) up to its first NUL, as
// strnlen reads it: a field with no NUL found in two overlapping loads.
template <size_t Width>
std::string_view spot_field(const char* field) {
    static_assert(Width >= 4 && Width <= 16);
    constexpr size_t load = Width >= 8 ? 8 : 4;
    if (!field_has_nul<load>(field) && !field_has_nul<load>(field + Width - load)) return std::string_view(field, Width);
    return std::string_view(field, strnlen(field, Width));
}

// The spot detail line, its 133 columns and the sort key after them, into
// `out` (`cap` bytes with the NUL) as printf's field widths write it: the
// line's length. Columns that fit their widths are put in place; anything
// else is written field by field.
size_t spot_line(const SpotWhen& when, const SpotCols& cols, char* out, size_t cap);
// The same, always written field by field.
size_t spot_line_fields(const SpotWhen& when, const SpotCols& cols, char* out, size_t cap);

// A figure of the line as its column shows it: rnd_fit(v, places, width)
// (no stars given) and rounded(v, places), the same for every spot with the
// same value, so kept once worked out (by the value's bits). A column wider
// than 7 is not kept: `used` is false and only `back` holds.
struct SpotFit {
    uint64_t bits;
    int16_t places, width;
    uint8_t len;
    bool used;
    char text[8];
    double back;
};
const SpotFit& spot_fit_kept(double v, int places, size_t width);
// The kept text into a column, as rnd_fit puts it there (a copy: the kept
// entry may be another value's after the next call); the entry.
const SpotFit& spot_fit(ColText* col, double v, int places, size_t width);
// rnd_fit(col, v, 2, 6) of a CPP or CPM: figures from 0 to 10,000 written
// here with the same rounding, any other through rnd_fit.
void spot_cost_fit(ColText* col, double v);
