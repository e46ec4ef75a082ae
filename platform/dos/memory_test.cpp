/*
 * Checks that the paragraph budget set through KVR_MEMORY bounds what dos_allocmem gives, and that
 * dos_freemem puts it back. Each test sets its budget before the first allocation, reads what is
 * left through dos_maxalloc_paragraphs and ends on the default. The count of paragraphs in use
 * outlives a test, so a block left unfreed would lower the figures of later tests in the same
 * process.
 */
#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void budget(const char* kb)
{
    if (kb)
        setenv("KVR_MEMORY", kb, 1);
    else
        unsetenv("KVR_MEMORY");
    // The budget is kept once read, so a new KVR_MEMORY counts only after a reload.
    dos_reload();
}

TEST(DosMemory, TheBudgetComesFromKvrMemory)
{
    // 1 KB is 64 paragraphs, so "80" gives 5120. Text and negative numbers fall back to 400 KB
    // instead of giving nothing.
    struct Case {
        const char* setting;
        uint32_t paragraphs;
    } cases[] = {
        {nullptr, 400 * 64},
        {"80", 80 * 64},
        {"0", 0},
        {"9999", 640 * 64},   // no more than conventional memory
        {"lots", 400 * 64},
        {"-5", 400 * 64},
    };
    for (const auto& c : cases) {
        budget(c.setting);
        EXPECT_EQ(dos_maxalloc_paragraphs(), c.paragraphs) << (c.setting ? c.setting : "unset");
    }
    budget(nullptr);
}

TEST(DosMemory, BlocksComeOutOfTheBudgetAndGoBack)
{
    budget("10");
    std::vector<void*> blocks;
    void* p = nullptr;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(dos_allocmem(64, &p), 0) << i;
        blocks.push_back(p);
    }
    // Cleared first, to show that a refused call leaves the caller's pointer alone.
    p = nullptr;
    EXPECT_EQ(dos_allocmem(64, &p), DOS_ENOMEM);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(dos_maxalloc_paragraphs(), 0u);

    ASSERT_EQ(dos_freemem(blocks.back()), 0);
    blocks.pop_back();
    EXPECT_EQ(dos_maxalloc_paragraphs(), 64u);
    EXPECT_EQ(dos_allocmem(65, &p), DOS_ENOMEM);
    ASSERT_EQ(dos_allocmem(64, &p), 0);
    blocks.push_back(p);

    int local;
    EXPECT_EQ(dos_freemem(&local), DOS_EBADMEM);
    for (void* b : blocks)
        EXPECT_EQ(dos_freemem(b), 0);
    EXPECT_EQ(dos_freemem(blocks.front()), DOS_EBADMEM);   // not twice
    budget(nullptr);
}

// Blocks that conventional memory holds and blocks it cannot (no gap large
// enough once it is cut up, none of 0 paragraphs): every one given whole and
// zeroed, however its room was used before, as long as the budget allows.
TEST(DosMemory, EveryBlockTheBudgetAllowsIsGivenZeroed)
{
    budget("640");
    struct Block {
        void* p;
        uint16_t paragraphs;
    };
    std::vector<Block> held;
    auto take = [&](uint16_t n) {
        void* p = nullptr;
        EXPECT_EQ(dos_allocmem(n, &p), 0) << n;
        if (!p) return;
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < size_t{n} * 16; ++i)
            if (b[i] != 0) {
                ADD_FAILURE() << "byte " << i << " of a block of " << n;
                break;
            }
        // Leaves the room dirty, so a later block cut from it without being zeroed is caught
        // above.
        std::memset(p, 0x5A, size_t{n} * 16);
        held.push_back({p, n});
    };
    for (int i = 0; i < 40; ++i) take(1024);           // the whole budget
    void* p = nullptr;
    EXPECT_EQ(dos_allocmem(1, &p), DOS_ENOMEM);
    // Half the budget, 20 * 1024 paragraphs, is free again, but lies between blocks still held.
    for (size_t i = 0; i < held.size(); i += 2) EXPECT_EQ(dos_freemem(held[i].p), 0);
    std::vector<Block> odd;
    for (size_t i = 1; i < held.size(); i += 2) odd.push_back(held[i]);
    held = odd;
    EXPECT_EQ(dos_maxalloc_paragraphs(), 20u * 1024);
    take(2048);                                        // larger than any gap
    take(1024);                                        // into a gap used before
    take(0);
    take(512);
    take(512);
    // 2048 + 1024 + 0 + 512 + 512 = 4096 paragraphs were taken.
    EXPECT_EQ(dos_maxalloc_paragraphs(), 20u * 1024 - 4096);
    for (const Block& b : held) EXPECT_EQ(dos_freemem(b.p), 0);
    EXPECT_EQ(dos_maxalloc_paragraphs(), 640u * 64);
    for (const Block& b : held) EXPECT_EQ(dos_freemem(b.p), DOS_EBADMEM);
    budget(nullptr);
}

}  // namespace
