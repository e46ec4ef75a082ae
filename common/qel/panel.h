// Panel definitions: the definition language shared by panel files (.pnl)
// and the definitions programs hand over with "PLM;"/"PLMP;".
//
//   PDname,r1,c1,r2,c2;HP*,help;
//   GDname;GM*,+modes;GB*,attr;GH*,attr;GT*,freq,dur;HG*,help;   (per group)
//   FDname,r1,c1,r2,c2;HF*,help;FM*,+modes;                        (per field)
//   Z<image>
//
// Field corners count from the panel's top left corner. In a program's
// definition the image is byte code: 0x05 row col (absolute position), 0x01
// attr, 0x02 count char, any other byte a character, ended by ';' and NUL;
// operand bytes may be 0 or ';', so it is read by position. In a panel file
// the image is readable text, one line per panel row (see pnl_parse_file).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Group mode bits, letters A W S V C B U H.
enum : uint16_t {
    GMODE_A = 1, GMODE_W = 2, GMODE_S = 4, GMODE_V = 8,
    GMODE_C = 16, GMODE_B = 32, GMODE_U = 64, GMODE_H = 128,
};

// Longest names a panel may give: a field's name fits the 17-byte buffers
// its callers keep for it, a panel's or a group's the name of a group record.
enum : size_t { PNL_FIELD_NAME_MAX = 16, PNL_NAME_MAX = 33 };

struct PnlField {
    std::string name;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;   // relative to the panel origin
    uint32_t modes = 0;                   // field mode letters, bit ('a' + n) = n
    std::string help;
};

struct PnlGroup {
    std::string name;
    uint16_t modes = 0;
    int normal = -1;                      // GB attribute, -1 when not given
    int high = -1;                        // GH attribute, -1 when not given
    int freq = -1, dur = -1;              // GT tone, -1 when not given
    std::string help;
    std::vector<PnlField> fields;
};

struct PnlCell {
    uint8_t row, col, ch, attr;           // absolute screen position
};

struct PnlDef {
    std::string name;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;   // absolute screen rectangle
    std::string help;
    std::vector<PnlGroup> groups;
    std::vector<PnlCell> image;           // cells drawn, in drawing order
};

// Parses a program's definition. size is the bytes available behind text
// (0: not known; the image then ends at its ';' NUL). Returns true or sets *error.
bool pnl_parse_def(const uint8_t* text, size_t size, PnlDef* def, std::string* error);

// Parses a panel file. The definition commands come first (any layout, lines
// beginning with '#' are comments), then a line holding only "Z", then the
// image, whose lines are:
//   |text    one panel row, from the panel's first row down and from its first
//            column; characters of the PC character set written in UTF-8
//   :keys    the attributes of the row above, one key character per cell
//   =Khh     key K stands for attribute hh (hex); key ' ' is the attribute of
//            cells without a key (07 unless given)
//   #...     a comment
// The whole rectangle is drawn; cells the lines do not reach are blanks.
bool pnl_parse_file(const std::string& text, PnlDef* def, std::string* error);

// Bit of a group mode letter (either case), 0 when it is none.
uint16_t pnl_group_mode_bit(char letter);

