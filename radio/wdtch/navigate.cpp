/*
 * Turns a field and the key that ended it into the next field: up and down follow the field
 * numbers as a ring, sideways moves come from two tables, and fields that may not be run are then
 * stepped over.
 */
#include "radio/wdtch/navigate.h"

#include "platform/console/keycodes.h"

namespace {

int right_of(int f)
{
    static const int to[FIELDS + 1] = {0, 6, 6, 7, 8, 8, 2, 4, 9, 14, 15, 16, 17, 18, 10, 11, 12, 13, 19, 1};
    return to[f];
}

int left_of(int f)
{
    // Not the reverse of right_of: 5 leads right to 8, but 8 leads left to 4.
    static const int to[FIELDS + 1] = {0, 19, 6, 6, 7, 8, 1, 3, 4, 8, 14, 15, 16, 17, 9, 10, 11, 12, 13, 13};
    return to[f];
}

}  // namespace

int field_after(int field, int key, bool (*open)(int field, void* ctx), void* ctx)
{
    int f = 0;
    bool forward = true;
    switch (key) {
    case CK_ENTER:
    case CK_DOWN: f = field == FIELDS ? 1 : field + 1; break;
    case CK_UP:
        f = field == 1 ? FIELDS : field - 1;
        forward = false;
        break;
    case CK_RIGHT:
    case CK_TAB: f = right_of(field); break;
    case CK_LEFT:
    case CK_SHIFT_TAB:
        f = left_of(field);
        forward = false;
        break;
    case CK_HOME: f = 1; break;
    case CK_END:
        f = FIELDS;
        forward = false;
        break;
    default: return 0;
    }
    // Passing over goes by field number, not by the tables; the guard ends it after 19 steps if no
    // field is open.
    for (int guard = 0; guard < FIELDS && !open(f, ctx); ++guard)
        f = forward ? (f == FIELDS ? 1 : f + 1) : (f == 1 ? FIELDS : f - 1);
    return f;
}
