/*
 * Exercises the file layer against a simulated DOS drive: reading, writing, seeking, errors, a
 * full disk and the read-only attribute. Out-values are preset to odd numbers before failing
 * calls, so an unwanted store would show. Files are prepared and inspected through the machine
 * helpers, and opened by names relative to KVRPOST or from the root.
 */
#include "common/screen/fileio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

class FileLayer : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override { ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST")); }
    // The environment belongs to the whole process, so a disk-full setting left behind would break
    // writes in later tests.
    void TearDown() override { unsetenv("KVR_DISKFULL"); }
};

// 140 bytes read in blocks of 100 give 100, then 40, then nothing; just the third read returns -1.
TEST_F(FileLayer, ReadsToTheEndOfTheFile) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\DATA.BIN", std::string(140, 'a')));
    int16_t h = -1;
    ASSERT_EQ(osopen("data.bin", 0, &h), 0);
    char buf[100];
    uint16_t got = 999;
    EXPECT_EQ(osread(h, buf, 100, &got), 0);
    EXPECT_EQ(got, 100);
    EXPECT_EQ(osread(h, buf, 100, &got), 0);   // 40 of 100
    EXPECT_EQ(got, 40);
    // Reset so that the 0 checked below must come from this read.
    got = 999;
    EXPECT_EQ(osread(h, buf, 100, &got), -1);  // end of file
    EXPECT_EQ(got, 0);
    EXPECT_EQ(osclose(h), 0);
}

TEST_F(FileLayer, CreateWriteSeekAndDelete) {
    int16_t h = -1;
    ASSERT_EQ(oscreat("\\kvrpost\\new.dat", 0, &h), 0);
    EXPECT_EQ(oswrite(h, "0123456789", 10), 0);
    int32_t pos = -1;
    EXPECT_EQ(oslseek(h, 0, 4, &pos), 0);
    EXPECT_EQ(pos, 4);
    // Method 1 counts from the current position: 4 + 2 = 6.
    EXPECT_EQ(oslseek(h, 1, 2, &pos), 0);
    EXPECT_EQ(pos, 6);
    // Method 2 counts from the end: 10 - 1 = 9, so the X written next replaces the last digit.
    EXPECT_EQ(oslseek(h, 2, -1, &pos), 0);
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(oswrite(h, "X", 1), 0);
    EXPECT_EQ(osclose(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\NEW.DAT"), "012345678X");

    // Creating it again truncates it.
    ASSERT_EQ(oscreat("new.dat", 0, &h), 0);
    EXPECT_EQ(osclose(h), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\NEW.DAT"), "");
    EXPECT_EQ(osdelete("new.dat"), 0);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\NEW.DAT"));
}

TEST_F(FileLayer, ErrorsAreTheDosCodesAndLeaveOutValuesAlone) {
    int16_t h = 1234;
    EXPECT_EQ(osopen("missing.dat", 0, &h), DOS_ENOENT);
    EXPECT_EQ(h, 1234);
    EXPECT_EQ(osopen("\\nodir\\missing.dat", 0, &h), DOS_ENOPATH);
    EXPECT_EQ(h, 1234);
    EXPECT_EQ(oscreat("Q:\\x.dat", 0, &h), DOS_EDRIVE);
    EXPECT_EQ(h, 1234);
    EXPECT_EQ(osdelete("missing.dat"), DOS_ENOENT);
    // 1234 was not handed out by any open, so close, read and seek all report a bad handle.
    EXPECT_EQ(osclose(1234), DOS_EBADF);
    uint16_t got = 77;
    char buf[4];
    EXPECT_EQ(osread(1234, buf, 4, &got), DOS_EBADF);
    // Unlike at end of file, where got becomes 0, a DOS error leaves it alone.
    EXPECT_EQ(got, 77);
    int32_t pos = 55;
    EXPECT_EQ(oslseek(1234, 0, 0, &pos), DOS_EBADF);
    EXPECT_EQ(pos, 55);
    uint16_t attr = 99;
    EXPECT_EQ(oschmod("missing.dat", 0, &attr), DOS_ENOENT);
    EXPECT_EQ(attr, 99);
}

TEST_F(FileLayer, ShortWriteOnAFullDisk) {
    int16_t h = -1;
    ASSERT_EQ(oscreat("full.dat", 0, &h), 0);
    setenv("KVR_DISKFULL", "C:", 1);
    char block[100] = {};
    // -1 is the layer's own result for a short write, distinct from the DOS codes expected in the
    // tests above.
    EXPECT_EQ(oswrite(h, block, sizeof block), -1);
    osclose(h);
}

TEST_F(FileLayer, ReadOnlyAttribute) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\BOOK.DAT", "x"));
    uint16_t attr = DOS_A_RDONLY;
    EXPECT_EQ(oschmod("book.dat", 1, &attr), 0);
    attr = 0;
    EXPECT_EQ(oschmod("book.dat", 0, &attr), 0);
    EXPECT_TRUE(attr & DOS_A_RDONLY);
    int16_t h = -1;
    // The attribute blocks opening for writing and deleting alike; it has to be cleared before the
    // file can go.
    EXPECT_EQ(osopen("book.dat", 1, &h), DOS_EACCES);
    EXPECT_EQ(osdelete("book.dat"), DOS_EACCES);
    attr = 0;
    EXPECT_EQ(oschmod("book.dat", 1, &attr), 0);
    EXPECT_EQ(osdelete("book.dat"), 0);
}

}  // namespace
