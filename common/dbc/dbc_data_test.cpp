/*
 * Exercises the dbc data calls through a fixture that creates files of fixed-length records, and
 * checks the results in two ways: by the return code with _dbcerr, and by the raw bytes left on
 * disk. Puts, updates and deletes stay in the handle's single record buffer until a flush, a full
 * buffer, an access outside it or the close writes them back, so many tests look at the file
 * before and after that moment. The header's date and count follow at the close. Failures are
 * provoked by damaged headers, a full disk and a file cut short, and a random run against a list
 * in memory ties the operations together.
 */
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_testing.h"

namespace {

// The calls under test take this full DOS path, while raw and write_raw reach the same file by its
// bare name.
const char* const kFile = "C:\\KVRPOST\\T.DBF";

// The 32-byte descriptor as it must appear on disk.
std::vector<uint8_t> descriptor(const std::string& name, char type, uint8_t len, uint8_t dec) {
    // The zero fill ends the name and covers the bytes not set here. A name of up to 10 characters
    // leaves at least one zero before the type at offset 11.
    std::vector<uint8_t> d(32, 0);
    std::memcpy(d.data(), name.data(), name.size());
    d[11] = uint8_t(type);
    d[16] = len;
    d[17] = dec;
    return d;
}

// Builds the expected 32-byte file header: 12 bytes of values, low byte first where they are wider
// than a byte, and 20 zeros. The year is counted from 1900, so 95 stands for 1995.
std::vector<uint8_t> header(uint8_t version, uint8_t y, uint8_t m, uint8_t d, uint32_t count,
                            uint16_t hdrlen, uint16_t reclen) {
    std::vector<uint8_t> h = {version, y, m, d};
    h = h + le32(count);
    h.push_back(uint8_t(hdrlen));
    h.push_back(uint8_t(hdrlen >> 8));
    h.push_back(uint8_t(reclen));
    h.push_back(uint8_t(reclen >> 8));
    return h + zeros(20);
}

// Fixture for files whose usual record is a flag byte and five characters. With that layout record
// n starts at 66 + (n - 1) * 6, which is where the sizes and offsets in the tests come from.
class DbcData : public DbcTest {
protected:
    // One 'C' field of 5: header 66, record 6.
    void make5() {
        dbcfield f[1] = {{"NAME", 'C', 5, 0}};
        ASSERT_EQ(dbcreate(kFile, 1, f), 0);
    }
    // A failed open is recorded but does not stop the test, and the result is then null. Tests
    // that go on to read the handle's fields can check it with ASSERT_NE first.
    dbcfile* open() {
        dbcfile* h = nullptr;
        EXPECT_EQ(dbopen(kFile, &h), 0);
        return h;
    }
    // A file of one 'C' field of 5 holding the given records.
    dbcfile* with(const std::vector<std::string>& recs) {
        // dbputr copies reclen - 1 bytes whatever the string's length, so each record given here
        // must have at least five characters. The flush leaves an empty buffer and a count that
        // includes the records, but also marks the handle as changed: the next dbclose rewrites
        // the header even if the test itself writes nothing.
        make5();
        dbcfile* h = open();
        for (size_t i = 0; i < recs.size(); i++) EXPECT_EQ(dbputr(h, int32_t(i + 1), recs[i].c_str()), 0);
        EXPECT_EQ(dbflush(h), 0);
        return h;
    }
    std::string get(dbcfile* h, int32_t n, uint8_t* del = nullptr) {
        char buf[4096] = {};
        // The value 9 is neither of the two results, 0 and 1, so a flag that dbgetr failed to set
        // shows up in the caller's check.
        uint8_t flag = 9;
        EXPECT_EQ(dbgetr(h, n, buf, &flag), 0) << "record " << n;
        if (del) *del = flag;
        // The length comes from the record, not from a NUL, as the data is stored without a
        // terminator.
        return std::string(buf, h->reclen - 1u);
    }
};

TEST_F(DbcData, FreshFileIsHeaderDescriptorsAndEndMark) {
    make5();
    std::vector<uint8_t> want = header(0x03, 95, 3, 7, 0, 66, 6) + descriptor("NAME", 'C', 5, 0) +
                                std::vector<uint8_t>{0x0d, 0x00, 0x1a};
    EXPECT_EQ(raw("T.DBF"), want);
    // 32 bytes of header, 32 of one descriptor and the three closing bytes. This is also the
    // shortest file that dbopen accepts.
    EXPECT_EQ(want.size(), 67u);
}

TEST_F(DbcData, DescriptorsOfEveryTypeAndMemoVersion) {
    // The memo field is not the last one; lengths come from the types, the
    // type letter is upper-cased and decimals are kept for 'N' only.
    dbcfield f[5] = {{"CODE", 'c', 3, 4}, {"NOTE", 'M', 0, 0}, {"OK", 'l', 7, 0},
                     {"WHEN", 'D', 1, 2}, {"AMOUNT", 'N', 9, 2}};
    ASSERT_EQ(dbcreate(kFile, 5, f), 0);
    // The header length is 32 + 160 + 2 = 194; the end mark lies behind it and is not counted. The
    // record length is the flag byte plus 3 + 10 + 1 + 8 + 9, which makes 32. One 'M' field
    // anywhere in the table is enough for version 0x83.
    std::vector<uint8_t> want = header(0x83, 95, 3, 7, 0, 32 + 5 * 32 + 2, 1 + 3 + 10 + 1 + 8 + 9) +
                                descriptor("CODE", 'C', 3, 0) + descriptor("NOTE", 'M', 10, 0) +
                                descriptor("OK", 'L', 1, 0) + descriptor("WHEN", 'D', 8, 0) +
                                descriptor("AMOUNT", 'N', 9, 2) + std::vector<uint8_t>{0x0d, 0x00, 0x1a};
    EXPECT_EQ(raw("T.DBF"), want);

    dbcfile* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->fields, 5);
    EXPECT_EQ(h->reclen, 32);
    EXPECT_EQ(h->hdrlen, 194);
    EXPECT_STREQ(h->fieldtab[1].name, "NOTE");
    EXPECT_EQ(h->fieldtab[1].type, 'M');
    EXPECT_EQ(h->fieldtab[4].decimals, 2);
    EXPECT_EQ(h->year, 95);
    EXPECT_EQ(h->month, 3);
    EXPECT_EQ(h->day, 7);
    EXPECT_EQ(dbclose(h), 0);
}

