// Moving through the list of saved schedules: a name at a time in the
// choosing lists, a page at a time in the display.
#include "platform/console/keycodes.h"
#include "radio/wdtck/wdtck.h"

namespace {

const char* const kTop = "At top of list.";
const char* const kBottom = "At bottom of list.";
const char* const kFirst = "First page of list.";
const char* const kLast = "Last page of list.";

}  // namespace

// Rounds up, and an empty list still has one page: 51 names give 1, 52 give 2.
int ck_pages(int count) { return count <= 0 ? 1 : (count + CK_PAGE - 1) / CK_PAGE; }

// Needs at least one name, since with none the last place would be -1. An unchanged place with an
// empty limit means that the key did nothing, which the caller can answer with a tone.
CkMove ck_move(int pos, int count, int key)
{
    const int last = count - 1;
    const int page = pos / CK_PAGE;
    switch (key) {
    case CK_UP:
        return pos > 0 ? CkMove{pos - 1, ""} : CkMove{pos, kTop};
    case CK_DOWN:
        return pos < last ? CkMove{pos + 1, ""} : CkMove{pos, kBottom};
    case CK_LEFT:
    case CK_SHIFT_TAB:
        // A place below 17 is in the first column and has nothing to its left.
        return pos >= CK_ROWS ? CkMove{pos - CK_ROWS, ""} : CkMove{pos, kTop};
    // Columns are numbered on through the pages, so from place 40 the cursor goes to 57, on the
    // second page.
    case CK_RIGHT:
    case CK_TAB:
        // A shorter next column takes the cursor to the last name.
        if (pos / CK_ROWS < last / CK_ROWS)
            return {pos + CK_ROWS < last ? pos + CK_ROWS : last, ""};
        return {pos, kBottom};
    case CK_PGUP:
        return page > 0 ? CkMove{pos - CK_PAGE, ""} : CkMove{pos, kFirst};
    case CK_PGDN:
        // Pages are compared, not places: from 10 of 60, place 61 is past the end, so the cursor
        // stops at 59.
        if (page < ck_pages(count) - 1)
            return {pos + CK_PAGE < last ? pos + CK_PAGE : last, ""};
        return {pos, kLast};
    case CK_HOME:
        return {0, ""};
    case CK_END:
        return {last, ""};
    default:
        return {pos, ""};
    }
}

// The pos returned is a page number here. Up and PgUp make the same move and differ only in the
// message at the limit.
CkMove ck_page_move(int page, int count, int key)
{
    const int last = ck_pages(count) - 1;
    switch (key) {
    case CK_UP:
        return page > 0 ? CkMove{page - 1, ""} : CkMove{page, kTop};
    case CK_DOWN:
        return page < last ? CkMove{page + 1, ""} : CkMove{page, kBottom};
    case CK_PGUP:
        return page > 0 ? CkMove{page - 1, ""} : CkMove{page, kFirst};
    case CK_PGDN:
        return page < last ? CkMove{page + 1, ""} : CkMove{page, kLast};
    case CK_HOME:
        return {0, ""};
    case CK_END:
        return {last, ""};
    default:
        return {page, ""};
    }
}
