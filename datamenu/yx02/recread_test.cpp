/*
 * Checks RecordReader against dbgetr: each case builds a file, opens it twice and compares return
 * code, bytes and deleted flag for every number asked. The fixture makes the files and damages
 * some of them, either before the open (an odd flag byte) or after it (bytes cut off). get, peek
 * and view each have such a comparison; two further tests check that dbc's own buffer stays unused
 * and that a view outlasts other reads. The second handle keeps dbgetr's reads apart from the
 * reader's.
 */
#include "datamenu/yx02/recread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kFile = "C:\\KVRSGT\\W.SGT";
// With the flag byte in front a record takes 1 + 1 + 115 = 117 bytes; the buffers of 116 leave the
// flag out.
const dbcfield kFields[2] = {{"TYPE", 'C', 1, 0}, {"ALLELSE", 'C', 115, 0}};

// The cases are filled in by position, so a new field belongs at the end or every table below has
// to change.
struct Case {
    const char* what;
    int records;
    std::vector<int> deleted;    // records flagged
    int odd_flag = 0;            // a record whose flag byte is neither blank nor '*'
    int cut = 0;                 // bytes cut off the end after the open
    std::vector<int> order;      // the numbers asked for; empty: 1 on, up to past the last
};

class RecRead : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_write(m, "C:\\KVRSGT\\X", "x"));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRSGT", {"KVR_TODAY=1989-11-15"}));
    }
    void make(const Case& c) {
        // All cases share one file name, so the file of the case before must go first.
        dos_delete(kFile);
        ASSERT_EQ(dbcreate(kFile, 2, kFields), 0);
        dbcfile* h = nullptr;
        ASSERT_EQ(dbopen(kFile, &h), 0);
        for (int i = 1; i <= c.records; ++i) {
            char rec[117];
            // Gives each record its own contents: record 2 is "D15838" padded with blanks to 116
            // characters. Records 1, 51, 101 and so on begin with 'H', so that a peek at the wrong
            // record can show in the first byte.
            std::snprintf(rec, sizeof rec, "%c%-115d", i % 50 == 1 ? 'H' : 'D', i * 7919);
            ASSERT_EQ(dbputr(h, i, rec), 0);
        }
        for (int d : c.deleted) ASSERT_EQ(dbdelete(h, d), 0);
        ASSERT_EQ(dbclose(h), 0);
        // The flag is changed in the raw file, after the close has finished writing it. For record
        // 290 the offset is the header plus 289 * 117 = 33813.
        if (c.odd_flag) {
            std::string bytes = machine_read(m, kFile);
            bytes[dbc_hdrlen_of(bytes) + size_t(c.odd_flag - 1) * 117] = 'x';
            ASSERT_TRUE(machine_write(m, kFile, bytes));
        }
    }
    // The file of c opened twice (for the reader and for dbgetr), cut after
    // the open when c says so; the numbers to ask for in order.
    void open_both(const Case& c, dbcfile** h, dbcfile** check, std::vector<int>* order) {
        ASSERT_NO_FATAL_FAILURE(make(c));
        ASSERT_EQ(dbopen(kFile, h), 0) << c.what;
        ASSERT_EQ(dbopen(kFile, check), 0) << c.what;
        // The cut comes after both opens, so both handles still count the full number of records.
        // Cutting 117 * 300 + 40 bytes from 700 records leaves the first block of 280 whole, but
        // the second, up to record 560, comes up short and the reader has to turn to dbgetr.
        if (c.cut) {
            std::string bytes = machine_read(m, kFile);
            bytes.resize(bytes.size() - size_t(c.cut));
            ASSERT_TRUE(machine_write(m, kFile, bytes));
        }
        *order = c.order;
        // Runs one past the last record so that the error return is compared too; an empty file is
        // asked for record 1.
        if (order->empty())
            for (int i = 1; i <= c.records + 1; ++i) order->push_back(i);
    }
    // The header length is stored low byte first: bytes 0x61 and 0x00 give 97.
    static size_t dbc_hdrlen_of(const std::string& b) { return uint8_t(b[8]) | uint8_t(b[9]) << 8; }
    Machine m;
};

