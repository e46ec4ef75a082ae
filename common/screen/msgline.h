// Messages on the top line (row 0) and the bottom line (row 24, columns 0-69).
// Colour letters are the positions in " bgcrmyw BGCRMYW" (0 and 8 blank: clear).
#pragma once

// The text right-aligned on the top line, ending in column 77; blink 'B' or 'b'
// adds 128. Returns 0, or 1 for an unknown colour letter (nothing drawn).
int wr01(const char* text, char colour, char blink);
// The same, left-aligned from column 1.
int wr01l(const char* text, char colour, char blink);
// The text on the bottom line, columns 0-69; a blank colour clears them.
// Returns 0, or 1 for an unknown colour letter.
int wr25(char colour, const char* text);
// The text in red on the bottom line, the error tone, a key, the line cleared.
int msg25(const char* text);
// "<text> not functional yet. Please press any key to continue" in white, the
// error tone, a key, the line cleared.
int msgwrt(const char* text);

// Attribute of a colour letter, -1 when it is none.
int colour_attr(char colour);
