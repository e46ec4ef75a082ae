// A SIGNAL-TRACE download loaded through the menu, then the menu's deletion
// screen on a full disk: the compaction that cannot be written ends the menu,
// and neither its copy of the data file nor of the index is left behind.
#include "tests/yx02/loadrun.h"
#include "tools/sampledata/sigtrace_sample.h"

namespace {

using V = std::vector<std::string>;

class FullDisk : public LoadRun {};

}  // namespace

TEST_F(FullDisk, ACompactionThatCannotBeWrittenLeavesNoCopyBehind) {
    struct Case {
        const char* what;
        V keys;   // on the SIGNAL-TRACE deletion screen
    };
    const Case cases[] = {
        {"left without a deletion", {"Esc"}},
        {"one set deleted", {"Space", "F10", "\"y\"", "Enter"}},
    };
    for (const Case& c : cases) {
        SetUp();
        RunResult r = run({"Right", "Enter", disk("105nov89-sgt", 1), "Enter", disk("105nov89-sgt", 2), "Enter", "F10",
                           "Esc"});
        ASSERT_FALSE(r.signaled) << failed;
        ASSERT_EQ(files_in("C:\\KVRSGT"), (V{SAMPLE_SGT_DATA, "pib.idx"}));
        std::string data = machine_read(m, std::string("C:\\KVRSGT\\") + SAMPLE_SGT_DATA);
        std::string index = machine_read(m, "C:\\KVRSGT\\PIB.IDX");

        V script = {"Down*3", "Enter", "Down*2", "Enter",
                    "@expect 0 24 \"DELETING SIGNAL-TRACE DATA FILES\""};
        script.insert(script.end(), c.keys.begin(), c.keys.end());
        script.insert(script.end(), {"@expect 19 2 \"The KVR Menu System has run into a problem.\"", "Enter"});
        r = run(script, {}, {"KVR_DISKFULL=C:"});
        ASSERT_FALSE(r.signaled) << c.what << ": " << failed;
        EXPECT_EQ(r.exit_code, 99) << c.what;
        EXPECT_EQ(files_in("C:\\KVRSGT"), (V{SAMPLE_SGT_DATA, "pib.idx"})) << c.what;
        EXPECT_TRUE(machine_read(m, std::string("C:\\KVRSGT\\") + SAMPLE_SGT_DATA) == data) << c.what;
        EXPECT_TRUE(machine_read(m, "C:\\KVRSGT\\PIB.IDX") == index) << c.what;
    }
}