// Every answer of the reader is dbgetr's on a handle of its own.
TEST_F(RecRead, GivesWhatDbgetrGives) {
    const Case cases[] = {
        {"many blocks", 1000, {1, 51, 282, 283, 999}, 0, 0, {}},
        {"one block, a short one", 3, {2}, 0, 0, {}},
        {"no records", 0, {}, 0, 0, {}},
        {"a block exactly", 282, {282}, 0, 0, {}},
        {"an odd flag byte", 700, {300}, 290, 0, {}},
        {"an odd flag byte in the first block", 700, {}, 1, 0, {}},
        {"cut short after the open", 700, {5}, 0, 117 * 300 + 40, {}},
        {"cut in the last record", 300, {}, 0, 3, {}},
        {"out of order", 900, {3}, 0, 0, {1, 2, 3, 600, 601, 2, 899, 900, 901}},
        {"asked past the end, then again", 10, {}, 0, 0, {1, 11, 11, 2, 0, -1}},
    };
    for (const Case& c : cases) {
        dbcfile* h = nullptr;
        dbcfile* check = nullptr;
        std::vector<int> order;
        // A failed ASSERT inside the helper only returns from the helper; this wrapper stops the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(open_both(c, &h, &check, &order));
        RecordReader reader(h, kFile);
        int same = 0;
        for (int n : order) {
            char got[116] = {}, want[116] = {};
            // 7 is neither of the values the reader stores, so a flag left unset on one side shows
            // up as a difference.
            uint8_t got_del = 7, want_del = 7;
            const int16_t rc = reader.get(n, got, &got_del);
            const int16_t want_rc = dbgetr(check, n, want, &want_del);
            ASSERT_EQ(rc, want_rc) << c.what << ", record " << n;
            // After an error only the return codes have to agree; the buffers are not compared.
            if (rc != 0) continue;
            ASSERT_EQ(std::string(got, 116), std::string(want, 116)) << c.what << ", record " << n;
            ASSERT_EQ(got_del, want_del) << c.what << ", record " << n;
            ++same;
        }
        // Guards against a case that passes because every read failed. The file without records is
        // let through, having nothing to compare.
        EXPECT_GT(same + (c.records == 0), 0) << c.what;
        dbclose(check);
        dbclose(h);
    }
}

// A peek answers as dbgetr does (its rc, the record's first byte, its flag),
// alone and taken turn about with gets.
TEST_F(RecRead, PeekGivesWhatDbgetrGives) {
    const Case cases[] = {
        {"many blocks", 1000, {1, 51, 282, 283, 999}, 0, 0, {}},
        {"no records", 0, {}, 0, 0, {}},
        {"a block exactly", 282, {282}, 0, 0, {}},
        {"an odd flag byte", 700, {300}, 290, 0, {}},
        {"cut short after the open", 700, {5}, 0, 117 * 300 + 40, {}},
        {"cut in the last record", 300, {}, 0, 3, {}},
        {"out of order", 900, {3}, 0, 0, {1, 2, 3, 600, 601, 2, 899, 900, 901}},
        {"asked past the end, then again", 10, {}, 0, 0, {1, 11, 11, 2, 0, -1}},
    };
    for (const Case& c : cases)
        for (int turns : {0, 2, 3}) {
            dbcfile* h = nullptr;
            dbcfile* check = nullptr;
            std::vector<int> order;
            ASSERT_NO_FATAL_FAILURE(open_both(c, &h, &check, &order));
            RecordReader reader(h, kFile);
            int peeked = 0;
            for (size_t i = 0; i < order.size(); ++i) {
                const int n = order[i];
                char got[116] = {}, want[116] = {};
                uint8_t got_del = 7, want_del = 7;
                // turns == 0 must be tested first, or the remainder would divide by zero.
                const bool peek = turns == 0 || i % size_t(turns) != 0;
                const int16_t rc = peek ? reader.peek(n, got, &got_del) : reader.get(n, got, &got_del);
                const int16_t want_rc = dbgetr(check, n, want, &want_del);
                ASSERT_EQ(rc, want_rc) << c.what << ", record " << n;
                if (rc != 0) continue;
                // Only the first byte is compared, as a peek fills in no more than that.
                ASSERT_EQ(got[0], want[0]) << c.what << ", record " << n;
                ASSERT_EQ(got_del, want_del) << c.what << ", record " << n;
                peeked += peek;
            }
            if (turns == 0) {
                EXPECT_GT(peeked + (c.records == 0), 0) << c.what;
            }
            dbclose(check);
            dbclose(h);
        }
}

// Reading 1 to 1000 in order takes four blocks, starting at records 1, 281, 561 and 841. Any fall
// back to dbgetr along the way would be expected to show in h->inbuf.
TEST_F(RecRead, ReadsTheFileInBlocksOfItsOwn) {
    make({"", 1000, {}, 0, 0, {}});
    dbcfile* h = nullptr;
    ASSERT_EQ(dbopen(kFile, &h), 0);
    RecordReader reader(h, kFile);
    char rec[116];
    uint8_t del = 0;
    for (int n = 1; n <= 1000; ++n) ASSERT_EQ(reader.get(n, rec, &del), 0);
    EXPECT_EQ(h->inbuf, 0);   // dbc's own buffer was never loaded
    // 1001 is beyond the count, so slot declines it and the code comes from dbgetr itself.
    EXPECT_EQ(reader.get(1001, rec, &del), DBC_RANGE);
    dbclose(h);
}

}  // namespace

