#include "tvbuy/quilbex/printing.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/console/console.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tvbuy/kit/kitmsg.h"

namespace {

std::string row_text(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += char(con_get(row, col + i).ch);
    return s;
}

class Printing : public ::testing::Test {
protected:
    Machine m = machine_make();
    std::string lpt;
    void SetUp() override {
        lpt = machine_path(m, "C:\\LPT1.OUT");
        ASSERT_TRUE(machine_enter(m, "C:\\", harness_env({"KVR_LPT1=" + lpt})));
        unsetenv("KVR_LPT1_STATUS");
        unsetenv("KVR_LPT2_STATUS");
    }
    void TearDown() override {
        unsetenv("KVR_LPT1_STATUS");
        unsetenv("KVR_LPT2_STATUS");
    }
};

TEST_F(Printing, PortStatusByName) {
    setenv("KVR_LPT2_STATUS", "48", 1);
    EXPECT_EQ(port_status("prn"), 0x90);
    EXPECT_EQ(port_status("lpt"), 0x90);
    EXPECT_EQ(port_status("lpt1"), 0x90);
    EXPECT_EQ(port_status("lpt2"), 48);
    EXPECT_EQ(port_status("lpt3"), 0x90);
    EXPECT_EQ(port_status("lpt4"), -1);
}

TEST_F(Printing, PrinterGetsTheCodesThenTheReport) {
    Options opt;
    ClientValues ctl;
    ctl.cpi = "\x0f";
    ctl.lpi = "\x1b" "0";
    ReportOut out;
    ASSERT_TRUE(open_report("LPT1", opt, ctl, &out));
    EXPECT_TRUE(printing());
    EXPECT_EQ(row_text(24, 0, 23), "Printing -- please wait");
    report_write(&out, "line\r\n");
    EXPECT_EQ(close_report(&out), 0);
    EXPECT_FALSE(printing());
    EXPECT_EQ(row_text(24, 0, 8), "        ");
    EXPECT_EQ(machine_read(m, "C:\\LPT1.OUT"), "\x0f\x1b" "0line\r\n");
}

TEST_F(Printing, DiskFileGetsTheReportWithoutCodes) {
    Options opt;
    opt.opt_file = 1;
    ClientValues ctl;
    ctl.cpi = "\x0f";
    ReportOut out;
    ASSERT_TRUE(open_report("REPORT.TXT", opt, ctl, &out));
    EXPECT_EQ(row_text(24, 0, 35), "Printing to REPORT.TXT -- please wa");
    report_write(&out, "page 1\r\n");
    EXPECT_EQ(close_report(&out), 0);
    EXPECT_EQ(machine_read(m, "C:\\REPORT.TXT"), "page 1\r\n");
}

TEST_F(Printing, UncreatableFileIsRefused) {
    ReportOut out;
    EXPECT_FALSE(open_report("NODIR\\X.TXT", Options{}, ClientValues{}, &out));
    EXPECT_FALSE(printing());
}

TEST(PageMark, MoreUnlessTheLastPageShows) {
    const uint8_t border[6] = {'=', '=', '=', '=', '=', '='};
    page_mark(1, 3, false, border);
    EXPECT_EQ(row_text(20, 36, 6), " More ");
    EXPECT_EQ(con_get(20, 36).attr, 2);
    page_mark(3, 3, true, border);
    EXPECT_EQ(row_text(20, 36, 6), " More ");
    page_mark(3, 3, false, border);
    EXPECT_EQ(row_text(20, 36, 6), "======");
}

TEST(DemoPrintMask, OneNamedNeedsNoChoice) {
    const struct { int named, item, mask; } cases[] = {
        {1, 0, 1}, {1, PRINT_ALL, 1}, {2, 0, 1}, {2, 1, 2}, {2, PRINT_ALL, 3},
        {3, 2, 4}, {3, PRINT_ALL, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(demo_print_mask(c.named, c.item), c.mask) << c.named << " " << c.item;
}

}  // namespace
