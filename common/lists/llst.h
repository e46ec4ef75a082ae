// Doubly linked lists of records: the LLST routines and MEMCMP.
//
// A list is circular with its header as the end mark: when the list is empty
// `first` and `last` are llst_end(head); the first node's `prev` and the last
// node's `next` are llst_end(head) too. The end mark is never a real node and
// must not be dereferenced as one.
//
//   LLSTHEAD* h;
//   LLSTCREA(&h, 'a', 'f', sizeof(Rec), offsetof(Rec, key), 5);
//   LLSTADD(h, &rec);
//   LLSTTOP(h);
//   while (LLSTNEXT(h) == 0) { LLSTDATA(h, &rec); ... }
//   LLSTCLOS(h);
#pragma once
#include <cstddef>
#include <cstdint>

// Result codes.
enum : int {
    LLST_OK = 0,
    LLST_BADHEAD = 1,     // check word is not 4
    LLST_BADORDER = 2,    // the header's order letter is not a, d, b, t
    LLST_NOMEM = 3,       // no memory for a header or node
    LLST_FREEFAIL = 4,    // freeing memory failed
    LLST_BADORDARG = 5,   // LLSTCREA's order argument is not a, d, b, t
    LLST_KEYSIZE = 6,     // keyoff + keylen + 1 is larger than the record
    LLST_END = 7,         // empty, no current node, at the end or front, not found
    LLST_NOKEY = 8,       // the operation needs a keyed list ('a' or 'd')
    LLST_BADKIND = 9,     // kind is not 'f' or 'v' (LLSTSCAN: not a 'v' list)
};

struct LLSTNODE {
    LLSTNODE* next;
    LLSTNODE* prev;
    // A copy of the record follows: `size` bytes ('f'), or the text and its NUL ('v').
};

struct LLSTHEAD {
    LLSTNODE* first;      // llst_end(this) when empty
    LLSTNODE* last;       // llst_end(this) when empty
    LLSTNODE* current;    // null: the cursor stands before the first node
    char order;           // 'a' ascending, 'd' descending, 'b' bottom, 't' top
    char kind;            // 'f' fixed size, 'v' NUL-terminated text
    int16_t check;        // 4
    uint16_t count;
    uint16_t size;        // record size ('f' lists)
    uint16_t keyoff;      // keyed lists only
    uint16_t keylen;
};

int LLSTCREA(LLSTHEAD** head, int order, int kind, int size, int keyoff, int keylen);
int LLSTADD(LLSTHEAD* head, const void* record);
int LLSTTOP(LLSTHEAD* head);
int LLSTBTTM(LLSTHEAD* head);
int LLSTNEXT(LLSTHEAD* head);
int LLSTPREV(LLSTHEAD* head);
int LLSTDATA(LLSTHEAD* head, void* buffer);
int LLSTSCAN(LLSTHEAD* head, const char* text, int offset, int length);
int LLSTKFND(LLSTHEAD* head, const void* key);
int LLSTKDEL(LLSTHEAD* head, const void* key);
int LLSTDEL(LLSTHEAD* head, const char* text);
int LLSTCDEL(LLSTHEAD* head);
int LLSTCLOS(LLSTHEAD* head);
// Difference of the first unequal bytes (unsigned), or 0; a count of 0 gives 0.
int MEMCMP(const void* first, const void* second, int count);

// ---- node level, for the code that shows lists in windows ----

// The end mark of a list (compare node pointers with it; never dereference it).
inline LLSTNODE* llst_end(LLSTHEAD* head) { return reinterpret_cast<LLSTNODE*>(head); }
// The record held by a node.
inline void* llst_rec(LLSTNODE* node) { return node + 1; }
inline const void* llst_rec(const LLSTNODE* node) { return node + 1; }
// Size of a node's record: `size` for 'f' lists, the text and its NUL for 'v'.
size_t llst_recsize(const LLSTHEAD* head, const LLSTNODE* node);
// What the pool is charged for a node holding a record of `recsize` bytes:
// the node's links and its record as they take on the PC.
size_t llst_node_charge(size_t recsize);

// Links a copy of `record` (zero bytes, or an empty text, when null) after
// `after` (llst_end(head) puts it first), makes it current, count + 1.
// Codes 1, 9, 6 (keyed list: key not ending before the record's end), 3.
int llst_addafter(LLSTHEAD* head, LLSTNODE* after, const void* record);
// Unlinks and frees a node of the list; current becomes null when it was
// current; count - 1. Codes 1, 7 (null node), 4.
int llst_delnode(LLSTHEAD* head, LLSTNODE* node);
