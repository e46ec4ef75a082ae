// A record added to an ascending keyed list where LLSTADD puts it, the place
// found through the list's nodes kept in key order instead of a walk of the
// list.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "postbuy/yx03c/build.h"

int add_sorted(LLSTHEAD* list, KeyedNodes* nodes, const void* record) {
    // anything LLSTADD refuses, or orders otherwise, is left to it
    if (list == nullptr || list->check != 4 || list->order != 'a' || (list->kind != 'f' && list->kind != 'v') ||
        record == nullptr || list->keylen > 16)
        return LLSTADD(list, record);
    const size_t size = list->kind == 'f' ? list->size : std::strlen(static_cast<const char*>(record)) + 1;
    if (size_t(list->keyoff) + list->keylen + 1 > size) return LLSTADD(list, record);
    const size_t keylen = list->keylen;
    auto keyed = [list, keylen](const void* rec, LLSTNODE* n) {
        unsigned char key[16] = {};
        std::memcpy(key, static_cast<const char*>(rec) + list->keyoff, keylen);
        uint64_t hi = 0, lo = 0;
        for (int i = 0; i < 8; ++i) hi = hi << 8 | key[i];
        for (int i = 8; i < 16; ++i) lo = lo << 8 | key[i];
        return KeyedNode{hi, lo, n};
    };
    LLSTNODE* const end = llst_end(list);
    if (nodes->size() != list->count) {
        // a list changed by other hands: its nodes taken again
        nodes->clear();
        for (LLSTNODE* n = list->first; n != end; n = n->next) nodes->push_back(keyed(llst_rec(n), n));
    }
    // LLSTADD puts it before the first record whose key is above its own
    KeyedNode k = keyed(record, nullptr);
    // the keys' bytes past keylen are zeros in both: the whole numbers compare as keylen bytes
    const auto above = std::upper_bound(nodes->begin(), nodes->end(), k, [](const KeyedNode& a, const KeyedNode& b) {
        return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
    });
    LLSTNODE* after = above == nodes->end() ? list->last : above->node->prev;
    const int rc = llst_addafter(list, after, record);
    if (rc == 0) {
        k.node = list->current;
        nodes->insert(above, k);
    }
    return rc;
}
