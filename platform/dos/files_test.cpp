/*
 * Exercises the DOS file calls, from open and seek to rename, attributes and devices, and checks
 * both the returned code and what ends up on the host's disk. The fixture builds a machine with a
 * ten-byte file and makes its folder current, so the tests can use bare names. A test then
 * typically takes a handle from dos_open or dos_creat, moves data through it, closes it and reads
 * the file back from the host side. The handle table and the environment belong to the process,
 * not to the fixture, so a handle left open or a KVR_DISKFULL left set would carry over into later
 * tests of the same run.
 */
#include "platform/dos/dos.h"

#include "tests/support/machine.h"
#include "tests/support/snaps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DosFiles : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the bodies can rely on the machine,
    // the file and the current folder.
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        // Ten bytes, where the digit at offset k is k itself: a read that gives "45" started at
        // position 4.
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\DATA.BIN", "0123456789"));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    }
    // The host's path for a file in the current folder, for checks that go round the DOS calls.
    std::string post(const std::string& name) { return machine_path(m, "C:\\KVRPOST\\" + name); }
    // Returns the DOS error code and leaves the count in *written; the two must be checked apart,
    // since a short write still returns 0. The length has to fit 16 bits. Empty text is a count of
    // 0, which sets the file's length to the position instead of writing nothing.
    int write_text(uint16_t h, const std::string& text, uint16_t* written)
    {
        return dos_write(h, text.data(), static_cast<uint16_t>(text.size()), written);
    }
    Machine m;
};

TEST_F(DosFiles, CallsGiveTheDosErrorCodes)
{
    // 77 is a marker, so that a failed open which touched the handle would show.
    uint16_t h = 77, attr;
    EXPECT_EQ(dos_open("missing.dat", DOS_O_READ, &h), DOS_ENOENT);
    EXPECT_EQ(h, 77);   // left alone on failure
    // A missing folder on the way gives another code than a missing file in a folder that exists;
    // a name with a character DOS does not allow counts as a bad path too.
    EXPECT_EQ(dos_open("nodir\\missing.dat", DOS_O_READ, &h), DOS_ENOPATH);
    EXPECT_EQ(dos_open("bad+name.dat", DOS_O_READ, &h), DOS_ENOPATH);
    // The name exists but is a folder, so the answer is access denied and not "not found".
    EXPECT_EQ(dos_open("\\kvrmenu", DOS_O_READ, &h), DOS_EACCES);
    EXPECT_EQ(dos_open("data.bin", 3, &h), DOS_EBADACC);
    // An unknown drive and a known drive with nothing in it are told apart.
    EXPECT_EQ(dos_open("Q:\\data.bin", DOS_O_READ, &h), DOS_EDRIVE);
    EXPECT_EQ(dos_open("A:\\data.bin", DOS_O_READ, &h), DOS_ENOTREADY);
    // dos_creatnew refuses a name that exists, where dos_creat would truncate the file.
    EXPECT_EQ(dos_creatnew("data.bin", 0, &h), DOS_EEXIST);
    EXPECT_EQ(dos_creat("nodir\\new.dat", 0, &h), DOS_ENOPATH);
    EXPECT_EQ(dos_creat("\\kvrmenu", 0, &h), DOS_EACCES);
    EXPECT_EQ(dos_delete("missing.dat"), DOS_ENOENT);
    EXPECT_EQ(dos_delete("\\kvrmenu"), DOS_EACCES);
    EXPECT_EQ(dos_rename("missing.dat", "other.dat"), DOS_ENOENT);
    EXPECT_EQ(dos_rename("data.bin", "\\kvrmenu"), DOS_EACCES);
    // L: is a working drive as well, but a rename cannot carry a file from one drive to another.
    EXPECT_EQ(dos_rename("data.bin", "L:\\data.bin"), DOS_ENOTSAME);
    EXPECT_EQ(dos_rename("data.bin", "nodir\\data.bin"), DOS_ENOPATH);
    EXPECT_EQ(dos_getattr("missing.dat", &attr), DOS_ENOENT);
    // The folder bit is a fact about the entry and cannot be given to a file.
    EXPECT_EQ(dos_setattr("data.bin", DOS_A_DIR), DOS_EACCES);

    char buf[4];
    uint16_t n;
    // 19 is the last place in a table of twenty and is not open here; 400 lies outside the table.
    // Both must give the same code.
    EXPECT_EQ(dos_read(19, buf, 4, &n), DOS_EBADF);
    EXPECT_EQ(dos_read(400, buf, 4, &n), DOS_EBADF);
    ASSERT_EQ(dos_open("data.bin", DOS_O_READ, &h), 0);
    // The file itself may be written; it is the mode the handle was opened with that refuses, and
    // the same holds for the read through a write handle below.
    EXPECT_EQ(dos_write(h, "x", 1, &n), DOS_EACCES);
    EXPECT_EQ(dos_close(h), 0);
    // The first close ended the handle, so its number is invalid until another open hands it out.
    EXPECT_EQ(dos_close(h), DOS_EBADF);
    ASSERT_EQ(dos_open("data.bin", DOS_O_WRITE, &h), 0);
    EXPECT_EQ(dos_read(h, buf, 4, &n), DOS_EACCES);
    uint32_t pos;
    // 3 is no seek origin; the call fails before the offset matters.
    EXPECT_EQ(dos_lseek(h, 3, 0, &pos), DOS_EINVFN);
    EXPECT_EQ(dos_close(h), 0);
}

