/*
 * Checks the status the BIOS printer calls report, the code a refused write returns and where the
 * printed bytes end up. Each test runs in a machine entered by the fixture and steers the ports
 * through environment settings or the harness state. Output goes to a file or to a spooler
 * program, and the tests end the job before they read what was printed.
 */
#include "platform/bios/bios.h"

#include "platform/harness/harness_state.h"
#include "tests/support/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BiosPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_enter(m, "C:\\"));
    }
    void TearDown() override
    {
        // Ends jobs on all three ports even after a failed assertion, so that one test's output
        // cannot run on into the next.
        for (int p = 0; p < 3; ++p)
            bios_printer_endjob(p);
    }
    int print(int port, const std::string& text) { return bios_printer_write(port, text.data(), text.size()); }
    Machine m;
};

TEST_F(BiosPrinter, TheStatusComesFromTheHarnessThenTheSetting)
{
    EXPECT_EQ(bios_printer_status(0), 0x90);
    EXPECT_EQ(bios_printer_init(2), 0x90);
    setenv("KVR_LPT1_STATUS", "176", 1);
    EXPECT_EQ(bios_printer_status(0), 176);
    EXPECT_EQ(bios_printer_status(1), 0x90);   // each port has its own

    const std::string snaps = m.root + "/snaps";
    fs::create_directories(snaps);
    // KVR_LPT1_STATUS is still 176 here, so reading 128 below shows that the harness value wins
    // over the setting.
    setenv("KVR_KEYS", (snaps + "/script").c_str(), 1);
    setenv("KVR_SNAPS", snaps.c_str(), 1);
    ASSERT_TRUE(harness_set("printer.LPT1", "128"));
    EXPECT_EQ(bios_printer_status(0), 128);
    EXPECT_EQ(bios_printer_init(0), 128);
}

TEST_F(BiosPrinter, APrinterThatIsNotReadyRefusesTheWrite)
{
    const std::string out = m.root + "/lpt1.prn";
    struct Case {
        const char* status;
        int rc;
    } cases[] = {
        {"144", 0},    // 0x90 ready
        {"208", 0},    // 0xd0 acknowledge too
        {"176", 28},   // 0xb0 out of paper
        {"128", 21},   // 0x80 not selected
        {"152", 29},   // 0x98 I/O error
        {"145", 21},   // 0x91 time-out
        {"146", 31},   // 0x92 an unused bit
        {"48", 28},    // out of paper before not selected
    };
    for (const auto& c : cases) {
        setenv("KVR_LPT1_STATUS", c.status, 1);
        // The file keeps growing over the cases, so the growth is compared: the 6 bytes of
        // "line\r\n" when accepted, none when refused.
        const auto before = fs::exists(out) ? fs::file_size(out) : 0;
        EXPECT_EQ(print(0, "line\r\n"), c.rc) << c.status;
        bios_printer_endjob(0);
        const auto after = fs::exists(out) ? fs::file_size(out) : 0;
        EXPECT_EQ(after - before, c.rc ? 0u : 6u) << c.status;
    }
    EXPECT_EQ(print(3, "x"), 21);
    EXPECT_EQ(print(-1, "x"), 21);
}

TEST_F(BiosPrinter, OutputIsAppendedToThePortsFile)
{
    const std::string two = m.root + "/second.prn";
    setenv("KVR_LPT2", two.c_str(), 1);
    ASSERT_EQ(print(1, "first job\f"), 0);
    ASSERT_EQ(bios_printer_endjob(1), 0);
    // The explicit length 6 keeps the NUL and what follows it; the literal is split so that E is
    // not read as a hex digit of \x1b.
    ASSERT_EQ(print(1, std::string("\x1b" "E\0raw", 6)), 0);
    ASSERT_EQ(bios_printer_endjob(1), 0);
    EXPECT_EQ(slurp(two), std::string("first job\f\x1b" "E\0raw", 16));
    ASSERT_EQ(print(2, "three"), 0);   // the default file in the machine folder
    ASSERT_EQ(bios_printer_endjob(2), 0);
    EXPECT_EQ(slurp(m.root + "/lpt3.prn"), "three");

    setenv("KVR_LPT3", (m.root + "/no/such/folder/x.prn").c_str(), 1);
    EXPECT_EQ(print(2, "lost"), 29);
}

TEST_F(BiosPrinter, ASpoolerIsStartedWithoutAShell)
{
    const std::string spooled = m.root + "/spooled;rm";
    // A shell would end the tee command at the semicolon and run rm; here it must stay part of the
    // file name.
    setenv("KVR_LPT1", ("|tee " + spooled).c_str(), 1);
    ASSERT_EQ(print(0, "to the spooler\n"), 0);
    // tee empties its file when it starts, so finding both lines below shows that one spooler took
    // both writes.
    ASSERT_EQ(print(0, "second line\n"), 0);
    ASSERT_EQ(bios_printer_endjob(0), 0);   // waits for the spooler
    EXPECT_EQ(slurp(spooled), "to the spooler\nsecond line\n");   // ';' was no command separator

    setenv("KVR_LPT1", "|false", 1);
    // The result is not checked, because the write may come before or after the program exits.
    print(0, "x");
    EXPECT_EQ(bios_printer_endjob(0), 29);   // the spooler failed

    setenv("KVR_LPT1", "|no-such-spooler-program", 1);
    EXPECT_EQ(print(0, "x"), 29);
}

TEST_F(BiosPrinter, ASpoolerThatDiesFailsTheWriteWithoutASignal)
{
    setenv("KVR_LPT1", "|true", 1);
    // Up to 64 chunks make 4 MiB, more than a pipe normally holds, so a write must fail even if
    // the first ones fit in the buffer.
    const std::string chunk(64 * 1024, 'x');
    int rc = 0;
    for (int i = 0; i < 64 && rc == 0; ++i)
        rc = print(0, chunk);
    EXPECT_EQ(rc, 29);   // and this process is still here
    EXPECT_EQ(bios_printer_endjob(0), 29);
}

}  // namespace
