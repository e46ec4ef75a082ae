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
    // It cuts the file short: reads fall short, and a write within the
    // length known before lengthens the file again.
    ASSERT_EQ(dos_lseek(other, DOS_SEEK_SET, 3, &pos), DOS_OK);
    ASSERT_EQ(dos_write(other, "", 0, &n), DOS_OK);
    EXPECT_EQ(read(0, 20), "012");
    uint32_t size = 0;
    EXPECT_EQ(dos_map_size(&map, &size), DOS_OK);
    EXPECT_EQ(size, 3u);
    ASSERT_EQ(dos_write(other, "3456789", 7, &n), DOS_OK);
    uint16_t fresh;
    ASSERT_EQ(dos_creat("data.bin", 0, &fresh), DOS_OK);   // emptied
    EXPECT_EQ(read(0, 4), "");
    EXPECT_EQ(write(2, "Q"), 1u);
    EXPECT_EQ(file(), std::string("\0\0Q", 3));
    dos_close(fresh);
    dos_close(other);
}

TEST_F(DosMapping, AProgramStartedMeanwhileCutsTheFileShort)
{
    const std::string script = machine_path(m, "C:\\KVRPOST\\CUT");
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\CUT",
                              "#!/bin/sh\ntruncate -s 4 '" + machine_path(m, "C:\\KVRPOST\\DATA.BIN") + "'\n"));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    EXPECT_EQ(read(0, 20), "0123456789");
    DosExecResult r;
    ASSERT_EQ(dos_exec("CUT", {}, &r), DOS_OK);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(read(0, 20), "0123");
}

// Cut short by something outside the PC: a page the file no longer has is
// a failed copy, not a fault; within the last page the caller asks again.
TEST_F(DosMapping, CutShortOutsideThePc)
{
    const std::string host = machine_path(m, "C:\\KVRPOST\\DATA.BIN");
    ASSERT_EQ(write(9000, "abc"), 3u);
    ASSERT_EQ(truncate(host.c_str(), 0), 0);
    EXPECT_EQ(read(8999, 4), "");
    EXPECT_EQ(write(9001, "Z"), 1u);
    EXPECT_EQ(file(), std::string(9001, '\0') + "Z");
    ASSERT_EQ(truncate(host.c_str(), 3), 0);
    EXPECT_EQ(read(7, 2), std::string(2, '\0'));   // bytes of the last page past the end
    dos_map_recheck(&map);
    EXPECT_EQ(read(7, 2), "");
    EXPECT_EQ(read(0, 9), std::string("\0\0\0", 3));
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
