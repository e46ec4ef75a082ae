// dbc index files: a B-tree of 512-byte blocks whose entries pair a key with
// the number of its data record. The handle keeps one block per tree level,
// the path from the root to the current leaf; blocks are read from and
// written back to the file's shared mapping (platform/dos/mapping.h).
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_codec.h"
#include "common/dbc/dbc_internal.h"
#include "formats/orderword.h"
#include "platform/dos/dos.h"

namespace {

constexpr uint8_t kPosition = DBC_LV_BEFORE | DBC_LV_AFTER;   // kept on path[0]
// The longest entry a block of two entries holds (other writers pad entries).
constexpr int kMaxEntry = (DBC_BLOCK - 4) / 2;

dbcindex indexes[DBC_SLOTS];

bool valid(const dbcindex* h) {
    return dbc_is_slot(h, indexes, DBC_SLOTS) && h->state != DBC_IX_FREE;
}

DosMap maps[DBC_SLOTS];   // the shared mapping of each slot's file
// The path still leads from the root to the leaf of the last dbakey, which
// split no block: keys added in order find their leaf without a descent.
bool added_path[DBC_SLOTS];
// Keys added past the last key of the index go to the end of its last leaf;
// the entries above it that carry the leaf's highest pair are brought up to
// date once, before anything else reads or writes the path's blocks.
bool highest_owed[DBC_SLOTS];
// The last dbakey's pair went past every pair of the index: the next one is
// looked for at the right edge first.
bool added_at_end[DBC_SLOTS];

DosMap* map_of(const dbcindex* h) { return &maps[h - indexes]; }

// Anything but an addition: the next addition looks for its leaf from the root.
void forget_path(const dbcindex* h) {
    added_path[h - indexes] = false;
    added_at_end[h - indexes] = false;
}

// New blocks written at the end of the file take a run of zero blocks
// behind them in the same write, so that the next new blocks land inside
// the file and cost no call of their own. The run is cut off again at the
// flush: the file then ends where its blocks end, as if written one by one.
constexpr uint32_t kMinRun = 32, kMaxRun = 256;   // zero blocks of one run
bool padded[DBC_SLOTS];           // the file may end in zero blocks of a run
// What a run is written from: up to two new blocks, then zeros (all zeros
// between writes).
constexpr uint32_t kRunLead = 2 * DBC_BLOCK;
uint8_t run_bytes[kRunLead + kMaxRun * DBC_BLOCK];
uint64_t blocks_end[DBC_SLOTS];   // where its blocks end: its length at the open, or the last new block

bool put_new_blocks(dbcindex* h, uint64_t at, const uint8_t* buf, uint32_t n) {
    DosMap* m = map_of(h);
    int slot = int(h - indexes);
    bool put = false;
    uint32_t size = 0;
    if (!m->base || at + n <= m->length || dos_map_size(m, &size) != DOS_OK || at != size) {
        put = dbc_put(m, at, buf, n);
    } else {
        uint32_t run = h->nextfree / 4;
        run = run < kMinRun ? kMinRun : run > kMaxRun ? kMaxRun : run;
        const size_t total = n + size_t(run) * DBC_BLOCK;
        // the blocks, then the zeros of the run
        std::vector<uint8_t> own;   // for more blocks than the lead of run_bytes holds
        uint8_t* bytes = run_bytes;
        if (n > kRunLead) {
            own.assign(total, 0);
            bytes = own.data();
        }
        std::memcpy(bytes, buf, n);
        padded[slot] = true;
        // a disk too full for the run may still take the blocks themselves
        put = dbc_put(m, at, bytes, uint32_t(total)) || dbc_put(m, at, buf, n);
        if (bytes == run_bytes) std::memset(run_bytes, 0, n);   // all zeros again
    }
    if (put && at + n > blocks_end[slot]) blocks_end[slot] = at + n;
    return put;
}

// True when the n bytes are all zeros; eight at a time.
bool all_zeros(const uint8_t* p, uint32_t n) {
    uint64_t any = 0;
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        any |= w;
    }
    for (; i < n; i++) any |= p[i];
    return any == 0;
}

// Where the blocks past `end` stop being zeros: another handle on the file
// may have written blocks into the run.
bool blocks_in_use_end(DosMap* m, uint64_t end, uint64_t size, uint64_t* in_use) {
    uint8_t piece[4096];
    uint64_t top = size;
    while (top > end) {
        uint32_t n = uint32_t(top - end < sizeof piece ? top - end : sizeof piece), got = 0;
        if (!dbc_get(m, top - n, piece, n, &got) || got != n) return false;
        if (all_zeros(piece, n)) {
            top -= n;
            continue;
        }
        for (uint32_t i = n; i > 0; i--)
            if (piece[i - 1] != 0) {
                uint64_t last = top - n + i;   // just past the last byte in use
                *in_use = (last + DBC_BLOCK - 1) / DBC_BLOCK * DBC_BLOCK;
                return true;
            }
        top -= n;
    }
    *in_use = end;
    return true;
}

// Cuts off what is left of the zero run: 0 or the DOS code.
int trim_run(dbcindex* h) {
    int slot = int(h - indexes);
    if (!padded[slot]) return 0;
    uint64_t end = blocks_end[slot];
    uint32_t size = 0, pos = 0;
    uint16_t wrote = 0;
    int rc = dos_map_size(map_of(h), &size);
    if (rc == 0 && !blocks_in_use_end(map_of(h), end, size, &end)) rc = DOS_EACCES;
    if (rc == 0 && size <= end) {   // nothing to cut; a cut never lengthens the file
        padded[slot] = false;
        return 0;
    }
    if (rc == 0) rc = dos_lseek(h->descriptor, DOS_SEEK_SET, int32_t(end), &pos);
    if (rc == 0) rc = dos_write(h->descriptor, "", 0, &wrote);   // a write of nothing cuts the file there
    if (rc == 0) padded[slot] = false;
    return rc;
}

// ---- blocks in memory: the count at 0 is the number of entries, the
// pointer-only entry of an interior block included ----