TEST_F(DosFiles, ReadWriteSeekAndTruncate)
{
    uint16_t h, n;
    char buf[32] = {};
    ASSERT_EQ(dos_open("DATA.BIN", DOS_O_RDWR, &h), 0);
    EXPECT_GE(h, 5);   // the first five handles are the standard ones
    ASSERT_EQ(dos_read(h, buf, 4, &n), 0);
    EXPECT_EQ(std::string(buf, n), "0123");
    ASSERT_EQ(dos_read(h, buf, 100, &n), 0);   // fewer left than asked
    EXPECT_EQ(std::string(buf, n), "456789");
    ASSERT_EQ(dos_read(h, buf, 100, &n), 0);   // end of file
    EXPECT_EQ(n, 0);

    uint32_t pos;
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_END, -3, &pos), 0);
    EXPECT_EQ(pos, 7u);
    // Overwrites in place at 7 and 8, giving "0123456AB9", and leaves the position at 9.
    ASSERT_EQ(write_text(h, "AB", &n), 0);
    EXPECT_EQ(n, 2);
    // Counted from 9, after the two bytes written: 9 - 5 = 4.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_CUR, -5, &pos), 0);
    EXPECT_EQ(pos, 4u);
    ASSERT_EQ(dos_write(h, "", 0, &n), 0);   // a count of 0 cuts the file here
    EXPECT_EQ(dos_commit(h), 0);
    EXPECT_EQ(dos_close(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), "0123");

    ASSERT_EQ(dos_creat("NewFile.Dat", 0, &h), 0);
    ASSERT_EQ(write_text(h, "fresh", &n), 0);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_TRUE(fs::exists(post("newfile.dat")));   // new names in lower case
    ASSERT_EQ(dos_creat("NEWFILE.DAT", 0, &h), 0);  // truncates the same file
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_EQ(fs::file_size(post("newfile.dat")), 0u);

    // Within one drive a rename can also move the file to another folder, and the new name is put
    // in lower case as it is for a created file.
    ASSERT_EQ(dos_rename("newfile.dat", "\\KVRMENU\\Moved.Dat"), 0);
    EXPECT_TRUE(fs::exists(machine_path(m, "C:\\KVRMENU\\moved.dat")));
    ASSERT_EQ(dos_delete("\\kvrmenu\\MOVED.DAT"), 0);
    EXPECT_FALSE(fs::exists(machine_path(m, "C:\\KVRMENU\\moved.dat")));
}