namespace {

const Case kViewCases[] = {
    {"many blocks", 1000, {1, 51, 282, 283, 999}, 0, 0, {}},
    {"one block, a short one", 3, {2}, 0, 0, {}},
    {"no records", 0, {}, 0, 0, {}},
    {"a block exactly", 282, {282}, 0, 0, {}},
    {"an odd flag byte", 700, {300}, 290, 0, {}},
    {"cut short after the open", 700, {5}, 0, 117 * 300 + 40, {}},
    {"cut in the last record", 300, {}, 0, 3, {}},
    {"out of order", 900, {3}, 0, 0, {1, 2, 3, 600, 601, 2, 899, 900, 901}},
    {"asked past the end, then again", 10, {}, 0, 0, {1, 11, 11, 2, 0, -1}},
};

}  // namespace

// A view points at what dbgetr copies (same rc, bytes and flag), through a
// handle of the reader's own and through one lent to it that others move
// between the calls; the lent handle stays open.
TEST_F(RecRead, ViewGivesWhatDbgetrGivesOnItsOwnOrALentHandle) {
    for (const bool lent : {false, true})
        for (const Case& c : kViewCases) {
            dbcfile* h = nullptr;
            dbcfile* check = nullptr;
            std::vector<int> order;
            ASSERT_NO_FATAL_FAILURE(open_both(c, &h, &check, &order));
            uint16_t handle = 0;
            if (lent) {
                ASSERT_EQ(dos_open(kFile, DOS_O_READ, &handle), 0);
            }
            {
                // RecordReader cannot be copied; both arms are temporaries, so the chosen one is
                // built directly in reader. The enclosing block destroys it before the lent handle
                // is checked.
                RecordReader reader = lent ? RecordReader(h, handle) : RecordReader(h, kFile);
                int same = 0;
                for (int n : order) {
                    uint32_t pos = 0;
                    if (lent) {
                        // Puts the handle at offset 7 before each call, so a block read without
                        // its own seek would return the wrong bytes.
                        ASSERT_EQ(dos_lseek(handle, 0, 7, &pos), 0);   // moved by another reader
                    }
                    const char* got = nullptr;
                    char want[116] = {};
                    uint8_t got_del = 7, want_del = 7;
                    const int16_t rc = reader.view(n, &got, &got_del);
                    const int16_t want_rc = dbgetr(check, n, want, &want_del);
                    ASSERT_EQ(rc, want_rc) << c.what << ", record " << n << (lent ? ", lent" : "");
                    if (rc != 0) continue;
                    ASSERT_NE(got, nullptr);
                    ASSERT_EQ(std::string(got, 116), std::string(want, 116)) << c.what << ", record " << n;
                    ASSERT_EQ(got_del, want_del) << c.what << ", record " << n;
                    ++same;
                }
                EXPECT_GT(same + (c.records == 0), 0) << c.what;
            }
            if (lent) {
                // A close that succeeds here shows that the reader's destructor left the lent
                // handle open.
                EXPECT_EQ(dos_close(handle), 0) << c.what;
            }
            dbclose(check);
            dbclose(h);
        }
}

// A view stays put until the next call, also when it came from dbgetr.
TEST_F(RecRead, AViewHoldsUntilTheNextCall) {
    make({"", 600, {}, 0, 0, {}});
    dbcfile* h = nullptr;
    ASSERT_EQ(dbopen(kFile, &h), 0);
    RecordReader reader(h, kFile);
    char want[116];
    uint8_t del = 0;
    // 1 and 2 come from the reader's block. 300 lies beyond that block without being the next
    // record after it, so it goes to dbgetr, and so does 299 from then on.
    for (int n : {1, 2, 300, 299}) {   // in order, then out of order (through dbgetr)
        const char* got = nullptr;
        ASSERT_EQ(reader.view(n, &got, &del), 0);
        const std::string before(got, 116);
        // Reads a record other than n through the same h, so a view pointing into dbc's buffer
        // could change under the comparison.
        ASSERT_EQ(dbgetr(h, n == 1 ? 2 : 1, want, &del), 0);   // dbc's buffer moves on
        EXPECT_EQ(std::string(got, 116), before) << n;
    }
    dbclose(h);
}
