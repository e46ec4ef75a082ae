/*
 * Runs the printer functions against a test machine whose printer output lands in a file, and
 * compares that file byte for byte. The environment variable KVR_LPT1_STATUS sets the status the
 * printer reports, and wdt_delay_hook lets a test look in while a message is up.
 */
#include "radio/shared/lprint.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bios/bios.h"
#include "radio/shared/screen_testing.h"
#include "radio/shared/wdt.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

class LPrint : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override
    {
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", harness_env()));
        unsetenv("KVR_LPT1_STATUS");
        printed_file = m.root + "/lpt1.prn";
    }
    void TearDown() override
    {
        // The variable and the hook outlive the fixture, so both are cleared before another test
        // runs.
        unsetenv("KVR_LPT1_STATUS");
        wdt_delay_hook = nullptr;
    }
    std::string slurp()
    {
        FILE* f = std::fopen(printed_file.c_str(), "rb");
        if (!f)
            return "";
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;)
            s += static_cast<char>(c);
        std::fclose(f);
        return s;
    }
    std::string printed_file;
};

TEST_F(LPrint, TabColumnsAndCodesComeOutByteForByte)
{
    Printout p;
    ASSERT_TRUE(lp_open(&p));
    lp_raw(&p, "\x0f");                 // takes no column
    lp_text(&p, "KVR Radio Quilbexer");
    // 19 characters leave the column at 20, so ten blanks lead to 30.
    lp_tab(&p, 30);
    lp_text(&p, "FREQUENCY DISTRIBUTION");
    lp_line(&p);
    lp_text(&p, "   Market: Test");
    lp_tab(&p, 16);                     // on the column already: nothing
    lp_text(&p, "x");
    lp_tab(&p, 5);                      // past it: a new line first
    lp_text(&p, "y");
    lp_tab(&p, 0);                      // below 1 counts as 1
    lp_line(&p);
    lp_raw(&p, "\x0c\x12");
    ASSERT_TRUE(lp_close(&p));
    EXPECT_EQ(slurp(), "\x0fKVR Radio Quilbexer" + std::string(10, ' ') + "FREQUENCY DISTRIBUTION\r\n"
                       "   Market: Testx\r\n    y\r\n\r\n\x0c\x12");
}

TEST_F(LPrint, APrinterThatIsNotReadyIsAMessageAndNothingIsPrinted)
{
    static std::string shown;
    // The lambda captures nothing, so the text it fills has to be static.
    wdt_delay_hook = [](double) { shown = row_text(25, 1, 21); };
    // 40 and 168 lack the selected bit 0x10; 152 and 24 have it but also carry 0x08, the I/O
    // error.
    for (const char* status : {"40", "168", "152", "24"}) {   // not selected, paper out, I/O error
        setenv("KVR_LPT1_STATUS", status, 1);
        shown.clear();
        Printout p;
        EXPECT_FALSE(lp_open(&p)) << status;
        lp_text(&p, "lost");
        lp_line(&p);
        EXPECT_FALSE(lp_close(&p));
        EXPECT_EQ(shown, LP_NOTREADY) << status;
    }
    EXPECT_EQ(slurp(), "");
}

TEST_F(LPrint, APrinterThatStopsInMidPrintSaysSoOnce)
{
    Printout p;
    ASSERT_TRUE(lp_open(&p));
    lp_text(&p, "first");
    setenv("KVR_LPT1_STATUS", "40", 1);
    static int messages;
    messages = 0;
    wdt_delay_hook = [](double) { ++messages; };
    // This write fails and shows the message; the text after it is dropped, and lp_close finds the
    // failure already flagged.
    lp_line(&p);
    lp_text(&p, "second");
    EXPECT_FALSE(lp_close(&p));
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(slurp(), "first");
}

}  // namespace