TEST_F(DosFiles, ReplaceTakesThePlaceOfAnExistingFile)
{
    uint16_t h, n;
    ASSERT_EQ(dos_creat("new.tmp", 0, &h), 0);
    ASSERT_EQ(write_text(h, "new", &n), 0);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_EQ(dos_rename("new.tmp", "data.bin"), DOS_EACCES);   // DOS refuses
    // The source's bytes take over the target's name and the source's own name is gone. The
    // refused rename above must have left both files alone for this to work.
    ASSERT_EQ(dos_replace("NEW.TMP", "DATA.BIN"), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), "new");
    EXPECT_FALSE(fs::exists(post("new.tmp")));
    EXPECT_EQ(dos_replace("missing.dat", "data.bin"), DOS_ENOENT);
    // A folder cannot be replaced by a file.
    EXPECT_EQ(dos_replace("data.bin", "\\kvrmenu"), DOS_EACCES);
    ASSERT_EQ(dos_replace("data.bin", "other.bin"), 0);         // no target: a rename
    EXPECT_TRUE(fs::exists(post("other.bin")));
}

// Two handles on one file share its bytes and its length but not their positions. The steps depend
// on each other, as the positions of a and b carry on from one block to the next.
TEST_F(DosFiles, EachHandleKeepsItsOwnPosition)
{
    uint16_t a, b, n;
    uint32_t pos;
    char buf[32] = {};
    ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &a), 0);
    ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &b), 0);

    // A write that extends the file moves the end that both handles see.
    ASSERT_EQ(dos_lseek(a, DOS_SEEK_END, 0, &pos), 0);
    EXPECT_EQ(pos, 10u);
    ASSERT_EQ(write_text(a, "ABCDE", &n), 0);
    // A seek of 0 from the current position moves nothing and so reports where the handle stands.
    ASSERT_EQ(dos_lseek(a, DOS_SEEK_CUR, 0, &pos), 0);
    EXPECT_EQ(pos, 15u);
    // 15 - 2 = 13, and a stays there until its read further down.
    ASSERT_EQ(dos_lseek(a, DOS_SEEK_END, -2, &pos), 0);
    EXPECT_EQ(pos, 13u);
    ASSERT_EQ(dos_lseek(b, DOS_SEEK_END, 0, &pos), 0);
    EXPECT_EQ(pos, 15u);

    // The other handle reads from its own position and sees the new bytes.
    ASSERT_EQ(dos_lseek(b, DOS_SEEK_SET, 8, &pos), 0);
    ASSERT_EQ(dos_read(b, buf, 4, &n), 0);
    EXPECT_EQ(std::string(buf, n), "89AB");
    // The read took offsets 8 to 11, so "x" lands on the "C" that a wrote at 12.
    ASSERT_EQ(write_text(b, "x", &n), 0);   // at 12, where b stands
    ASSERT_EQ(dos_read(a, buf, 10, &n), 0);   // a stands at 13
    EXPECT_EQ(std::string(buf, n), "DE");

    // A short read leaves the position at the end; a write goes on from there.
    ASSERT_EQ(dos_lseek(b, DOS_SEEK_SET, 11, &pos), 0);
    // Asks for 30 but gets the four bytes from 11 to 14, which leaves b at 15; "yz" then goes to
    // 15 and 16 and the position becomes 17.
    ASSERT_EQ(dos_read(b, buf, 30, &n), 0);
    EXPECT_EQ(std::string(buf, n), "BxDE");
    ASSERT_EQ(write_text(b, "yz", &n), 0);
    ASSERT_EQ(dos_lseek(b, DOS_SEEK_CUR, 0, &pos), 0);
    EXPECT_EQ(pos, 17u);
    // Reading at the end is a success with a count of 0 and does not move the position.
    ASSERT_EQ(dos_read(b, buf, 30, &n), 0);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(dos_lseek(b, DOS_SEEK_CUR, 0, &pos), 0);
    EXPECT_EQ(pos, 17u);
    ASSERT_EQ(dos_close(a), 0);
    ASSERT_EQ(dos_close(b), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), "0123456789ABxDEyz");
}

