// The split screen under the ranking and cost screens: the calling
// screen's list in four rows at the top, the schedule's lines below.
#pragma once

struct Session;

// What the calling screen lends the split screen.
struct SplitUpper {
    // Draws its list in the rows given (the highlight shown when `focus`).
    void (*draw)(void* context, int top_row, int rows, bool focus) = nullptr;
    // A key for the list (Up, Down, PgUp, PgDn, Home, End): true when taken.
    bool (*key)(void* context, int key) = nullptr;
    // The spot record number highlighted, 0 for none.
    int (*spot)(void* context) = nullptr;
    void* context = nullptr;
};

// The list the next split_screen shows; null for none. The split screen
// forgets it when it ends.
void split_lend(const SplitUpper* upper);
