// A setting given a value the PC cannot take ends the program at once with one
// line naming it, before anything is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/console/run_util.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

// One refused setting: the NAME=value entry handed to the program and the complete error output it
// must cause.
struct Bad {
    const char* setting;
    const char* line;   // what stderr must hold, whole
};

// The cases sit on the edges of what is accepted. 1989-02-29 has the right shape but 1989 is no
// leap year, 1979-12-31 is one day before the range, and 641 is one block above it.
const Bad kBad[] = {
    {"KVR_TODAY=15.11.1989", "KVR_TODAY \"15.11.1989\" is not a date YYYY-MM-DD of 1980 to 2099\n"},
    {"KVR_TODAY=1989-02-29", "KVR_TODAY \"1989-02-29\" is not a date YYYY-MM-DD of 1980 to 2099\n"},
    {"KVR_TODAY=1979-12-31", "KVR_TODAY \"1979-12-31\" is not a date YYYY-MM-DD of 1980 to 2099\n"},
    {"KVR_TIME=25:00:00", "KVR_TIME \"25:00:00\" is not a time HH:MM:SS\n"},
    {"KVR_TIME=9:30", "KVR_TIME \"9:30\" is not a time HH:MM:SS\n"},
    {"KVR_VIDEO=color", "KVR_VIDEO \"color\" is neither mono nor colour\n"},
    {"KVR_MEMORY=641", "KVR_MEMORY \"641\" is not a number of 1-KB blocks from 0 to 640\n"},
    {"KVR_MEMORY=400k", "KVR_MEMORY \"400k\" is not a number of 1-KB blocks from 0 to 640\n"},
    {"KVR_MEMORY=-1", "KVR_MEMORY \"-1\" is not a number of 1-KB blocks from 0 to 640\n"},
    {"KVR_LPT1_STATUS=256", "KVR_LPT1_STATUS \"256\" is not a printer status byte from 0 to 255\n"},
    {"KVR_LPT3_STATUS=ready", "KVR_LPT3_STATUS \"ready\" is not a printer status byte from 0 to 255\n"},
};

// Gives each test a machine of its own, which the Machine destructor removes. keys holds the
// settings of the latest run, so drawn() speaks for that run.
class Settings : public ::testing::Test {
protected:
    // machine_make reports failure by an empty root; the fatal assertion here makes GoogleTest
    // skip the test body, so no path is built from an empty root.
    void SetUp() override {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
    }
    // The entries in extra come after the fixed date, and machine_run lets the later of two
    // entries with one name win: KVR_TODAY=2099-12-31 in extra replaces 1989-11-15.
    RunResult run(const std::string& program, const std::vector<std::string>& extra) {
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", "@snap first\nEsc\nEsc\nEsc\n", &keys));
        std::vector<std::string> env = keys.env();
        env.push_back("KVR_TODAY=1989-11-15");
        env.insert(env.end(), extra.begin(), extra.end());
        return machine_run(m, program, {}, "C:\\KVRPOST", env, 30);
    }
    // The script asks for the snapshot before its first Esc, so first.txt shows that the program
    // got as far as taking keys.
    bool drawn() { return std::filesystem::exists(keys.snaps + "/first.txt"); }
    Machine m;
    KeyRun keys;
};

TEST_F(Settings, EachBadValueIsRefusedBeforeTheScreenOpens) {
    for (const char* program : {"yx03a", "yx03"}) {
        for (const Bad& b : kBad) {
            RunResult r = run(program, {b.setting});
            EXPECT_FALSE(r.signaled) << program << " " << b.setting;
            EXPECT_EQ(r.exit_code, 99) << program << " " << b.setting;
            // The whole of stderr is compared, so a second message or a missing line end fails the
            // case too.
            EXPECT_EQ(r.err, b.line) << program << " " << b.setting;
            EXPECT_EQ(r.out, "") << program << " " << b.setting;
            EXPECT_FALSE(drawn()) << program << " " << b.setting;
            EXPECT_EQ(run_failed(keys.snaps), "") << program << " " << b.setting;
        }
    }
}

// Covers both ends of the ranges (0 and 640 blocks, the last second of a day, the last day of
// 2099) and mixed letter case in the video names.
TEST_F(Settings, GoodValuesAndTheirSpellingsAreTaken) {
    const std::vector<std::vector<std::string>> good = {
        {"KVR_VIDEO=MONO", "KVR_MEMORY=0", "KVR_LPT2_STATUS=176", "KVR_TIME=23:59:59"},
        {"KVR_VIDEO=Colour", "KVR_MEMORY=640", "KVR_LPT1_STATUS=0", "KVR_TODAY=2099-12-31"},
        {"KVR_VIDEO=", "KVR_MEMORY=", "KVR_LPT1_STATUS=", "KVR_TIME="},
    };
    for (const auto& settings : good) {
        RunResult r = run("yx03a", settings);
        // The exit code is not checked here: what counts is that no complaint names a setting and
        // that the first snapshot was taken.
        EXPECT_EQ(r.err.find("KVR_"), std::string::npos) << settings[0] << ": " << r.err;
        EXPECT_TRUE(drawn()) << settings[0] << " " << settings[1];
    }
}

}  // namespace

namespace {

// The sample generator takes a folder relative to where it is started.
TEST(SampleData, ARelativeFolderIsTakenAsGiven) {
    const std::string dir = std::string(KVR_TEST_TMP) + "/start_relative";
    // Leftovers of an earlier run would satisfy the exists checks below, so the folder starts out
    // empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    Ran r = run_command({bin_dir() + "/sampledata", "pc"}, {"KVR_ROOT="});
    // The current folder belongs to the whole test process, so it is put back before the checks;
    // dir is needed in full there because they no longer run inside it.
    std::filesystem::current_path(was);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/pc/c/kvrpost/atl89buy.pbh"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/pc/c/kvrmenu/client.ctl"));
}

}  // namespace