TEST_F(DosFiles, SeeksBeyondTheEndAndBeforeTheStart)
{
    uint16_t h, n;
    uint32_t pos;
    char buf[8] = {};
    ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &h), 0);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, 4, &pos), 0);
    // Before the start: refused, and the position stays.
    pos = 99;
    // 4 - 5 and, below, 10 - 11 both come to -1. The refusal must leave *pos as it was, hence the
    // marker 99, and the handle at 4, which the read of "45" shows.
    EXPECT_EQ(dos_lseek(h, DOS_SEEK_CUR, -5, &pos), DOS_EINVFN);
    EXPECT_EQ(pos, 99u);
    EXPECT_EQ(dos_lseek(h, DOS_SEEK_END, -11, &pos), DOS_EINVFN);
    ASSERT_EQ(dos_read(h, buf, 2, &n), 0);
    EXPECT_EQ(std::string(buf, n), "45");

    // Beyond the end: reads give nothing, a write fills the gap with zeros.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_END, 3, &pos), 0);
    EXPECT_EQ(pos, 13u);
    ASSERT_EQ(dos_read(h, buf, 8, &n), 0);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(write_text(h, "E", &n), 0);
    // The length 14 is given because the text holds zero bytes: ten digits, the gap at 10 to 12,
    // and "E" at 13.
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), std::string("0123456789\0\0\0E", 14));

    // A count of 0 sets the length to the position, longer or shorter.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, 16, &pos), 0);
    // The file is 14 bytes long and the position 16, so this one lengthens it by two; the same
    // call at position 2 cuts it.
    ASSERT_EQ(dos_write(h, "", 0, &n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(fs::file_size(post("data.bin")), 16u);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, 2, &pos), 0);
    ASSERT_EQ(dos_write(h, "", 0, &n), 0);
    // Setting the length does not move the position: it is still 2, which is now also the end.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_CUR, 0, &pos), 0);
    EXPECT_EQ(pos, 2u);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_END, 0, &pos), 0);
    EXPECT_EQ(pos, 2u);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), "01");

    // Devices stand at 0 whatever is asked.
    ASSERT_EQ(dos_open("NUL", DOS_O_RDWR, &h), 0);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, 40, &pos), 0);
    EXPECT_EQ(pos, 0u);
    ASSERT_EQ(dos_close(h), 0);
}

TEST_F(DosFiles, NoPositionOrFileGoesPastThirtyTwoBits)
{
    // The position the program is told is the one the next read or write uses.
    uint16_t h, n = 99;
    uint32_t pos;
    ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &h), 0);
    // From the start the offset is taken as an unsigned 32-bit number, so -1 means 0xffffffff, the
    // highest position there is.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, -1, &pos), 0);
    EXPECT_EQ(pos, 0xffffffffu);
    pos = 99;
    // 0xffffffff + 1 no longer fits 32 bits; it must be refused and not wrap round to 0.
    EXPECT_EQ(dos_lseek(h, DOS_SEEK_CUR, 1, &pos), DOS_EINVFN);
    EXPECT_EQ(pos, 99u);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_CUR, 0, &pos), 0);
    EXPECT_EQ(pos, 0xffffffffu);

    // A write that would pass the last position comes up short.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, -2, &pos), 0);
    // Starts at 0xfffffffe, where one byte of the three still fits. The call returns 0 and the
    // count alone tells of the loss.
    ASSERT_EQ(write_text(h, "xyz", &n), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(fs::file_size(post("data.bin")), 0xffffffffu);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_END, 0, &pos), 0);
    EXPECT_EQ(pos, 0xffffffffu);
    // At the very last position nothing fits, which is again a success with a count of 0.
    ASSERT_EQ(write_text(h, "q", &n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(dos_lseek(h, DOS_SEEK_END, 1, &pos), DOS_EINVFN);
    EXPECT_EQ(fs::file_size(post("data.bin")), 0xffffffffu);

    // Cuts the file of nearly 4 GiB back to its first ten bytes before it is read whole; those
    // were not touched by the write at the far end.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, 10, &pos), 0);
    ASSERT_EQ(dos_write(h, "", 0, &n), 0);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), "0123456789");
}