uint32_t count_of(const uint8_t* b) { return le_get32(b); }
void set_count(uint8_t* b, uint32_t n) { le_put32(b, n); }
uint8_t* entry(const dbcindex* h, uint8_t* b, uint32_t i) { return b + 4 + size_t(i - 1) * h->entrylen; }
uint32_t child_of(const uint8_t* e) { return le_get32(e); }
uint32_t rec_of(const uint8_t* e) { return le_get32(e + 4); }
bool interior(const uint8_t* b) { return le_get32(b + 4) != 0; }

// A key of 1 to 7 bytes as one number that orders as its bytes do: its first
// four bytes and its last four side by side (where they overlap, the first
// part compared equal already); a key of 1 to 3 bytes as its first, second
// and last byte. Reads only the key's own bytes.
uint64_t short_word(const uint8_t* p, size_t n) {
    if (n >= 4) return uint64_t{order_word32(p)} << 32 | order_word32(p + n - 4);
    return uint32_t(p[0]) << 16 | uint32_t(p[n > 1]) << 8 | p[n - 1];
}

// Text keys longer than sixteen bytes, eight at a time; the last eight
// bytes overlap the word before them, which compared equal.
__attribute__((noinline)) int compare_long_text(const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t i = 0;; i += 8) {
        if (i + 8 > n) i = n - 8;
        uint64_t x = order_word64(a + i), y = order_word64(b + i);
        if (x != y) return x < y ? -1 : 1;
        if (i + 8 == n) return 0;
    }
}

// Compares text keys as unsigned bytes: a short key as one word, a key of
// 8 to 16 bytes as its first and its last eight bytes.
inline __attribute__((always_inline)) int compare_text(const uint8_t* a, const uint8_t* b, size_t n) {
    if (n < 8) {
        uint64_t x = short_word(a, n), y = short_word(b, n);
        return (x > y) - (x < y);
    }
    if (n <= 16) {   // two words, compared without a branch
        uint64_t x0 = order_word64(a), y0 = order_word64(b);
        uint64_t x1 = order_word64(a + n - 8), y1 = order_word64(b + n - 8);
        int first = (x0 > y0) - (x0 < y0), last = (x1 > y1) - (x1 < y1);
        return first != 0 ? first : last;
    }
    return compare_long_text(a, b, n);
}

