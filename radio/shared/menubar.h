// MENUBAR: the menu bar of the buying programs, two rows of items in a
// framed window over rows 20..23. Item i lies at row 21 + round(i / last),
// at its column; an empty item 3 is never chosen.
#pragma once
#include <string>
#include <vector>

// In the colours of BUYCOMMON's colour set. Returns with `choice` the item taken: Enter or F10 take the highlighted
// one, Esc takes 6.
void MENUBAR(const std::vector<std::string>& labels, const std::vector<int>& columns, int& choice, int last);

// The highlight after a key, as MENUBAR moves it; -1 for a key that does not
// move it.
int menubar_move(int choice, int key, int last, bool empty3);