TEST_F(DbcData, CreateRefusesBadTables) {
    // One field more than the limit, so that the same table can serve for too many fields, for too
    // much data and, with shorter lengths, for the largest table accepted.
    dbcfield big[129];
    for (int i = 0; i < 129; i++) {
        std::snprintf(big[i].name, sizeof big[i].name, "F%d", i);
        big[i].type = 'C';
        big[i].length = 251;
        big[i].decimals = 0;
    }
    dbcfield longname = {"", 'C', 5, 0};
    // The copy fills the name without leaving room for a NUL. dbcreate measures it with strnlen
    // bounded by the array's size, gets 11 and refuses it without reading on into the type.
    std::memcpy(longname.name, "ABCDEFGHIJK", 11);   // 11 characters, no NUL
    struct Case {
        const char* what;
        int n;
        dbcfield f;
        int16_t result, err;
    };
    const Case cases[] = {
        {"no fields", 0, {"A", 'C', 5, 0}, 1, 101},
        {"name of 11", 1, longname, 1, 103},
        {"type X", 1, {"A", 'X', 5, 0}, 1, 104},
        {"type NUL", 1, {"A", '\0', 5, 0}, 1, 104},
        {"length 0", 1, {"A", 'C', 0, 0}, 1, 105},
        {"length 255", 1, {"A", 'N', 255, 0}, 1, 105},
    };
    // dbcreate checks the whole table before it calls dos_creat, which would empty an existing
    // file. These three bytes show whether that order holds.
    write_raw("T.DBF", {1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _dbcerr = 0;
        EXPECT_EQ(dbcreate(kFile, uint8_t(c.n), &c.f), c.result);
        EXPECT_EQ(_dbcerr, c.err);
    }
    _dbcerr = 0;
    EXPECT_EQ(dbcreate(kFile, 129, big), 1);
    EXPECT_EQ(_dbcerr, 102);
    EXPECT_EQ(dbcreate(kFile, 16, big), 1);   // 16 x 251 = 4016 bytes of data
    EXPECT_EQ(_dbcerr, 106);
    // A refused table leaves an existing file alone.
    EXPECT_EQ(raw("T.DBF"), (std::vector<uint8_t>{1, 2, 3}));
    // 128 fields are within the limits.
    for (int i = 0; i < 128; i++) big[i].length = i < 15 ? 251 : 1;
    // The header takes 32 + 128 * 32 + 2 = 4130 bytes and the end mark one more, which still fits
    // the 4200-byte work buffer used by both create and open.
    EXPECT_EQ(dbcreate(kFile, 128, big), 0);
    dbcfile* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->fields, 128);
    EXPECT_EQ(h->reclen, 1 + 15 * 251 + 113);
    EXPECT_EQ(h->bufsize, 16384);
    // The record is 3879 bytes long, so 16383 / 3879 gives 4 records. The byte held back from the
    // buffer is for the end mark that an append writes behind its last record.
    EXPECT_EQ(h->perbuf, 16383 / h->reclen);
    EXPECT_EQ(dbclose(h), 0);
}

