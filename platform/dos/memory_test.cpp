#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

void budget(const char* kb)
{
    if (kb)
        setenv("KVR_MEMORY", kb, 1);
    else
        unsetenv("KVR_MEMORY");
    dos_reload();
}

TEST(DosMemory, TheBudgetComesFromKvrMemory)
{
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

}  // namespace