TEST_F(DosFiles, TheEndIsWhereTheFileEndsNow)
{
    // Bytes added to the file from outside the handle count at the next seek.
    uint16_t h, n;
    uint32_t pos;
    char buf[8] = {};
    ASSERT_EQ(dos_open("data.bin", DOS_O_READ, &h), 0);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_END, 0, &pos), 0);
    EXPECT_EQ(pos, 10u);
    {
        // The stream lives in its own block so that its destructor flushes and closes it before
        // the DOS read that follows.
        std::ofstream out(post("data.bin"), std::ios::binary | std::ios::app);
        out << "more";
    }
    ASSERT_EQ(dos_read(h, buf, 8, &n), 0);
    EXPECT_EQ(std::string(buf, n), "more");
    // The file is now 14 bytes long, so the last byte is at 13; an end remembered from the first
    // seek would give 9.
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_END, -1, &pos), 0);
    EXPECT_EQ(pos, 13u);
    ASSERT_EQ(dos_close(h), 0);
}

TEST_F(DosFiles, AFullDiskLeavesThePositionWhereItWas)
{
    uint16_t h, n = 99;
    uint32_t pos;
    ASSERT_EQ(dos_open("data.bin", DOS_O_RDWR, &h), 0);
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_SET, 3, &pos), 0);
    // Makes C: count as full until the variable is removed.
    setenv("KVR_DISKFULL", "C:", 1);
    // A full disk is no error code in DOS: the call succeeds and writes fewer bytes than asked.
    ASSERT_EQ(write_text(h, "XY", &n), 0);
    EXPECT_EQ(n, 0);
    unsetenv("KVR_DISKFULL");
    ASSERT_EQ(dos_lseek(h, DOS_SEEK_CUR, 0, &pos), 0);
    EXPECT_EQ(pos, 3u);
    // Goes to offsets 3 and 4, since the failed write did not move the position.
    ASSERT_EQ(write_text(h, "XY", &n), 0);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\DATA.BIN"), "012XY56789");
}

// A FIFO has no position, so reads and writes must work without a seek on the host, and an
// explicit seek must fail.
TEST_F(DosFiles, AHostFileThatCannotSeekStillReadsAndWrites)
{
    ASSERT_EQ(mkfifo(post("pipe.dat").c_str(), 0666), 0);
    uint16_t h, n;
    uint32_t pos;
    char buf[8] = {};
    // Opened both ways, the one handle can read back what it wrote, with no second process at the
    // other end.
    ASSERT_EQ(dos_open("pipe.dat", DOS_O_RDWR, &h), 0);
    ASSERT_EQ(write_text(h, "abc", &n), 0);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(dos_read(h, buf, 3, &n), 0);
    EXPECT_EQ(std::string(buf, n), "abc");
    EXPECT_EQ(dos_lseek(h, DOS_SEEK_SET, 0, &pos), DOS_EINVFN);
    ASSERT_EQ(dos_close(h), 0);
}