TEST_F(DbcData, CreateFailuresOfTheFile) {
    dbcfield f[1] = {{"NAME", 'C', 5, 0}};
    EXPECT_EQ(dbcreate("C:\\NOSUCH\\T.DBF", 1, f), 1);
    EXPECT_EQ(_dbcerr, 107);
    disk_full(true);
    // Here the file can be created and the write fails, hence the write result 4 instead of the
    // general failure 1 above.
    EXPECT_EQ(dbcreate(kFile, 1, f), 4);
    EXPECT_EQ(_dbcerr, 108);
}

TEST_F(DbcData, AppendedRecordsOnDisk) {
    dbcfile* h = with({"AAAAA", "BBBBB", "CCCCC"});
    EXPECT_EQ(dbclose(h), 0);
    // The count of 3 reaches the header at the close; the flush inside with() wrote just the
    // records and the end mark.
    std::vector<uint8_t> want = header(0x03, 95, 3, 7, 3, 66, 6) + descriptor("NAME", 'C', 5, 0) +
                                std::vector<uint8_t>{0x0d, 0x00} + text_bytes(" AAAAA BBBBB CCCCC") +
                                std::vector<uint8_t>{0x1a};
    EXPECT_EQ(raw("T.DBF"), want);
}

TEST_F(DbcData, InsertBeforeFirstMovesTheRestUp) {
    dbcfile* h = with({"AAAAA", "BBBBB", "CCCCC"});
    // Record 1 is not count + 1, so dbputr starts an insert run at 1 and leaves the file
    // untouched. dbsize already adds the pending record to the count on disk.
    EXPECT_EQ(dbputr(h, 1, "NEW01"), 0);
    int32_t n = 0;
    EXPECT_EQ(dbsize(h, &n), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(h->count, 3u);   // not yet written
    EXPECT_EQ(dbclose(h), 0);
    std::vector<uint8_t> file = raw("T.DBF");
    ASSERT_EQ(file.size(), 66u + 4 * 6 + 1);
    // The write-back first moves the 19 bytes from offset 66 to the end up by 6, then puts the new
    // record into the gap. The end mark travels with the tail and is not written again.
    EXPECT_EQ(std::string(file.begin() + 66, file.end()), " NEW01 AAAAA BBBBB CCCCC\x1a");
    EXPECT_EQ(file[4], 4);
}

TEST_F(DbcData, RecordNumbersOutOfRange) {
    dbcfile* h = with({"AAAAA", "BBBBB"});
    char buf[8];
    uint8_t del;
    // Reads _dbcerr when it runs, after its arguments were evaluated, so the number seen belongs
    // to the call passed in.
    auto check = [](const char* what, int16_t rc, int16_t err) {
        SCOPED_TRACE(what);
        EXPECT_EQ(rc, 3);
        EXPECT_EQ(_dbcerr, err);
    };
    // A put may go one past the last record, as that is an append. With two records 3 is allowed
    // and 4 is not, whereas the other calls stop at 2.
    check("put count + 2", dbputr(h, 4, "XXXXX"), 501);
    check("put 0", dbputr(h, 0, "XXXXX"), 501);
    check("get 0", dbgetr(h, 0, buf, &del), 401);
    check("get count + 1", dbgetr(h, 3, buf, &del), 401);
    check("get negative", dbgetr(h, -1, buf, &del), 401);
    check("update count + 1", dbupdr(h, 3, "XXXXX"), 701);
    check("delete 0", dbdelete(h, 0), 701);
    check("recall count + 1", dbrecall(h, 3), 701);
    EXPECT_EQ(dbputr(h, 3, "CCCCC"), 0);   // count + 1 appends
    EXPECT_EQ(get(h, 3), "CCCCC");
    EXPECT_EQ(dbclose(h), 0);
}

TEST_F(DbcData, BufferedAppendIsReadAndCountedBeforeWriteBack) {
    dbcfile* h = with({"AAAAA"});
    size_t before = raw("T.DBF").size();
    EXPECT_EQ(dbputr(h, 2, "BBBBB"), 0);
    // The record lies in the buffer, so dbgetr serves it from there and has no reason to write
    // back first.
    EXPECT_EQ(get(h, 2), "BBBBB");
    int32_t n = 0;
    EXPECT_EQ(dbsize(h, &n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(raw("T.DBF").size(), before);   // still in the buffer
    EXPECT_EQ(dbflush(h), 0);
    // The growth is 6 and not 7 because the new record overwrites the old end mark and brings its
    // own.
    EXPECT_EQ(raw("T.DBF").size(), before + 6);
    EXPECT_EQ(raw("T.DBF").back(), 0x1a);
    EXPECT_EQ(dbclose(h), 0);
}

TEST_F(DbcData, FullBufferIsWrittenAtOnce) {
    make5();
    dbcfile* h = open();
    ASSERT_EQ(h->perbuf, 511 / 6);   // 85 records of 6 bytes in a 512-byte buffer
    char rec[6];
    // Stops one short of a full buffer: 84 records are pending and the file still has its first 67
    // bytes.
    for (int i = 1; i < h->perbuf; i++) {
        std::snprintf(rec, sizeof rec, "%05d", i);
        ASSERT_EQ(dbputr(h, i, rec), 0);
    }
    EXPECT_EQ(raw("T.DBF").size(), 67u);
    // The 85th record makes inbuf reach perbuf, and dbputr writes back before it returns. The file
    // grows by 85 * 6 = 510 bytes and the buffer is empty again.
    ASSERT_EQ(dbputr(h, h->perbuf, "LAST!"), 0);
    EXPECT_EQ(raw("T.DBF").size(), 67u + 85 * 6);
    EXPECT_EQ(h->count, 85u);
    EXPECT_EQ(h->inbuf, 0);
    EXPECT_EQ(dbclose(h), 0);
}

TEST_F(DbcData, DeletedFlag) {
    dbcfile* h = with({"AAAAA", "BBBBB"});
    uint8_t del = 9;
    // The flush in with() emptied the buffer, so this call loads records 1 and 2 and marks the
    // buffer changed. The calls that follow find both records there and work in memory until the
    // close.
    EXPECT_EQ(dbdelete(h, 2), 0);
    EXPECT_EQ(get(h, 2, &del), "BBBBB");
    EXPECT_EQ(del, 1);
    EXPECT_EQ(dbrecall(h, 2), 0);
    get(h, 2, &del);
    EXPECT_EQ(del, 0);
    EXPECT_EQ(dbdelete(h, 1), 0);
    // An update rewrites the flag byte as well as the data, so it also recalls a deleted record.
    EXPECT_EQ(dbupdr(h, 1, "ZZZZZ"), 0);
    EXPECT_EQ(get(h, 1, &del), "ZZZZZ");
    EXPECT_EQ(del, 0);
    EXPECT_EQ(dbdelete(h, 2), 0);
    EXPECT_EQ(dbclose(h), 0);
    std::vector<uint8_t> file = raw("T.DBF");
    EXPECT_EQ(std::string(file.begin() + 66, file.end()), " ZZZZZ*BBBBB\x1a");
}

TEST_F(DbcData, ChangeOfAPendingAppendGoesOutWithIt) {
    dbcfile* h = with({"AAAAA"});
    EXPECT_EQ(dbputr(h, 2, "BBBBB"), 0);
    EXPECT_EQ(dbputr(h, 3, "CCCCC"), 0);
    EXPECT_EQ(dbupdr(h, 2, "bbbbb"), 0);
    EXPECT_EQ(dbdelete(h, 3), 0);
    // The state must stay an append. As a plain change the write-back would neither add the two
    // records to the count nor put an end mark behind them.
    EXPECT_EQ(h->state, DBC_APPEND);
    EXPECT_EQ(dbclose(h), 0);
    std::vector<uint8_t> file = raw("T.DBF");
    EXPECT_EQ(std::string(file.begin() + 66, file.end()), " AAAAA bbbbb*CCCCC\x1a");
}

TEST_F(DbcData, OpenRefusals) {
    make5();
    std::vector<uint8_t> good = raw("T.DBF");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int16_t result, err;
    };
    // Without the end mark the file has 66 bytes, one less than the minimum. That check comes
    // before the version is looked at, hence 203.
    std::vector<uint8_t> v02 = good, shortfile(good.begin(), good.begin() + 66), badlen = good;
    v02[0] = 0x02;
    badlen[10] = 7;   // record length 7 for 5 bytes of fields
    std::vector<uint8_t> huge = good, maxint = good, most = good;
    for (int i = 4; i < 8; i++) huge[i] = 0xFF;
    // Bytes 4 to 7 hold the count, low byte first, so this gives 0x7FFFFFFF. With 6 bytes a record
    // both this and the count above pass the 32-bit limit on the file's size.
    for (int i = 4; i < 8; i++) maxint[i] = i == 7 ? 0x7F : 0xFF;
    most[4] = 0xFF, most[5] = 0xFF, most[6] = 0xFF, most[7] = 0x00;   // 16777215 records of 6: a DOS file holds them
    const Case cases[] = {
        {"version 0x02", v02, 2, 204},
        {"66 bytes", shortfile, 1, 203},
        {"record length", badlen, 2, 205},
        {"count 0xFFFFFFFF", huge, 2, 207},
        {"count 0x7FFFFFFF", maxint, 2, 207},
        {"count 0xFFFFFF", most, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_raw("BAD.DBF", c.bytes);
        dbcfile* h = nullptr;
        _dbcerr = 0;
        EXPECT_EQ(dbopen("C:\\KVRPOST\\BAD.DBF", &h), c.result);
        EXPECT_EQ(_dbcerr, c.err);
        if (c.result == 0) {
            EXPECT_EQ(dbclose(h), 0);
        }
    }
    dbcfile* h = nullptr;
    // dos_open fails before dbopen marks the slot as taken, so there is nothing to release on this
    // path.
    EXPECT_EQ(dbopen("C:\\KVRPOST\\NONE.DBF", &h), 1);
    EXPECT_EQ(_dbcerr, 202);
    // No slot was kept by the failures: ten files open, the eleventh is refused.
    dbcfile* hs[10];
    // Opening one file ten times takes ten slots, as each open uses the first free one without
    // regard to the name.
    for (auto& x : hs) ASSERT_EQ(dbopen(kFile, &x), 0);
    EXPECT_EQ(dbopen(kFile, &h), 1);
    EXPECT_EQ(_dbcerr, 201);
    for (auto& x : hs) EXPECT_EQ(dbclose(x), 0);
}

TEST_F(DbcData, OpenAsRefusesAnotherLayout) {
    dbcfield want[2] = {{"CODE", 'C', 5, 0}, {"COST", 'N', 7, 2}};
    struct Case {
        const char* what;
        dbcfield made[2];
        uint8_t count;
        int16_t result;
    };
    // Two of the refused layouts have the same record length as the wanted one: 1 + 6 + 6 and 1 +
    // 12 both equal 1 + 5 + 7 = 13. They can be told apart just by comparing the fields one by
    // one.
    const Case cases[] = {
        {"the same, names in lower case", {{"code", 'C', 5, 0}, {"cost", 'n', 7, 2}}, 2, 0},
        {"first field wider", {{"CODE", 'C', 6, 0}, {"COST", 'N', 7, 2}}, 2, 2},
        {"first field narrower", {{"CODE", 'C', 4, 0}, {"COST", 'N', 7, 2}}, 2, 2},
        {"same record length, lengths moved", {{"CODE", 'C', 6, 0}, {"COST", 'N', 6, 2}}, 2, 2},
        {"another name", {{"KODE", 'C', 5, 0}, {"COST", 'N', 7, 2}}, 2, 2},
        {"another type", {{"CODE", 'C', 5, 0}, {"COST", 'C', 7, 0}}, 2, 2},
        {"other decimals", {{"CODE", 'C', 5, 0}, {"COST", 'N', 7, 1}}, 2, 2},
        {"one field fewer", {{"CODE", 'C', 12, 0}, {}}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(dbcreate(kFile, c.count, c.made), 0);
        std::vector<uint8_t> before = raw("T.DBF");
        dbcfile* h = nullptr;
        _dbcerr = 0;
        EXPECT_EQ(dbopen_as(kFile, &h, 2, want), c.result);
        if (c.result == 0) {
            EXPECT_EQ(dbclose(h), 0);
        } else {
            // dbopen_as closes the file before it sets this number, so the close cannot replace
            // it. The handle was not changed, and the close leaves date and count as they were.
            EXPECT_EQ(_dbcerr, 206);
            EXPECT_EQ(raw("T.DBF"), before);
        }
    }
    // The refusals kept no slot.
    dbcfile* hs[10];
    for (auto& x : hs) ASSERT_EQ(dbopen(kFile, &x), 0);
    for (auto& x : hs) EXPECT_EQ(dbclose(x), 0);
    dbcfile* h = nullptr;
    // A failure of the open itself is passed on with its own result and number, not turned into a
    // layout error.
    EXPECT_EQ(dbopen_as("C:\\KVRPOST\\NONE.DBF", &h, 2, want), 1);
    EXPECT_EQ(_dbcerr, 202);
}

TEST_F(DbcData, HandleCheck) {
    dbcfile* h = with({"AAAAA"});
    EXPECT_EQ(dbclose(h), 0);
    dbcfile bogus{};
    bogus.state = 1;
    char buf[8];
    uint8_t del;
    int32_t n;
    // Three ways to fail the check: a slot that has been closed, a structure outside the table of
    // slots even though its state is not free, and null.
    for (dbcfile* bad : {h, &bogus, static_cast<dbcfile*>(nullptr)}) {
        _dbcerr = 0;
        EXPECT_EQ(dbgetr(bad, 1, buf, &del), 1);
        EXPECT_EQ(_dbcerr, 390);
        _dbcerr = 0;
        EXPECT_EQ(dbsize(bad, &n), 1);
        EXPECT_EQ(_dbcerr, 390);
        _dbcerr = 0;
        EXPECT_EQ(dbclose(bad), 1);
        EXPECT_EQ(_dbcerr, 390);
    }
    // The text is shorter than a record, which does no harm here: the handle is refused before the
    // record is read.
    EXPECT_EQ(dbputr(h, 1, "X"), 1);
    EXPECT_EQ(dbupdr(h, 1, "X"), 1);
    EXPECT_EQ(dbdelete(h, 1), 1);
    EXPECT_EQ(dbrecall(h, 1), 1);
    EXPECT_EQ(dbflush(h), 1);
}

TEST_F(DbcData, CloseRewritesDateAndCountOnlyAfterWrites) {
    dbcfile* h = with({"AAAAA", "BBBBB"});
    EXPECT_EQ(dbclose(h), 0);
    // Dated back to 1990-01-02, so that a rewrite shows.
    std::vector<uint8_t> was = raw("T.DBF");
    was[1] = 90;
    was[2] = 1;
    was[3] = 2;
    write_raw("T.DBF", was);

    // Reading changes nothing.
    h = open();
    get(h, 1);
    get(h, 2);
    // Records loaded for reading leave the state clean, so the flush finds nothing pending and the
    // handle is not marked as changed.
    EXPECT_EQ(dbflush(h), 0);
    EXPECT_EQ(dbclose(h), 0);
    EXPECT_EQ(raw("T.DBF"), was);

    // A change brings the date up to date; the count stays.
    h = open();
    EXPECT_EQ(dbupdr(h, 2, "XXXXX"), 0);
    EXPECT_EQ(dbclose(h), 0);
    std::vector<uint8_t> now = raw("T.DBF");
    // The first eight bytes are the version, the three of the date and the four of the count. The
    // close rewrites the last seven in one piece.
    EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.begin() + 8),
              (std::vector<uint8_t>{0x03, 95, 3, 7, 2, 0, 0, 0}));

    // Appends bring both up to date.
    write_raw("T.DBF", was);
    // The file was set back to the 1990 date first, so the date seen below must come from this
    // close and not from the one before.
    h = open();
    EXPECT_EQ(dbputr(h, 3, "CCCCC"), 0);
    EXPECT_EQ(dbclose(h), 0);
    now = raw("T.DBF");
    EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.begin() + 8),
              (std::vector<uint8_t>{0x03, 95, 3, 7, 3, 0, 0, 0}));
}

