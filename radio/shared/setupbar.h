// The command bar of the set-up programs: Process, Modify and Save in a
// double-framed window over rows 20-22.
#pragma once

enum : int { BAR_PROCESS = 0, BAR_MODIFY = 1, BAR_SAVE = 2 };

// The bar from column `left` to `right`; the choice taken. P, M, S
// highlight their item, Enter takes it, Esc takes Modify, Alt-F10 asks the
// quit question. The header's bar moves with Space, Right and Left and
// takes with F10 too; the county selection's also with Tab and Shift-Tab,
// Home and End.
int SETUPBAR(int colour_set, int left, int right, bool counties);

// The highlight after a key; -1 for a key that does not move it.
int setupbar_move(int choice, int key, bool counties);