// The host lets root write to a file whatever its permission bits say, so the refusals have to
// come from the DOS calls themselves.
TEST_F(DosFiles, ReadOnlyIsEnforcedEvenForRoot)
{
    uint16_t h, n, attr;
    ASSERT_EQ(dos_creat("locked.dat", DOS_A_RDONLY, &h), 0);
    // The handle that created it may still write.
    ASSERT_EQ(write_text(h, "kept", &n), 0);
    EXPECT_EQ(n, 4);
    ASSERT_EQ(dos_close(h), 0);
    // The attribute is kept on the host as a missing owner write bit, which is also where
    // dos_getattr finds it again.
    EXPECT_EQ(fs::status(post("locked.dat")).permissions() & fs::perms::owner_write, fs::perms::none);

    ASSERT_EQ(dos_getattr("locked.dat", &attr), 0);
    EXPECT_EQ(attr, DOS_A_RDONLY);
    EXPECT_EQ(dos_open("locked.dat", DOS_O_WRITE, &h), DOS_EACCES);
    EXPECT_EQ(dos_open("locked.dat", DOS_O_RDWR, &h), DOS_EACCES);
    // Creating over a read-only file would truncate it, so this is refused like a write; the
    // "kept" read below shows the contents survived.
    EXPECT_EQ(dos_creat("locked.dat", 0, &h), DOS_EACCES);
    EXPECT_EQ(dos_delete("locked.dat"), DOS_EACCES);
    ASSERT_EQ(dos_open("locked.dat", DOS_O_READ, &h), 0);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\LOCKED.DAT"), "kept");

    ASSERT_EQ(dos_setattr("data.bin", DOS_A_RDONLY), 0);
    EXPECT_EQ(dos_open("data.bin", DOS_O_WRITE, &h), DOS_EACCES);
    // The attribute has to be cleared before the delete, which was refused above.
    ASSERT_EQ(dos_setattr("locked.dat", 0), 0);
    ASSERT_EQ(dos_getattr("locked.dat", &attr), 0);
    EXPECT_EQ(attr, 0);
    EXPECT_EQ(dos_delete("locked.dat"), 0);

    ASSERT_EQ(dos_getattr("\\kvrmenu", &attr), 0);
    EXPECT_EQ(attr, DOS_A_DIR);
}

TEST_F(DosFiles, TwentyHandlesAtMost)
{
    std::vector<uint16_t> open;
    uint16_t h;
    int rc;
    // Opens the same file until the call fails, so rc holds the code of the first refusal.
    while ((rc = dos_open("data.bin", DOS_O_READ, &h)) == 0)
        open.push_back(h);
    EXPECT_EQ(rc, DOS_EMFILE);
    // The table has 20 places and the standard handles take 5, which leaves 15.
    EXPECT_EQ(open.size(), 15u);
    // With no handle to give, the call must fail before it makes the file, or an empty one would
    // be left behind.
    EXPECT_EQ(dos_creat("more.dat", 0, &h), DOS_EMFILE);
    EXPECT_FALSE(fs::exists(post("more.dat")));
    // One freed place is enough for the next open.
    ASSERT_EQ(dos_close(open.back()), 0);
    open.pop_back();
    EXPECT_EQ(dos_open("data.bin", DOS_O_READ, &h), 0);
    open.push_back(h);
    for (uint16_t o : open)
        EXPECT_EQ(dos_close(o), 0);   // the table is the process's: leave it free
}

