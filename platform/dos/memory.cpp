// Conventional memory as DOS hands it out: a budget of KVR_MEMORY 1-KB blocks
// (default 400, at most 640), counted in 16-byte paragraphs. Blocks are cut
// from one region of 640 KB whose pages are touched only when used; a block
// the region cannot hold comes from the heap.
#include "platform/dos/dos.h"
#include "platform/dos/arena.h"
#include "platform/dos/asan.h"
#include "platform/dos/dos_internal.h"

#include <cstdlib>
#include <map>

// Under AddressSanitizer every block comes from the heap, where it is watched.
#define KVR_BLOCKS_FROM_HEAP KVR_ASAN

namespace {

constexpr uint32_t kDefaultKb = 400;
constexpr uint32_t kMaxKb = 640;

bool known = false;
uint32_t budget = 0;   // paragraphs
uint32_t used = 0;
std::map<void*, uint32_t> heap_blocks;   // blocks the region could not hold

// Conventional memory itself, never given back to the host.
dosi::ParagraphArena& region()
{
    static dosi::ParagraphArena* r = new dosi::ParagraphArena(kMaxKb * 64);
    return *r;
}

uint32_t budget_paragraphs()
{
    if (!known) {
        uint32_t kb = kDefaultKb;
        if (const char* v = std::getenv("KVR_MEMORY"); v && *v) {
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (end != v && *end == '\0' && n >= 0)
                kb = n > static_cast<long>(kMaxKb) ? kMaxKb : static_cast<uint32_t>(n);
        }
        budget = kb * 64;
        known = true;
    }
    return budget;
}

}  // namespace

namespace dosi {

uint32_t memory_free_paragraphs()
{
    const uint32_t b = budget_paragraphs();
    return used >= b ? 0 : b - used;
}

void memory_reload()
{
    known = false;
}

}  // namespace dosi

int dos_allocmem(uint16_t paragraphs, void** block)
{
    if (paragraphs > dosi::memory_free_paragraphs())
        return DOS_ENOMEM;
    void* p = KVR_BLOCKS_FROM_HEAP ? nullptr : region().take(paragraphs);
    if (!p) {
        p = std::calloc(paragraphs ? paragraphs : 1, 16);
        if (!p)
            return DOS_ENOMEM;
        heap_blocks[p] = paragraphs;
    }
    used += paragraphs;
    *block = p;
    return DOS_OK;
}

int dos_freemem(void* block)
{
    uint32_t paragraphs = 0;
    if (!KVR_BLOCKS_FROM_HEAP && region().give_back(block, &paragraphs)) {
        used -= paragraphs;
        return DOS_OK;
    }
    auto it = heap_blocks.find(block);
    if (it == heap_blocks.end())
        return DOS_EBADMEM;
    used -= it->second;
    heap_blocks.erase(it);
    std::free(block);
    return DOS_OK;
}

uint32_t dos_maxalloc_paragraphs()
{
    return dosi::memory_free_paragraphs();
}
