#include "postbuy/yx03b/bookmem.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

// Reads from memory give what reads of the file give, at every offset the
// handle can stand at, the end of the file and past it included, and leave
// the handle at the same position.
TEST(Yx03bBookMem, ReadsFromMemoryAsFromTheFile) {
    Machine m = machine_make();
    ASSERT_FALSE(m.root.empty());
    ASSERT_TRUE(machine_enter(m, "C:\\TVBKDATA"));
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\B.ZRX", bytes));

    int16_t mem = -1, file = -1;
    ASSERT_EQ(bk_open("B.ZRX", &mem), 0);
    ASSERT_EQ(osopen("B.ZRX", DOS_O_READ, &file), 0);
    for (int32_t at : {0, 1, 67, 68, 232, 299, 300, 301, 5000}) {
        for (uint16_t count : {0, 1, 68, 300, 1000}) {
            int32_t p1 = 0, p2 = 0;
            ASSERT_EQ(oslseek(mem, DOS_SEEK_SET, at, &p1), 0);
            ASSERT_EQ(oslseek(file, DOS_SEEK_SET, at, &p2), 0);
            std::vector<uint8_t> a(count + 1, 0xEE), b(count + 1, 0xEE);
            uint16_t ga = 9999, gb = 9999;
            int ra = bk_read(mem, a.data(), count, &ga);
            int rb = osread(file, b.data(), count, &gb);
            SCOPED_TRACE(std::to_string(at) + " " + std::to_string(count));
            EXPECT_EQ(ra, rb);
            EXPECT_EQ(ga, gb);
            EXPECT_EQ(a, b);
            ASSERT_EQ(oslseek(mem, DOS_SEEK_CUR, 0, &p1), 0);
            ASSERT_EQ(oslseek(file, DOS_SEEK_CUR, 0, &p2), 0);
            EXPECT_EQ(p1, p2);
        }
    }
    // Reads go on from where the last one ended.
    int32_t pos = 0;
    ASSERT_EQ(oslseek(mem, DOS_SEEK_SET, 290, &pos), 0);
    uint8_t part[6];
    uint16_t n = 0;
    EXPECT_EQ(bk_read(mem, part, 6, &n), 0);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(part[0], static_cast<uint8_t>(290 * 7));
    EXPECT_EQ(bk_read(mem, part, 6, &n), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(part[0], static_cast<uint8_t>(296 * 7));
    EXPECT_EQ(bk_read(mem, part, 6, &n), -1);
    EXPECT_EQ(bk_close(mem), 0);
    osclose(file);
    // A closed handle is no longer served from memory.
    uint8_t c = 0;
    uint16_t got = 0;
    EXPECT_NE(bk_read(mem, &c, 1, &got), 0);
    EXPECT_EQ(bk_open("NONE.ZRX", &mem), DOS_ENOENT);
}

}  // namespace
