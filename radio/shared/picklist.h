// PICKLIST: the pop-up list of the header programs' market help and book
// help, in a double-framed window over rows 5-22, centred.
#pragma once
#include <string>
#include <vector>

enum : int { PICK_TAKES = 1, PICK_BOOKS = 2 };

// The text an item shows: a market item ("751030DENVER": number, file code,
// name) as the number, two blanks and the name in 35 columns; a book item
// between vertical bars.
std::string pick_shown(const std::string& item, bool books);

// The list's cursor and first row after a key, in a window of `rows`
// rows; the message a limit shows ("" when none). Keys are the console's
// codes.
struct PickView {
    int current = 0;   // 0-based
    int top = 0;       // item on the window's first row
};
struct PickLimits {
    const char *top, *bottom, *first_page, *last_page;
};
extern const PickLimits PICK_LIMITS;   // "At Top of List." ...
std::string pick_step(PickView* v, int n, int key, int rows = 16, const PickLimits& limits = PICK_LIMITS);
// The next item after `from` (wrapping) whose first character other than a
// blank is `c`; -1 when none.
int pick_jump(const std::vector<std::string>& shown, int from, char c);

// mode: in, PICK_TAKES and PICK_BOOKS; out, the ending key (13 or 27).
// keys: in, the characters a typed letter or digit may jump to; out in
// market mode, the chosen market's name. number: in, the item highlighted
// first (1-based); out, the chosen market's number, or in book mode the
// chosen item (1-based).
void PICKLIST(int& mode, std::string& keys, int& number, const std::vector<std::string>& items, int colour_set);
