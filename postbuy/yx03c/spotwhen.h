// The texts of a spot's air date and time on its spot detail line: the same
// for every spot of one date and time, so kept once worked out. And the
// spot detail line itself, from those and its other columns' texts.
#pragma once
#include <cstddef>
#include <string_view>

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
// The spot detail line, its 133 columns and the sort key after them, into
// `out` (`cap` bytes with the NUL) as printf's field widths write it: the
// line's length. Columns that fit their widths are put in place; anything
// else is written field by field.
size_t spot_line(const SpotWhen& when, const SpotCols& cols, char* out, size_t cap);
// The same, always written field by field.
size_t spot_line_fields(const SpotWhen& when, const SpotCols& cols, char* out, size_t cap);
