// The user library of the radio programs: screen and directory services by
// number, on the console's cell buffer. Rows 1..25, columns 1..80;
// attributes are background*16 + foreground (0x84 blinking red).
#pragma once
#include <string>

// Service numbers.
enum : int {
    UL_PRINTAT = 0x73, UL_SCROLLUP = 0xD3, UL_SCROLLDOWN = 0x6B, UL_SCROLLLEFT = 0x9B,
    UL_SCROLLRIGHT = 0xAB, UL_SAVEROW = 0x93, UL_RESTROW = 0x8B, UL_EXISTS = 0xC3,
    UL_FINDFIRST = 0x7B, UL_FINDNEXT = 0x83, UL_FOUNDNAME = 0xB3,
};

// Results of the directory services besides 0 and the DOS codes.
enum : int {
    UL_BADTABLE = -88, UL_NOSEARCH = -99, UL_NOTREADY = 2, UL_BADPATH = 3, UL_NOFILES = 18,
};

// 0x73: the text at (row, col) in the attribute, cut at column 80; the
// cursor does not move.
void ul_printat(const std::string& text, int row, int col, int attr);
// 0xD3: scrolls the rectangle up by `lines`; 0 lines (or as many as it has
// rows) blanks it. Blanks enter in attribute 7.
void ul_scrollup(int top, int left, int bottom, int right, int lines);
// 0x6B: scrolls down, blank lines entering at the top.
void ul_scrolldown(int top, int left, int bottom, int right, int lines);
// 0x9B, 0xAB: moves the rectangle's contents left or right by `cols`.
void ul_scrollleft(int top, int left, int bottom, int right, int cols);
void ul_scrollright(int top, int left, int bottom, int right, int cols);
// 0x93: copies size()/2 cells of the row from the column on into the buffer,
// character then attribute (no further than column 80).
void ul_saverow(std::string& buffer, int row, int col, int colour);
// 0x8B: writes the cells saved by ul_saverow back.
void ul_restrow(const std::string& buffer, int row, int col, int colour);
// 0xC3: 0 when the file exists, else non-zero.
int ul_exists(const std::string& name);
// 0x7B, 0x83, 0xB3: one directory search at a time over the files that
// match the pattern. 0 = a match; UL_NOFILES, UL_NOTREADY, UL_BADPATH,
// UL_NOSEARCH for an empty pattern, or another DOS code.
int ul_findfirst(const std::string& pattern);
int ul_findnext();
// The current match's name (8.3, upper case); empty when none.
std::string ul_foundname();

// The text the callers show for a result of the directory services.
std::string ul_errtext(int code);

// True when the file exists (service 0xC3).
bool FNEXIST(const std::string& name);
