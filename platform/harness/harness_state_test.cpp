/*
 * Checks the state file shared by the processes of a run: values set and read back, odd lines
 * parsed, and updates made by several processes at once. The fixture points KVR_SNAPS at a freshly
 * made folder and sets KVR_KEYS to switch the harness on. The state lives in the file and not in
 * memory, so each get or set opens, locks and reads it anew.
 */
#include "platform/harness/harness_state.h"
#include "platform/harness/harness_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class HarnessState : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; a folder left by an
        // earlier process with the same id is cleared first.
        dir_ = fs::path(KVR_TEST_TMP) / ("harness_state_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        setenv("KVR_KEYS", "unused.keys", 1);
        setenv("KVR_SNAPS", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KVR_KEYS");
        unsetenv("KVR_SNAPS");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(HarnessState, InactiveWithoutKeyScript) {
    // KVR_SNAPS stays set, so this shows that a missing KVR_KEYS alone turns the state off.
    unsetenv("KVR_KEYS");
    EXPECT_FALSE(harness_active());
    EXPECT_EQ(harness_snaps_dir(), "");
    EXPECT_FALSE(harness_set("disk.A", "/tmp"));
    std::string v;
    EXPECT_FALSE(harness_get("disk.A", &v));
}

TEST_F(HarnessState, ValuesRoundTripAndOverwrite) {
    EXPECT_TRUE(harness_active());
    EXPECT_EQ(harness_snaps_dir(), dir_.string());
    std::string v;
    EXPECT_FALSE(harness_get("disk.A", &v));
    ASSERT_TRUE(harness_set("disk.A", "/mnt/first disk"));
    ASSERT_TRUE(harness_set("printer.LPT1", "32"));
    ASSERT_TRUE(harness_set("disk.A", "/mnt/second disk"));
    ASSERT_TRUE(harness_get("disk.A", &v));
    EXPECT_EQ(v, "/mnt/second disk");
    ASSERT_TRUE(harness_get("printer.LPT1", &v));
    EXPECT_EQ(v, "32");
    EXPECT_TRUE(fs::exists(dir_ / "keys.state"));
}

// The file is read in pieces of 4096 bytes: a state of any length around
// those edges comes back whole.
TEST_F(HarnessState, AStateOfAnyLengthIsReadWhole) {
    // "big " + value + "\n" and "key 1\n": the file is the value and 11 bytes.
    for (size_t total : {12u, 4095u, 4096u, 4097u, 8191u, 8192u, 8193u, 12289u}) {
        const std::string value(total - 11, 'v');
        ASSERT_TRUE(harness_set("key", "1"));
        ASSERT_TRUE(harness_set("big", value));
        ASSERT_EQ(fs::file_size(dir_ / "keys.state"), total);
        std::string v;
        ASSERT_TRUE(harness_get("big", &v)) << total;
        EXPECT_EQ(v, value) << total;
        ASSERT_TRUE(harness_get("key", &v)) << total;
        EXPECT_EQ(v, "1") << total;
        ASSERT_TRUE(harness_set("key", "2"));   // read, changed and written back
        ASSERT_TRUE(harness_get("big", &v));
        EXPECT_EQ(v, value) << total;
        ASSERT_TRUE(harness_get("key", &v));
        EXPECT_EQ(v, "2") << total;
    }
}

TEST_F(HarnessState, RefusesValueThatWouldBreakTheFile) {
    // Written out, this value would end its line early, and b would come back as a key of its own
    // with the value 1.
    EXPECT_FALSE(harness_set("disk.A", "a\nb 1"));
    std::string v;
    EXPECT_FALSE(harness_get("b", &v));
}

TEST(HarnessFormat, ParseToleratesEmptyLinesAndValuelessKeys) {
    HarnessValues v = harness_parse("pos 12\n\nflag\ndisk.B /x y\n");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v["pos"], "12");
    EXPECT_EQ(v["flag"], "");
    EXPECT_EQ(v["disk.B"], "/x y");
    // The key flag is written with a space and nothing after it, which parses to the empty value
    // again.
    EXPECT_EQ(harness_parse(harness_format(v)), v);
}

// Several processes moving one counter on must never lose a step.
TEST_F(HarnessState, UpdatesFromManyProcessesAreSerialised) {
    constexpr int kProcs = 4, kSteps = 200;
    for (int p = 0; p < kProcs; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < kSteps; ++i)
                harness_update([](HarnessValues& v) {
                    // A missing pos starts as an empty string, which atoi reads as 0. Reading and
                    // writing back happen under one exclusive lock, so no other process can step
                    // in between.
                    v["pos"] = std::to_string(std::atoi(v["pos"].c_str()) + 1);
                    return true;
                });
            // Leaves without returning into the test framework, so the child does not run
            // TearDown, which would delete the shared folder, or go on with the tests.
            _exit(0);
        }
    }
    for (int p = 0; p < kProcs; ++p) {
        int status = 0;
        wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string v;
    ASSERT_TRUE(harness_get("pos", &v));
    EXPECT_EQ(v, std::to_string(kProcs * kSteps));
}

}  // namespace
