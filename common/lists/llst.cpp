// The LLST list routines over nodes taken from the memory pool.
#include "common/lists/llst.h"

#include <cstring>

#include "common/lists/mempool.h"

namespace {

// Set by LLSTCREA and zeroed by LLSTCLOS. The public list routines test it through good() before
// using a header.
constexpr int16_t HEAD_CHECK = 4;
// What a header and a node's links take on the PC: the pool is charged that.
constexpr size_t PC_HEAD = 24;
// The charge does not follow the host's pointer size: a 10-byte record is charged 18 whatever
// sizeof(LLSTNODE) is.
constexpr size_t PC_LINKS = 8;

bool good(const LLSTHEAD* h) { return h && h->check == HEAD_CHECK; }
bool keyed(const LLSTHEAD* h) { return h->order == 'a' || h->order == 'd'; }
bool good_kind(const LLSTHEAD* h) { return h->kind == 'f' || h->kind == 'v'; }

int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Unsigned, so that key bytes above 127 order after the ASCII ones.
const unsigned char* rec(const LLSTNODE* n) {
    return static_cast<const unsigned char*>(llst_rec(n));
}

// The neighbours are set through these so that the end mark is never
// written as a node: its `next` is the header's `first`, its `prev` `last`.
void set_next(LLSTHEAD* h, LLSTNODE* n, LLSTNODE* to) {
    if (n == llst_end(h)) h->first = to; else n->next = to;
}
void set_prev(LLSTHEAD* h, LLSTNODE* n, LLSTNODE* to) {
    if (n == llst_end(h)) h->last = to; else n->prev = to;
}
// After the end mark comes the first node, so inserting after the end mark means inserting at the
// front.
LLSTNODE* next_of(LLSTHEAD* h, LLSTNODE* n) { return n == llst_end(h) ? h->first : n->next; }

// Record size of a new record: `size`, or the text and its NUL.
size_t new_recsize(const LLSTHEAD* h, const void* record) {
    // A null record in a 'v' list counts as an empty text, one byte for its NUL.
    if (h->kind == 'f') return h->size;
    return record ? std::strlen(static_cast<const char*>(record)) + 1 : 1;
}

// A node holding a copy of the record, or null when the pool is out.
LLSTNODE* make_node(size_t recsize, const void* record) {
    // The host's size and the amount charged to the pool are passed separately, because the links
    // are larger here than on the PC.
    void* m = memget_charged(sizeof(LLSTNODE) + recsize, llst_node_charge(recsize));
    if (!m) return nullptr;
    LLSTNODE* n = static_cast<LLSTNODE*>(m);
    n->next = n->prev = nullptr;
    if (record) std::memcpy(llst_rec(n), record, recsize);
    return n;
}

void link_before(LLSTHEAD* h, LLSTNODE* n, LLSTNODE* at) {
    // The old neighbour must be read before any link changes. In an empty list both neighbours are
    // the end mark, so the two calls below set the header's `first` and `last` to the new node.
    LLSTNODE* before = at == llst_end(h) ? h->last : at->prev;
    n->next = at;
    n->prev = before;
    set_next(h, before, n);
    set_prev(h, at, n);
    // An added node becomes the current one, so the next search starts at it and not at the top.
    h->current = n;
    ++h->count;
}

// The node a search starts at: the current one, or the first.
LLSTNODE* search_start(LLSTHEAD* h) { return h->current ? h->current : h->first; }

// Looks forward only, the current node included. A key that lies before the current node is not
// found until LLSTTOP resets the position.
LLSTNODE* find_key(LLSTHEAD* h, const void* key) {
    for (LLSTNODE* n = search_start(h); n != llst_end(h); n = n->next)
        if (MEMCMP(key, rec(n) + h->keyoff, h->keylen) == 0) return n;
    return nullptr;
}

// The record of `n` read as a text, bounded by the record's size.
bool rec_is_text(const LLSTHEAD* h, const LLSTNODE* n, const char* text) {
    size_t len = std::strlen(text);
    if (h->kind == 'v') return std::strcmp(reinterpret_cast<const char*>(rec(n)), text) == 0;
    // The length test leaves room for the NUL, which is compared too: "AB" matches a record
    // starting A, B, NUL whatever follows, but not one starting "ABC".
    return len < h->size && std::memcmp(rec(n), text, len + 1) == 0;
}

}  // namespace

// Also used by KeyedTexts, whose texts must cost the pool exactly what list nodes would.
size_t llst_node_charge(size_t recsize) { return PC_LINKS + recsize; }

