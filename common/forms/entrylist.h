// The entry list: a linked list of fixed-size records shown as a grid of
// panel fields, one record per row (or per column) and one field per column
// of the record, with a window onto the list. Like the pick list, every
// routine that talks to the driver enters the list's own screen context and
// leaves it again.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Open flags.
enum : uint16_t {
    MQ_SIDEWAYS = 1,    // records side by side (a record is a screen column)
    MQ_STACKED = 2,     // records one above the other; rows = the first count
    MQ_SCROLL = 4,      // moves past the window scroll
    MQ_FIELDWISE = 8,   // next and previous walk field by field, no record highlight
};

// One column of the layout: the slot width in bytes (terminator included)
// and the panel field of that column on the window's first row.
struct MQFLD {
    int16_t width;
    const char* name;
};

struct MQUE {
    char panel[17];
    char group[17];
    char prefix[17];      // upper case
    uint16_t layout;      // open flags & 3
    int16_t rows;         // visible records
    uint16_t count1;      // the two field counts of "FC"
    uint16_t count2;
    LLSTHEAD* list;
    LLSTNODE* cur;        // the record under the cursor
    LLSTNODE* first;      // first visible record
    LLSTNODE* last;       // last visible record
    const MQFLD* flds;
    uint8_t hiattr;       // group record byte 35
    uint8_t loattr;       // group record byte 34
    uint16_t modes;       // MQ_SCROLL, MQ_FIELDWISE
    int16_t ncols;
};

// 0; -1 no memory (*handle null); -3 "GR" failed; -2 "FC" failed.
int MQUEOPEN(const char* panel, const char* group, const char* prefix, LLSTHEAD* list,
             uint16_t flags, const MQFLD* flds, int16_t ncols, MQUE** handle);
// 'A' all rows, 'C' the current record. 0; -1 another letter; -2 no prefix field.
int MQUEREF(MQUE* h, int letter);
// Frees the handle: 0, or the release's failure.
int mqueclos(MQUE* h);
// 0 enter, 1 leave; -1 entering while inside or leaving while outside.
int mquectx(MQUE* h, int leave);
// Cursor moves H E N P U L D R: 0, -1 at an edge (group without mode B), or
// a driver result.
int mquemove(MQUE* h, int letter);
// Scrolls (U L D R) or pages (H E N P) the window; results as mquemove.
int mquescrl(MQUE* h, int letter);
// The current record's data (null when there is none). 0.
int mquegetp(MQUE* h, char** data);
// 1-based position of b counted forward from a.
int mquepos(LLSTNODE* a, LLSTNODE* b);
// Inserts a copy of `record` (zero bytes when null) after the current record:
// 0 or a list code (1, 3, 6, 9).
int mqueadd(LLSTHEAD* list, MQUE* h, const void* record);
// Deletes the current record: 0 or a list code (1, 4, 7).
int mquedel(LLSTHEAD* list, MQUE* h);

// Unlinks and frees a record of the list; when it is on the screen its row is
// unbound first, so that the driver keeps no pointer into freed memory. The
// window is not otherwise adjusted. 0 or a list code.
int mque_free(MQUE* h, LLSTNODE* node);
