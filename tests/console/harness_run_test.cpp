// The key-script harness as programs see it: real processes of one run.
#include "tests/console/run_util.h"
#include "tests/support/snaps.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks a key-script run from outside: small probe programs are started as real processes and
// judged by their output, by how they ended, and by the failures, snapshots and tones the run
// recorded. A test first calls script, which prepares run_ in a directory named after the test,
// then probe, which passes a list of step words as arguments together with the run's environment.
// Processes started one after another share the run, so a later one goes on with the keys and the
// clock where the earlier one left them.
class KeyScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::string(KVR_TEST_TMP) + "/console_harness/" + info->name();
        // Clears what an earlier execution of the same test left, so that old failures or
        // snapshots cannot be taken for new ones. A directory that does not exist yet is no error.
        fs::remove_all(dir_);
    }

    // A failed ASSERT_TRUE leaves this helper but not the test that called it; the test is marked
    // as failed and still goes on to its probes.
    void script(const std::string& text) { ASSERT_TRUE(keyrun_make(dir_, text, &run_)); }

    Ran probe(const std::vector<std::string>& steps, std::vector<std::string> env = {}) {
        std::vector<std::string> argv{CON_PROBE};
        argv.insert(argv.end(), steps.begin(), steps.end());
        std::vector<std::string> all = run_.env();
        // run_command drops inherited entries that these replace, but does not compare the given
        // entries with one another. A name set both by the run and by env would therefore reach
        // the program twice.
        all.insert(all.end(), env.begin(), env.end());
        return run_command(argv, all);
    }

    std::string dir_;
    KeyRun run_;
};

TEST_F(KeyScriptRun, ProcessesOneAfterAnotherKeepTheScriptsPlace) {
    script("# two programs, one script\n\"ab\" F10\nEsc Down*2\n");
    Ran first = probe({"keys", "2"});
    ASSERT_EQ(first.exit_code, 0);
    EXPECT_EQ(first.out, "key 97\nkey 98\n");
    Ran second = probe({"keys", "4"});
    ASSERT_EQ(second.exit_code, 0) << run_failed(run_.snaps);
    // The first process took 97 and 98, so this one starts at F10. Down*2 counts as two keys,
    // which makes four reads from the three names left.
    EXPECT_EQ(second.out, "key 324\nkey 27\nkey 336\nkey 336\n");
    EXPECT_EQ(run_failed(run_.snaps), "");
}

TEST_F(KeyScriptRun, PollsAndFlushesSeeOnlyAheadKeys) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> steps;
        const char* out;
    };
    // Ordinary keys are handed out only to a read, while @ahead keys also show to ready and peek.
    // In the snapshot case the first ready stops before @snap and gives 0, the read passes it and
    // takes Esc (27), and the next ready gives 0 again because just the ordinary Enter is left.
    const Case cases[] = {
        {"a flush passes over @ahead keys", "@ahead \"xy\" Esc\nEnter\n", {"flush", "key"}, "key 13\n"},
        {"a flush leaves ordinary keys", "Enter\n", {"flush", "key"}, "key 13\n"},
        {"a poll does not take ordinary keys", "Enter\n", {"ready", "peek", "key"}, "ready 0\npeek -1\nkey 13\n"},
        {"a poll sees @ahead keys", "@ahead Esc\nEnter\n", {"ready", "peek", "key", "key"},
         "ready 1\npeek 27\nkey 27\nkey 13\n"},
        {"a read takes @ahead keys first", "@ahead \"ab\"\nEnter\n", {"keys", "3"}, "key 97\nkey 98\nkey 13\n"},
        {"keys taken ahead are flushed", "@ahead Esc\nEnter\n", {"ready", "flush", "key"}, "ready 1\nkey 13\n"},
        {"a poll stops at a snapshot", "@snap s\n@ahead Esc\nEnter\n", {"ready", "key", "ready", "key"},
         "ready 0\nkey 27\nready 0\nkey 13\n"},
    };
    for (const Case& c : cases) {
        script(c.script);
        Ran r = probe(c.steps);
        EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << run_failed(run_.snaps);
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

TEST_F(KeyScriptRun, FailuresEndTheRunWithAReason) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> steps;
        const char* reason;
        const char* out;
    };
    const Case cases[] = {
        {"script used up", "Enter\n", {"keys", "2"}, "con_probe: the key script is used up while con_probe waits for a key",
         "key 13\n"},
        {"failed expectation", "@expect 3 2 \"Hello\"\nEnter\n", {"put", "3", "2", "Help!", "07", "key"},
         "con_probe: key script line 1: expected \"Hello\" at row 3 column 2, the screen shows \"Help!\"", ""},
        {"bad script", "Enter\nDwn\n", {"key"}, "line 2: unknown key name \"Dwn\"", ""},
    };
    for (const Case& c : cases) {
        script(c.script);
        Ran r = probe(c.steps);
        // run_command sets signal only when a signal ended the process; exit_code then stays at
        // -1.
        EXPECT_EQ(r.signal, SIGABRT) << c.what;
        // Output from before the failure must still arrive, such as "key 13" of the first case. An
        // abort need not flush stdio buffers, so the line has to leave the program before that.
        EXPECT_EQ(r.out, c.out) << c.what;
        std::string failed = run_failed(run_.snaps);
        EXPECT_NE(failed.find(c.reason), std::string::npos) << c.what << "\n" << failed;
        // The screen at the failure follows the reason.
        EXPECT_NE(failed.find("\ncursor "), std::string::npos) << c.what;
    }
}

