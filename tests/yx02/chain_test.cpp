// menu starts the real yx02 and waits for it: what yx02 loads is what the
// menu's kinds of data find afterwards; yx02's Alt-F10 ends the menu too.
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
                       "Enter", "F9", disk("birch-027sp89"), "Enter", "F10", "@snap back", "Left", "Down*2", "Enter",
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
