/*
 * Runs the file functions and the codecs' readers and writers against a simulated DOS machine
 * whose drives are directories on the host. Each test gets its own machine from its fixture and
 * enters it before any DOS call. Some files are made through the DOS layer and others placed
 * directly on the host side, so reading and writing are also checked apart from each other.
 */
#include "formats/dosfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "formats/backupset.h"
#include "formats/book.h"
#include "formats/buyfile.h"
#include "formats/ctlfile.h"
#include "formats/mktlist.h"
#include "formats/pgmnames.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

class DosFiles : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        // KVR_DISKFULL belongs to the process, not to the machine, so a value left in the
        // environment would make writes in other tests fail.
        unsetenv("KVR_DISKFULL");
        ASSERT_TRUE(machine_enter(m, "C:\\KVRSPOT"));
    }
    // Runs even when an ASSERT ends the test early, so the full disk does not outlast the test
    // that set it.
    void TearDown() override { unsetenv("KVR_DISKFULL"); }
};

TEST_F(DosFiles, WholeFilesThroughTheDosLayer) {
    // Larger than one 32768-byte transfer: writing and reading each take three full pieces and one
    // of 1696 bytes.
    std::vector<uint8_t> big(100000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(fmt_write_file("\\tvbkdata\\big.dat", big), 0);
    std::vector<uint8_t> back;
    // Written in lower case without a drive and read in upper case with one; both must name the
    // same file.
    ASSERT_EQ(fmt_read_file("C:\\TVBKDATA\\BIG.DAT", &back), 0);
    EXPECT_TRUE(back == big);
    EXPECT_EQ(machine_read(m, "C:\\TVBKDATA\\BIG.DAT").size(), big.size());

    ASSERT_EQ(fmt_write_file("empty.dat", {}), 0);
    // Filled beforehand so that the empty result proves the old content was replaced.
    back = {1, 2};
    ASSERT_EQ(fmt_read_file("empty.dat", &back), 0);
    EXPECT_TRUE(back.empty());
}

TEST_F(DosFiles, FailuresGiveTheDosCode) {
    std::vector<uint8_t> back = {9};
    // Code 2 is a file not found and 3 a path not found, so a missing file and a missing directory
    // stay distinct.
    EXPECT_EQ(fmt_read_file("missing.buy", &back), 2);
    EXPECT_EQ(back, std::vector<uint8_t>{9});   // untouched
    EXPECT_EQ(fmt_read_file("\\nodir\\x.buy", &back), 3);
    EXPECT_EQ(fmt_write_file("\\nodir\\x.buy", {1}), 3);

    // The read-only attribute does not stop writing through the handle that created the file. Only
    // the next attempt to create it is refused, with 5, access denied.
    ASSERT_EQ(fmt_write_file("ro.dat", {1}, 0x01), 0);   // created read-only
    EXPECT_EQ(fmt_write_file("ro.dat", {2}), 5);

    setenv("KVR_DISKFULL", "C:", 1);
    // No DOS error is behind this result; -1 is fmt_write_file's own code for fewer bytes written
    // than asked.
    EXPECT_EQ(fmt_write_file("full.dat", std::vector<uint8_t>(5000, 1)), -1);
}

TEST_F(DosFiles, EachFormatReadsWhatItsWriterWrote) {
    CtlRecord rec;
    strcpy(rec.cpi, "15");
    rec.mono = true;
    // A null path selects CTL_PATH, which has no drive letter and so lands on the current drive,
    // C:.
    ASSERT_EQ(ctl_write(nullptr, rec), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRMENU\\CLIENT.CTL"), "661512    A:C:\\TVBKDATA\\MONO\r\n");
    CtlView v;
    ASSERT_EQ(ctl_read(nullptr, &v), 0);
    EXPECT_EQ(v.cpi, 15);
    EXPECT_STREQ(v.display, "MONO");

    BuyFile buy;
    buy.buy_code = 77;
    buy.revision = 1;
    buy.hdr.brand = countstr("BRAND");
    buy.stations.push_back({5011, countstr("WAAA A")});
    ASSERT_EQ(buy_write("test.buy", buy), 0);
    BuyFile back;
    ASSERT_EQ(buy_read("TEST.BUY", &back), 0);
    EXPECT_EQ(back.buy_code, 77u);
    EXPECT_EQ(back.stations[0].name.text, "WAAA A");
    ASSERT_EQ(pb_write("test.pb", buy), 0);
    // The same buy written by pb_write is a different kind of file, and the decoder's code must
    // arrive with 100 added.
    EXPECT_EQ(buy_read("test.pb", &back), 100 + BUY_EKIND);

    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT", "T105ATLANTA\r\nK217BOSTON\r\n"));
    std::vector<MarketLine> list;
    ASSERT_EQ(mkt_read("\\tvbkdata\\zrxname.mkt", &list), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "BOSTON");

    BookFile book;
    BookStation s;
    s.code = BOOK_MARKET_STATION;
    book.stations.push_back(s);
    book.records.resize(3);
    ASSERT_EQ(fmt_write_file("\\tvbkdata\\105nov89.zrx", book_encode(book)), 0);
    BookFile rbook;
    ASSERT_EQ(book_read("\\tvbkdata\\105NOV89.ZRX", &rbook), 0);
    EXPECT_EQ(rbook.records.size(), 3u);
    // 70 zero bytes load without trouble, so the failure comes from the decoder and not from DOS.
    ASSERT_EQ(fmt_write_file("\\tvbkdata\\bad.zrx", std::vector<uint8_t>(70)), 0);
    EXPECT_EQ(book_read("\\tvbkdata\\bad.zrx", &rbook), 100 + BOOK_ESHORT);

    PgmNames names;
    names.entries.push_back(pgm_entry(0, ""));
    names.entries.push_back(pgm_entry(1, "NEWS"));
    ASSERT_EQ(fmt_write_file("\\tvbkdata\\105nov89.dnm", pgm_encode(names)), 0);
    PgmNames rnames;
    ASSERT_EQ(pgm_read("\\tvbkdata\\105nov89.dnm", &rnames), 0);
    // The name went in as "NEWS" and comes back filled with blanks, so the comparison has to
    // include them.
    EXPECT_STREQ(rnames.entries[1].name, "NEWS          ");
}

}  // namespace

namespace {

// Works with two drives: parts lie on a diskette in A:, and the copies go to the current directory
// on C:.
class BackupFiles : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        unsetenv("KVR_DISKFULL");
        ASSERT_TRUE(machine_enter(m, "C:\\TVBKDATA"));
    }
    void TearDown() override { unsetenv("KVR_DISKFULL"); }
    // A part on the diskette in A:: its header, then `n` bytes of data.
    std::string put_part(const char* name, size_t n, bool last) {
        BackupPart p;
        p.last = last ? BACKUP_LAST : 0;
        p.disk = 1;
        p.path = std::string("\\TVBKDATA\\") + name;
        std::string bytes(BACKUP_HDR, '\0');
        backup_encode_part(p, reinterpret_cast<uint8_t*>(bytes.data()));
        std::string data(n, '\0');
        // The pattern repeats every 251 bytes, which does not divide the 30720-byte block. The
        // second block starts at value 98 instead of 0, so a repeated or misplaced block would
        // show.
        for (size_t i = 0; i < n; ++i) data[i] = static_cast<char>(i % 251);
        std::filesystem::create_directories(m.root + "/a");
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before DOS opens the file.
        std::ofstream(m.root + "/a/" + name, std::ios::binary) << bytes + data;
        return data;
    }
    // Opens both ends, since backup_copy_part expects ready handles, and closes them whatever it
    // returns.
    int copy(const char* name, uint32_t* copied, int* dos) {
        uint16_t in = 0, out = 0;
        EXPECT_EQ(dos_open((std::string("A:\\") + name).c_str(), DOS_O_READ, &in), 0);
        EXPECT_EQ(dos_creat(name, 0, &out), 0);
        std::vector<uint8_t> buffer(30720);
        int rc = backup_copy_part(in, out, buffer.data(), 30720, copied, dos);
        dos_close(in);
        dos_close(out);
        return rc;
    }
};