TEST_F(DbcData, DiskFullOnWriteBack) {
    dbcfile* h = with({"AAAAA"});
    disk_full(true);
    // The put succeeds on a full disk because it just fills the buffer; the error appears at the
    // flush.
    EXPECT_EQ(dbputr(h, 2, "BBBBB"), 0);
    EXPECT_EQ(dbflush(h), 4);
    EXPECT_EQ(_dbcerr, 1206);
    // The pending record is gone; the file keeps what was written before.
    int32_t n = 0;
    EXPECT_EQ(dbsize(h, &n), 0);
    EXPECT_EQ(n, 1);

    EXPECT_EQ(dbputr(h, 1, "NEW01"), 0);   // an insert: moving the tail fails
    EXPECT_EQ(dbflush(h), 4);
    EXPECT_EQ(_dbcerr, 1214);

    EXPECT_EQ(dbupdr(h, 1, "CCCCC"), 0);
    // The update is lost in the write-back, which sets 1206. The header write that follows fails
    // too, but dbclose keeps the first failure, so 302 does not show.
    EXPECT_EQ(dbclose(h), 4);   // the close goes on and frees the slot
    EXPECT_EQ(_dbcerr, 1206);
    EXPECT_EQ(dbsize(h, &n), 1);
    disk_full(false);
    // The header's count could not be brought up to date either; the record
    // written before the failures is still in place.
    std::vector<uint8_t> file = raw("T.DBF");
    // The header still has the count of 0 from dbcreate, since the count is written at the close
    // alone.
    EXPECT_EQ(file[4], 0);
    EXPECT_EQ(std::string(file.begin() + 66, file.end()), " AAAAA\x1a");
}