// The setting is a list of drives parted by ';', with case ignored. A full drive takes no bytes
// and reports no free clusters, while the other drive goes on as usual.
TEST_F(DosFiles, TheDiskFullHookShortensWritesOnItsDrivesOnly)
{
    struct Case {
        const char* setting;
        bool c_full, l_full;
    } cases[] = {
        {"C:", true, false},
        {"c:", true, false},
        {"L:", false, true},
        {"C:;L:", true, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        setenv("KVR_DISKFULL", c.setting, 1);
        for (const char* path : {"C:\\KVRPOST\\OUT.DAT", "L:\\OUT.DAT"}) {
            const bool full = path[0] == 'C' ? c.c_full : c.l_full;
            uint16_t h, n = 99;
            // Creating the file works on a full drive too; it is the write that comes up short.
            ASSERT_EQ(dos_creat(path, 0, &h), 0);
            EXPECT_EQ(write_text(h, "abcdef", &n), 0) << c.setting << " " << path;
            EXPECT_EQ(n, full ? 0 : 6) << c.setting << " " << path;
            ASSERT_EQ(dos_close(h), 0);
            DosDiskFree df;
            // Drives are numbered from A = 1, so 'C' gives 3 and 'L' gives 12.
            ASSERT_EQ(dos_diskfree(path[0] - 'A' + 1, &df), 0);
            EXPECT_EQ(df.free_clusters == 0, full) << c.setting << " " << path;
        }
    }
    unsetenv("KVR_DISKFULL");
}

// The steps run in order on one environment, each starting from what the last one left. Changes to
// other variables are mixed in, since they may not alter the answer for C:.
TEST_F(DosFiles, TheDiskFullHookFollowsEveryChangeOfTheEnvironment)
{
    // putenv puts this very array into the environment and makes no copy, so it has to outlive the
    // call. Being static, it can also be used in a lambda without a capture.
    static char put_full[] = "KVR_DISKFULL=C:";
    struct Step {
        const char* what;
        // A plain function pointer, which takes lambdas only as long as they capture nothing.
        void (*act)();
        bool full;
    } steps[] = {
        {"unset", [] { unsetenv("KVR_DISKFULL"); }, false},
        {"set C:", [] { setenv("KVR_DISKFULL", "C:", 1); }, true},
        {"another set", [] { setenv("KVR_TEST_OTHER_A", "1", 1); }, true},
        {"set L:", [] { setenv("KVR_DISKFULL", "L:", 1); }, false},
        {"set C: again", [] { setenv("KVR_DISKFULL", "C:", 1); }, true},
        {"another removed", [] { unsetenv("KVR_TEST_OTHER_A"); }, true},
        {"removed", [] { unsetenv("KVR_DISKFULL"); }, false},
        {"another set", [] { setenv("KVR_TEST_OTHER_B", "2", 1); }, false},
        {"put", [] { putenv(put_full); }, true},
        {"removed", [] { unsetenv("KVR_DISKFULL"); }, false},
        {"another removed", [] { unsetenv("KVR_TEST_OTHER_B"); }, false},
        {"set C:", [] { setenv("KVR_DISKFULL", "C:", 1); }, true},
        {"unset", [] { unsetenv("KVR_DISKFULL"); }, false},
    };
    for (const auto& step : steps) {
        step.act();
        // The second round writes with the environment unchanged and must get the same answer as
        // the first.
        for (int again = 0; again < 2; ++again) {
            uint16_t h, n = 99;
            ASSERT_EQ(dos_creat("C:\\KVRPOST\\OUT.DAT", 0, &h), 0);
            EXPECT_EQ(write_text(h, "abcdef", &n), 0) << step.what;
            EXPECT_EQ(n, step.full ? 0 : 6) << step.what;
            ASSERT_EQ(dos_close(h), 0);
        }
    }
}

TEST_F(DosFiles, DevicesAreNotFiles)
{
    const std::string lpt1 = m.root + "/printed1.prn";
    const std::string lpt2 = m.root + "/printed2.prn";
    setenv("KVR_LPT1", lpt1.c_str(), 1);
    setenv("KVR_LPT2", lpt2.c_str(), 1);
    // Case, a trailing colon, an extension or a folder in front do not stop a name from being a
    // device.
    for (const char* name : {"PRN", "prn", "LPT1", "LPT1:", "LPT2", "CON", "NUL", "nul.txt", "C:\\KVRPOST\\NUL"})
        EXPECT_TRUE(dos_is_device_name(name)) << name;
    // Names that merely begin like a device, or carry a port number beyond those there are, stay
    // ordinary files.
    for (const char* name : {"PRN1", "LPT4", "NULL", "CONFIG.SYS", "data.bin"})
        EXPECT_FALSE(dos_is_device_name(name)) << name;

    uint16_t h, n;
    ASSERT_EQ(dos_open("NUL", DOS_O_WRITE, &h), 0);
    ASSERT_EQ(write_text(h, "gone", &n), 0);
    // NUL reports the full count although the bytes go nowhere.
    EXPECT_EQ(n, 4);
    ASSERT_EQ(dos_close(h), 0);
    EXPECT_FALSE(fs::exists(post("nul")));

    ASSERT_EQ(dos_open("prn", DOS_O_WRITE, &h), 0);
    ASSERT_EQ(write_text(h, "page\f", &n), 0);
    ASSERT_EQ(dos_close(h), 0);
    ASSERT_EQ(dos_creat("LPT2", 0, &h), 0);
    ASSERT_EQ(write_text(h, "two", &n), 0);
    ASSERT_EQ(dos_close(h), 0);
    // Handle 4 is open from the start and goes to the same printer as PRN, so its text is added
    // after the page already written.
    ASSERT_EQ(write_text(4, "+std", &n), 0);   // the standard printer handle
    std::ifstream in1(lpt1), in2(lpt2);
    std::string t1((std::istreambuf_iterator<char>(in1)), {}), t2((std::istreambuf_iterator<char>(in2)), {});
    EXPECT_EQ(t1, "page\f+std");
    EXPECT_EQ(t2, "two");

    // A printer out of paper fails the write with its device error.
    setenv("KVR_LPT1_STATUS", "176", 1);
    // The open still succeeds; the printer's state comes out at the write.
    ASSERT_EQ(dos_open("PRN", DOS_O_WRITE, &h), 0);
    EXPECT_EQ(write_text(h, "lost", &n), DOS_EPAPER);
    ASSERT_EQ(dos_close(h), 0);
    unsetenv("KVR_LPT1_STATUS");
}

TEST_F(DosFiles, FileTimeIsPackedTheDosWay)
{
    ASSERT_TRUE(host_set_mtime(post("data.bin"), 1989, 11, 15, 13, 45, 31));
    uint16_t h, date, time;
    ASSERT_EQ(dos_open("data.bin", DOS_O_READ, &h), 0);
    ASSERT_EQ(dos_getftime(h, &date, &time), 0);
    // Years count from 1980, so 1989 is 9, above four bits of month and five of day.
    EXPECT_EQ(date, (9 << 9) | (11 << 5) | 15);
    // Seconds are kept in units of two: 31 becomes 15, and the odd second is lost.
    EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
    ASSERT_EQ(dos_close(h), 0);
}

// A file DOS writes is dated by the PC's clock, as the DATE and TIME commands
// set it; one that is only read keeps its date.
TEST_F(DosFiles, WrittenFilesAreDatedByThePcClock)
{
    // Both existing files start with the same old date, so a change of date shows which one was
    // written.
    ASSERT_TRUE(host_set_mtime(post("data.bin"), 1988, 6, 1));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\MAPPED.DBF", "0123456789"));
    ASSERT_TRUE(host_set_mtime(post("mapped.dbf"), 1988, 6, 1));
    KeyRun keys;
    ASSERT_TRUE(keyrun_make(m.root + "/keyrun", "", &keys));
    std::vector<std::string> env = keys.env();   // headless: the clock stands where it is set
    env.push_back("KVR_TODAY=1991-03-04");
    env.push_back("KVR_TIME=17:45:30");
    // The probe runs as a process of its own with the clock set through env, and the dates are
    // checked here after it has ended.
    const RunResult r = machine_run(m, DOSPROBE, {"files", "new.dat", "data.bin", "mapped.dbf"}, "C:\\KVRPOST", env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    DosFind f;
    // Attribute 0 asks for plain files, and the name has no wildcard, so the first find is the
    // whole search. It fills date and time from the host file's modification time.
    ASSERT_EQ(dos_findfirst("new.dat", 0, &f), 0);
    // 1991 - 1980 = 11, then month 3 and day 4; the 30 seconds of the clock become 15 below.
    EXPECT_EQ(f.date, (11 << 9) | (3 << 5) | 4);
    EXPECT_EQ(f.time, (17 << 11) | (45 << 5) | 15);
    ASSERT_EQ(dos_findfirst("data.bin", 0, &f), 0);
    EXPECT_EQ(f.date, (8 << 9) | (6 << 5) | 1);
    // Midnight packs to 0, so the time that was set with the old date is unchanged as well.
    EXPECT_EQ(f.time, 0);
    ASSERT_EQ(dos_findfirst("mapped.dbf", 0, &f), 0);
    EXPECT_EQ(f.date, (11 << 9) | (3 << 5) | 4);
    // Two bytes were changed in place and the length stayed ten, yet the file got the clock's date
    // like the new one.
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\MAPPED.DBF"), "ab23456789");
}

}  // namespace
