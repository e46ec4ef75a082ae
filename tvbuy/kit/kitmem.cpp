/*
 * Hands out blocks of DOS memory under a caller's tag and records each until it is released, so
 * that the number still out can be asked for. Failures go through the kit's messages, where the
 * operator's key decides between carrying on with null and ending the program.
 */
#include "tvbuy/kit/kitmem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/kittrace.h"

namespace {

std::map<void*, size_t> g_blocks;

}  // namespace

void* wk_alloc(size_t count, size_t size, const char* tag) {
    if (count == 0 || size == 0) {
        wk_message(KIT_MSG_ZEROALLOC, tag);
        return nullptr;
    }
    void* p = nullptr;
    // DOS counts memory in paragraphs of 16 bytes, rounded up: 17 bytes take (17 + 15) / 16 = 2.
    size_t paragraphs = count > SIZE_MAX / size ? SIZE_MAX : (count * size + 15) / 16;
    // The request carries a 16-bit count, so more than 0xFFFF paragraphs is treated as no memory
    // without asking DOS.
    if (paragraphs > 0xFFFF || dos_allocmem(uint16_t(paragraphs), &p) != 0) {
        if (wk_message(KIT_MSG_NOMEM, tag) != WK_ENTER) {
            con_shutdown();
            std::printf("\nMemory error %d %d\n", int(count), int(size));
            std::exit(1);
        }
        return nullptr;
    }
    g_blocks[p] = count * size;
    if (wk_options().memtrace) wk_trace("alloc %s %d", tag, int(count * size));
    return p;
}

void wk_release(void* block, const char* tag) {
    if (!block) return;
    if (wk_options().memtrace) wk_trace("free %s", tag);
    g_blocks.erase(block);
    dos_freemem(block);
}

char* wk_strdup(const char* text, const char* tag) {
    size_t n = std::strlen(text) + 1;
    char* p = static_cast<char*>(wk_alloc(n, 1, tag));
    if (p) std::memcpy(p, text, n);
    return p;
}

size_t wk_blocks_out() { return g_blocks.size(); }