size_t llst_recsize(const LLSTHEAD* head, const LLSTNODE* node) {
    if (head->kind == 'f') return head->size;
    return std::strlen(reinterpret_cast<const char*>(rec(node))) + 1;
}

// Returns the difference of the first unequal bytes, so the sign gives the order. With a count of
// 0 everything is equal, and a list with an empty key keeps the order of adding.
int MEMCMP(const void* first, const void* second, int count) {
    const unsigned char* a = static_cast<const unsigned char*>(first);
    const unsigned char* b = static_cast<const unsigned char*>(second);
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i]) return a[i] - b[i];
    return 0;
}

int LLSTCREA(LLSTHEAD** head, int order, int kind, int size, int keyoff, int keylen) {
    // The caller's pointer is stored only at the very end, so a failure leaves it unchanged.
    if (!head) return LLST_BADHEAD;
    order = lower(order);
    kind = lower(kind);
    if (order != 'a' && order != 'd' && order != 'b' && order != 't') return LLST_BADORDARG;
    if (kind != 'f' && kind != 'v') return LLST_BADKIND;
    void* m = memget_charged(sizeof(LLSTHEAD), PC_HEAD);
    if (!m) return LLST_NOMEM;
    LLSTHEAD* h = static_cast<LLSTHEAD*>(m);
    // An empty list points at its own end mark, not at null, and the walks over the list stop at
    // that mark.
    h->first = h->last = llst_end(h);
    h->current = nullptr;
    h->order = static_cast<char>(order);
    h->kind = static_cast<char>(kind);
    h->check = HEAD_CHECK;
    h->count = 0;
    h->size = static_cast<uint16_t>(size);
    h->keyoff = h->keylen = 0;
    if (order == 'a' || order == 'd') {
        h->keyoff = static_cast<uint16_t>(keyoff);
        h->keylen = static_cast<uint16_t>(keylen);
    }
    *head = h;
    return LLST_OK;
}

int LLSTADD(LLSTHEAD* h, const void* record) {
    if (!good(h)) return LLST_BADHEAD;
    if (!good_kind(h)) return LLST_BADKIND;
    size_t recsize = new_recsize(h, record);
    // One byte must remain after the key. A key of 3 bytes at offset 2 needs a record of 6, which
    // for a text means five characters and the NUL.
    if (keyed(h) && size_t(h->keyoff) + h->keylen + 1 > recsize) return LLST_KEYSIZE;
    // Checked before the node is taken, so a refusal has nothing to give back.
    if (h->order != 'a' && h->order != 'd' && h->order != 'b' && h->order != 't')
        return LLST_BADORDER;
    LLSTNODE* n = make_node(recsize, record);
    if (!n) return LLST_NOMEM;

    // Order 'b' keeps this position, before the end mark, and so appends.
    LLSTNODE* at = llst_end(h);
    if (h->order == 't') {
        at = h->first;
    } else if (keyed(h)) {
        const unsigned char* key = rec(n) + h->keyoff;
        for (at = h->first; at != llst_end(h); at = at->next) {
            int c = MEMCMP(key, rec(at) + h->keyoff, h->keylen);
            // An equal key does not stop the walk, so the new node goes behind those already
            // there: another 20 added to 10, 20, 30 lands between 20 and 30.
            if (h->order == 'a' ? c < 0 : c > 0) break;
        }
    }
    link_before(h, n, at);
    return LLST_OK;
}

// Keys are checked for size but not compared, so in a keyed list the caller must pick a place that
// keeps the order. A null `after` puts the record first.
int llst_addafter(LLSTHEAD* h, LLSTNODE* after, const void* record) {
    if (!good(h)) return LLST_BADHEAD;
    if (!good_kind(h)) return LLST_BADKIND;
    size_t recsize = new_recsize(h, record);
    if (keyed(h) && size_t(h->keyoff) + h->keylen + 1 > recsize) return LLST_KEYSIZE;
    LLSTNODE* n = make_node(recsize, record);
    if (!n) return LLST_NOMEM;
    link_before(h, n, next_of(h, after ? after : llst_end(h)));
    return LLST_OK;
}

int LLSTTOP(LLSTHEAD* h) {
    if (!good(h)) return LLST_BADHEAD;
    if (h->count == 0) return LLST_END;
    // No current node means a position before the first, so the next LLSTNEXT gives the first
    // record.
    h->current = nullptr;
    return LLST_OK;
}

int LLSTBTTM(LLSTHEAD* h) {
    if (!good(h)) return LLST_BADHEAD;
    if (h->count == 0) return LLST_END;
    // Unlike LLSTTOP this lands on a record, so LLSTDATA can read it at once.
    h->current = h->last;
    return LLST_OK;
}

