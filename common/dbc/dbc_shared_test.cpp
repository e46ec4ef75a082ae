// Files shared with a program started while they are open: what the parent
// has written back, and only that, is what the child finds.
#include <string>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_testing.h"
#include "platform/dos/dos.h"

namespace {

class DbcShared : public DbcTest {
protected:
    // Runs the probe on the parent's files: its exit code (see dbc_probe.cpp).
    int child_finds(const std::string& text, int recno) {
        DosExecResult r;
        EXPECT_EQ(dos_exec("DBCPROBE", {"T.DBF", std::to_string(recno), text, "T.NDX"}, &r), 0);
        EXPECT_FALSE(r.abnormal);
        return r.exit_code;
    }
};

TEST_F(DbcShared, AChildSeesTheParentsWriteBacksWithoutAReopen) {
    ASSERT_TRUE(machine_install(m_, DBCPROBE, "C:\\KVRPOST\\DBCPROBE"));
    dbcfield f[1] = {{"NAME", 'C', 5, 0}};
    ASSERT_EQ(dbcreate("T.DBF", 1, f), 0);
    ASSERT_EQ(dbicreate("T.NDX", "NAME", 5, 'C'), 0);
    dbcfile* d = nullptr;
    dbcindex* ix = nullptr;
    ASSERT_EQ(dbopen("T.DBF", &d), 0);
    ASSERT_EQ(dbiopen("T.NDX", &ix), 0);
    ASSERT_EQ(dbputr(d, 1, "AAAAA"), 0);
    ASSERT_EQ(dbputr(d, 2, "BBBBB"), 0);
    ASSERT_EQ(dbakey(ix, "AAAAA", 1), 0);
    ASSERT_EQ(dbakey(ix, "BBBBB", 2), 0);
    ASSERT_EQ(dbclose(d), 0);   // the header's count is written at the close alone
    ASSERT_EQ(dbiclose(ix), 0);
    ASSERT_EQ(child_finds("BBBBB", 2), 0);

    ASSERT_EQ(dbopen("T.DBF", &d), 0);
    ASSERT_EQ(dbiopen("T.NDX", &ix), 0);
    ASSERT_EQ(dbupdr(d, 1, "ZZZZZ"), 0);
    ASSERT_EQ(dbakey(ix, "ZZZZZ", 1), 0);
    EXPECT_EQ(child_finds("ZZZZZ", 1), 1);   // both still in the parent's buffers
    ASSERT_EQ(dbflush(d), 0);
    EXPECT_EQ(child_finds("ZZZZZ", 1), 2);   // the record is out, the key not yet
    ASSERT_EQ(dbiflush(ix), 0);
    EXPECT_EQ(child_finds("ZZZZZ", 1), 0);

    // The parent goes on with the same handles.
    ASSERT_EQ(dbupdr(d, 2, "YYYYY"), 0);
    ASSERT_EQ(dbakey(ix, "YYYYY", 2), 0);
    ASSERT_EQ(dbclose(d), 0);
    ASSERT_EQ(dbiclose(ix), 0);
    EXPECT_EQ(child_finds("YYYYY", 2), 0);
}

}  // namespace