// Compares two keys in entry form.
inline __attribute__((always_inline)) int compare_keys(const dbcindex* h, const uint8_t* a, const uint8_t* b) {
    if (h->numeric) {
        double x = dbc_get_double(a), y = dbc_get_double(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return compare_text(a, b, h->keylen);
}

inline __attribute__((always_inline)) int compare_pairs(const dbcindex* h, const uint8_t* e, const uint8_t* key, uint32_t rec) {
    int c = compare_keys(h, e + 8, key);
    if (c != 0) return c;
    uint32_t r = rec_of(e);
    return r < rec ? -1 : r > rec ? 1 : 0;
}

// The caller's key (text bytes, or a double) in entry form.
void key_in(const dbcindex* h, const void* key, uint8_t* out) {
    if (h->numeric) {
        double v;
        std::memcpy(&v, key, sizeof v);
        dbc_put_double(out, v);
    } else {
        std::memcpy(out, key, h->keylen);
    }
}

void key_out(const dbcindex* h, const uint8_t* e, void* key, int32_t* recno) {
    if (h->numeric) {
        double v = dbc_get_double(e + 8);
        std::memcpy(key, &v, sizeof v);
    } else {
        std::memcpy(key, e + 8, h->keylen);
    }
    *recno = int32_t(rec_of(e));
}

// First entry among 1..n for which smaller(entry) is false, where smaller
// holds for a leading run of the entries; n + 1 when it holds for all. The
// halving takes no branch on the comparisons, whose outcome the processor
// cannot guess.
template <typename Smaller>
inline __attribute__((always_inline)) uint32_t lower_bound(const dbcindex* h, const uint8_t* b, uint32_t n, Smaller smaller) {
    const size_t len = h->entrylen;
    const uint8_t* base = b + 4;
    uint32_t first = 1;   // the entry at base
    while (n > 4) {
        uint32_t half = n / 2;
        size_t step = size_t(half) * len;
        size_t mask = size_t(0) - size_t(smaller(base + step - len));
        base += step & mask;
        first += half & uint32_t(mask);
        n -= half;
    }
    // The last few are compared side by side: those smaller are the first of them.
    for (uint32_t i = 0; i < n; i++, base += len) first += smaller(base) ? 1 : 0;
    return first;
}

// Text keys of 8 to 16 bytes, the common case, are searched as two words
// each (the first eight bytes and the last eight), the caller's key taken
// apart once for the whole search. With Pair, equal keys are ordered by
// record number. First entry among 1..n not smaller; n + 1 when none.
template <bool Pair>
uint32_t find_in_words(const dbcindex* h, const uint8_t* b, uint32_t n, const uint8_t* key, uint32_t rec) {
    const size_t tail = size_t(h->keylen) - 8;
    const uint64_t k0 = order_word64(key), k1 = order_word64(key + tail);
    return lower_bound(h, b, n, [&](const uint8_t* e) {
        uint64_t e0 = order_word64(e + 8), e1 = order_word64(e + 8 + tail);
        bool below = e1 < k1;
        if constexpr (Pair) below = below | ((e1 == k1) & (rec_of(e) < rec));
        return (e0 < k0) | ((e0 == k0) & below);
    });
}

// Text keys of 1 to 7 bytes, one word each (short_word).
template <bool Pair>
uint32_t find_in_word(const dbcindex* h, const uint8_t* b, uint32_t n, const uint8_t* key, uint32_t rec) {
    const size_t len = h->keylen;
    const uint64_t k = short_word(key, len);
    return lower_bound(h, b, n, [&](const uint8_t* e) {
        uint64_t w = short_word(e + 8, len);
        bool below = w < k;
        if constexpr (Pair) below = below | ((w == k) & (rec_of(e) < rec));
        return below;
    });
}

bool by_words(const dbcindex* h) { return !h->numeric && h->keylen >= 8 && h->keylen <= 16; }
bool by_word(const dbcindex* h) { return !h->numeric && h->keylen < 8; }

// First entry among 1..n whose key is not smaller than key; n + 1 when none.
uint32_t find_key(const dbcindex* h, uint8_t* b, uint32_t n, const uint8_t* key) {
    if (by_words(h)) return find_in_words<false>(h, b, n, key, 0);
    if (by_word(h)) return find_in_word<false>(h, b, n, key, 0);
    return lower_bound(h, b, n, [&](const uint8_t* e) { return compare_keys(h, e + 8, key) < 0; });
}

// First entry among 1..n whose pair is not smaller than (key, rec); n + 1 when none.
uint32_t find_pair(const dbcindex* h, uint8_t* b, uint32_t n, const uint8_t* key, uint32_t rec) {
    if (by_words(h)) return find_in_words<true>(h, b, n, key, rec);
    if (by_word(h)) return find_in_word<true>(h, b, n, key, rec);
    return lower_bound(h, b, n, [&](const uint8_t* e) { return compare_pairs(h, e, key, rec) < 0; });
}

// The disk form of a block: an interior block's count leaves out the pointer-only entry.
void to_disk(const uint8_t* mem, uint8_t* disk) {
    std::memcpy(disk, mem, DBC_BLOCK);
    uint32_t n = count_of(mem);
    if (n > 0 && interior(mem)) set_count(disk, n - 1);
}

int16_t write_block(dbcindex* h, uint32_t block, const uint8_t* mem, int16_t seek_code, int16_t write_code) {
    // A leaf is in its disk form already.
    uint8_t disk[DBC_BLOCK];
    if (interior(mem)) to_disk(mem, disk);
    uint64_t at = uint64_t(block) * DBC_BLOCK;
    if (!dbc_reachable(at)) return dbc_fail(seek_code);
    const uint8_t* bytes = interior(mem) ? disk : mem;
    bool put = block >= h->nextfree ? put_new_blocks(h, at, bytes, DBC_BLOCK) : dbc_put(map_of(h), at, bytes, DBC_BLOCK);
    if (!put) return dbc_fail(write_code, DBC_WRITE);
    return DBC_OK;
}

dbcilevel* top(dbcindex* h) { return &h->path[0]; }
bool before(dbcindex* h) { return top(h)->flags & DBC_LV_BEFORE; }
bool after(dbcindex* h) { return top(h)->flags & DBC_LV_AFTER; }
void set_position(dbcindex* h, uint8_t flag) { top(h)->flags = uint8_t((top(h)->flags & ~kPosition) | flag); }
int level_no(dbcindex* h, const dbcilevel* l) { return int(l - h->path); }

// Forgets every cached block without writing it; the position goes before the first key.
void drop_levels(dbcindex* h) {
    forget_path(h);
    highest_owed[h - indexes] = false;
    for (auto& l : h->path) {
        l.flags = 0;
        l.block = 0;
        l.pos = 0;
    }
    h->level = h->cursor = h->deepest = top(h);
    set_position(h, DBC_LV_BEFORE);
}

// After a failed update or search with result 1 or 4.
int16_t failed(dbcindex* h, int16_t rc) {
    if (rc == DBC_FAIL || rc == DBC_WRITE) drop_levels(h);
    return rc;
}

// Asks the processor for a block's bytes in the mapping ahead of their copy;
// a hint only, which never faults.
void prefetch_block(const DosMap* m, uint32_t block) {
    uint64_t at = uint64_t(block) * DBC_BLOCK;
    if (!m->base || at + DBC_BLOCK > m->capacity) return;
    for (int line = 0; line < DBC_BLOCK; line += 64) __builtin_prefetch(m->base + at + line);
}

// Makes level lv hold the block, writing back a different changed block first.
int16_t load(dbcindex* h, int lv, uint32_t block) {
    dbcilevel* l = &h->path[lv];
    h->level = l;
    if ((l->flags & DBC_LV_LOADED) && l->block == block) return DBC_OK;
    prefetch_block(map_of(h), block);   // on its way while the old block goes back and the checks run
    if ((l->flags & DBC_LV_LOADED) && (l->flags & DBC_LV_CHANGED)) {
        int16_t rc = write_block(h, l->block, l->buf, 2701, 2702);
        if (rc != DBC_OK) return rc;
    }
    l->flags &= uint8_t(~(DBC_LV_LOADED | DBC_LV_CHANGED));
    if (!l->buf) {
        l->buf = static_cast<uint8_t*>(std::malloc(DBC_BLOCK));
        if (!l->buf) return dbc_fail(2703);
    }
    if (block < 1 || block >= h->nextfree) return dbc_fail(2704);
    uint64_t at = uint64_t(block) * DBC_BLOCK;
    if (!dbc_reachable(at)) return dbc_fail(2704);
    // A block without keys may be the zeros past the end of a file that
    // something outside the PC has cut short: the length is asked again.
    for (int pass = 0; pass < 2; pass++) {
        uint32_t got = 0;
        if (!dbc_get(map_of(h), at, l->buf, DBC_BLOCK, &got) || got != DBC_BLOCK) return dbc_fail(2705);
        if (count_of(l->buf) != 0) break;
        dos_map_recheck(map_of(h));
    }
    // counted wide: a count of 0xFFFFFFFF must not wrap to an empty block
    uint64_t n = uint64_t(count_of(l->buf)) + (interior(l->buf) ? 1 : 0);
    if (n > h->perblock) return dbc_fail(2705);   // not a block of this index
    set_count(l->buf, uint32_t(n));
    l->block = block;
    l->flags |= DBC_LV_LOADED;
    return DBC_OK;
}

// Loads the child of level lv's current entry into level lv + 1.
int16_t down(dbcindex* h, int lv) {
    if (lv + 1 >= DBC_LEVELS) return dbc_fail(2705);
    dbcilevel* l = &h->path[lv];
    int16_t rc = load(h, lv + 1, child_of(entry(h, l->buf, l->pos)));
    if (rc == DBC_OK && h->deepest < &h->path[lv + 1]) h->deepest = &h->path[lv + 1];
    return rc;
}

int16_t load_root(dbcindex* h) {
    uint8_t position = top(h)->flags & kPosition;
    int16_t rc = load(h, 0, h->root);
    top(h)->flags = uint8_t((top(h)->flags & ~kPosition) | position);
    return rc;
}

// From level lv, descends along first entries to the first leaf entry.
int16_t first_below(dbcindex* h, int lv) {
    while (interior(h->path[lv].buf)) {
        h->path[lv].pos = 1;
        int16_t rc = down(h, lv);
        if (rc != DBC_OK) return rc;
        lv++;
    }
    h->path[lv].pos = 1;
    h->cursor = &h->path[lv];
    return DBC_OK;
}

// Resets an index left without keys: block 1 an empty leaf root, next free 2.
void reset(dbcindex* h) {
    forget_path(h);
    highest_owed[h - indexes] = false;
    uint8_t* buf = top(h)->buf;
    top(h)->buf = nullptr;
    for (int i = 1; i < DBC_LEVELS; i++) {
        std::free(h->path[i].buf);
        h->path[i] = dbcilevel{};
    }
    std::memset(buf, 0, DBC_BLOCK);
    top(h)->buf = buf;
    top(h)->block = 1;
    top(h)->pos = 0;
    top(h)->flags = DBC_LV_LOADED | DBC_LV_CHANGED;
    h->root = 1;
    h->nextfree = 2;
    h->level = h->cursor = h->deepest = top(h);
}

// An entry of the index's length; bytes past the key (entries that other
// writers pad) are zeros.
void put_entry(const dbcindex* h, uint8_t* e, uint32_t child, uint32_t rec, const uint8_t* key) {
    le_put32(e, child);
    le_put32(e + 4, rec);
    std::memcpy(e + 8, key, h->keylen);
    if (h->entrylen > h->keylen + 8) std::memset(e + 8 + h->keylen, 0, size_t(h->entrylen - h->keylen - 8));
}

// Opens a gap at position p of a block with n entries and puts the entry there.
void insert_entry(const dbcindex* h, uint8_t* b, uint32_t p, const uint8_t* e) {
    uint32_t n = count_of(b);
    uint8_t* at = entry(h, b, p);
    std::memmove(at + h->entrylen, at, size_t(n - p + 1) * h->entrylen);
    std::memcpy(at, e, h->entrylen);
    set_count(b, n + 1);
}

// Removes entry p and clears the slot it leaves free at the end.
void remove_entry(const dbcindex* h, uint8_t* b, uint32_t p) {
    uint32_t n = count_of(b);
    uint8_t* at = entry(h, b, p);
    std::memmove(at, at + h->entrylen, size_t(n - p) * h->entrylen);
    std::memset(entry(h, b, n), 0, h->entrylen);
    set_count(b, n - 1);
}

void new_highest(dbcindex* h, int lv, const uint8_t* e);

// Puts entry e at position p of level lv, splitting full blocks up to the root.
int16_t insert_at(dbcindex* h, int lv, uint32_t p, const uint8_t* e) {
    uint8_t pending[kMaxEntry];   // entrylen bytes used
    std::memcpy(pending, e, h->entrylen);
    for (;;) {
        dbcilevel* l = &h->path[lv];
        h->level = l;
        uint32_t c = count_of(l->buf);
        if (c < h->perblock) {
            insert_entry(h, l->buf, p, pending);
            l->flags |= DBC_LV_CHANGED;
            if (p == c + 1) new_highest(h, lv, entry(h, l->buf, p));
            return DBC_OK;
        }
        // Split: the lower part stays in this block, the rest moves to a new one.
        added_path[h - indexes] = false;
        bool is_root = lv == 0;
        if (is_root && level_no(h, h->deepest) + 1 >= DBC_LEVELS) return dbc_fail(1609);
        // the upper part is written out before this call ends: a block of the stack will do
        uint8_t upper[DBC_BLOCK] = {};
        uint8_t* rootbuf = nullptr;
        if (is_root) {
            rootbuf = static_cast<uint8_t*>(std::calloc(1, DBC_BLOCK));
            if (!rootbuf) return dbc_fail(1609);
        }
        uint32_t half = c / 2;
        uint32_t low = half + ((c % 2 == 1 && p > half + 1) ? 1 : 0);
        std::memcpy(entry(h, upper, 1), entry(h, l->buf, low + 1), size_t(c - low) * h->entrylen);
        set_count(upper, c - low);
        std::memset(entry(h, l->buf, low + 1), 0, size_t(c - low) * h->entrylen);
        set_count(l->buf, low);
        if (p <= low) insert_entry(h, l->buf, p, pending);
        else insert_entry(h, upper, p - low, pending);
        l->flags |= DBC_LV_CHANGED;

        // The parent's entry for the lower block carries its highest key.
        uint8_t separator[kMaxEntry];   // entrylen bytes used
        const uint8_t* last = entry(h, l->buf, count_of(l->buf));
        put_entry(h, separator, l->block, rec_of(last), last + 8);

        if (is_root) {
            uint32_t upper_no = h->nextfree, root_no = h->nextfree + 1;
            set_count(rootbuf, 2);
            std::memcpy(entry(h, rootbuf, 1), separator, h->entrylen);
            const uint8_t* top_pair = entry(h, upper, count_of(upper));
            put_entry(h, entry(h, rootbuf, 2), upper_no, rec_of(top_pair), top_pair + 8);
            uint8_t disk[2 * DBC_BLOCK];
            to_disk(upper, disk);
            to_disk(rootbuf, disk + DBC_BLOCK);
            uint64_t at = uint64_t(upper_no) * DBC_BLOCK;
            if (!dbc_reachable(at)) {
                std::free(rootbuf);
                return dbc_fail(1607);
            }
            if (!put_new_blocks(h, at, disk, sizeof disk)) {
                std::free(rootbuf);
                return dbc_fail(1608, DBC_WRITE);
            }
            // Every level moves one down; the new root takes the top.
            uint8_t position = top(h)->flags & kPosition;
            int deepest = level_no(h, h->deepest);
            std::free(h->path[deepest + 1].buf);
            for (int i = deepest; i >= 0; i--) h->path[i + 1] = h->path[i];
            h->path[1].flags &= uint8_t(~kPosition);
            h->path[0] = dbcilevel{root_no, 1, rootbuf, uint8_t(DBC_LV_LOADED | position)};
            h->deepest = &h->path[deepest + 1];
            h->level = top(h);
            h->cursor = h->deepest;
            h->root = root_no;
            h->nextfree += 2;
            return DBC_OK;
        }
        uint32_t upper_no = h->nextfree;
        uint8_t upper_top[kMaxEntry];   // entrylen bytes used
        std::memcpy(upper_top, entry(h, upper, count_of(upper)), h->entrylen);
        int16_t rc = write_block(h, upper_no, upper, 1605, 1606);
        if (rc != DBC_OK) return rc;
        h->nextfree++;
        // The parent's entry for this block now leads to the upper part, and
        // the lower part's entry goes in before it.
        dbcilevel* parent = &h->path[lv - 1];
        le_put32(entry(h, parent->buf, parent->pos), upper_no);
        parent->flags |= DBC_LV_CHANGED;
        if (p == c + 1) new_highest(h, lv, upper_top);
        std::memcpy(pending, separator, h->entrylen);
        p = parent->pos;
        lv--;
    }
}

// The block at level lv has a new highest pair (entry e): brings the
// entries above it up to date, the pointer-only entry that ends an interior
// block included, so that every entry carries its subtree's highest pair.
void new_highest(dbcindex* h, int lv, const uint8_t* e) {
    while (lv > 0) {
        dbcilevel* parent = &h->path[lv - 1];
        uint8_t* s = entry(h, parent->buf, parent->pos);
        std::memcpy(s + 4, e + 4, size_t(4 + h->keylen));
        parent->flags |= DBC_LV_CHANGED;
        if (parent->pos < count_of(parent->buf)) return;
        e = s;
        lv--;   // the last child: the parent's own highest changed too
    }
}

// Descends to the leaf where the pair belongs; positions of the path are set.
// With at_end, a pair above the last separator of a block takes its last
// child without a search (the search's answer in a block in order).
int16_t descend_pair(dbcindex* h, const uint8_t* key, uint32_t rec, bool at_end, int* leaf) {
    int lv = 0;
    for (;;) {
        dbcilevel* l = &h->path[lv];
        uint32_t n = count_of(l->buf);
        if (!interior(l->buf)) break;
        at_end = at_end && (n == 1 || compare_pairs(h, entry(h, l->buf, n - 1), key, rec) < 0);
        uint32_t pos = at_end ? n : find_pair(h, l->buf, n - 1, key, rec);
        l->pos = uint8_t(pos);
        int16_t rc = down(h, lv);
        if (rc != DBC_OK) return rc;
        lv++;
    }
    *leaf = lv;
    h->deepest = &h->path[lv];
    return DBC_OK;
}

// True when the leaf that the last dbakey left on the path is where a descent
// would take (key, rec): the pair lies above the separator nearest to the
// leaf's left on the path and not above the one nearest to its right (the
// separators further up bound the subtree more widely). *leaf: its level.
bool path_fits(dbcindex* h, const uint8_t* key, uint32_t rec, int* leaf) {
    if (!added_path[h - indexes]) return false;
    int deepest = level_no(h, h->deepest);
    const uint8_t* left = nullptr;
    const uint8_t* right = nullptr;
    for (int lv = deepest - 1; lv >= 0 && (!left || !right); lv--) {
        dbcilevel* l = &h->path[lv];
        if (!right && l->pos < count_of(l->buf)) right = entry(h, l->buf, l->pos);
        if (!left && l->pos > 1) left = entry(h, l->buf, l->pos - 1);
    }
    if (right && compare_pairs(h, right, key, rec) < 0) return false;
    if (left && compare_pairs(h, left, key, rec) >= 0) return false;
    *leaf = deepest;
    return true;
}

// Brings the entries above the last leaf up to date with its highest pair
// after keys were added at its end.
void settle(dbcindex* h) {
    if (!highest_owed[h - indexes]) return;
    highest_owed[h - indexes] = false;
    dbcilevel* l = h->deepest;
    new_highest(h, level_no(h, l), entry(h, l->buf, count_of(l->buf)));
}

// Adds the pair at the end of the leaf that the last dbakey left on the
// path when it belongs past the last pair of the index and the leaf has
// room: what the descent, the search and the insertion would do. False when
// it does not apply; nothing has changed then.
bool append_at_end(dbcindex* h, const uint8_t* key, uint32_t rec) {
    int leaf = level_no(h, h->deepest);
    dbcilevel* l = h->deepest;
    uint32_t n = count_of(l->buf);
    if (n == 0 || n >= h->perblock) return false;
    // the last child at every level, with the separator on its left below the pair
    const uint8_t* left = nullptr;
    for (int lv = leaf - 1; lv >= 0; lv--) {
        const dbcilevel* up = &h->path[lv];
        if (up->pos != count_of(up->buf)) return false;
        if (!left && up->pos > 1) left = entry(h, up->buf, up->pos - 1);
    }
    uint8_t* last = entry(h, l->buf, n);
    if (compare_pairs(h, last, key, rec) >= 0) return false;
    if (left && compare_pairs(h, left, key, rec) >= 0) return false;
    put_entry(h, last + h->entrylen, 0, rec, key);
    set_count(l->buf, n + 1);
    l->flags |= DBC_LV_CHANGED;
    h->level = l;
    if (leaf > 0) highest_owed[h - indexes] = true;
    added_at_end[h - indexes] = true;
    set_position(h, DBC_LV_BEFORE);
    return true;
}

// Finds the pair for a deletion below level lv. It descends by key alone and,
// where the separator of the child tried equals the key, tries the next child
// too: equal keys may span several blocks, and other writers keep no record
// numbers in separators. Leaves the path on the leaf: *leaf, *pos. 0, 7, 1, 4.
int16_t find_for_delete(dbcindex* h, int lv, const uint8_t* key, uint32_t rec, int* leaf, uint32_t* pos) {
    dbcilevel* l = &h->path[lv];
    uint32_t n = count_of(l->buf);
    if (!interior(l->buf)) {
        for (uint32_t p = find_key(h, l->buf, n, key); p <= n; p++) {
            const uint8_t* e = entry(h, l->buf, p);
            if (compare_keys(h, e + 8, key) != 0) break;
            if (rec_of(e) == rec) {
                l->pos = uint8_t(p);
                h->deepest = l;
                *leaf = lv;
                *pos = p;
                return DBC_OK;
            }
        }
        return DBC_NOTFOUND;
    }
    for (uint32_t p = find_key(h, l->buf, n - 1, key); p <= n; p++) {
        l->pos = uint8_t(p);
        int16_t rc = down(h, lv);
        if (rc == DBC_OK) rc = find_for_delete(h, lv + 1, key, rec, leaf, pos);
        if (rc != DBC_NOTFOUND) return rc;
        if (p == n || compare_keys(h, entry(h, l->buf, p) + 8, key) != 0) break;
    }
    return DBC_NOTFOUND;
}

dbcindex* free_slot() {
    for (auto& x : indexes)
        if (x.state == DBC_IX_FREE) return &x;
    return nullptr;
}

void free_levels(dbcindex* h) {
    for (auto& l : h->path) {
        std::free(l.buf);
        l = dbcilevel{};
    }
}

}  // namespace

int16_t dbicreate(const char* name, const char* expr, uint8_t keylen, char type) {
    type = char(std::toupper(static_cast<unsigned char>(type)));
    if (type != 'C' && type != 'N' && type != 'D') return dbc_fail(1301);
    int len = type == 'C' ? keylen : 8;
    if (len < 1 || len > DBC_MAXKEY) return dbc_fail(1302);
    auto* blocks = static_cast<uint8_t*>(std::calloc(2, DBC_BLOCK));
    if (!blocks) return dbc_fail(1303);
    size_t n = strnlen(expr, DBC_MAXEXPR + 1);
    if (n == 0 || n > DBC_MAXEXPR) {
        std::free(blocks);
        return dbc_fail(1304, DBC_BADEXPR);
    }
    DbcIndexHeader hdr;
    hdr.keylen = uint8_t(len);
    hdr.entrylen = uint8_t(len + 8);
    hdr.perblock = uint8_t(DBC_BLOCKDATA / hdr.entrylen);
    hdr.type = type == 'C' ? 0 : 1;
    std::memcpy(hdr.expr, expr, n);
    dbc_put_ixheader(blocks, hdr);
    uint16_t fd = 0;
    if (dos_creat(name, 0, &fd) != DOS_OK) {
        std::free(blocks);
        return dbc_fail(1305);
    }
    int16_t rc = DBC_OK;
    if (!dbc_write(fd, blocks, 2 * DBC_BLOCK)) rc = dbc_fail(1306, DBC_WRITE);
    if (dos_close(fd) != DOS_OK && rc == DBC_OK) rc = dbc_fail(1305);
    std::free(blocks);
    return rc;
}

int16_t dbiopen(const char* name, dbcindex** handle) {
    dbcindex* h = free_slot();
    if (!h) return dbc_fail(1401);
    uint16_t fd = 0;
    if (dos_open(name, DOS_O_RDWR, &fd) != DOS_OK) return dbc_fail(1402);
    DosMap* m = &maps[h - indexes];
    dos_map(fd, m);   // without a mapping the file is read and written through the handle
    padded[h - indexes] = false;
    blocks_end[h - indexes] = m->length;
    auto* buf = static_cast<uint8_t*>(std::malloc(DBC_BLOCK));
    auto fail = [&](int16_t code, int16_t result) {
        std::free(buf);
        dos_unmap(m);
        dos_close(fd);
        return dbc_fail(code, result);
    };
    if (!buf) return fail(1403, DBC_FAIL);
    uint32_t got = 0;
    if (!dbc_get(m, 0, buf, DBC_BLOCK, &got) || got < DBC_BLOCK) return fail(1404, DBC_FAIL);
    DbcIndexHeader hdr = dbc_get_ixheader(buf);
    // A header whose sizes do not describe blocks of 512 bytes is not ours either.
    if (!dbc_ixheader_sane(hdr)) return fail(1405, DBC_BADINDEX);
    *h = dbcindex{};
    h->descriptor = fd;
    h->state = DBC_IX_OPEN;
    h->root0 = h->root = hdr.root;
    h->nextfree0 = h->nextfree = hdr.nextfree;
    h->keylen = hdr.keylen;
    h->entrylen = hdr.entrylen;
    h->perblock = hdr.perblock;
    h->numeric = hdr.type;
    // The header's buffer serves as the top level's block buffer.
    h->path[0].buf = buf;
    drop_levels(h);
    *handle = h;
    return DBC_OK;
}

int16_t dbiflush(dbcindex* h) {
    if (!valid(h)) return dbc_fail(1590);
    settle(h);
    for (auto& l : h->path) {
        if ((l.flags & DBC_LV_LOADED) && (l.flags & DBC_LV_CHANGED)) {
            int16_t rc = write_block(h, l.block, l.buf, 2801, 2802);
            if (rc != DBC_OK) return rc;
            l.flags &= uint8_t(~DBC_LV_CHANGED);
        }
    }
    if (trim_run(h) != 0) return dbc_fail(2802, DBC_WRITE);
    return DBC_OK;
}

int16_t dbiclose(dbcindex* h) {
    if (!valid(h)) return dbc_fail(1590);
    // The first failure decides the result; the close goes on.
    int16_t rc = dbiflush(h);
    if (h->root != h->root0 || h->nextfree != h->nextfree0) {
        uint8_t head[8];
        le_put32(head, h->root);
        le_put32(head + 4, h->nextfree);
        if (!dbc_put(map_of(h), 0, head, sizeof head) && rc == DBC_OK) rc = dbc_fail(1503, DBC_WRITE);
    }
    free_levels(h);
    dos_unmap(map_of(h));
    uint16_t fd = h->descriptor;
    *h = dbcindex{};
    if (dos_close(fd) != DOS_OK && rc == DBC_OK) rc = dbc_fail(1504);
    return rc;
}

int16_t dbakey(dbcindex* h, const void* key, int32_t recno) {
    if (!valid(h)) return dbc_fail(1590);
    if (recno < 1) return dbc_fail(1601, DBC_RANGE);
    h->state = DBC_IX_ADDED;
    uint8_t k[DBC_MAXKEY];
    key_in(h, key, k);
    uint32_t rec = uint32_t(recno);
    int slot = int(h - indexes);
    bool at_end = added_at_end[slot];
    if (at_end && added_path[slot] && append_at_end(h, k, rec)) return DBC_OK;
    settle(h);
    added_at_end[slot] = false;
    // A failed read names the place: the root, or a block further down.
    int16_t rc = load_root(h);
    if (rc == DBC_FAIL) _dbcerr = 1631;
    if (rc != DBC_OK) return failed(h, rc);
    int leaf = 0;
    if (!path_fits(h, k, rec, &leaf)) {
        rc = descend_pair(h, k, rec, at_end, &leaf);
        if (rc == DBC_FAIL) _dbcerr = 1632;
        if (rc != DBC_OK) return failed(h, rc);
    }
    added_path[h - indexes] = true;
    set_position(h, DBC_LV_BEFORE);
    dbcilevel* l = &h->path[leaf];
    uint32_t n = count_of(l->buf);
    at_end = at_end && n > 0 && compare_pairs(h, entry(h, l->buf, n), k, rec) < 0;
    uint32_t pos = at_end ? n + 1 : find_pair(h, l->buf, n, k, rec);
    if (pos <= n && compare_pairs(h, entry(h, l->buf, pos), k, rec) == 0) return DBC_OK;
    if (pos == n + 1) {   // past every pair when the leaf is the last child at every level
        bool last = true;
        for (int lv = 0; lv < leaf && last; lv++) last = h->path[lv].pos == count_of(h->path[lv].buf);
        added_at_end[slot] = last;
    }
    uint8_t e[kMaxEntry];   // entrylen bytes used
    put_entry(h, e, 0, rec, k);
    rc = insert_at(h, leaf, pos, e);
    if (rc != DBC_OK) return failed(h, rc);
    set_position(h, DBC_LV_BEFORE);
    return DBC_OK;
}

namespace {

// The pairs from keys[i] on that dbakey would append at the end of the last
// leaf, added as it adds them: the first through the same append, whose
// checks of the path hold for the rest of the run (the blocks above the leaf
// do not change, and each pair is above the one before it, so above the
// separator on the leaf's left too); then each while the leaf has room.
// Text keys only (a number key takes its entry form first). The count added.
// The rest of a run after its first pair: each pair above the last entry
// (`last`, the count-th) goes after it while the leaf has room. Len is the
// key length when it is one of the short lengths (0: the index's own).
template <size_t Len>
size_t append_rest(dbcindex* h, uint8_t* last, uint32_t* count, const uint8_t* keys, size_t stride,
                   const int32_t* recnos, size_t i, size_t n) {
    const size_t keylen = Len ? Len : h->keylen, entrylen = h->entrylen;
    const uint32_t room = h->perblock;
    size_t done = 0;
    for (; i < n && *count < room && recnos[i] >= 1; ++i, ++done) {
        const uint8_t* key = keys + i * stride;
        const uint32_t rec = uint32_t(recnos[i]);
        int c = compare_text(last + 8, key, keylen);
        if (c > 0 || (c == 0 && rec_of(last) >= rec)) break;
        last += entrylen;
        le_put32(last, 0);
        le_put32(last + 4, rec);
        std::memcpy(last + 8, key, keylen);
        if (entrylen > keylen + 8) std::memset(last + 8 + keylen, 0, entrylen - keylen - 8);
        ++*count;
    }
    return done;
}

size_t append_run(dbcindex* h, const uint8_t* keys, size_t stride, const int32_t* recnos, size_t i, size_t n) {
    if (i >= n || !valid(h) || h->numeric || recnos[i] < 1) return 0;
    const int slot = int(h - indexes);
    if (!added_at_end[slot] || !added_path[slot]) return 0;
    h->state = DBC_IX_ADDED;
    if (!append_at_end(h, keys + i * stride, uint32_t(recnos[i]))) return 0;
    dbcilevel* l = h->deepest;
    uint32_t count = count_of(l->buf);
    uint8_t* last = entry(h, l->buf, count);
    size_t done = 1;
    switch (h->keylen) {   // the lengths of the reports' keys, compared and copied whole
    case 3: done += append_rest<3>(h, last, &count, keys, stride, recnos, i + 1, n); break;
    case 5: done += append_rest<5>(h, last, &count, keys, stride, recnos, i + 1, n); break;
    case 6: done += append_rest<6>(h, last, &count, keys, stride, recnos, i + 1, n); break;
    case 8: done += append_rest<8>(h, last, &count, keys, stride, recnos, i + 1, n); break;
    default: done += append_rest<0>(h, last, &count, keys, stride, recnos, i + 1, n); break;
    }
    set_count(l->buf, count);
    return done;
}

}  // namespace

int16_t dbakeys(dbcindex* h, const void* keys, size_t stride, const int32_t* recnos, size_t n, size_t* added) {
    *added = 0;
    const auto* bytes = static_cast<const uint8_t*>(keys);
    for (size_t i = 0; i < n;) {
        i += append_run(h, bytes, stride, recnos, i, n);
        *added = i;
        if (i == n) break;
        int16_t rc = dbakey(h, bytes + i * stride, recnos[i]);
        if (rc != DBC_OK) return rc;
        *added = ++i;
    }
    return DBC_OK;
}

int16_t dbdkey(dbcindex* h, const void* key, int32_t recno) {
    if (!valid(h)) return dbc_fail(1590);
    settle(h);
    forget_path(h);
    uint8_t k[DBC_MAXKEY];
    key_in(h, key, k);
    uint32_t rec = uint32_t(recno);
    int16_t rc = load_root(h);
    if (rc != DBC_OK) return failed(h, rc);
    set_position(h, DBC_LV_BEFORE);
    if (!interior(top(h)->buf) && count_of(top(h)->buf) == 0) return dbc_fail(1701, DBC_NOTFOUND);
    int lv = 0;
    uint32_t pos = 0;
    rc = find_for_delete(h, 0, k, rec, &lv, &pos);
    set_position(h, DBC_LV_BEFORE);
    if (rc == DBC_NOTFOUND) return dbc_fail(1702, DBC_NOTFOUND);
    if (rc != DBC_OK) return failed(h, rc);
    dbcilevel* l = &h->path[lv];
    uint32_t n = count_of(l->buf);

    remove_entry(h, l->buf, pos);
    l->flags |= DBC_LV_CHANGED;
    bool removed_last = pos == n;
    for (;;) {
        l = &h->path[lv];
        if (count_of(l->buf) == 0) {
            if (lv == 0) {
                reset(h);
                break;
            }
            // An emptied block leaves the tree; its number is not used again.
            dbcilevel* parent = &h->path[lv - 1];
            uint32_t pn = count_of(parent->buf);
            removed_last = parent->pos == pn;
            remove_entry(h, parent->buf, parent->pos);
            parent->flags |= DBC_LV_CHANGED;
            lv--;
            continue;
        }
        if (removed_last) new_highest(h, lv, entry(h, l->buf, count_of(l->buf)));
        break;
    }
    set_position(h, DBC_LV_BEFORE);
    return DBC_OK;
}

int16_t dbtkey(dbcindex* h, const void* key, int32_t* recno) {
    if (!valid(h)) return dbc_fail(1590);
    settle(h);
    forget_path(h);
    uint8_t k[DBC_MAXKEY];
    key_in(h, key, k);
    int16_t rc = load_root(h);
    if (rc != DBC_OK) return failed(h, rc);
    if (!interior(top(h)->buf) && count_of(top(h)->buf) == 0) {
        set_position(h, DBC_LV_BEFORE);
        return dbc_fail(2601, DBC_NOTFOUND);
    }
    int lv = 0;
    for (;;) {
        dbcilevel* l = &h->path[lv];
        uint32_t n = count_of(l->buf);
        if (!interior(l->buf)) {
            h->cursor = l;
            h->deepest = l;
            uint32_t pos = find_key(h, l->buf, n, k);
            if (pos > n) {
                l->pos = uint8_t(n);
                set_position(h, DBC_LV_AFTER);
                return dbc_fail(2603, DBC_END);
            }
            l->pos = uint8_t(pos);
            set_position(h, 0);
            uint8_t* e = entry(h, l->buf, pos);
            *recno = int32_t(rec_of(e));
            if (compare_keys(h, e + 8, k) != 0) return dbc_fail(2602, DBC_GREATER);
            return DBC_OK;
        }
        l->pos = uint8_t(find_key(h, l->buf, n - 1, k));
        rc = down(h, lv);
        if (rc != DBC_OK) return failed(h, rc);
        lv++;
    }
}

int16_t dbnkey(dbcindex* h, void* key, int32_t* recno) {
    if (!valid(h)) return dbc_fail(1590);
    settle(h);
    forget_path(h);
    if (after(h)) return dbc_fail(2010, DBC_END);
    int16_t rc;
    if (before(h)) {
        rc = load_root(h);
        if (rc != DBC_OK) return failed(h, rc);
        if (!interior(top(h)->buf) && count_of(top(h)->buf) == 0) return dbc_fail(2020, DBC_NOTFOUND);
        rc = first_below(h, 0);
        if (rc != DBC_OK) return failed(h, rc);
    } else {
        dbcilevel* l = h->cursor;
        if (l->pos < count_of(l->buf)) {
            l->pos++;
        } else {
            int lv = level_no(h, l) - 1;
            while (lv >= 0 && h->path[lv].pos >= count_of(h->path[lv].buf)) lv--;
            if (lv < 0) {
                set_position(h, DBC_LV_AFTER);
                return dbc_fail(2010, DBC_END);
            }
            h->path[lv].pos++;
            rc = down(h, lv);
            if (rc != DBC_OK) return failed(h, rc);
            rc = first_below(h, lv + 1);
            if (rc != DBC_OK) return failed(h, rc);
        }
    }
    set_position(h, 0);
    key_out(h, entry(h, h->cursor->buf, h->cursor->pos), key, recno);
    return DBC_OK;
}

int16_t dbckey(dbcindex* h, void* key, int32_t* recno) {
    if (!valid(h)) return dbc_fail(1590);
    if (before(h)) return dbc_fail(1901, DBC_NOCURRENT);
    if (after(h)) return dbc_fail(1902, DBC_END);
    key_out(h, entry(h, h->cursor->buf, h->cursor->pos), key, recno);
    return DBC_OK;
}

int16_t dbrewind(dbcindex* h) {
    if (!valid(h)) return dbc_fail(1590);
    settle(h);
    forget_path(h);
    set_position(h, DBC_LV_BEFORE);
    return DBC_OK;
}

int16_t dbgetnr(dbcfile* data, dbcindex* index, void* record, uint8_t* deleted) {
    if (!dbc_file_open(data)) return dbc_fail(2301);
    if (!valid(index)) return dbc_fail(2302);
    uint8_t key[DBC_MAXKEY];
    int32_t recno = 0;
    int16_t rc = dbnkey(index, key, &recno);
    if (rc == DBC_END || rc == DBC_NOTFOUND) return DBC_END;   // an empty index ends the walk at once
    if (rc != DBC_OK) return rc;
    rc = dbgetr(data, recno, record, deleted);
    return rc == DBC_RANGE ? int16_t(DBC_NORECORD) : rc;
}

int16_t dbgetrk(dbcfile* data, dbcindex* index, const void* key, void* record, uint8_t* deleted) {
    if (!dbc_file_open(data)) return dbc_fail(2201);
    if (!valid(index)) return dbc_fail(2202);
    int32_t recno = 0;
    int16_t rc = dbtkey(index, key, &recno);
    if (rc == DBC_GREATER || rc == DBC_END || rc == DBC_NOTFOUND) return DBC_NOTFOUND;
    if (rc != DBC_OK) return rc;
    rc = dbgetr(data, recno, record, deleted);
    return rc == DBC_RANGE ? int16_t(DBC_NORECORD) : rc;
}
