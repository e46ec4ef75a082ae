/*
 * Checks printer readiness, names and initialisation with port status bytes supplied through
 * environment variables, and also diskette readiness and file search. The fixture clears the
 * variables before and after each test, so a status set in one can't decide another. What the user
 * would be shown is read back from a trace file whose path is handed over when the machine is
 * entered.
 */
#include "common/ctl/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/ctl/drive.h"
#include "common/screen/elog.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

// A file that can't be opened gives an empty string, so a missing trace reads the same as an empty
// one.
std::string read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Printer : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env({"KVR_QELTRACE=" + harness_dir() + "/trace"})));
        for (const char* v : {"KVR_LPT1_STATUS", "KVR_LPT2_STATUS", "KVR_LPT3_STATUS"}) unsetenv(v);
    }
    void TearDown() override {
        for (const char* v : {"KVR_LPT1_STATUS", "KVR_LPT2_STATUS", "KVR_LPT3_STATUS"}) unsetenv(v);
    }
    std::string trace() { return read_host(harness_dir() + "/trace"); }
};

const char* kCheck = "Please check printer.  Press any key to continue.";

TEST_F(Printer, StatusBitsDecideReadiness) {
    struct Case { int status; int result; };
    const Case cases[] = {
        {0x90, 0},   // selected, not busy
        {0x10, 0},   // busy and no acknowledge are not looked at
        {0xD0, 0},
        {0xB0, 1},   // out of paper
        {0x80, 1},   // not selected
        {0x92, 1},   // an unused bit
        {0x94, 1},
        {0x98, 1},   // I/O error
        {0x91, 1},   // time-out
    };
    for (const Case& c : cases) {
        // The variable takes the status as decimal text, so 0x90 is passed as "144".
        setenv("KVR_LPT1_STATUS", std::to_string(c.status).c_str(), 1);
        // Opening with trunc empties the trace; otherwise the message from an earlier case would
        // still be found in this one.
        std::ofstream(harness_dir() + "/trace", std::ios::trunc);
        // Clearing the routine name makes the check on curr_rtn prove that this call set it, not
        // the case before.
        set_rtn("");
        EXPECT_EQ(prnstat("prn"), c.result) << c.status;
        EXPECT_STREQ(curr_rtn, "prnstat 1.00");
        EXPECT_EQ(trace().find(kCheck) != std::string::npos, c.result == 1) << c.status;
    }
}

TEST_F(Printer, NamesAndPorts) {
    setenv("KVR_LPT1_STATUS", "144", 1);
    // 48 is 0x30: selected (0x10) together with out of paper (0x20), so the paper bit alone makes
    // this port fail.
    setenv("KVR_LPT2_STATUS", "48", 1);    // LPT2 out of paper
    setenv("KVR_LPT3_STATUS", "144", 1);
    struct Case { const char* name; int result; };
    const Case cases[] = {
        {"prn", 0}, {"lpt", 0}, {"lpt1", 0}, {"lpt2", 1}, {"lpt3", 0},
        {"LPT1", 2}, {"PRN", 2}, {"lpt4", 2}, {"", 2},
    };
    for (const Case& c : cases) {
        std::ofstream(harness_dir() + "/trace", std::ios::trunc);
        EXPECT_EQ(prnstat(c.name), c.result) << c.name;
        if (c.result == 2) {
            EXPECT_EQ(trace(), "") << c.name;   // nothing shown
        }
    }
}

TEST_F(Printer, InitprnGivesTheStatusByte) {
    setenv("KVR_LPT3_STATUS", "200", 1);
    // No status byte can come out as -1, so the value shows whether initprn stored anything. 200
    // must arrive as 200, not sign-extended to -56.
    int16_t status = -1;
    EXPECT_EQ(initprn("lpt3", &status), 0);
    EXPECT_EQ(status, 200);
    status = -1;
    // Nothing is set for port 0 in this test, so the 0x90 expected below is the status given by
    // default.
    EXPECT_EQ(initprn("lpt", &status), 0);
    EXPECT_EQ(status, 0x90);
    status = -1;
    EXPECT_EQ(initprn("Lpt2", &status), 1);
    EXPECT_EQ(status, -1);
}

TEST_F(Printer, DisketteDriveReadiness) {
    EXPECT_EQ(chkdrive(0), 1);   // no diskette folder: not ready
    // The folder "a" under the machine's root serves as drive 0. Drive 1 gets no folder and so
    // stays not ready.
    std::filesystem::create_directories(m.root + "/a");
    std::ofstream(m.root + "/a/file.dat") << "x";
    EXPECT_EQ(chkdrive(0), 0);
    EXPECT_EQ(chkdrive(1), 1);
}

TEST_F(Printer, FileSearchWalksAPattern) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\ONE.PBH", "12345"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\TWO.PBH", "1234567"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\OTHER.TXT", "x"));
    char rec[FIND_LEN];
    std::vector<std::string> names;
    std::vector<uint32_t> sizes;
    // A next of 0 starts the search and 1 continues it, with the same rec passed each time; any
    // result but 1 ends the loop.
    for (int next = 0; FMATCH("\\kvrpost\\*.pbh", 0, next, rec) == 1; next = 1) {
        names.push_back(rec + FIND_NAME);
        auto* b = reinterpret_cast<uint8_t*>(rec);
        // The size is four bytes, low byte first. The top byte is widened to unsigned before the
        // shift so that it can't move into the sign bit of an int.
        sizes.push_back(b[FIND_SIZE] | b[FIND_SIZE + 1] << 8 | b[FIND_SIZE + 2] << 16 |
                        static_cast<uint32_t>(b[FIND_SIZE + 3]) << 24);
        EXPECT_EQ(rec[FIND_LEN - 1], '\0');
        EXPECT_NE(b[FIND_DATE] | b[FIND_DATE + 1] << 8, 0);
        // Stops the test if the search keeps returning matches without end.
        ASSERT_LT(names.size(), 5u);
    }
    ASSERT_EQ(names.size(), 2u);
    // The sizes are matched by name because the order in which the two files are found is not
    // assumed.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(sizes[i], names[i] == "ONE.PBH" ? 5u : 7u);
    // The usual use: does one file exist?
    EXPECT_EQ(FMATCH("other.txt", 0, 0, rec), 1);
    EXPECT_STREQ(rec + FIND_NAME, "OTHER.TXT");
    EXPECT_EQ(FMATCH("missing.pbh", 0, 0, rec), 0);
    EXPECT_EQ(FMATCH("\\nodir\\*.*", 0, 0, rec), 0);
}

}  // namespace
