// menu starts the real yx02 and waits for it: what yx02 loads is what the
// menu's kinds of data and lists find afterwards, on the drives that the
// control-file screen set; yx02's Alt-F10 ends the menu too.
#include <cstring>

#include "tests/yx02/loadrun.h"
#include "tools/sampledata/sigtrace_sample.h"

namespace {

using V = std::vector<std::string>;

class Chain : public LoadRun {};

}  // namespace

TEST_F(Chain, MenuThenLoaderThenMenuFindsTheKindsLoaded) {
    RunResult r = run({"@snap before", "Down*2", "Enter", "@snap pick0", "Esc", "Up*2", "Right", "Enter",
                       "@expect 1 32 \"LOAD FLOPPY DATA\"", disk("105nov89-sgt", 1), "Enter", disk("105nov89-sgt", 2),
                       "Enter", "F9", disk("birch-027sp89"), "Enter", "Enter", "F10", "@snap back", "Left", "Down*2", "Enter",
                       "@snap pick", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
    const char* const rows[] = {"KVR TV", "ARB TV", "SIGNAL-TRACE", "BIRCH RADIO", "BIRCH QUALITATIVE", "ARB RADIO"};
    const bool before[] = {true, true, false, false, false, false};
    const bool after[] = {true, true, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        std::string blank(std::strlen(rows[i]), ' ');
        EXPECT_EQ(snap_text(snap("pick0"), 11 + i, 39, static_cast<int>(blank.size())), before[i] ? rows[i] : blank)
            << rows[i];
        EXPECT_EQ(snap_text(snap("pick"), 11 + i, 39, static_cast<int>(blank.size())), after[i] ? rows[i] : blank)
            << rows[i];
    }
    EXPECT_TRUE(machine_read(m, std::string("C:\\KVRSGT\\") + SAMPLE_SGT_DATA) ==
                installed(std::string("kvrsgt/") + SAMPLE_SGT_DATA));
    EXPECT_EQ(elog(), "");
}

TEST_F(Chain, AltF10InTheLoaderEndsTheMenuToo) {
    RunResult r = run({"Right", "Enter", "@expect 1 32 \"LOAD FLOPPY DATA\"", "Alt-F10", "\"y\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    r = run({"Right", "Enter", "@expect 1 32 \"LOAD FLOPPY DATA\"", "Esc", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
}

// The drives saved on the control-file screen are the ones the loader reads
// from and writes to, and the ones the menu's lists look at afterwards.
TEST_F(Chain, TheDrivesOfTheControlFileScreenSteerTheLoaderAndTheLists) {
    ASSERT_TRUE(machine_write(m, "L:\\TVBKDATA\\ZRXNAME.MKT", machine_read(m, "C:\\TVBKDATA\\ZRXNAME.MKT")));
    RunResult r = run({"Down*2", "Right", "Enter", "@expect 0 20 \"MAINTAIN PRINTER CODES\"", "Down*5", "\"b\"", "Down",
                       "\"l\"", "F10", "Up*2", "Enter", "@expect 1 32 \"LOAD FLOPPY DATA\"", disk("105nov89", 1, "B:"),
                       "Enter", disk("105nov89", 2, "B:"), "Enter", "F10", "Left", "Down*2", "Enter", "@snap list", "Esc",
                       "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(ctl(), "6615122748B:L:\\TVBKDATA\\COLO\r\n");
    for (const char* f : {"105nov89.dnm", "105nov89.zrx", "105nov89.snm", "105nov89.tot"}) {
        std::string want = sample(std::string("c/tvbkdata/") + f);
        EXPECT_TRUE(machine_read(m, std::string("L:\\TVBKDATA\\") + f) == want) << f;
    }
    // only the book loaded is on the data drive: the list opens on it directly
    Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 1, 32, 14), "KVR DATA FILES");
    EXPECT_EQ(snap_text(list, 6, 2, 36), " ATLANTA                      NOV 89");
    EXPECT_EQ(snap_text(list, 6, 41, 36), " ATLANTA                      NOV 89");
    EXPECT_EQ(snap_text(list, 8, 2, 36), std::string(36, ' '));
    EXPECT_EQ(elog(), "");
}

// A product set deleted on the menu comes back when its month is loaded
// again in the same run: the lists follow each step.
TEST_F(Chain, ASetDeletedOnTheMenuIsLoadedAgainInTheSameRun) {
    V load = {"Up*3", "Right", "Enter", disk("105nov89-sgt", 1), "Enter", disk("105nov89-sgt", 2), "Enter", "F10"};
    V script = {"Right", "Enter", disk("105nov89-sgt", 1), "Enter", disk("105nov89-sgt", 2), "Enter", "F10",
                "Left", "Down*2", "Enter", "Down*2", "Enter", "@snap loaded", "Esc",
                "Down", "Enter", "Down*2", "Enter", "Space", "F10", "\"y\"", "Enter", "@snap deleted", "Esc"};
    script.insert(script.end(), load.begin(), load.end());
    script.insert(script.end(), {"Left", "Down*2", "Enter", "Down*2", "Enter", "@snap again", "Esc", "Esc"});
    RunResult r = run(script);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    const char* const sets[] = {"AUTOMOTIVE DEALERS", "FAST FOOD RESTAURANTS", "SOFT DRINKS"};
    auto rows = [&](const std::string& name) {
        Snapshot s = snap(name);
        V out;
        for (int i = 0; i < 4; ++i) {
            std::string text = snap_text(s, 6 + 2 * i, 32, 35);
            out.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        }
        return out;
    };
    EXPECT_EQ(rows("loaded"), (V{sets[0], sets[1], sets[2], ""}));
    EXPECT_EQ(rows("deleted"), (V{sets[1], sets[2], "", ""}));
    EXPECT_EQ(rows("again"), (V{sets[0], sets[1], sets[2], ""}));
    // the old copies flagged and compacted away: the file as a first load writes it
    EXPECT_TRUE(machine_read(m, std::string("C:\\KVRSGT\\") + SAMPLE_SGT_DATA) ==
                installed(std::string("kvrsgt/") + SAMPLE_SGT_DATA));
    EXPECT_EQ(files_in("C:\\KVRSGT"), (V{SAMPLE_SGT_DATA, "pib.idx"}));
    EXPECT_EQ(elog(), "");
}

// A qualitative diskette loaded from the menu is listed by the menu at once.
TEST_F(Chain, AQualitativeDisketteLoadedIsListedByTheMenu) {
    RunResult r = run({"Right", "Enter", "@expect 1 32 \"LOAD FLOPPY DATA\"", disk("qual-027sp89"), "Enter", "F10",
                       "Left", "Down*2", "Enter", "Down*2", "Enter", "@snap list", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 0, 28, 23), "BIRCH QUALITATIVE FILES");
    EXPECT_EQ(snap_text(list, 6, 2, 40), " ATLANTA                           SPRIN");
    EXPECT_EQ(elog(), "");
}