TEST_F(KeyScriptRun, AMetExpectationLetsTheRunGoOn) {
    script("@expect 3 2 \"H\xc3\xa9llo\"\nEnter\n");
    // The script is written in UTF-8, where é is C3 A9, and the screen takes code page 437, where
    // it is 82. The expectation is met only if both are brought to the same character.
    Ran r = probe({"put", "3", "2", "H\x82llo", "07", "key"});
    EXPECT_EQ(r.exit_code, 0) << run_failed(run_.snaps);
    EXPECT_EQ(r.out, "key 13\n");
}

TEST_F(KeyScriptRun, SnapshotsHoldCharactersAttributesAndTheCursor) {
    script("@snap first\nEnter\n@snap second\nEnter\n");
    // C9 CD BB are the code page 437 bytes of ╔═╗. The steps before the first key make up the
    // snapshot "first"; hide and the "x" come after it and so belong to "second".
    Ran r = probe({"put", "0", "0", "\xC9\xCD\xBB", "1E", "put", "1", "78", "Hi!", "4F", "cursor", "5", "9", "0", "7",
                   "key", "hide", "put", "0", "1", "x", "70", "key"});
    ASSERT_EQ(r.exit_code, 0) << run_failed(run_.snaps);
    Snapshot s;
    ASSERT_TRUE(snap_read(run_.snaps, "first", &s));
    EXPECT_EQ(snap_text(s, 0, 0, 4), "╔═╗ ");
    EXPECT_EQ(snap_row(s, 1), std::string(78, ' ') + "Hi");  // clipped at column 79
    EXPECT_EQ(snap_attr(s, 0, 2), 0x1E);
    // Column 3 was never written, so it still has the default attribute, grey on black.
    EXPECT_EQ(snap_attr(s, 0, 3), 0x07);
    EXPECT_EQ(snap_attr(s, 1, 79), 0x4F);
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_col, 9);
    EXPECT_TRUE(s.cursor_block);
    EXPECT_TRUE(s.cursor_visible);
    ASSERT_TRUE(snap_read(run_.snaps, "second", &s));
    // Only the middle cell was overwritten; its neighbours stay from the first put, as the second
    // process step draws on the same screen.
    EXPECT_EQ(snap_text(s, 0, 0, 3), "╔x╗");
    EXPECT_EQ(snap_attr(s, 0, 1), 0x70);
    EXPECT_FALSE(s.cursor_visible);
}

TEST_F(KeyScriptRun, DiskAndPrinterDirectivesReachTheRunState) {
    // Directives take effect when the key after them is read. The second @disk stands behind the
    // first Enter, so the states asked for after one key still show the first diskette.
    script("@disk A: diskettes/one\n@printer LPT2 32\nEnter\n@disk A: /mnt/two\nEnter\n");
    Ran r = probe({"key", "state", "disk.A", "state", "printer.LPT2", "key", "state", "disk.A", "state", "disk.B"});
    ASSERT_EQ(r.exit_code, 0) << run_failed(run_.snaps);
    // A relative disk path is placed under the run's directory and an absolute one is kept. Drive
    // B was never set and reads as (none).
    EXPECT_EQ(r.out, "key 13\nstate disk.A " + run_.dir + "/diskettes/one\nstate printer.LPT2 32\nkey 13\n" +
                         "state disk.A /mnt/two\nstate disk.B (none)\n");
}

TEST_F(KeyScriptRun, VirtualClockRunsOnlyByWaitsAndAcrossPrograms) {
    script("");
    std::vector<std::string> env{"KVR_TODAY=1995-02-28", "KVR_TIME=23:59:59"};
    Ran r = probe({"now", "wait", "2000", "now", "ticks"}, env);
    ASSERT_EQ(r.exit_code, 0) << run_failed(run_.snaps);
    // Two seconds after 23:59:59 it is 00:00:01 on March 1, as 1995 is no leap year, and the
    // weekday goes from Tuesday (2) to Wednesday (3). Ticks count from midnight at about 18.2 a
    // second, so one second gives 18.
    EXPECT_EQ(r.out, "now 1995-02-28 23:59:59.00 2\nnow 1995-03-01 00:00:01.00 3\nticks 18\n");
    EXPECT_LT(r.real_ms, 1500.0) << "a two-second wait must take no real time";
    Ran next = probe({"wait", "250", "now"}, env);
    // The same settings are passed again but do not set the clock back: 250 ms are added to the
    // 00:00:01.00 reached by the first program.
    EXPECT_EQ(next.out, "now 1995-03-01 00:00:01.25 3\n");
}

