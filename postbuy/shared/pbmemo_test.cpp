#include "postbuy/shared/pbmemo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/machine.h"

namespace {

class Comments : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    }
    // A memo file as dbmwrite leaves it: `texts` comments after the header.
    std::string memo_file(int texts) {
        EXPECT_EQ(dbmcreate("\\kvrpost\\made.msg"), 0);
        dbcmemo* h = nullptr;
        EXPECT_EQ(dbmopen("\\kvrpost\\made.msg", &h), 0);
        for (int i = 0; i < texts; ++i) {
            char ref[DBC_MEMOFIELD + 1] = {};
            EXPECT_EQ(dbmwrite(h, ("comment " + std::to_string(i)).c_str(), ref), 0);
        }
        EXPECT_EQ(dbmclose(h), 0);
        return machine_read(m, "C:\\KVRPOST\\MADE.MSG");
    }
    Machine m;
};

// Only a file whose next free block agrees with its size is taken.
TEST_F(Comments, TheLayoutOfAMemoFile) {
    const std::string two = memo_file(2);   // header block, then two texts: next free block 3
    ASSERT_GT(two.size(), 1024u);
    std::string past_end = two, no_block = two;
    past_end[0] = 9;
    no_block[0] = 0;
    const struct {
        const char* what;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"whole", two, true},
        {"empty, as dbmcreate leaves it", memo_file(0), true},
        {"next free block past the end", past_end, false},
        {"bytes beyond the next free block", two + std::string(600, 'x'), false},
        {"a header cut short", std::string("\x01\x00", 2), false},
        {"next free block 0", no_block, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SCHED.MSG", c.bytes));
        EXPECT_EQ(memo_layout_ok("\\kvrpost\\SCHED.MSG"), c.ok) << c.what;
    }
    EXPECT_FALSE(memo_layout_ok("\\kvrpost\\NONE.MSG"));
}

// A saved file becomes work.msg; a schedule without one leaves none from
// another session.
TEST_F(Comments, TheSavedFileBecomesTheSessions) {
    const std::string two = memo_file(2);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SCHED.MSG", two));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\WORK.MSG", "left from another session"));
    dbcmemo* notes = load_comments("\\kvrpost\\SCHED.MSG");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(dbmclose(notes), 0);
    EXPECT_EQ(machine_read(m, "C:\\KVRPOST\\WORK.MSG"), two);
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\WORK.MSG", "left from another session"));
    EXPECT_EQ(load_comments("\\kvrpost\\NONE.MSG"), nullptr);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.MSG"));
}

// A reference is kept only when it names a block of the loaded file.
TEST_F(Comments, AReferenceMustNameABlockOfTheFile) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SCHED.MSG", memo_file(2)));   // blocks 1 and 2
    dbcmemo* notes = load_comments("\\kvrpost\\SCHED.MSG");
    ASSERT_NE(notes, nullptr);
    const struct {
        const char* field;
        bool ok;
    } cases[] = {{"          ", true}, {"         1", true}, {"         2", true}, {"         3", false},
                 {"         0", false}, {"       1x ", false}};
    for (const auto& c : cases) EXPECT_EQ(comment_ok(notes, c.field), c.ok) << c.field;
    EXPECT_EQ(dbmclose(notes), 0);
    EXPECT_FALSE(comment_ok(nullptr, "         1"));
    EXPECT_TRUE(comment_ok(nullptr, "          "));
}

}  // namespace
