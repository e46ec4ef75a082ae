// The field editors of the radio programs: EDITTEXT, a one-line text editor,
// and EDITNUM, a labelled text or number field laid out through a digit
// mask. On entry `option` holds the option bits; on return, the key that
// ended the editing: a character code (Esc 27, Enter 13, Tab 9), -13 when
// typing ended it, or the scan code of an extended key (F10 68, Up 72, ...).
#pragma once
#include <string>

enum : int {
    ED_F1 = 1, ED_CTRLHOME = 4, ED_FIRSTCLEARS = 8, ED_LASTENDS = 16, ED_PAGES = 32, ED_F2F5 = 64,
    // The cost grid's variant: Ins as the first key, on the first character
    // or digit, ends the editing (82); the "Ins" sign is written without a window.
    ED_INSFIRST = 128,
};
constexpr int ED_TYPED = -13;

void EDITTEXT(std::string& text, int row, int column, int colour, char low, char high, const std::string& allowed,
              const std::string& ending, int& option);

void EDITNUM(const std::string& label, int label_colour, std::string& value, int row, int column, int colour,
             int decimals, char low, char high, const std::string& allowed, int& option);

// EDITNUM's number field, without a label, whose first key (a console key
// code) was read by the caller before it knew the field would be edited.
void editnum_key(int key, std::string& value, int row, int column, int colour, int decimals, int& option);

// -1 when the character is acceptable in mode -1 (not in the allowed set) or
// mode 0 (in the allowed set, or between low and high when the set is empty).
int RANGECHK(char c, int mode, const std::string& allowed, char low, char high);
