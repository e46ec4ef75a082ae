/*
 * Tests report output at two levels. The first group calls the printing functions in this process,
 * inside a made-up machine whose printer output lands in a file, and reads back the console cells
 * and the files. The later group runs the whole qbprint program with scripted keys and judges it
 * by exit code, output file or screen snapshot. Printer states are set through environment
 * variables, so each test has to control them itself.
 */
#include "tvbuy/quilbex/printing.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/console/console.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tvbuy/kit/kitmsg.h"

namespace {

// Reads n cells from the console buffer, trailing blanks included, so expected texts must have
// exactly n characters.
std::string row_text(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += char(con_get(row, col + i).ch);
    return s;
}

// Enters a new machine for each test and points the first printer at C:\LPT1.OUT, where
// machine_read can fetch what was printed.
class Printing : public ::testing::Test {
protected:
    Machine m = machine_make();
    std::string lpt;
    void SetUp() override {
        lpt = machine_path(m, "C:\\LPT1.OUT");
        ASSERT_TRUE(machine_enter(m, "C:\\", harness_env({"KVR_LPT1=" + lpt})));
        // A status inherited from the shell would change the results; TearDown clears both again
        // because setenv outlasts the test.
        unsetenv("KVR_LPT1_STATUS");
        unsetenv("KVR_LPT2_STATUS");
    }
    void TearDown() override {
        unsetenv("KVR_LPT1_STATUS");
        unsetenv("KVR_LPT2_STATUS");
    }
};

TEST_F(Printing, PortStatusByName) {
    // A status unlike the 0x90 of the other ports shows that lpt2 is really looked up by its own
    // number.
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
    const std::string cpi(1, '\x0f'), lpi{'\x1b', '0'};
    ClientValues ctl{0, cpi, "", lpi, ""};
    ReportOut out;
    ASSERT_TRUE(open_report("LPT1", opt, ctl, &out));
    EXPECT_TRUE(printing());
    EXPECT_EQ(row_text(24, 0, 23), "Printing -- please wait");
    report_write(&out, "line\r\n");
    EXPECT_EQ(close_report(&out), 0);
    EXPECT_FALSE(printing());
    EXPECT_EQ(row_text(24, 0, 8), "        ");
    // The literal is split because a hex escape takes in every hex digit after it: joined, the 0
    // would become part of \x1b.
    EXPECT_EQ(machine_read(m, "C:\\LPT1.OUT"), "\x0f\x1b" "0line\r\n");
}

TEST_F(Printing, DiskFileGetsTheReportWithoutCodes) {
    Options opt;
    opt.opt_file = 1;
    ClientValues ctl;
    // Set only to prove that it stays out of the file, as open_report sends the codes to the
    // printer alone.
    ctl.cpi = "\x0f";
    ReportOut out;
    ASSERT_TRUE(open_report("REPORT.TXT", opt, ctl, &out));
    // The whole notice has 37 characters; reading 35 cells drops the last two.
    EXPECT_EQ(row_text(24, 0, 35), "Printing to REPORT.TXT -- please wa");
    report_write(&out, "page 1\r\n");
    EXPECT_EQ(close_report(&out), 0);
    EXPECT_EQ(machine_read(m, "C:\\REPORT.TXT"), "page 1\r\n");
}

TEST_F(Printing, UncreatableFileIsRefused) {
    ReportOut out;
    EXPECT_FALSE(open_report("NODIR\\X.TXT", Options{}, ClientValues{}, &out));
    // A refused open never sets the printing state, so there is nothing to close.
    EXPECT_FALSE(printing());
}

TEST(PageMark, MoreUnlessTheLastPageShows) {
    const uint8_t border[6] = {'=', '=', '=', '=', '=', '='};
    page_mark(1, 3, false, border);
    EXPECT_EQ(row_text(21, 37, 6), " More ");
    EXPECT_EQ(con_get(21, 37).attr, 2);
    page_mark(3, 3, true, border);
    EXPECT_EQ(row_text(21, 37, 6), " More ");
    page_mark(3, 3, false, border);
    EXPECT_EQ(row_text(21, 37, 6), "======");
}

TEST(DemoPrintMask, OneNamedNeedsNoChoice) {
    // named: bit n set when demographic n+1 has a name.
    const struct { int named, item, mask; } cases[] = {
        {1, 0, 1}, {1, PRINT_ALL, 1}, {3, 0, 1}, {3, 1, 2}, {3, PRINT_ALL, 3},
        {7, 2, 4}, {7, PRINT_ALL, 7},
        {5, PRINT_ALL, 5}, {5, 2, 4}, {4, PRINT_ALL, 4}, {2, 0, 2}, {0, PRINT_ALL, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(demo_print_mask(c.named, c.item), c.mask) << c.named << " " << c.item;
}

}  // namespace

namespace {

// Whole runs: the options, client.ctl and the keys of the file name window.
struct PrintRun {
    // One key to a line: characters in quotes, other keys by name.
    std::string keys;
    int16_t opt_file;
    // In decimal: 144 is 0x90, which is PRN_READY, and 48 is any other value, so the printer check
    // stops on it.
    const char* status;   // LPT1's status byte
    int exit;
    const char* file;     // DOS path that receives the text, or nullptr
    const char* want;
};

TEST(PrintRuns, OutputChosenByTheOptions) {
    // The third case succeeds with the printer not ready, because a report to a disk file skips
    // the printer check. In the fourth, Esc in the name window ends the run with code 1 although a
    // character was already typed.
    const PrintRun cases[] = {
        {"", 0, "144", 0, "C:\\LPT1.OUT", "\x0f" "hello"},
        {"\"a\"\n", 0, "48", 1, nullptr, nullptr},        // out of paper: A gives up
        {"\"R\"\n\"E\"\n\"P\"\nEnter\n", 1, "48", 0, "C:\\REP", "hello"},
        {"\"R\"\nEsc\n", 1, "144", 1, nullptr, nullptr},
        {"Backspace\n\"X\"\nEnter\n", 1, "144", 0, "C:\\LPTX", "hello"},   // the name edited
    };
    for (const PrintRun& c : cases) {
        // A new machine for each case, so that a file left by one case cannot satisfy the next.
        Machine m = machine_make();
        Options o;
        o.opt_file = c.opt_file;
        std::vector<uint8_t> ob = opt_encode(o);
        ASSERT_TRUE(machine_write(m, "C:\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
        ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "661512    A:C:\\TVBKDATA\\COLO\r\n"));
        KeyRun keys;
        ASSERT_TRUE(keyrun_make(m.root + "/keyrun", c.keys, &keys));
        std::vector<std::string> env = keys.env();
        env.push_back("KVR_LPT1=" + machine_path(m, "C:\\LPT1.OUT"));
        env.push_back(std::string("KVR_LPT1_STATUS=") + c.status);
        RunResult r = machine_run(m, "qbprint", {"hello"}, "C:\\", env, 60);
        EXPECT_EQ(r.exit_code, c.exit) << c.keys << r.err;
        // Runs that are given up name no file, and only their exit code is checked.
        if (c.file) {
            EXPECT_EQ(machine_read(m, c.file), c.want) << c.keys;
        }
    }
}

}  // namespace

namespace {

// A report to a typed file on a full disk: its message, then the screen
// goes on (the program's exit code 2 says the output failed).
TEST(PrintRuns, ReportToAFileOnAFullDiskSaysSo) {
    Machine m = machine_make();
    Options o;
    o.opt_file = 1;
    std::vector<uint8_t> ob = opt_encode(o);
    ASSERT_TRUE(machine_write(m, "C:\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
    KeyRun keys;
    // The snapshot sits between the two Enters: the first accepts the name REP, the second is
    // pressed only after the screen has been kept.
    ASSERT_TRUE(keyrun_make(m.root + "/keyrun", "\"R\"\n\"E\"\n\"P\"\nEnter\n@snap full\nEnter\n", &keys));
    std::vector<std::string> env = keys.env();
    env.push_back("KVR_DISKFULL=C:");
    RunResult r = machine_run(m, "qbprint", {"hello"}, "C:\\", env, 60);
    EXPECT_EQ(r.exit_code, 2) << run_failed(keys.snaps);
    Snapshot s;
    // Asserted rather than expected, since the row check below needs a snapshot that was read.
    ASSERT_TRUE(snap_read(keys.snaps, "full", &s));
    EXPECT_EQ(snap_row(s, 24), "The report to REP is not complete: the output failed");
}

}  // namespace