TEST_F(DbcData, DiskFullOnHeaderUpdate) {
    // The flush in with() marked the handle as changed and left nothing pending, so the header is
    // the one write left for the close.
    dbcfile* h = with({"AAAAA"});   // written back: the header is due at close
    disk_full(true);
    EXPECT_EQ(dbclose(h), 4);
    EXPECT_EQ(_dbcerr, 302);
}

TEST_F(DbcData, ReadFailuresOfAFileCutShort) {
    make5();
    dbcfile* h = open();
    for (int i = 1; i <= 200; i++) ASSERT_EQ(dbputr(h, i, "RRRRR"), 0);
    ASSERT_EQ(dbclose(h), 0);
    h = open();
    ASSERT_EQ(dbupdr(h, 1, "ONE.."), 0);   // records 1 to 85 in the buffer, changed
    // Cuts the file behind the handle's back to 100 whole records without an end mark. The handle
    // still counts 200, so the numbers used below pass the range check and fail at the read.
    ASSERT_EQ(truncate(machine_path(m_, "C:\\KVRPOST\\T.DBF").c_str(), 66 + 100 * 6), 0);
    // Records 1 to 85 go out first, which is still possible within the shortened file. That
    // preceding write is why the failed load is reported as 703; the delete below has nothing
    // pending and gets 702.
    EXPECT_EQ(dbupdr(h, 150, "XXXXX"), 1);   // written back, then the load falls short
    EXPECT_EQ(_dbcerr, 703);
    EXPECT_EQ(dbdelete(h, 180), 1);
    EXPECT_EQ(_dbcerr, 702);
    char buf[8];
    uint8_t del;
    EXPECT_EQ(dbgetr(h, 190, buf, &del), 1);
    EXPECT_EQ(_dbcerr, 403);
    // Shows that the change was written before the load failed. Loading from record 1 needs 85
    // records, up to offset 576, and the file still has 666 bytes.
    EXPECT_EQ(get(h, 1), "ONE..");
    EXPECT_EQ(dbclose(h), 0);
}

