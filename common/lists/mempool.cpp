// The memory pool: blocks reserved from DOS make the budget; each allocation
// is charged against it and freed back into it.
#include "common/lists/mempool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/asan.h"
#include "platform/dos/dos.h"

#if KVR_ASAN
#include <sanitizer/asan_interface.h>
#define KEPT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KEPT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KEPT_POISON(p, n) ((void)(p), (void)(n))
#define KEPT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr uint16_t BLOCK_PARAGRAPHS = MEM_BLOCKSIZE / 16;

// The live allocations and their charges: open addressing, at most half
// full, a removal closing its gap behind it.
class ChargeTable {
public:
    // The charge and size of a live allocation; false when `key` is not one.
    bool find(const void* key, size_t* charge, size_t* size) const {
        if (slots_.empty()) return false;
        for (size_t i = home(key);; i = (i + 1) & mask()) {
            if (slots_[i].key == key) {
                *charge = slots_[i].charge;
                *size = slots_[i].size;
                return true;
            }
            if (slots_[i].key == nullptr) return false;
        }
    }
    // A new allocation (never one still live).
    void insert(void* key, size_t charge, size_t size) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        size_t i = home(key);
        while (slots_[i].key != nullptr) i = (i + 1) & mask();
        slots_[i] = Slot{key, charge, size};
        ++count_;
    }
    // Removes a live allocation.
    void erase(const void* key) {
        size_t i = home(key);
        while (slots_[i].key != key) i = (i + 1) & mask();
        for (size_t j = (i + 1) & mask(); slots_[j].key != nullptr; j = (j + 1) & mask()) {
            // an entry whose home lies cyclically in (i, j] stays where it is
            const size_t k = home(slots_[j].key);
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = Slot{};
        --count_;
    }

private:
    struct Slot {
        void* key = nullptr;
        size_t charge = 0;
        size_t size = 0;
    };
    size_t mask() const { return slots_.size() - 1; }
    size_t home(const void* key) const {
        const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(h >> (64 - bits_));
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        bits_ = old.empty() ? 6 : bits_ + 1;
        slots_.assign(size_t{1} << bits_, Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.key != nullptr) insert(s.key, s.charge, s.size);
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
    int bits_ = 0;
};

// Small blocks freed, kept by their size (a multiple of 16) to be handed out
// again instead of going back to the host each time: a list's nodes come and
// go by the thousand. At most `kKeptMax` bytes wait.
class KeptBlocks {
public:
    static constexpr size_t kLargest = 512;
    static constexpr size_t kKeptMax = size_t{4} << 20;
    // The size a block of `bytes` is made with.
    static size_t size_of(size_t bytes) { return bytes == 0 ? 16 : (bytes + 15) & ~size_t{15}; }
    // A kept block of `size` bytes, zero-filled, or null when none waits.
    void* take(size_t size) {
        if (size > kLargest) return nullptr;
        std::vector<void*>& list = lists_[size / 16];
        if (list.empty()) return nullptr;
        void* m = list.back();
        list.pop_back();
        bytes_ -= size;
        KEPT_UNPOISON(m, size);
        std::memset(m, 0, size);
        return m;
    }
    // Keeps a freed block of `size` bytes; false when it must go back to the host.
    bool keep(void* m, size_t size) {
        if (size > kLargest || bytes_ + size > kKeptMax) return false;
        lists_[size / 16].push_back(m);
        bytes_ += size;
        KEPT_POISON(m, size);
        return true;
    }

private:
    std::vector<void*> lists_[kLargest / 16 + 1];
    size_t bytes_ = 0;
};

struct Pool {
    bool built = false;
    std::vector<void*> blocks;                   // what DOS gave
    size_t budget = 0;                           // bytes
    size_t used = 0;                             // bytes charged
    ChargeTable charges;                         // live allocations
    KeptBlocks kept;                             // freed, to be handed out again
};

// Never destroyed: what is still allocated at exit stays reachable from it.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

void release_blocks(Pool& p) {
    for (void* b : p.blocks) dos_freemem(b);
    p.blocks.clear();
    p.budget = 0;
}

}  // namespace

int bldmem(int blocks) {
    Pool& p = pool();
    release_blocks(p);
    p.built = true;
    for (int i = 0; i < blocks; ++i) {
        void* b = nullptr;
        if (dos_allocmem(BLOCK_PARAGRAPHS, &b) != 0) break;
        p.blocks.push_back(b);
    }
    p.budget = p.blocks.size() * MEM_BLOCKSIZE;
    return p.blocks.empty() ? -1 : 0;
}

namespace {

bool fits(const Pool& p, size_t charge) { return !p.built || (charge <= p.budget && p.used <= p.budget - charge); }
void give_back(Pool& p, size_t charge) { p.used -= charge < p.used ? charge : p.used; }

}  // namespace

bool memcharge(size_t charge) {
    Pool& p = pool();
    if (!fits(p, charge)) return false;
    p.used += charge;
    return true;
}

void memuncharge(size_t charge) { give_back(pool(), charge); }

void* memget_charged(size_t bytes, size_t charge) {
    Pool& p = pool();
    if (!fits(p, charge)) return nullptr;
    const size_t size = KeptBlocks::size_of(bytes);
    void* m = p.kept.take(size);
    if (!m) m = size <= KeptBlocks::kLargest ? std::calloc(1, size) : std::calloc(1, bytes ? bytes : 1);
    if (!m) return nullptr;
    p.charges.insert(m, charge, size);
    p.used += charge;
    return m;
}

void* memget(size_t bytes) { return memget_charged(bytes, bytes); }

int memfree(void* block) {
    Pool& p = pool();
    size_t charge = 0, size = 0;
    if (block == nullptr || !p.charges.find(block, &charge, &size)) return -1;
    give_back(p, charge);
    p.charges.erase(block);
    if (!p.kept.keep(block, size)) std::free(block);
    return 0;
}

size_t memleft() {
    const Pool& p = pool();
    return p.used < p.budget ? p.budget - p.used : 0;
}

int memblocks() { return static_cast<int>(pool().blocks.size()); }

void memreset() {
    Pool& p = pool();
    release_blocks(p);
    p.built = false;
}
