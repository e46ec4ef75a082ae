/*
 * Runs the dbcdump program on a small data file and index, and compares its printed text and exit
 * codes with fixed expectations. Before each test the fixture builds both files through the dbc
 * library inside a test machine and closes them, so the tool opens finished files. The tests then
 * pass host paths, which is what the tool takes, not the DOS paths the files were created under.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/dbc/dbc.h"
#include "tests/support/machine.h"

namespace {

class DbcDump : public ::testing::Test {
protected:
    void SetUp() override {
        m_ = machine_make();
        ASSERT_FALSE(m_.root.empty());
        // The fixed day ends up in the data file's header, so the expected date line does not
        // depend on when the test runs.
        ASSERT_TRUE(machine_enter(m_, "C:\\KVRPOST", {"KVR_TODAY=1995-03-07"}));
        dbcfield f[2] = {{"CODE", 'C', 3, 0}, {"AMOUNT", 'N', 6, 2}};
        ASSERT_EQ(dbcreate("C:\\KVRPOST\\T.DBF", 2, f), 0);
        dbcfile* d = nullptr;
        ASSERT_EQ(dbopen("C:\\KVRPOST\\T.DBF", &d), 0);
        ASSERT_EQ(dbicreate("C:\\KVRPOST\\T.NDX", "CODE", 3, 'C'), 0);
        dbcindex* x = nullptr;
        ASSERT_EQ(dbiopen("C:\\KVRPOST\\T.NDX", &x), 0);
        // Each string is one record without its delete flag: 3 bytes of CODE, then 6 of AMOUNT.
        // The byte 0x01 in the second falls in AMOUNT, so it tests the escaping of data while the
        // key stays plain ABC.
        const char* recs[] = {"WXY 12.50", "ABC\x01 1.00", "MMM100.00"};
        for (int i = 0; i < 3; i++) {
            ASSERT_EQ(dbputr(d, i + 1, recs[i]), 0);
            // The whole record serves as the key argument because CODE comes first and the index
            // was created with a key length of 3.
            ASSERT_EQ(dbakey(x, recs[i], i + 1), 0);
        }
        ASSERT_EQ(dbdelete(d, 3), 0);
        ASSERT_EQ(dbclose(d), 0);
        ASSERT_EQ(dbiclose(x), 0);
    }
    RunResult run(const std::vector<std::string>& args) { return machine_run(m_, "dbcdump", args, "C:\\"); }
    std::string host(const char* name) { return machine_path(m_, std::string("C:\\KVRPOST\\") + name); }

    Machine m_;
};

TEST_F(DbcDump, DataFile) {
    // The record length of 10 is the delete flag plus 3 plus 6, while only the 9 data bytes appear
    // between the bars.
    RunResult r = run({host("T.DBF")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "data file  " + host("T.DBF") +
                         "\n"
                         "version    0x03\n"
                         "date       1995-03-07\n"
                         "records    3\n"
                         "header     98\n"
                         "record     10\n"
                         "fields     2\n"
                         "    1 CODE       C   3  0\n"
                         "    2 AMOUNT     N   6  2\n"
                         "records:\n"
                         "      1  |WXY 12.50|\n"
                         "      2  |ABC\\x01 1.00|\n"
                         "      3 *|MMM100.00|\n");
}

TEST_F(DbcDump, IndexAndRecordsInKeyOrder) {
    RunResult r = run({"-i", host("T.NDX")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "index file " + host("T.NDX") +
                         "\n"
                         "root       1\n"
                         "next free  2\n"
                         "key        3 text\n"
                         "per block  45\n"
                         "entry      11\n"
                         "expression CODE\n"
                         "keys:\n"
                         "      2 |ABC|\n"
                         "      3 |MMM|\n"
                         "      1 |WXY|\n");
    r = run({host("T.DBF"), host("T.NDX")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "data file  " + host("T.DBF") + "\nindex file " + host("T.NDX") +
                         "\n"
                         "records in key order:\n"
                         "      2  |ABC\\x01 1.00|\n"
                         "      3 *|MMM100.00|\n"
                         "      1  |WXY 12.50|\n");
}

TEST_F(DbcDump, Failures) {
    RunResult r = run({});
    EXPECT_EQ(r.exit_code, 1);
    r = run({host("NONE.DBF")});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("none.dbf"), std::string::npos);
    r = run({host("T.NDX")});   // an index is not a data file
    EXPECT_EQ(r.exit_code, 2);
    // A file too short for the header read would be reported with rc = 1, so rc = 2 shows that the
    // refusal came from dbopen.
    EXPECT_NE(r.err.find("rc = 2"), std::string::npos) << r.err;
}

}  // namespace
