// A record added to an ascending keyed list where LLSTADD puts it, the place
// found through the list's nodes kept by key instead of a walk of the list.
#include <cstring>

#include "postbuy/yx03c/build.h"

int add_sorted(LLSTHEAD* list, KeyedNodes* nodes, const void* record) {
    // anything LLSTADD refuses, or orders otherwise, is left to it
    if (list == nullptr || list->check != 4 || list->order != 'a' || (list->kind != 'f' && list->kind != 'v') ||
        record == nullptr)
        return LLSTADD(list, record);
    const size_t size = list->kind == 'f' ? list->size : std::strlen(static_cast<const char*>(record)) + 1;
    if (size_t(list->keyoff) + list->keylen + 1 > size) return LLSTADD(list, record);
    auto key_of = [list](const void* rec) {
        return std::string(static_cast<const char*>(rec) + list->keyoff, list->keylen);
    };
    LLSTNODE* const end = llst_end(list);
    if (nodes->size() != list->count) {
        // a list changed by other hands: its nodes taken again
        nodes->clear();
        for (LLSTNODE* n = list->first; n != end; n = n->next) nodes->emplace_hint(nodes->end(), key_of(llst_rec(n)), n);
    }
    // LLSTADD puts it before the first record whose key is above its own
    std::string key = key_of(record);
    const auto above = nodes->upper_bound(key);
    LLSTNODE* after = above == nodes->end() ? list->last : above->second->prev;
    const int rc = llst_addafter(list, after, record);
    if (rc == 0) nodes->emplace_hint(above, std::move(key), list->current);
    return rc;
}
