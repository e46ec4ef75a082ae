// A record added to an ascending keyed list where LLSTADD puts it, found
// from the list's end: for records that come mostly in key order.
#include <cstring>

#include "postbuy/yx03c/build.h"

int add_from_end(LLSTHEAD* list, const void* record) {
    // anything LLSTADD refuses, or searches otherwise, is left to it
    if (list == nullptr || list->check != 4 || list->order != 'a' || (list->kind != 'f' && list->kind != 'v') ||
        record == nullptr)
        return LLSTADD(list, record);
    const size_t size = list->kind == 'f' ? list->size : std::strlen(static_cast<const char*>(record)) + 1;
    if (size_t(list->keyoff) + list->keylen + 1 > size) return LLSTADD(list, record);
    LLSTNODE* const end = llst_end(list);
    const auto* key = static_cast<const unsigned char*>(record) + list->keyoff;
    // after the last record whose key is not above the new one's (LLSTADD
    // puts it before the first whose key is above)
    LLSTNODE* after = list->last;
    while (after != end &&
           std::memcmp(static_cast<const unsigned char*>(llst_rec(after)) + list->keyoff, key, list->keylen) > 0)
        after = after->prev;
    return llst_addafter(list, after, record);
}
