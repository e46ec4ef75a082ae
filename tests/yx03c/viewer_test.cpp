// The viewer over a report of more than 60,000 bytes: the spill file, paging
// and the horizontal window, run in a child process with its own key script.
#include <cstdio>
#include <string>

#include "tests/yx03c/rptrun.h"

namespace {

constexpr int LINES = 450;   // 450 line records: 61,200 bytes

// Line i of the report: its number, then digits that tell each column.
std::string big_line(int i) {
    char head[16];
    std::snprintf(head, sizeof head, "LINE %03d ", i);
    std::string s = head;
    while (s.size() < 133) s += static_cast<char>('0' + s.size() % 10);
    return s;
}

class Viewer : public RptRun {};

TEST_F(Viewer, ALargeReportPagesAndMovesSideways) {
    std::string file;
    for (int i = 0; i < LINES; ++i) file += big_line(i) + "\r\n" + '\0';
    ASSERT_GT(file.size(), 60000u);
    ASSERT_TRUE(machine_write(m, post("BIG.VEW"), file));
    std::vector<std::string> script;
    for (const char* l : {"@snap first", "Up", "@snap top", "PgDn*3", "@snap page3", "Down", "@snap line",
                          "End", "@snap end", "Down", "@snap bottom", "PgDn", "@snap pgbottom", "Home",
                          "Right", "Tab*5", "@snap tab51", "Tab", "@snap tab55", "Tab", "@snap edge", "Shift-Tab",
                          "@snap back10", "Ctrl-End", "@snap cend", "Ctrl-End", "@snap cend2", "Ctrl-Home",
                          "@snap chome", "Ctrl-Home", "@snap chome2", "F1", "@snap help", "F10", "@snap again",
                          "Esc"})
        script.push_back(l);
    RunResult r = run(script, {}, VIEWPROBE, {"big.vew"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    auto window = [&](const std::string& name, int first, int col) {
        Snapshot s = snap(name);
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(snap_text(s, 2 + r, 1, 78), big_line(first + r).substr(col, 78)) << name << " row " << r;
    };
    window("first", 0, 0);
    EXPECT_EQ(snap_row(snap("top"), 24), "At top of report.");
    window("page3", 60, 0);
    window("line", 61, 0);
    window("end", LINES - 20, 0);
    EXPECT_EQ(snap_row(snap("bottom"), 24), "At  bottom of report.");
    EXPECT_EQ(snap_row(snap("pgbottom"), 24), "At bottom of report.");
    window("tab51", 0, 51);
    window("tab55", 0, 55);   // four columns were left: to the edge
    EXPECT_EQ(snap_row(snap("edge"), 24), "At right most edge of report.");
    window("back10", 0, 45);
    window("cend", LINES - 20, 55);
    EXPECT_EQ(snap_row(snap("cend2"), 24), "At right most edge and bottom of report.");
    window("chome", 0, 0);
    EXPECT_EQ(snap_row(snap("chome2"), 24), "At left most edge and top of report.");
    EXPECT_NE(snap_row(snap("help"), 5).find("Instructions for using the VIEW option"), std::string::npos);
    window("again", 0, 0);
    // the large file's two notices sounded before the view came up
    int tones = 0;
    for (auto [f, d] : run_tones(keys.snaps)) tones += f == 200 && d == 2;
    EXPECT_GE(tones, 2);
    EXPECT_FALSE(exists("VLST.$$$"));
}

}  // namespace