int LLSTNEXT(LLSTHEAD* h) {
    if (!good(h)) return LLST_BADHEAD;
    if (!h->current) {
        if (h->count == 0) return LLST_END;
        h->current = h->first;
        return LLST_OK;
    }
    // At the last node the position stays there, and further calls keep returning LLST_END.
    if (h->current->next == llst_end(h)) return LLST_END;
    h->current = h->current->next;
    return LLST_OK;
}

int LLSTPREV(LLSTHEAD* h) {
    if (!good(h)) return LLST_BADHEAD;
    if (!h->current || h->current->prev == llst_end(h)) return LLST_END;
    h->current = h->current->prev;
    return LLST_OK;
}

// No buffer size is passed: the caller must provide room for the whole record, including the NUL
// of a 'v' text.
int LLSTDATA(LLSTHEAD* h, void* buffer) {
    if (!good(h)) return LLST_BADHEAD;
    if (!good_kind(h)) return LLST_BADKIND;
    if (!h->current) return LLST_END;
    std::memcpy(buffer, rec(h->current), llst_recsize(h, h->current));
    return LLST_OK;
}

int LLSTSCAN(LLSTHEAD* h, const char* text, int offset, int length) {
    if (!good(h)) return LLST_BADHEAD;
    if (h->kind != 'v') return LLST_BADKIND;
    // Must come before the casts below, where a negative number would turn into a huge size.
    if (offset < 0 || length < 0) return LLST_END;
    // The current node is tested first, so repeating a successful scan finds the same node unless
    // LLSTNEXT is called in between.
    for (LLSTNODE* n = search_start(h); n != llst_end(h); n = n->next) {
        const char* t = reinterpret_cast<const char*>(rec(n));
        if (std::strlen(t) >= size_t(offset) + size_t(length) &&
            std::memcmp(t + offset, text, size_t(length)) == 0) {
            h->current = n;
            return LLST_OK;
        }
    }
    return LLST_END;
}

int LLSTKFND(LLSTHEAD* h, const void* key) {
    if (!good(h)) return LLST_BADHEAD;
    if (!keyed(h)) return LLST_NOKEY;
    LLSTNODE* n = find_key(h, key);
    if (!n) return LLST_END;
    h->current = n;
    return LLST_OK;
}

int llst_delnode(LLSTHEAD* h, LLSTNODE* n) {
    if (!good(h)) return LLST_BADHEAD;
    if (!n || n == llst_end(h)) return LLST_END;
    set_next(h, n->prev, n->next);
    set_prev(h, n->next, n->prev);
    // With the current node gone the position falls back to before the first, so LLSTNEXT restarts
    // at the top and does not go on to the deleted node's successor.
    if (h->current == n) h->current = nullptr;
    --h->count;
    return memfree(n) == 0 ? LLST_OK : LLST_FREEFAIL;
}

int LLSTKDEL(LLSTHEAD* h, const void* key) {
    if (!good(h)) return LLST_BADHEAD;
    if (!keyed(h)) return LLST_NOKEY;
    LLSTNODE* n = find_key(h, key);
    return n ? llst_delnode(h, n) : LLST_END;
}

int LLSTDEL(LLSTHEAD* h, const char* text) {
    if (!good(h)) return LLST_BADHEAD;
    if (!good_kind(h)) return LLST_BADKIND;
    // Removes one record at most, the first match from the current node on.
    for (LLSTNODE* n = search_start(h); n != llst_end(h); n = n->next)
        if (rec_is_text(h, n, text)) return llst_delnode(h, n);
    return LLST_END;
}

int LLSTCDEL(LLSTHEAD* h) {
    if (!good(h)) return LLST_BADHEAD;
    if (!h->current) return LLST_END;
    return llst_delnode(h, h->current);
}

int LLSTCLOS(LLSTHEAD* h) {
    if (!good(h)) return LLST_BADHEAD;
    if (!good_kind(h)) return LLST_BADKIND;
    int rc = LLST_OK;
    while (h->count > 0 && h->first != llst_end(h)) {
        LLSTNODE* n = h->first;
        // The link is read before the node is freed. `last` and the neighbours' `prev` are not
        // kept up, since the header goes too.
        h->first = n->next;
        --h->count;
        if (memfree(n) != 0) rc = LLST_FREEFAIL;
    }
    h->check = 0;
    // A failed free is remembered but does not stop the closing, so the remaining nodes and the
    // header are still given back.
    if (memfree(h) != 0) rc = LLST_FREEFAIL;
    return rc;
}
