/*
 * Runs the error log and the end-of-job routine on a simulated DOS machine and compares the
 * resulting files and curr_rtn byte for byte. A second group checks that the fixed-length
 * enter_rtn leaves the same array as set_rtn. curr_rtn, curr_state and the closer slots are
 * globals shared by the tests, so the fixture resets the first two and the end-of-job tests finish
 * with their slots cleared.
 */
#include "common/screen/elog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/machine.h"

namespace {

class ErrorLog : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        curr_state = 0;
        set_rtn("");
    }
};

// The second call replaces the first entry, because creating the file truncates it.
TEST_F(ErrorLog, OnlyTheLastEntryRemains) {
    set_rtn("wrtlink() 2.00");
    curr_state = 12;
    EXPECT_EQ(debuglog("first failure", 3), 0);
    curr_state = -1;
    EXPECT_EQ(debuglog("Error in llstadd. Rc = ", -5), 0);
    // State -1 is logged as unsigned 65535, while the code keeps its sign.
    EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), "Error in llstadd. Rc = \r\nwrtlink() 2.00 65535 -5");
    // The numbers went to the file but are gone from curr_rtn afterwards.
    EXPECT_STREQ(curr_rtn, "wrtlink() 2.00");
}

// The log path starts with a backslash, so it lands in the root although the current directory is
// KVRPOST.
TEST_F(ErrorLog, LogsInTheRootOfTheCurrentDrive) {
    set_rtn("set_prn 0.01");
    curr_state = 32767;
    debuglog("", 32767);
    EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), "\r\nset_prn 0.01 32767 32767");
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\KVR_ELOG.$$$"));
}

// Both texts are longer than their buffers: 100 characters against 77 kept, and a name cut to 34.
TEST_F(ErrorLog, LongTextsStayInsideTheirBuffers) {
    std::string message(100, 'm');
    set_rtn("a routine name longer than thirty-five characters");
    EXPECT_EQ(std::strlen(curr_rtn), static_cast<size_t>(CURR_RTN_LEN - 1));
    debuglog(message.c_str(), -32768);
    std::string log = machine_read(m, "C:\\KVR_ELOG.$$$");
    EXPECT_EQ(log.substr(0, 79), std::string(77, 'm') + "\r\n");
    // 77 + 2 + 34 = 113 bytes: the full name left no room for state and code.
    EXPECT_EQ(log.size(), 79u + CURR_RTN_LEN - 1);
    EXPECT_EQ(std::strlen(curr_rtn), static_cast<size_t>(CURR_RTN_LEN - 1));
}

std::vector<int> g_closed;
void close_one(void* ctx) { g_closed.push_back(*static_cast<int*>(ctx)); }

// Closers are registered as 2, 0, 1 but must run in slot order 0, 1, 2. WORK.PBM and the file in
// the other directory show that just the listed names in the current directory go.
TEST_F(ErrorLog, EndOfJobClosesRegisteredFilesThenDeletesWorkFiles) {
    const char* work[] = {"WORK.PBH", "WORK.PBE", "WORK.PBS", "WORK.PBX", "WORK.UQX", "SPTS_WK.TMP"};
    for (const char* f : work) ASSERT_TRUE(machine_write(m, std::string("C:\\KVRPOST\\") + f, "x"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\WORK.PBM", "kept"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\WORK.PBH", "kept"));
    // The slots keep these addresses until eoj_pr clears them, so the variables have to live at
    // least that long.
    static int spots = 2, pbfile = 0, estimates = 1;
    g_closed.clear();
    eoj_register(EOJ_SPOTS, close_one, &spots);
    eoj_register(EOJ_PBFILE, close_one, &pbfile);
    eoj_register(EOJ_ESTIMATES, close_one, &estimates);
    EXPECT_EQ(eoj_pr(5), 0);
    EXPECT_EQ(g_closed, (std::vector<int>{0, 1, 2}));
    for (const char* f : work) EXPECT_FALSE(machine_exists(m, std::string("C:\\KVRPOST\\") + f)) << f;
    EXPECT_TRUE(machine_exists(m, "C:\\KVRPOST\\WORK.PBM"));
    EXPECT_TRUE(machine_exists(m, "C:\\KVRMENU\\WORK.PBH"));
    // Closed once: a second end of job finds nothing registered.
    EXPECT_EQ(eoj_pr(0), 0);
    EXPECT_EQ(g_closed.size(), 3u);
}

TEST_F(ErrorLog, EndOfJobWithNoneOfItsFiles) {
    g_closed.clear();
    static int pbfile = 0;
    eoj_register(EOJ_PBFILE, close_one, &pbfile);
    // A null closer overwrites the slot, so eoj_pr skips it; the absent work files do not change
    // its result of 0 either.
    eoj_register(EOJ_PBFILE, nullptr, nullptr);   // unregistered again
    EXPECT_EQ(eoj_pr(99), 0);
    EXPECT_TRUE(g_closed.empty());
    EXPECT_FALSE(machine_exists(m, "C:\\KVR_ELOG.$$$"));
}

using RtnBytes = std::array<char, CURR_RTN_LEN>;

RtnBytes now() {
    RtnBytes b;
    std::memcpy(b.data(), curr_rtn, CURR_RTN_LEN);
    return b;
}

// curr_rtn after set_rtn and after enter_rtn of the same text, each from the
// same bytes before: a name, then the rest of the array left as it was.
template <size_t N>
void same_as_set_rtn(const char (&text)[N], const char* before) {
    // The '#' fill makes the bytes behind the NUL comparable: a copy that wrote too far, or padded
    // with zeros, would differ from set_rtn there.
    std::memset(curr_rtn, '#', CURR_RTN_LEN);
    set_rtn(before);
    set_rtn(text);
    RtnBytes slow = now();
    std::memset(curr_rtn, '#', CURR_RTN_LEN);
    set_rtn(before);
    enter_rtn(text);
    EXPECT_EQ(slow, now()) << '"' << text << "\" after \"" << before << '"';
}

// Every name the ratings collection gives, the empty one and the longest that fits,
// each after a shorter and a longer one.
TEST(EnterRtn, NamesAsSetRtnWritesThem) {
    // The last entry is 34 characters, which with its NUL fills all 35 bytes, the longest text
    // enter_rtn compiles for.
    const char* const before[] = {"", "x", "yx03b 0.03", "a routine name of 34 characters..."};
    for (const char* b : before) {
        same_as_set_rtn("", b);
        same_as_set_rtn("yx03b 0.03", b);
        same_as_set_rtn("repos 0.01", b);
        same_as_set_rtn("seek_stn 0.01", b);
        same_as_set_rtn("getpgm 0.01", b);
        same_as_set_rtn("adj_qh 0.01", b);
        same_as_set_rtn("spotfall 0.01", b);
        same_as_set_rtn("pureproj 0.01", b);
        same_as_set_rtn("proj_4wk 0.01", b);
        same_as_set_rtn("bldmonth 0.01", b);
        same_as_set_rtn("fileload 0.01", b);
        same_as_set_rtn("a routine name of 34 characters...", b);
    }
    EXPECT_EQ(std::string(curr_rtn), "a routine name of 34 characters...");
}


}  // namespace
