/*
 * Tests lent memory from both ends. Some tests start a real child program, which attaches to the
 * file and answers through the shared block and its exit code; others call the attach and copy
 * functions directly in this process. The fixture creates one 4096-byte file for each test and
 * releases it afterwards.
 */
#include "platform/dos/lend.h"

#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

class DosLend : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_install(m, DOSPROBE, "C:\\KVRPOST\\LENDKID"));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", {"KVR_PATH="}));
        ASSERT_EQ(dos_lend_create(4096, &lent), 0);
    }
    void TearDown() override { dos_lend_release(&lent); }
    void put_block(uint32_t offset)
    {
        uint8_t block[241];
        // The 241 values all differ, so a byte that lands in the wrong place shows.
        for (size_t i = 0; i < sizeof block; ++i)
            block[i] = static_cast<uint8_t>(i ^ 0x5a);
        ASSERT_EQ(dos_lend_put(lent, offset, block, sizeof block), 0);
    }
    Machine m;
    DosLent lent;
};

TEST_F(DosLend, TheChildReadsTheLentBlockAndWritesItsAnswerBack)
{
    put_block(100);
    DosExecResult r;
    ASSERT_EQ(dos_lend_exec(lent, 100, "lendkid", &r), 0);
    ASSERT_FALSE(r.abnormal);
    ASSERT_EQ(r.exit_code, 0);
    uint8_t back[241];
    ASSERT_EQ(dos_lend_get(lent, 100, back, sizeof back), 0);
    EXPECT_EQ(back[0], 120);
    EXPECT_EQ(back[1], 0);
    // The index works out as 242 - i: place 2 must hold what place 240 held and the reverse, so
    // bytes 2 to 240 come back in reverse order.
    for (size_t i = 2; i < sizeof back; ++i)
        EXPECT_EQ(back[i], static_cast<uint8_t>((sizeof back + 1 - i) ^ 0x5a)) << i;
    // Nothing past the block was touched.
    uint8_t after[8];
    // The block covers 100 to 340, so 341 is the first byte after it, still zero from the
    // creation.
    ASSERT_EQ(dos_lend_get(lent, 341, after, sizeof after), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(after), 8), std::string(8, '\0'));
}

TEST_F(DosLend, AChildRefusesWhatItWasNotLent)
{
    put_block(100);
    DosExecResult r;
    // A block that would run past the end, or into the header.
    ASSERT_EQ(dos_lend_exec(lent, 4000, "lendkid", &r), 0);
    // The start itself succeeds; the refusal arrives as exit code 20 plus the attach result.
    EXPECT_EQ(r.exit_code, 20 + LEND_BAD);
    ASSERT_EQ(dos_lend_exec(lent, 8, "lendkid", &r), 0);
    EXPECT_EQ(r.exit_code, 20 + LEND_BAD);
    // Started the ordinary way, without lent memory.
    ASSERT_EQ(dos_exec("lendkid", {"100"}, &r), 0);
    EXPECT_EQ(r.exit_code, 20 + LEND_NONE);
    uint8_t first;
    ASSERT_EQ(dos_lend_get(lent, 100, &first, 1), 0);
    EXPECT_EQ(first, 0x5a);   // unchanged
}

TEST_F(DosLend, TheArgumentMustBeAPlainDecimalOffset)
{
    // With a block of 8 bytes, 4088 ends exactly at 4096 and is the last offset allowed; 4089 is
    // one too many.
    struct Case {
        const char* arg;
        int rc;
    } cases[] = {
        {"16", LEND_OK},  {"4088", LEND_OK},       {"0016", LEND_BAD}, {"+16", LEND_BAD},
        {"-16", LEND_BAD}, {"16x", LEND_BAD},      {" 16", LEND_BAD},  {"", LEND_BAD},
        {nullptr, LEND_BAD}, {"4089", LEND_BAD},   {"4294967312", LEND_BAD},
    };
    for (const auto& c : cases) {
        // The attach closes the descriptor it is given, so each row hands over a copy and the
        // fixture's own stays open.
        const int fd = dup(lent.fd);
        setenv("KVR_LENT_FD", std::to_string(fd).c_str(), 1);
        DosLent child;
        uint32_t offset = 0;
        EXPECT_EQ(dos_lend_attach(c.arg, 8, &child, &offset), c.rc) << (c.arg ? c.arg : "null");
        EXPECT_EQ(std::getenv("KVR_LENT_FD"), nullptr);
        EXPECT_EQ(fcntl(fd, F_GETFD), -1);   // closed by the attach
        if (c.rc == LEND_OK) {
            EXPECT_EQ(offset, static_cast<uint32_t>(std::atol(c.arg)));
            EXPECT_EQ(child.size, 4096u);
        } else {
            EXPECT_EQ(child.base, nullptr);
        }
        dos_lend_release(&child);
    }
}

TEST_F(DosLend, CopiesStayInsideTheFile)
{
    uint8_t buf[16] = {};
    EXPECT_EQ(dos_lend_put(lent, 4080, buf, 16), 0);
    EXPECT_EQ(dos_lend_put(lent, 4081, buf, 16), DOS_EBADMEM);
    EXPECT_EQ(dos_lend_get(lent, 0xfffffff0u, buf, 16), DOS_EBADMEM);
    // Never created or attached, so it has no mapping to copy from.
    DosLent none;
    EXPECT_EQ(dos_lend_get(none, 0, buf, 1), DOS_EBADMEM);
}

}  // namespace
