// What the screens show of a schedule: the option boxes after an import,
// the resume menu's word on the ratings, the footers of the schedule lists.
#include "formats/buyfile.h"
#include "tests/yx03a/hdrrun.h"

namespace {

using V = std::vector<std::string>;

class Shown : public HdrRun {};

// Each sample buy imported: of each option box only the buy's choice is lit
// (attribute 0x1E), the other is not.
TEST_F(Shown, OnlyTheImportedChoicesAreLit) {
    for (const SampleMarket& mk : sample_markets()) {
        if (mk.code != 105 && mk.code != 217) continue;   // the buys the import takes
        SCOPED_TRACE(mk.code);
        for (const char* w : {"WORK.PBH", "WORK.PBE", "WORK.PBS", "WORK.PBM", "WORK.PMX", "SPTS_WK.TMP", "LINK.$$$"})
            std::remove(machine_path(m, post(w)).c_str());
        BuyFile buy = sample_buy(mk);
        RunResult r = run(script({"Enter", "Enter", "\"" + std::string(mk.buy_name) + "\"", "Enter",
                                  "@expect 5 29 \"Import the buy file of this name?\"", "Enter", "@snap imported",
                                  "Esc", "Esc", "Esc", "Esc"}));
        ASSERT_FALSE(r.signaled) << failed;
        Snapshot s = snap("imported");
        const int area = buy.hdr.area ? 64 : 51, other = buy.hdr.area ? 51 : 64;
        EXPECT_EQ(snap_attr(s, 9, area), 30);
        EXPECT_NE(snap_attr(s, 9, other), 30);
        EXPECT_EQ(snap_attr(s, 11, 64), 30);   // 4-WEEK AVG
        EXPECT_NE(snap_attr(s, 11, 51), 30);   // PURE
    }
}

bool shows(const Snapshot& s, const std::string& text) {
    for (int row = 0; row < 25; row++)
        if (snap_row(s, row).find(text) != std::string::npos) return true;
    return false;
}

// The resume menu of a schedule whose ratings are to be collected (ATL89HND)
// says so; that of one whose ratings are current (ATL89RPT) does not. The
// DELETE list has its title word and its footer; MODIFY's list has neither
// the DELETE footer nor, when every schedule is current, the legend.
TEST_F(Shown, TheResumeMenuAndTheListsSayWhatHolds) {
    const std::string pending = "This schedule is not complete: its ratings are to be collected.";
    const std::string footer = "DELETE: Space ticks a schedule";
    RunResult r = run(script({"Enter", "Down", "Enter", "@snap modify", "Down", "Enter", "@snap hnd", "Esc",
                              "Down*2", "Enter", "@snap rpt", "Esc", "Esc", "Down*2", "Enter", "@snap delete", "Esc",
                              "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_TRUE(shows(snap("hnd"), pending));
    EXPECT_FALSE(shows(snap("rpt"), pending));
    EXPECT_FALSE(shows(snap("rpt"), "* not available"));
    EXPECT_FALSE(shows(snap("modify"), footer));
    EXPECT_TRUE(shows(snap("modify"), "* ratings to be collected again"));   // ATL89BUY, ATL89HND
    Snapshot d = snap("delete");
    EXPECT_TRUE(shows(d, footer));
    EXPECT_TRUE(shows(d, "Select schedule to delete,"));
}

// A buy without a buy code refused: while its message waits, the top line
// names the schedule (no "WAIT") and the cursor shows.
TEST_F(Shown, ARefusedImportLeavesNoWaitBehind) {
    BuyFile buy = sample_buy(*sample_market(105));
    buy.buy_code = 0;
    std::vector<uint8_t> bytes = buy_encode(buy);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\NOCODE.BUY", std::string(bytes.begin(), bytes.end())));
    RunResult r = run(script({"Enter", "Enter", "\"nocode\"", "Enter", "Enter",   // YES
                              "@expect 24 0 \"NOCODE.BUY: unknown buy code.\"", "@snap refused", "Enter", "Esc",
                              "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot s = snap("refused");
    EXPECT_EQ(snap_row(s, 0).find("WAIT"), std::string::npos) << snap_row(s, 0);
    EXPECT_NE(snap_row(s, 0).find("NOCODE"), std::string::npos) << snap_row(s, 0);
    EXPECT_TRUE(s.cursor_visible);
}

// The whole sample PC: books and client.ctl for the data files screen.
class ShownPc : public Shown {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_sample_schedules(m.root), 0);
    }
};

// ATL89HND's header opened and left with Esc, then ATL89BUY's spots: the
// top line of spot entry names ATL89BUY.
TEST_F(ShownPc, SpotEntryNamesItsOwnSchedule) {
    RunResult r = run(script({"Enter", "Down", "Enter", "Down", "Enter", "Enter", "Esc",   // ATL89HND's header, Esc
                              "Up", "Enter", "@snap resume", "Down*4", "Enter",           // ATL89BUY, SPOTS
                              "@snap invoices", "Space", "Enter", "@snap grid", "Esc", "Alt-F10", "\"y\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    ASSERT_NE(snap_row(snap("resume"), 0).find("ATL89BUY"), std::string::npos) << snap_row(snap("resume"), 0);
    EXPECT_NE(snap_row(snap("grid"), 0).find("ATL89BUY"), std::string::npos) << snap_row(snap("grid"), 0);
    EXPECT_EQ(snap_row(snap("grid"), 0).find("ATL89HND"), std::string::npos);
}

}  // namespace