// A bad clock setting is refused when the program starts (with its line on
// stderr), before the script is touched.
TEST_F(KeyScriptRun, BadClockSettingsRefuseTheStart) {
    script("");
    for (const char* bad : {"KVR_TODAY=1995-02-30", "KVR_TIME=12:60:00"}) {
        Ran r = probe({"now"}, {bad});
        EXPECT_EQ(r.signal, 0) << bad;
        // A refusal is an ordinary exit with code 99, unlike a script failure, which ends in
        // SIGABRT.
        EXPECT_EQ(r.exit_code, 99) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(run_failed(run_.snaps), "") << bad;
    }
}

// Outside a headless run the clock is the host's, moved to KVR_TODAY and
// KVR_TIME once and kept for the programs the run starts.
TEST(InteractiveClock, SettingsMoveTheHostClock) {
    Ran r = run_command({CON_PROBE, "now"}, {"KVR_KEYS=", "KVR_TODAY=1995-03-14", "KVR_TIME=", "KVR_CLOCK_OFFSET="});
    ASSERT_EQ(r.exit_code, 0);
    // The 15 characters are "now ", the ten of the date and a space; the time of day is left out
    // because it is the host's.
    EXPECT_EQ(r.out.substr(0, 15), "now 1995-03-14 ");
    // What a starting program hands on is taken as it is.
    Ran kept = run_command({CON_PROBE, "now"}, {"KVR_KEYS=", "KVR_TODAY=1995-03-14", "KVR_CLOCK_OFFSET=0"});
    // With an offset of 0 already handed on, KVR_TODAY is not applied again and the host's own
    // date shows.
    EXPECT_NE(kept.out.substr(0, 15), "now 1995-03-14 ");
    Ran time = run_command({CON_PROBE, "now"}, {"KVR_KEYS=", "KVR_TODAY=1988-12-31", "KVR_TIME=23:59:59",
                                                "KVR_CLOCK_OFFSET="});
    // At most a few seconds later than set, across midnight.
    EXPECT_TRUE(time.out.rfind("now 1988-12-31 23:59:5", 0) == 0 || time.out.rfind("now 1989-01-01 00:00:0", 0) == 0)
        << time.out;
}

TEST_F(KeyScriptRun, TonesAreRecorded) {
    script("");
    Ran r = probe({"tone", "200", "2", "tone", "500", "4"}, {"KVR_SOUND=off"});
    ASSERT_EQ(r.exit_code, 0);
    // Switching the sound off does not stop the recording; the pairs are frequency and length in
    // the order played.
    EXPECT_EQ(run_tones(run_.snaps), (std::vector<std::pair<int, int>>{{200, 2}, {500, 4}}));
}

// "T800,4;T0,10;": the second is a pause of ten ticks, not a tone.
TEST_F(KeyScriptRun, AToneOfFrequencyZeroIsAPause) {
    script("");
    Ran r = probe({"ticks", "tone", "800", "4", "tone", "0", "10", "ticks"}, {"KVR_SOUND=off"});
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(run_tones(run_.snaps), (std::vector<std::pair<int, int>>{{800, 4}}));
    unsigned before = 0, after = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "ticks %u\nticks %u", &before, &after), 2) << r.out;
    // One tick of leeway on either side of the ten-tick pause. The 4 ticks of the 800 tone must
    // not count: with them the difference would be 14.
    EXPECT_GE(after - before, 9u);
    EXPECT_LE(after - before, 11u);
}

TEST_F(KeyScriptRun, RelativeScriptPathHoldsForProgramsInOtherFolders) {
    script("Enter\nF1\n");
    std::string rel = fs::relative(run_.script, fs::current_path()).string();
    // The settings are written out here instead of taken from run_.env(), so that KVR_KEYS holds
    // the relative path.
    Ran first = run_command({CON_PROBE, "key"}, {"KVR_KEYS=" + rel, "KVR_SNAPS=" + run_.snaps});
    ASSERT_EQ(first.exit_code, 0) << run_failed(run_.snaps);
    // The next program runs elsewhere with the same relative setting.
    Ran second = run_command({"sh", "-c", std::string("cd / && exec ") + CON_PROBE + " key"},
                             {"KVR_KEYS=" + rel, "KVR_SNAPS=" + run_.snaps});
    EXPECT_EQ(second.exit_code, 0) << run_failed(run_.snaps);
    // From "/" the relative path no longer leads to the script, yet the second program must read
    // on at F1 (315) and not begin again at Enter.
    EXPECT_EQ(first.out + second.out, "key 13\nkey 315\n");
}

}  // namespace
