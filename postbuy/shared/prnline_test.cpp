/*
 * Runs the line writers against a printer whose output lands in a host file, and checks the bytes
 * written, the line count and the return values, both with a working printer and with one that
 * reports an error.
 */
#include "postbuy/shared/prnline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/ctl/ctlrec.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

class PrnLine : public ::testing::Test {
protected:
    // The printer writes into `target` (a host file).
    void SetUp() override {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
    }
    void open_printer(const std::string& target, const std::string& status = "144") {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", {"KVR_LPT1=" + target, "KVR_LPT1_STATUS=" + status}));
        ASSERT_EQ(osopen("prn", DOS_O_WRITE, &prn_handle), 0);
    }
    void TearDown() override {
        // prn_handle outlives the test, so it is closed and reset here for the next one.
        if (prn_handle >= 0) osclose(prn_handle);
        prn_handle = -1;
    }
    std::string printed() { return machine_read(m, "C:\\LPT1.PRN"); }
    Machine m;
};

TEST_F(PrnLine, WritesTextsLinesAndFormFeedsCountingTheLines) {
    open_printer(m.root + "/c/lpt1.prn");

    int16_t count = 5;
    EXPECT_EQ(prn_text("\r\nabc", &count), 0);
    EXPECT_EQ(count, 6);
    char line[12] = "xy";
    // Starts at 3 to leave one NUL, at 2, for prn_line to turn into a blank.
    std::memset(line + 3, ' ', 8);   // blanks after the text, as a printout fills its buffer
    line[11] = 'Z';
    EXPECT_EQ(prn_line(line, &count, 12), 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(prn_ff(12, &count), 0);
    EXPECT_EQ(count, 0);
    // The line is 12 bytes: xy, nine blanks and the NUL that replaced the Z.
    EXPECT_EQ(printed(), std::string("\r\nabc") + "xy         " + std::string(1, '\0') + "\f");
}

TEST_F(PrnLine, AFailedWriteGivesOneAndStillCounts) {
    open_printer(m.root + "/c/lpt1.prn", "152");   // an I/O error
    int16_t count = 0;
    EXPECT_EQ(prn_text("line\r\n", &count), 1);
    EXPECT_EQ(count, 1);
    char line[8] = "ab";
    EXPECT_EQ(prn_line(line, &count, 8), 1);
    EXPECT_EQ(count, 2);
    // A count other than 0 shows that the form feed resets it even when the write fails.
    count = 9;
    EXPECT_EQ(prn_ff(12, &count), 1);
    EXPECT_EQ(count, 0);
}

}  // namespace
