// The book months of a schedule: the book-month list of the flight, the
// screen on which each flight month gets its ratings book, and the marking of
// the spots of a month whose book changed.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// One node a flight month, in calendar order: the flight month as a month/year
// text ("NOVEMBER 1987") at 0, the book month at BOOK_COL (empty or blanks
// when none is chosen), each at most 14 characters and a NUL.
constexpr int PBOOK_NODE = 30;
constexpr int PBOOK_TEXT = 15;
constexpr int BOOK_COL = 15;
extern LLSTHEAD* pbook;

// Set by a save and quit on the book months of a schedule whose ratings were
// current: the data files screen then goes on to save as. The command menu
// clears it.
extern int16_t bkquit;
// The first flight month before the flight start moved earlier (a month/year
// text, empty when none): the rows before it get no D record.

// Builds pbook from the flight dates of recc and the D records. 0.
int bldbook();
// Appends the flight months first..last of the two-digit year to pbook.
void addmonth(int first, int last, int yy);
// Puts the new book month (MMYYYY) into the spots of the flight month
// (MMYYYY) and clears what the ratings collection wrote into them.
void pb04(const char* fltmonth, const char* bkmonth);
