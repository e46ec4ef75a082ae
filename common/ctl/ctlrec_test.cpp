/*
 * Checks ctlpath and set_prn against control files written into a test machine that is made for
 * each test. What set_prn sends is read back from the machine's lpt1.prn, and error messages from
 * its log file. The tables pair the raw bytes of a control file with the values expected from it,
 * and the remaining tests cover a missing or empty file and a printer that refuses.
 */
#include "common/ctl/ctlrec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "formats/ctlfile.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

// The strings are copied unchecked, so each must fit its field. The data path and drive keep the
// defaults of CtlRecord.
CtlRecord record(const char* lines, const char* cpi, const char* ff, const char* lpi, const char* lpi2) {
    CtlRecord r;
    strcpy(r.lines, lines);
    strcpy(r.cpi, cpi);
    strcpy(r.ffeed, ff);
    strcpy(r.lpi, lpi);
    strcpy(r.lpi2, lpi2);
    return r;
}

class CtlRec : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", harness_env()));
        // Keeps a printer status set in the environment from failing the writes of the other
        // tests.
        unsetenv("KVR_LPT1_STATUS");
    }
    void put_ctl(const std::string& bytes) { ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", bytes)); }
    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }
    // Opens the printer as the printout routine does, runs set_prn, and
    // gives back what reached the printer.
    int run_set_prn(int16_t* ff, int16_t* lines, std::string* printed) {
        uint16_t h = 0;
        EXPECT_EQ(dos_open("PRN", DOS_O_WRITE, &h), 0);
        prn_handle = static_cast<int16_t>(h);
        int rc = set_prn(ff, lines);
        dos_close(h);
        bios_printer_endjob(0);
        // If nothing was printed and the file does not exist, the stream yields no characters and
        // printed becomes empty.
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        printed->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return rc;
    }
};

TEST_F(CtlRec, CtlpathKeepsDataPathAndLoadDrive) {
    struct Case { std::string line; const char* path; const char* drive; };
    // In the literal lines the first ten characters are codes and blanks, so the drive stands in
    // columns 11-12 and the path starts at 13. In the second, three characters and nine blanks
    // fill the path up to column 24, and COLO lies outside it.
    const Case cases[] = {
        {ctl_build(record("66", "15", "12", "27", "48")), "C:\\TVBKDATA\\", "A:"},
        {"66  12    B:D:\\         COLO\r\n", "D:\\", "B:"},      // the drive's root
        {"66  12    A: C:\\TVBKDATACOLO\r\n", "", "A:"},          // a leading blank: empty
        {"66  12    A:C:\\TV", "C:\\TV", "A:"},                   // a short file is accepted
    };
    for (const Case& c : cases) {
        put_ctl(c.line);
        // A value that no case expects, so a path left unwritten shows up, also where the result
        // should be empty.
        strcpy(ctl_datapath, "junk");
        EXPECT_EQ(ctlpath(), 0) << c.line;
        EXPECT_STREQ(ctl_datapath, c.path) << c.line;
        EXPECT_STREQ(ctl_loaddrive, c.drive) << c.line;
    }
}

TEST_F(CtlRec, CtlpathWithoutTheFile) {
    put_ctl("66  12    A:C:\\TVBKDATA\\COLO\r\n");
    ASSERT_EQ(ctlpath(), 0);
    ASSERT_EQ(dos_delete("\\kvrmenu\\client.ctl"), 0);
    // ctlpath does not set a routine name of its own, so the log must show the caller's.
    set_rtn("caller 1.00");
    EXPECT_EQ(ctlpath(), 1);
    EXPECT_EQ(elog(), "Client.ctl not found \r\ncaller 1.00 0 0");
    EXPECT_STREQ(ctl_datapath, "C:\\TVBKDATA\\");   // left as it was
}

TEST_F(CtlRec, SetPrnSendsTheCodesInColumnOrder) {
    struct Case { std::string line; int16_t ff, lines; std::string printed; };
    // 15, 27 and 48 go out as the bytes 0x0f, 0x1b and 0x30, while the 12 for form feed is only
    // handed back. In the third case the pairs are 60, +5, -1, 12 and " 3", and the last gives 0.
    const Case cases[] = {
        {ctl_build(record("66", "15", "12", "27", "48")), 12, 66, std::string("\x0f\x1b\x30", 3)},
        // Blank codes: 0 for form feed and lines, three zero bytes sent.
        {ctl_build(record("  ", "  ", "  ", "  ", "  ")), 0, 0, std::string(3, '\0')},
        // Signs count; a blank before a digit ends the number.
        {"60+5-112 3\r\n", -1, 60, std::string("\x05\x0c\x00", 3)},
        // A file shorter than the codes: what is missing reads as blanks.
        {"66\r\n", 0, 66, std::string(3, '\0')},
    };
    for (const Case& c : cases) {
        put_ctl(c.line);
        // Removed so that the bytes compared come from this case alone.
        std::filesystem::remove(m.root + "/lpt1.prn");
        int16_t ff = -7, lines = -7;
        std::string printed;
        EXPECT_EQ(run_set_prn(&ff, &lines, &printed), 0) << c.line;
        EXPECT_EQ(ff, c.ff) << c.line;
        EXPECT_EQ(lines, c.lines) << c.line;
        EXPECT_EQ(printed, c.printed) << c.line;
        EXPECT_STREQ(curr_rtn, "set_prn 0.01");
    }
}

TEST_F(CtlRec, SetPrnStopsAtTheFirstFailedWrite) {
    put_ctl(ctl_build(record("66", "15", "12", "27", "48")));
    setenv("KVR_LPT1_STATUS", "48", 1);   // out of paper
    int16_t ff = -7, lines = -7;
    std::string printed;
    EXPECT_EQ(run_set_prn(&ff, &lines, &printed), 1);
    EXPECT_EQ(lines, 66);
    EXPECT_EQ(ff, -7);   // stored only after the first code was sent
    EXPECT_EQ(printed, "");
    unsetenv("KVR_LPT1_STATUS");
}

TEST_F(CtlRec, SetPrnEndsTheProgramWithoutAControlFile) {
    int16_t ff = 0, lines = 0;
    // The exit happens in a child process, so the test goes on afterwards and can read the log the
    // child left on disk. The last number there is the code given to debuglog: -1 when the file
    // cannot be opened, 0 when it is empty.
    EXPECT_EXIT(set_prn(&ff, &lines), ::testing::ExitedWithCode(99), "");
    EXPECT_EQ(elog(), "System can't locate \\kvrmenu\\client.ctl file \r\nset_prn 0.01 0 -1");
    put_ctl("");
    EXPECT_EXIT(set_prn(&ff, &lines), ::testing::ExitedWithCode(99), "");
    EXPECT_EQ(elog(), "Client.ctl file is corrupt. \r\nset_prn 0.01 0 0");
}

}  // namespace
