#include "platform/dos/mapping.h"

#include "platform/dos/dos.h"
#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class DosMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\DATA.BIN", "0123456789"));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &h), DOS_OK);
        ASSERT_EQ(dos_map(h, &map), DOS_OK);
    }
    void TearDown() override
    {
        unsetenv("KVR_DISKFULL");
        dos_unmap(&map);
        dos_close(h);
    }
    std::string file() { return machine_read(m, "C:\\KVRPOST\\DATA.BIN"); }
    std::string read(uint32_t offset, uint32_t n)
    {
        std::string buf(n, '?');
        uint32_t got = 99;
        EXPECT_EQ(dos_map_read(&map, offset, buf.data(), n, &got), DOS_OK);
        buf.resize(got);
        return buf;
    }
    uint32_t write(uint32_t offset, const std::string& text)
    {
        uint32_t written = 99;
        EXPECT_EQ(dos_map_write(&map, offset, text.data(), uint32_t(text.size()), &written), DOS_OK);
        return written;
    }
    Machine m;
    uint16_t h = 0;
    DosMap map;
};

TEST_F(DosMapping, WritesAreInTheFileAtOnceAndSetItsLengthExactly)
{
    EXPECT_EQ(write(2, "ab"), 2u);
    EXPECT_EQ(file(), "01ab456789");
    EXPECT_EQ(write(8, "XYZ"), 3u);   // past the end by one byte
    EXPECT_EQ(file(), "01ab4567XYZ");
    EXPECT_EQ(write(14, "!"), 1u);   // a gap reads as zeros, as after a plain write
    EXPECT_EQ(file(), std::string("01ab4567XYZ\0\0\0!", 15));
    // Far past the first pages taken: the mapping follows the file.
    const std::string tail(5000, 't');
    EXPECT_EQ(write(3u << 20, tail), 5000u);
    struct stat st;
    ASSERT_EQ(stat(machine_path(m, "C:\\KVRPOST\\DATA.BIN").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, (3 << 20) + 5000);
    EXPECT_EQ(read((3u << 20) + 4990, 100), std::string(10, 't'));
    EXPECT_EQ(read(0, 4), "01ab");
    uint32_t size = 0;
    EXPECT_EQ(dos_map_size(&map, &size), DOS_OK);
    EXPECT_EQ(size, (3u << 20) + 5000);
}

TEST_F(DosMapping, ChangesMadeElsewhereAreReadAtOnce)
{
    // Another handle writes in place and past the end.
    uint16_t other;
    ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &other), DOS_OK);
    uint32_t pos;
    uint16_t n;
    ASSERT_EQ(dos_lseek(other, DOS_SEEK_SET, 5, &pos), DOS_OK);
    ASSERT_EQ(dos_write(other, "-----+++", 8, &n), DOS_OK);
    EXPECT_EQ(read(0, 20), "01234-----+++");
    // A program cuts the file short: after a recheck reads fall short, and
    // a write within the length known before lengthens the file again.
    ASSERT_EQ(truncate(machine_path(m, "C:\\KVRPOST\\DATA.BIN").c_str(), 3), 0);
    dos_map_recheck(&map);
    EXPECT_EQ(read(0, 3), "012");
    EXPECT_EQ(read(0, 20), "012");
    uint32_t size = 0;
    EXPECT_EQ(dos_map_size(&map, &size), DOS_OK);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(read(7, 2), "");
    dos_map_recheck(&map);
    EXPECT_EQ(write(4, "Q"), 1u);
    EXPECT_EQ(file(), std::string("012\0Q", 5));
    // Cut short to nothing, pages past the end included.
    ASSERT_EQ(write(9000, "abc"), 3u);
    ASSERT_EQ(truncate(machine_path(m, "C:\\KVRPOST\\DATA.BIN").c_str(), 0), 0);
    dos_map_recheck(&map);
    EXPECT_EQ(read(8999, 4), "");
    dos_map_recheck(&map);
    EXPECT_EQ(write(9001, "Z"), 1u);
    EXPECT_EQ(file(), std::string(9001, '\0') + "Z");
    dos_close(other);
}

TEST_F(DosMapping, AFullDiskTakesThePlainWrite)
{
    setenv("KVR_DISKFULL", "C:", 1);
    EXPECT_EQ(write(0, "zz"), 0u);
    EXPECT_EQ(write(10, "zz"), 0u);
    EXPECT_EQ(file(), "0123456789");
    EXPECT_EQ(read(8, 5), "89");
    unsetenv("KVR_DISKFULL");
    EXPECT_EQ(write(10, "zz"), 2u);
    EXPECT_EQ(file(), "0123456789zz");
}

TEST_F(DosMapping, ReadOnlyHandlesAndHandlesThatCannotBeMapped)
{
    uint16_t ro;
    ASSERT_EQ(dos_open("data.bin", DOS_O_READ, &ro), DOS_OK);
    DosMap rmap;
    ASSERT_EQ(dos_map(ro, &rmap), DOS_OK);
    char buf[4];
    uint32_t got = 0;
    EXPECT_EQ(dos_map_read(&rmap, 1, buf, 3, &got), DOS_OK);
    EXPECT_EQ(std::string(buf, got), "123");
    EXPECT_EQ(dos_map_write(&rmap, 0, "x", 1, &got), DOS_EACCES);
    dos_unmap(&rmap);
    dos_close(ro);

    // No mapping of a device or a free handle; reads and writes then go
    // through the handle.
    uint16_t nul;
    ASSERT_EQ(dos_open("NUL", DOS_O_RDWR, &nul), DOS_OK);
    DosMap dmap;
    EXPECT_EQ(dos_map(nul, &dmap), DOS_EBADF);
    EXPECT_EQ(dos_map_write(&dmap, 0, "abc", 3, &got), DOS_OK);
    EXPECT_EQ(got, 3u);
    dos_close(nul);
    DosMap none;
    EXPECT_EQ(dos_map(19, &none), DOS_EBADF);
    EXPECT_EQ(dos_map_read(&none, 0, buf, 3, &got), DOS_EBADF);
}

}  // namespace
