#include "tvbuy/quilbex/options.h"

#include <gtest/gtest.h>

#include "formats/ctlfile.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tvbuy/quilbex/clientctl.h"

namespace {

class QuilbexFiles : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override { ASSERT_TRUE(machine_enter(m, "C:\\", harness_env())); }
};

TEST(Options, SixteenBytesInTheirOrder) {
    Options o;
    // Four different bytes show the order: the lowest, 4, must come first.
    o.buycode = 0x01020304;
    o.opt_rat = 1;
    o.opt_fix = 1;
    o.opt_file = 1;
    o.opt_prch = 1;
    o.opt_old = 1;
    o.opt_new = 0;
    const std::vector<uint8_t> want = {4, 3, 2, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(opt_encode(o), want);
    Options back = opt_decode(want.data());
    // Options has no comparison of its own, so the decoded record is encoded again and compared as
    // bytes.
    EXPECT_EQ(opt_encode(back), want);
}

TEST_F(QuilbexFiles, FirstRunTakesTheDefaultsThenReadsWhatWasWritten) {
    Options d = read_options();
    EXPECT_EQ(d.buycode, 1u);
    EXPECT_EQ(d.opt_old, 0);   // the post-buy export only
    EXPECT_EQ(d.opt_new, 1);
    d.buycode = 4711;
    d.opt_rat = 1;
    ASSERT_EQ(write_options(d), 0);
    EXPECT_EQ(machine_read(m, "C:\\QUILBEX.OPT").size(), 16u);
    Options r = read_options();
    EXPECT_EQ(r.buycode, 4711u);
    EXPECT_EQ(r.opt_rat, 1);
    // Five bytes are fewer than the 16 needed, so the saved 4711 gives way to the default code 1.
    machine_write(m, "C:\\QUILBEX.OPT", "short");
    EXPECT_EQ(read_options().buycode, 1u);
}

TEST_F(QuilbexFiles, ClientControlValues) {
    ClientValues v;
    // The control file does not exist yet; the later steps write it.
    EXPECT_EQ(read_client_ctl(&v, "\\KVRMENU\\CLIENT.CTL"), MSG_CANT_OPEN);
    EXPECT_EQ(v.datapath, "");
    EXPECT_EQ(v.cpi, "");

    machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "661512  27A:C:\\TVBKDATA\\COLO\r\n");
    ASSERT_EQ(read_client_ctl(&v), 0);
    EXPECT_EQ(v.page_lines, 60);
    EXPECT_EQ(v.cpi, std::string(1, char(15)));
    EXPECT_EQ(v.ffeed, std::string(1, char(12)));
    EXPECT_EQ(v.lpi, std::string(1, char(27)));   // the second code only
    EXPECT_EQ(v.datapath, "C:\\TVBKDATA\\");

    machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "66  122748A:C:\\         MONO\r\n");
    ASSERT_EQ(read_client_ctl(&v), 0);
    EXPECT_EQ(v.cpi, "");
    EXPECT_EQ(v.lpi, std::string("\x1b") + "0");
    EXPECT_EQ(v.datapath, "C:\\");   // optical layout: cut at the first blank
}

}  // namespace