// Random appends, inserts, changes and reads against a list in memory, for
// small records and for records large enough that moving the tail takes
// several pieces.
TEST_F(DbcData, RandomOperationsAgainstAModel) {
    for (int datalen : {5, 700, 4000}) {
        SCOPED_TRACE(datalen);
        std::vector<dbcfield> f;
        // Splits the record into fields of at most 250 bytes, below the limit of 254: 700 becomes
        // 250, 250 and 200.
        for (int left = datalen; left > 0; left -= std::min(left, 250)) {
            dbcfield x{};
            std::snprintf(x.name, sizeof x.name, "F%zu", f.size());
            x.type = 'C';
            x.length = uint8_t(std::min(left, 250));
            f.push_back(x);
        }
        ASSERT_EQ(dbcreate(kFile, uint8_t(f.size()), f.data()), 0);
        dbcfile* h = open();
        ASSERT_NE(h, nullptr);
        std::vector<std::string> model;   // flag byte and data
        // Seeded with the record size, so each run repeats the same sequence and a failing step
        // can be found again.
        std::mt19937 rng{uint32_t(datalen)};
        // The running number at the front makes each record's text distinct, so a record that ends
        // up in the wrong place is noticed.
        auto record = [&](int tag) {
            std::string r(size_t(datalen), char('a' + tag % 26));
            std::string t = std::to_string(tag).substr(0, r.size());
            r.replace(0, t.size(), t);
            return r;
        };
        int next = 0;
        int steps = datalen > 1000 ? 300 : 1500;
        for (int step = 0; step < steps; step++) {
            int op = int(rng() % 10);
            int32_t size = int32_t(model.size());
            // An empty file can only be appended to; the other branches take a remainder by size
            // and need at least one record.
            if (op < 3 || size == 0) {   // append, often in runs
                std::string r = record(next++);
                ASSERT_EQ(dbputr(h, size + 1, r.data()), 0);
                model.push_back(" " + r);
            } else if (op < 5) {   // insert, sometimes continuing a run
                int32_t at = int32_t(rng() % uint32_t(size)) + 1;
                // An insert joins the pending run just when it comes directly behind it. Random
                // positions would rarely do so, and half the time this picks the one that does.
                if (h->state == DBC_INSERT && h->inbuf > 0 && rng() % 2) at = int32_t(h->first + h->inbuf);
                if (at > size) at = size;
                std::string r = record(next++);
                ASSERT_EQ(dbputr(h, at, r.data()), 0);
                model.insert(model.begin() + (at - 1), " " + r);
            } else if (op == 5) {
                int32_t at = int32_t(rng() % uint32_t(size)) + 1;
                std::string r = record(next++);
                ASSERT_EQ(dbupdr(h, at, r.data()), 0);
                // The flag becomes a blank here too, as dbupdr recalls the record it changes.
                model[size_t(at - 1)] = " " + r;
            } else if (op == 6) {
                int32_t at = int32_t(rng() % uint32_t(size)) + 1;
                ASSERT_EQ(dbdelete(h, at), 0);
                model[size_t(at - 1)][0] = '*';
            } else if (op == 7) {
                int32_t at = int32_t(rng() % uint32_t(size)) + 1;
                ASSERT_EQ(dbrecall(h, at), 0);
                model[size_t(at - 1)][0] = ' ';
            } else if (op == 8) {
                int32_t at = int32_t(rng() % uint32_t(size)) + 1;
                uint8_t del = 9;
                std::string got = get(h, at, &del);
                ASSERT_EQ((del ? "*" : " ") + got, model[size_t(at - 1)]) << "step " << step;
            } else if (rng() % 4 == 0) {
                ASSERT_EQ(dbflush(h), 0);
            }
            int32_t n = 0;
            ASSERT_EQ(dbsize(h, &n), 0);
            // Checked after every step, so pending records must be counted as soon as they are
            // put, whether or not they have been written.
            ASSERT_EQ(n, int32_t(model.size()));
        }
        for (size_t i = 0; i < model.size(); i++) {
            uint8_t del = 9;
            std::string got = get(h, int32_t(i + 1), &del);
            ASSERT_EQ((del ? "*" : " ") + got, model[i]) << "record " << i + 1;
        }
        ASSERT_EQ(dbclose(h), 0);

        // On disk: the count, the records in order and the end mark after them.
        std::vector<uint8_t> file = raw("T.DBF");
        uint16_t hdrlen = uint16_t(file[8] | file[9] << 8);
        ASSERT_EQ(file.size(), hdrlen + model.size() * (size_t(datalen) + 1) + 1);
        // The low two bytes of the count are enough, as there are at most 1500 records.
        EXPECT_EQ(file[4] | file[5] << 8, int(model.size()));
        std::string body(file.begin() + hdrlen, file.end() - 1);
        std::string want;
        for (const auto& r : model) want += r;
        // Compared as a truth value, so a mismatch does not print both bodies, which can run to
        // hundreds of thousands of bytes.
        EXPECT_TRUE(body == want);
        EXPECT_EQ(file.back(), 0x1a);
    }
}

}  // namespace
