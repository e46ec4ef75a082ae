// The memory pool: blocks reserved from DOS make the budget; each allocation
// is charged against it and freed back into it.
#include "common/lists/mempool.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos.h"

namespace {

constexpr uint16_t BLOCK_PARAGRAPHS = MEM_BLOCKSIZE / 16;

struct Pool {
    bool built = false;
    std::vector<void*> blocks;                   // what DOS gave
    size_t budget = 0;                           // bytes
    size_t used = 0;                             // bytes charged
    std::unordered_map<void*, size_t> charges;   // live allocations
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

void* memget_charged(size_t bytes, size_t charge) {
    Pool& p = pool();
    if (p.built && (charge > p.budget || p.used > p.budget - charge)) return nullptr;
    void* m = std::calloc(1, bytes ? bytes : 1);
    if (!m) return nullptr;
    p.charges.emplace(m, charge);
    p.used += charge;
    return m;
}

void* memget(size_t bytes) { return memget_charged(bytes, bytes); }

int memfree(void* block) {
    Pool& p = pool();
    auto it = p.charges.find(block);
    if (it == p.charges.end()) return -1;
    p.used -= it->second < p.used ? it->second : p.used;
    p.charges.erase(it);
    std::free(block);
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
