// The application menu over yex.app: its titles, the moves and their edges,
// and the exit code of the line chosen.
#include <cstdio>

#include "tests/menu/menurun.h"
#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

class Apps : public MenuRun {
protected:
    // The title slot of field n (1-12) as shown.
    std::string slot(const Snapshot& s, int n) { return snap_text(s, 5 + n, 24, 31); }
    // Takes titles of at most 31 characters. An odd spare blank goes to the left: 10 letters give
    // (32 - 10) / 2 = 11 blanks before and 10 after. Past 32 the unsigned subtraction wraps and
    // replace throws.
    std::string centred(const std::string& title) {
        std::string s(31, ' ');
        s.replace((32 - title.size()) / 2, title.size(), title);
        return s;
    }
};

TEST_F(Apps, SampleListMovesAndEdges) {
    RunResult r = run({"Enter", "@snap apps", "Up", "@snap top", "End", "@snap end", "Down", "@snap bottom", "Home",
                       "Home", "@snap home", "\"T\"", "@snap letter", "\"Q\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 2);   // TELEVISION BUYING
    Snapshot s = snap("apps");
    EXPECT_EQ(snap_text(s, 2, 31, 17), "DATA APPLICATIONS");
    EXPECT_EQ(snap_text(s, 4, 12, 1), "┌");
    EXPECT_EQ(snap_text(s, 19, 67, 1), "┘");
    EXPECT_EQ(slot(s, 1), centred("POST-BUY ANALYSIS"));
    EXPECT_EQ(slot(s, 2), centred("TELEVISION BUYING"));
    EXPECT_EQ(slot(s, 3), centred("RADIO BUYING AND PLANNING"));
    for (int n = 4; n <= 12; ++n) EXPECT_EQ(slot(s, n), std::string(31, ' ')) << n;
    // 113 is 0x71, the normal 0x17 with its two halves swapped, so it marks the line the bar is
    // on.
    EXPECT_EQ(snap_attr(s, 6, 24), 113);
    EXPECT_EQ(snap_attr(s, 7, 24), 0x17);
    EXPECT_EQ(snap_text(s, 23, 65, 14), "[Alt-F10] Quit");

    Snapshot top = snap("top");
    EXPECT_EQ(snap_row(top, 24), "At top of list.");
    EXPECT_EQ(snap_attr(top, 24, 0), 7);
    EXPECT_EQ(snap_attr(snap("end"), 8, 24), 113);
    EXPECT_EQ(snap_row(snap("end"), 24), "");   // line 25 cleared at the next key
    Snapshot bottom = snap("bottom");
    EXPECT_EQ(snap_row(bottom, 24), "At bottom of list.");
    EXPECT_EQ(snap_attr(bottom, 8, 24), 113);
    Snapshot home = snap("home");
    EXPECT_EQ(snap_row(home, 24), "At top of list.");
    EXPECT_EQ(snap_attr(home, 6, 24), 113);
    EXPECT_EQ(snap_attr(snap("letter"), 7, 24), 113);
    EXPECT_TRUE(tone(200, 2));
}

TEST_F(Apps, EachOfTwelveLinesEndsTheMenuWithItsNumber) {
    use_variant("yex-12.app", in_menu("YEX.APP"));
    for (int n = 1; n <= 12; ++n) {
        V script = {"Enter"};
        if (n > 1) script.push_back("Down*" + std::to_string(n - 1));
        script.push_back("@snap chosen");
        // Odd lines are chosen with Enter and even ones with F10, so both keys are covered.
        script.push_back(n % 2 ? "Enter" : "F10");
        RunResult r = run(script);
        ASSERT_FALSE(r.signaled) << n << ": " << failed;
        EXPECT_EQ(r.exit_code, n);
        Snapshot s = snap("chosen");
        EXPECT_EQ(snap_attr(s, 5 + n, 24), 113) << n;
        EXPECT_EQ(slot(s, n), centred(sample_app_title(n))) << n;
    }
}

TEST_F(Apps, FiveLinesAndATitleOfTenCharacters) {
    use_variant("yex-5.app", in_menu("YEX.APP"));
    RunResult r = run({"Enter", "End", "Down", "@snap five", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 5);
    Snapshot s = snap("five");
    EXPECT_EQ(snap_row(s, 24), "At bottom of list.");
    // Spelled out instead of using centred, so the rounding is checked independently of the
    // helper.
    EXPECT_EQ(slot(s, 5), std::string(11, ' ') + "TEN LETTER" + std::string(10, ' '));
    EXPECT_EQ(slot(s, 6), std::string(31, ' '));
}

TEST_F(Apps, ThirteenLinesShowTwelveAndATitleCutToItsField) {
    use_variant("yex-13.app", in_menu("YEX.APP"));
    RunResult r = run({"Enter", "End", "@snap end", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 12);
    Snapshot s = snap("end");
    // Exactly 31 characters, the full width of the field.
    EXPECT_EQ(slot(s, 12), "UTILITIES AND HOUSEKEEPING OF T");
    EXPECT_EQ(snap_attr(s, 17, 24), 113);
    // Row 18 is where a thirteenth field would fall (5 + 13); the 54 columns span the inside of
    // the frame.
    EXPECT_EQ(snap_text(s, 18, 13, 54), std::string(54, ' '));
}

TEST_F(Apps, AnEmptyListChoosesNothing) {
    use_variant("yex-0.app", in_menu("YEX.APP"));
    // Enter on an empty list leads back to the main menu, so it takes Esc there to end the run
    // with 99.
    RunResult r = run({"Enter", "@snap empty", "Down", "@snap down", "End", "@snap end", "Enter", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(slot(snap("empty"), n), std::string(31, ' ')) << n;
    EXPECT_EQ(snap_row(snap("down"), 24), "At bottom of list.");
    EXPECT_EQ(snap_row(snap("end"), 24), "At bottom of list.");
    Snapshot main = snap("main");
    EXPECT_EQ(snap_text(main, 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(snap_attr(main, 8, 5), 113);
}

TEST_F(Apps, MissingListIsReportedAndTheMainMenuComesBack) {
    // Must succeed before the run, or the menu would find its list and the error path would go
    // untested.
    ASSERT_EQ(std::remove(machine_path(m, in_menu("YEX.APP")).c_str()), 0);
    RunResult r = run({"Enter", "@expect 24 0 \"Control file YEX.APP not found.\"", "@snap missing", "Enter",
                       "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_attr(snap("missing"), 24, 0), 4);
    EXPECT_TRUE(tone(500, 4));
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
}

TEST_F(Apps, EscBacksUpAndAltF10Quits) {
    // The first Alt-F10 is called off with Esc and must leave the list up; the second is confirmed
    // with y and Enter.
    RunResult r = run({"Enter", "Down", "Esc", "@snap main", "Enter", "Alt-F10", "@expect 24 0 \"Alt_F10:\"", "Esc",
                       "@snap still", "Alt-F10", "\"y\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_attr(snap("main"), 8, 5), 113);
    Snapshot still = snap("still");
    EXPECT_EQ(snap_text(still, 2, 31, 17), "DATA APPLICATIONS");
    EXPECT_EQ(snap_attr(still, 6, 24), 113);
}

}  // namespace
