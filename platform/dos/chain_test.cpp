/*
 * Checks chaining mostly from outside: DOSPROBE runs as a separate program in a machine folder,
 * tries to chain, and the line it prints tells how that went. A separate process is needed because
 * dos_chain does not return when it succeeds. The calls that do return, dos_chain_exists and
 * dos_chain_receive, are also made directly in the test process.
 */
#include "platform/dos/chain.h"

#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class DosChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        // A fatal failure here keeps the test body from running without a machine.
        ASSERT_FALSE(m.root.empty());
    }
    RunResult probe(const std::vector<std::string>& args)
    {
        return machine_run(m, DOSPROBE, args, "C:\\KVRPOST");
    }
    Machine m;
};

TEST_F(DosChain, ABlockOfSomeKilobytesReachesTheNextProgramInTheSameProcess)
{
    const RunResult r = probe({"send", "DOSPROBE.EXE", "4096", "PROBE", "1"});
    ASSERT_FALSE(r.signaled) << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    // same_pid=1 tells a replaced process from a child started beside the caller.
    EXPECT_EQ(r.out, "receive rc=0 size=4096 same_pid=1 pattern=1 var_gone=1 fd_closed=1\n");
}

TEST_F(DosChain, ABlockOfAnotherKindVersionOrSizeIsRefused)
{
    struct Case {
        const char* kind;
        const char* version;
        const char* size;
    } cases[] = {
        {"OTHER", "1", "100"},
        {"PROBE", "2", "100"},
        {"PROBE", "1", "70000"},   // more than the receiver takes
    };
    for (const auto& c : cases) {
        const RunResult r = probe({"send", "dosprobe", c.size, c.kind, c.version});
        // rc=2 is CHAIN_BAD; var_gone and fd_closed stay 1 because a refused block ends the
        // hand-over too.
        EXPECT_EQ(r.out, "receive rc=2 size=0 same_pid=0 pattern=0 var_gone=1 fd_closed=1\n")
            << c.kind << " " << c.version << " " << c.size;
    }
}

TEST_F(DosChain, AMissingProgramLeavesTheCallerRunning)
{
    const RunResult r = probe({"send", "wdtcq.exe", "100", "PROBE", "1"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "chain failed rc=2\n");
}

TEST_F(DosChain, TheProgramFileTestIgnoresCase)
{
    struct Case {
        const char* name;
        bool exists;
    } cases[] = {
        {"dosprobe", true}, {"DOSPROBE.EXE", true}, {"DosProbe.com", true},
        {"dosprobe.bat", false}, {"wdtcq.exe", false}, {"", false},
    };
    for (const auto& c : cases) {
        // The direct call searches the test binary's own folder, so dosprobe has to lie beside it.
        EXPECT_EQ(dos_chain_exists(c.name), c.exists) << c.name;
        EXPECT_EQ(probe({"exists", c.name}).out, std::string("exists=") + (c.exists ? "1" : "0") + "\n")
            << c.name;
    }
}

TEST_F(DosChain, AFreshStartHasNoBlockAndForeignDescriptorsAreLeftAlone)
{
    unsetenv("KVR_COMMON_FD");
    std::vector<uint8_t> block;
    EXPECT_EQ(dos_chain_receive("PROBE", 1, 100, &block), CHAIN_NONE);

    setenv("KVR_COMMON_FD", "not a number", 1);
    // A malformed value counts as no block, not as a bad one, yet the variable is still removed.
    EXPECT_EQ(dos_chain_receive("PROBE", 1, 100, &block), CHAIN_NONE);
    EXPECT_EQ(std::getenv("KVR_COMMON_FD"), nullptr);

    ASSERT_TRUE(machine_write(m, "C:\\JUNK.DAT", "this is not a kept block at all"));
    const int fd = open(machine_path(m, "C:\\JUNK.DAT").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    setenv("KVR_COMMON_FD", std::to_string(fd).c_str(), 1);
    EXPECT_EQ(dos_chain_receive("PROBE", 1, 100, &block), CHAIN_NONE);
    EXPECT_EQ(std::getenv("KVR_COMMON_FD"), nullptr);
    EXPECT_NE(fcntl(fd, F_GETFD), -1);   // still open: not ours to close
    close(fd);
}

}  // namespace