TEST_F(BackupFiles, IdentificationAndPartHeader) {
    BackupId id;
    id.last = BACKUP_LAST;
    id.disk = 2;
    std::string rec(BACKUP_HDR, '\0');
    backup_encode_id(id, reinterpret_cast<uint8_t*>(rec.data()));
    std::filesystem::create_directories(m.root + "/a");
    std::ofstream(m.root + "/a/BACKUPID.@@@", std::ios::binary) << rec;
    BackupId back;
    ASSERT_EQ(backup_read_id("A:\\backupid.@@@", &back), 0);
    EXPECT_EQ(back.disk, 2);
    EXPECT_EQ(back.last, BACKUP_LAST);
    // Cut to 100 bytes, the record is shorter than BACKUP_HDR, which gives -1 although the read
    // itself succeeds.
    std::ofstream(m.root + "/a/BACKUPID.@@@", std::ios::binary) << rec.substr(0, 100);
    EXPECT_EQ(backup_read_id("A:\\backupid.@@@", &back), -1);
    EXPECT_EQ(backup_read_id("B:\\backupid.@@@", &back), 21);   // no diskette in B:

    put_part("105NOV89.ZRX", 10, true);
    uint16_t h = 0;
    ASSERT_EQ(dos_open("A:\\105NOV89.ZRX", DOS_O_READ, &h), 0);
    BackupPart part;
    ASSERT_EQ(backup_read_part(h, &part), 0);
    EXPECT_TRUE(part.last == BACKUP_LAST);
    EXPECT_EQ(part.path, "\\TVBKDATA\\105NOV89.ZRX");
    dos_close(h);
}

TEST_F(BackupFiles, CopyJoinsTheDataOfParts) {
    // The sizes sit around the block of 30720: no data at all, one byte, exactly one block, one
    // byte into the second, and 100000 bytes, which take three full blocks and one of 7840.
    for (size_t n : {size_t{0}, size_t{1}, size_t{30720}, size_t{30721}, size_t{100000}}) {
        std::string data = put_part("105NOV89.DNM", n, true);
        uint32_t copied = 0;
        // Starts at -1 so that the 0 expected below must have been stored by the copy.
        int dos = -1;
        EXPECT_EQ(copy("105NOV89.DNM", &copied, &dos), BACKUP_COPIED) << n;
        EXPECT_EQ(copied, n);
        EXPECT_EQ(dos, 0);
        EXPECT_EQ(machine_read(m, "C:\\TVBKDATA\\105NOV89.DNM"), data) << n;
    }
}

TEST_F(BackupFiles, FullDiskStopsTheCopy) {
    put_part("105NOV89.TOT", 50000, false);
    setenv("KVR_DISKFULL", "C:", 1);
    uint32_t copied = 0;
    int dos = -1;
    EXPECT_EQ(copy("105NOV89.TOT", &copied, &dos), BACKUP_EFULL);
    // How much fits before the disk counts as full is left open; the copy only has to fall short
    // of the 50000 bytes.
    EXPECT_LT(copied, 50000u);
}

}  // namespace
