// The pick list: a linked list of text items shown in the fields of one panel
// group, one item per row, with a window onto the list. Every routine that
// talks to the driver enters the list's screen context (its panel and group)
// and leaves it again, so the caller's current panel and group are kept.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Open flags.
enum : uint16_t {
    PQ_SIDEWAYS = 1,    // rows lie side by side: moves R/L instead of D/U
    PQ_FIRSTCOUNT = 2,  // rows = the first field count of "FC"
    PQ_SCROLL = 4,      // a cursor move past the window scrolls
};

struct PQUE {
    char panel[17];
    char group[17];
    char prefix[17];      // upper case
    uint16_t flags;       // open flags
    int16_t rows;         // visible rows
    uint16_t count1;      // the two field counts of "FC"
    uint16_t count2;
    LLSTHEAD* list;
    LLSTNODE* cur;        // the item under the cursor
    LLSTNODE* first;      // first visible item
    LLSTNODE* last;       // last visible item
    uint16_t modes;       // PQ_SCROLL when scrolling
};

// 0; -1 no memory (*handle null); -2 "FC" failed; -3 "GR" failed.
int pqueopen(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             uint16_t flags, PQUE** handle);
// 'A' all rows, 'C' the current row. 0; -1 another letter; -2 no first row field.
int pqueref(PQUE* h, int letter);
// Frees the handle: 0, or the release's failure.
int pqueclos(PQUE* h);
// 0 enter, 1 leave; -1 entering while inside or leaving while outside.
int pquectx(PQUE* h, int leave);
// Window moves U L D R H E N P: 0, -1 at an edge (group without mode B), or a
// driver result.
int pquemove(PQUE* h, int letter);
// Cursor moves H E N D R P U L, scrolling where needed; results as pquemove.
int pquesel(PQUE* h, int letter);
// The current item's data (null when the list is empty). 0.
int pquegetp(PQUE* h, char** data);
// 1-based position of b counted forward from a.
int pquepos(LLSTNODE* a, LLSTNODE* b);
// Moves the cursor to the next item whose text begins with `text` (a pattern):
// 0 found, -1 not found. start: -1 from the current item, else from that row.
int pquefind(PQUE* h, const char* text, int start, int wrap);

// The text of an item, or "" for the end mark of an empty list.
const char* pque_text(const PQUE* h, LLSTNODE* node);
