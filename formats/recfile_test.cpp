/*
 * Tests opening, counting and reading records behind a three-byte header, and the refusal of sizes
 * that do not fit. Each test writes its own small file.
 */
#include "formats/recfile.h"

#include <gtest/gtest.h>

#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

class RecFiles : public ::testing::Test {
protected:
    Machine m = machine_make();
    RecFile f;
    void SetUp() override { ASSERT_TRUE(machine_enter(m, "C:\\", harness_env())); }
    // Closing a file that is not open does nothing, so this also suits tests that closed it
    // themselves.
    void TearDown() override { recfile_close(&f); }
};

TEST_F(RecFiles, RecordsByNumberAfterAHeader) {
    ASSERT_TRUE(machine_write(m, "C:\\R.DAT", "HDRaaaabbbbcccc"));
    ASSERT_EQ(recfile_open("R.DAT", 3, 4, 1, &f), 0);
    EXPECT_EQ(recfile_count(f), 3u);
    uint8_t rec[4];
    ASSERT_TRUE(recfile_read(&f, 2, rec));
    EXPECT_EQ(std::string(rec, rec + 4), "cccc");
    ASSERT_TRUE(recfile_read(&f, 0, rec));
    EXPECT_EQ(std::string(rec, rec + 4), "aaaa");
    EXPECT_FALSE(recfile_read(&f, 3, rec));
    // A huge number must be refused before its offset is worked out, as the product would wrap.
    EXPECT_FALSE(recfile_read(&f, 0xFFFFFFFFu, rec));
    uint8_t two[2];
    // The file has 15 bytes: 13 + 2 just fits, 14 + 2 does not.
    EXPECT_TRUE(recfile_read_at(&f, 13, 2, two));
    EXPECT_FALSE(recfile_read_at(&f, 14, 2, two));
}

TEST_F(RecFiles, SizeOtherThanHeaderAndWholeRecordsIsRefused) {
    // In turn: a broken second record, a cut header, one record where two are required, and a bare
    // header with none required.
    const struct { const char* bytes; uint32_t min; int rc; } cases[] = {
        {"HDRaaaabb", 0, RECFILE_ELAYOUT}, {"HD", 0, RECFILE_ELAYOUT},
        {"HDRaaaa", 2, RECFILE_ELAYOUT},   {"HDR", 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(machine_write(m, "C:\\R.DAT", c.bytes));
        EXPECT_EQ(recfile_open("R.DAT", 3, 4, c.min, &f), c.rc) << c.bytes;
        EXPECT_EQ(f.open, c.rc == 0);
        recfile_close(&f);
    }
    EXPECT_EQ(recfile_open("NONE.DAT", 3, 4, 0, &f), 2);
}

}  // namespace
