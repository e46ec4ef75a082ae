// A record added to an ascending keyed list where LLSTADD puts it, the place
// found through the list's nodes kept in key order instead of a walk of the
// list.
#include <algorithm>
#include <cstring>

#include "postbuy/yx03c/build.h"

int add_sorted(LLSTHEAD* list, KeyedNodes* nodes, const void* record) {
    // anything LLSTADD refuses, or orders otherwise, is left to it
    if (list == nullptr || list->check != 4 || list->order != 'a' || (list->kind != 'f' && list->kind != 'v') ||
        record == nullptr || list->keylen > sizeof KeyedNode::key)
        return LLSTADD(list, record);
    const size_t size = list->kind == 'f' ? list->size : std::strlen(static_cast<const char*>(record)) + 1;
    if (size_t(list->keyoff) + list->keylen + 1 > size) return LLSTADD(list, record);
    const size_t keylen = list->keylen;
    auto keyed = [list, keylen](const void* rec, LLSTNODE* n) {
        KeyedNode k{{}, n};
        std::memcpy(k.key, static_cast<const char*>(rec) + list->keyoff, keylen);
        return k;
    };
    LLSTNODE* const end = llst_end(list);
    if (nodes->size() != list->count) {
        // a list changed by other hands: its nodes taken again
        nodes->clear();
        for (LLSTNODE* n = list->first; n != end; n = n->next) nodes->push_back(keyed(llst_rec(n), n));
    }
    // LLSTADD puts it before the first record whose key is above its own
    KeyedNode k = keyed(record, nullptr);
    const auto above = std::upper_bound(nodes->begin(), nodes->end(), k, [keylen](const KeyedNode& a, const KeyedNode& b) {
        return std::memcmp(a.key, b.key, keylen) < 0;
    });
    LLSTNODE* after = above == nodes->end() ? list->last : above->node->prev;
    const int rc = llst_addafter(list, after, record);
    if (rc == 0) {
        k.node = list->current;
        nodes->insert(above, k);
    }
    return rc;
}
