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

// A bar whose keys differ: the item Esc takes and the moves of the highlight
// (-1 for a key that does not move it; `empty3` when item 3 is empty).
struct BarKeys {
    int esc_choice;
    int (*move)(int choice, int key, int last, bool empty3);
};
void MENUBAR(const std::vector<std::string>& labels, const std::vector<int>& columns, int& choice, int last,
             const BarKeys& keys);

// The station schedule's bar of items 0..5 over two rows of three: no item
// skipped, Up and Down between the rows, the letters N S D P M.
int station_bar_move(int choice, int key, int last, bool empty3);
