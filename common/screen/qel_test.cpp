/*
 * Runs the qel interface on test machines whose files, current directory and PATH each test lays
 * out, and checks which driver file is read, when it is started and what comes back. The loaded
 * driver and qel_work are globals that outlive a test, so enter resets both before the first call
 * and TearDown forgets the driver again. Which file was read shows in the result: kGood starts
 * with 0, kBad fails its start with a positive code.
 */
#include "common/screen/qel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qel/qeldrv.h"
#include "tests/support/machine.h"

namespace {

const char kGood[] = "PANELS=C:\\PANELS\n";
const char kBad[] = "PANELS=C:\\PANELS\nCOLOURS=16\n";   // a setting the driver does not know

class QelInterface : public ::testing::Test {
protected:
    Machine m = machine_make();

    // A test that needs another qel_work must set it after this call, which puts the default back.
    void enter(const std::string& path_var) {
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", {"KVR_PATH=" + path_var, "KVR_SOUND=off"}));
        qel_test_reset();
        qel_work = 5800;
    }
    void TearDown() override {
        qel_trace(false);
        qel_test_reset();
    }
};

TEST_F(QelInterface, CurrentDirectoryWinsOverPath) {
    machine_write(m, "C:\\KVRPOST\\QEL.DRV", kGood);
    machine_write(m, "C:\\UTIL\\QEL.DRV", kBad);
    enter("C:\\UTIL");
    EXPECT_EQ(qel("R;"), 0);
}

TEST_F(QelInterface, PathEntriesAreTriedInOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        const char* path;
        int result;   // 0, or -1 for "the bad file was read" (a positive result)
    };
    // Entry and name are joined with a backslash, so the empty entry after "C:\DOS;" gives
    // "\QEL.DRV". The last entry is 65 characters long, 73 with "\QEL.DRV", which does not fit the
    // 65-byte path buffer: it is skipped, and the error of the current directory search comes
    // back.
    const Case cases[] = {
        {"second entry after a miss", {{"C:\\UTIL\\QEL.DRV", kGood}}, "C:\\DOS;C:\\UTIL", 0},
        {"first entry that holds it", {{"C:\\DOS\\QEL.DRV", kBad}, {"C:\\UTIL\\QEL.DRV", kGood}}, "C:\\DOS;C:\\UTIL", -1},
        {"empty entry is the drive's root", {{"C:\\QEL.DRV", kGood}}, "C:\\DOS;", 0},
        {"entry ending in a backslash", {{"C:\\UTIL\\QEL.DRV", kGood}}, "C:\\UTIL\\", 0},
        {"too long for the path buffer",
         {{"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\QEL.DRV", kGood}},
         "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG", -2},
    };
    for (const Case& c : cases) {
        // A fresh machine keeps the files of one case from being found by the next.
        m = machine_make();
        for (auto& f : c.files) ASSERT_TRUE(machine_write(m, f.first, f.second)) << c.what;
        enter(c.path);
        int rc = qel("R;");
        if (c.result == 0) {
            EXPECT_EQ(rc, 0) << c.what;
        } else if (c.result == -1) {
            EXPECT_GT(rc, 0) << c.what;
        } else {
            EXPECT_LT(rc, 0) << c.what;
        }
    }
}

TEST_F(QelInterface, NoDriverGivesNegativeResultAndSearchesAgain) {
    enter("C:\\DOS;C:\\UTIL");
    qel_trace(true);
    int rc = qel("R;");
    EXPECT_LT(rc, 0);
    EXPECT_TRUE(rc == -2 || rc == -3 || rc == -18) << rc;
    EXPECT_LT(qel("R;"), 0);
    EXPECT_TRUE(qel_trace_lines().empty());   // nothing reached a driver
    // The failed searches left no block behind, so the next call searches again and finds the file
    // just written.
    machine_write(m, "C:\\UTIL\\QEL.DRV", kGood);
    EXPECT_EQ(qel("R;"), 0);
}

TEST_F(QelInterface, StartsOnceWithTheProgramsWorkSize) {
    machine_write(m, "C:\\KVRPOST\\QEL.DRV", kGood);
    enter("C:\\DOS");
    qel_work = 8700;
    qel_trace(true);
    EXPECT_EQ(qel("R;"), 0);
    EXPECT_EQ(qel("M-c;"), 0);
    std::vector<std::string> expected = {"I; 2 8700 0 0 env -> 0", "R; -> 0", "M-c; -> 0"};
    EXPECT_EQ(qel_trace_lines(), expected);
}

TEST_F(QelInterface, FailedStartIsReturnedUnchangedAndNotRepeated) {
    machine_write(m, "C:\\KVRPOST\\QEL.DRV", kBad);
    enter("C:\\DOS");
    qel_trace(true);
    int rc = qel("R;");
    EXPECT_EQ(rc, QEL_ESETTING);
    // The driver stays loaded but refuses every command; no second "I;".
    EXPECT_EQ(qel("R;"), QEL_EINIT);
    // The "R;" listed is the second call; the first was never sent, because the failed "I;"
    // returned before it.
    std::vector<std::string> cmds = qel_trace_commands();
    EXPECT_EQ(cmds, (std::vector<std::string>{"I;", "R;"}));
}

TEST_F(QelInterface, MissingArgumentFailsAndLeavesTheInterfaceConsistent) {
    machine_write(m, "C:\\KVRPOST\\QEL.DRV", kGood);
    enter("C:\\DOS");
    static const char def[] = "PDP,0,0,24,79;GDG;FDF,1,1,1,10;Z;";
    ASSERT_EQ(qel("R;PLM;", def), 0);
    qel_trace(true);
    EXPECT_EQ(qel("FP*,$;"), QEL_EARG);
    EXPECT_EQ(qel("T$,$;", 200), QEL_EARG);
    EXPECT_EQ(qel("T$,$;", "200", 2), QEL_EARG);   // a text where a number is asked
    EXPECT_EQ(qel("FP*,$;", "next"), 0);
    // The third call shows a single "?": its first fetch already fails on the text, so the 2
    // behind it does not appear.
    std::vector<std::string> expected = {"FP*,$; ? -> 4", "T$,$; 200 ? -> 4", "T$,$; ? -> 4",
                                         "FP*,$; \"next\" -> 0"};
    EXPECT_EQ(qel_trace_lines(), expected);
}

TEST_F(QelInterface, FindsTheDriverFileOfBinByDefault) {
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", {"KVR_SOUND=off"}));
    qel_test_reset();
    EXPECT_EQ(qel("R;PLD,pb90zd1.pnl;"), 0);
    char name[42];
    EXPECT_EQ(qel("PR*;", name), 0);
    EXPECT_STREQ(name, "PB90ZD1");
}

}  // namespace
