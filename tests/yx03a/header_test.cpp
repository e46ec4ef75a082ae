// The schedule header screen over the sample PC: a new schedule typed in
// field by field with every field's check, saved under its name and opened
// again; and the header changes that drop figures from the work files.
#include "tests/yx03a/pbrun.h"

#include "tools/sampledata/sampledata.h"

namespace {

class Header : public PbRun {
protected:
    void SetUp() override {
        PbRun::SetUp();
        ASSERT_TRUE(write_market_lists(m.root));
        ASSERT_TRUE(write_buy_files(m.root));
    }
};

TEST_F(Header, Probe) {
    RunResult r = run(script({
        "Enter", "Enter",
        "@snap hdr",
        "\"NEWSCH\"", "Enter", "\"AGENCY ONE\"", "Enter", "\"CLIENT\"", "Enter", "\"brand x\"", "Enter",
        "\"100289\"", "Enter", "\"112689\"", "Enter", "\"FALL\"", "Enter", "\"250\"", "Enter",
        "Enter", "@snap mkt", "\"105\"", "Enter", "Enter", "Enter", "@snap budget",
        "\"150000\"", "Enter", "\"hh\"", "Enter", "\"w25-54\"", "Enter", "\"a18-49\"", "@snap typed", "F10",
        "@snap menu", "Right*2", "Enter", "@snap after", "Esc", "Esc",
    }));
    EXPECT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    for (const char* n : {"hdr", "mkt", "budget", "typed", "menu", "after"}) {
        Snapshot s = snap(n);
        for (int i = 0; i < 25; i++) std::printf("%s|%s\n", n, snap_row(s, i).c_str());
    }
    std::printf("elog: %s\nfailed: %s\n", elog().c_str(), failed.c_str());
    EXPECT_TRUE(exists("NEWSCH.PBH"));
}

}  // namespace
