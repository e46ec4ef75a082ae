/*
 * Runs the program search and the starting of children against a throw-away machine whose drives
 * are host folders. Most tests install stub programs at DOS paths, start them by name, and read
 * back from the stubs' log which file ran, with what arguments and in which folder. A plan file
 * tells a stub how to end, which is how exit codes and signals are produced. The last test uses a
 * shell script instead, to move the virtual clock from a child. Settings travel through
 * environment variables, so tests that change them do so before the call under test.
 */
#include "platform/dos/dos.h"

#include "platform/console/headless.h"
#include "platform/harness/harness_state.h"

#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DosExec : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root is made canonical because it is compared with the folder and program paths that
        // the stubs log.
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        root = fs::canonical(m.root).string();
        // The stubs log to a fixed host folder, so their log is found in C:\KVRPOST even when a
        // child runs elsewhere. L:\ONE comes before L:\TWO in the search.
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST",
                                  {"KVR_STUB_DIR=" + root + "/c/kvrpost", "KVR_PATH=L:\\ONE;L:\\TWO"}));
    }
    void stub(const std::string& dos_path) { ASSERT_TRUE(machine_install_stub(m, dos_path)); }
    void plain_file(const std::string& dos_path) { ASSERT_TRUE(machine_write(m, dos_path, "not a program")); }
    // Turns an error into text such as "error 2", so that one table can hold both paths and
    // failures.
    std::string found(const char* program)
    {
        std::string host;
        const int rc = dos_findprogram(program, &host);
        return rc ? "error " + std::to_string(rc) : host;
    }
    std::string at(const std::string& dos_path) { return machine_path(m, dos_path); }
    Machine m;
    std::string root;
};

TEST_F(DosExec, SearchesTheCurrentDirectoryThenEachPathEntry)
{
    // YX03A is in all three folders, so the result shows the order; YX03B is only in the last, so
    // the search must get that far.
    stub("C:\\KVRPOST\\YX03A");
    stub("L:\\ONE\\YX03A");
    stub("L:\\TWO\\YX03A");
    stub("L:\\TWO\\YX03B");
    plain_file("C:\\KVRPOST\\YX03C");   // not executable: does not count
    stub("L:\\TWO\\YX03C");
    fs::create_directories(at("C:\\KVRPOST\\YX03E"));   // a folder does not count
    stub("L:\\ONE\\YX03E");
    stub("C:\\KVRMENU\\MENU");
    struct Case {
        const char* program;
        std::string host;
    } cases[] = {
        {"yx03a", at("C:\\KVRPOST\\YX03A")},
        {"YX03A", at("C:\\KVRPOST\\YX03A")},
        {"yx03a.exe", at("C:\\KVRPOST\\YX03A")},
        {"YX03A.COM", at("C:\\KVRPOST\\YX03A")},
        {"yx03b", at("L:\\TWO\\YX03B")},
        {"yx03c", at("L:\\TWO\\YX03C")},
        {"yx03e", at("L:\\ONE\\YX03E")},
        {"L:\\TWO\\yx03a", at("L:\\TWO\\YX03A")},   // a path: that folder only
        {"\\kvrmenu\\menu.exe", at("C:\\KVRMENU\\MENU")},
        {"\\kvrmenu\\yx03a", "error 2"},
        {"menu", "error 2"},                         // not on the path
        {"yx03a.bat", "error 2"},                    // only .COM and .EXE run
        {"nothere", "error 2"},
        {"Q:\\yx03a", "error 15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.program), c.host) << c.program;
}

TEST_F(DosExec, PathEntriesJoinAsDosJoinsThem)
{
    stub("C:\\YX03F");   // root of the current drive
    stub("L:\\YX03G");   // current directory of L:
    stub("L:\\TOOLS\\YX03H");
    // Three entries: an empty one, a bare drive and one that ends in a backslash. They join to
    // \yx03f, L:yx03g and L:\TOOLS\yx03h.
    setenv("KVR_PATH", ";L:;L:\\TOOLS\\", 1);
    EXPECT_EQ(found("yx03f"), at("C:\\YX03F"));
    EXPECT_EQ(found("yx03g"), at("L:\\YX03G"));
    EXPECT_EQ(found("yx03h"), at("L:\\TOOLS\\YX03H"));
}

// An entry of `len` characters on C: made of folders of at most 8 letters.
std::string entry_of_length(size_t len)
{
    std::string e = "C:\\";
    size_t left = len - e.size();
    // For 54, 51 characters are left after "C:\"; five folders of 9 take 45 and six E's finish it.
    // The loop stops with at least one character left, so the entry never ends in a backslash.
    while (left > 9) {
        e += "DDDDDDDD\\";
        left -= 9;
    }
    return e + std::string(left, 'E');
}

TEST_F(DosExec, AJoinedNameOf65CharactersIsSkipped)
{
    for (size_t len : {54u, 55u}) {
        const std::string entry = entry_of_length(len);
        ASSERT_EQ(entry.size(), len);
        stub(entry + "\\YX03A");
        setenv("KVR_PATH", entry.c_str(), 1);
        // entry + "\yx03a.COM" is 64 characters for the first, 65 for the second
        EXPECT_EQ(found("yx03a"), len == 54 ? at(entry + "\\YX03A") : "error 2") << len;
    }
}

TEST_F(DosExec, RunsTheProgramWithItsArgumentsAndNoShell)
{
    stub("C:\\KVRPOST\\YX03A");
    stub("L:\\TWO\\YX03B");
    DosExecResult r;
    // A shell would expand or split on each of the first four arguments; they must arrive as
    // written.
    ASSERT_EQ(dos_exec("yx03a", {"$HOME", "a;b", "*", "`x`", "big"}, &r), 0);
    ASSERT_EQ(dos_chdir("\\KVRMENU"), 0);
    ASSERT_EQ(dos_exec("YX03B", {}, &r), 0);
    const auto log = stub_log(m, "C:\\KVRPOST");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].prog, "yx03a");
    EXPECT_EQ(log[0].args, "$HOME a;b * `x` big");
    // prog keeps the spelling of the call, while exe is the file the search found.
    EXPECT_EQ(log[0].exe, root + "/c/kvrpost/yx03a");
    EXPECT_EQ(log[0].cwd, root + "/c/kvrpost");
    EXPECT_EQ(log[1].prog, "YX03B");
    EXPECT_EQ(log[1].exe, root + "/l/two/yx03b");
    EXPECT_EQ(log[1].cwd, root + "/c/kvrmenu");   // the child starts in the DOS current directory
    EXPECT_EQ(dos_exec("nothere", {}, &r), DOS_ENOENT);
}

TEST_F(DosExec, GivesTheExitCodeAndTheWayTheProgramEnded)
{
    stub("C:\\KVRPOST\\YX03A");
    // A child ended by a signal reports exit code 0, so only `abnormal` and `signal` tell it from
    // a normal end.
    struct Case {
        const char* plan;
        int code;
        bool abnormal;
        int signal;
    } cases[] = {
        {"exit=0", 0, false, 0},
        {"exit=60", 60, false, 0},
        {"exit=255", 255, false, 0},
        {"signal=6", 0, true, SIGABRT},
        {"signal=9", 0, true, SIGKILL},
        {"signal=15", 0, true, SIGTERM},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(stub_plan(m, "C:\\KVRPOST", {c.plan}));
        DosExecResult r;
        ASSERT_EQ(dos_exec("yx03a", {}, &r), 0) << c.plan;
        EXPECT_EQ(r.exit_code, c.code) << c.plan;
        EXPECT_EQ(r.abnormal, c.abnormal) << c.plan;
        EXPECT_EQ(r.signal, c.signal) << c.plan;
    }
}

TEST_F(DosExec, AFileThatCannotBeStartedGivesWayToTheNextFolder)
{
    plain_file("C:\\KVRPOST\\YX03A");
    ASSERT_EQ(chmod(at("C:\\KVRPOST\\YX03A").c_str(), 0755), 0);   // executable, but no program
    DosExecResult r;
    // The file passes the search because of its execute bit and fails only when started. With no
    // other candidate, that error is what the caller gets.
    EXPECT_EQ(dos_exec("yx03a", {}, &r), DOS_EBADFMT);
    stub("L:\\TWO\\YX03A");
    ASSERT_EQ(dos_exec("yx03a", {}, &r), 0);
    const auto log = stub_log(m, "C:\\KVRPOST");
    // One entry: the first call started nothing, and the second went on to the stub in L:\TWO.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].exe, root + "/l/two/yx03a");
}

// The hooks are plain function pointers, so their lambdas cannot capture and must count in
// globals.
int hooks_before = 0, hooks_after = 0;

TEST_F(DosExec, TheChildGetsTheRestOfTheMemoryAndTheHooksRunAroundIt)
{
    stub("C:\\KVRPOST\\YX03A");
    setenv("KVR_MEMORY", "400", 1);
    dos_reload();
    void* block;
    // 100 * 64 paragraphs of 16 bytes are 100 KB; of the 400 KB set above, the child must be told
    // 300.
    ASSERT_EQ(dos_allocmem(100 * 64, &block), 0);
    dos_set_exec_hooks([] { ++hooks_before; }, [] { ++hooks_after; });
    DosExecResult r;
    ASSERT_EQ(dos_exec("yx03a", {}, &r), 0);
    // The hooks belong to the whole process and would otherwise also run in later tests.
    dos_set_exec_hooks(nullptr, nullptr);
    EXPECT_EQ(hooks_before, 1);
    EXPECT_EQ(hooks_after, 1);
    const auto log = stub_log(m, "C:\\KVRPOST");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].mem, "300");
    dos_freemem(block);
}

// The virtual clock this process keeps must be what the run's state file says
// after each step: its own waits, a child that moved the clock, a child that
// did not.
TEST_F(DosExec, TheVirtualClockFollowsTheStateFileAcrossChildren)
{
    const std::string snaps = root + "/snaps";
    fs::create_directories(snaps);
    std::ofstream(root + "/keys").close();
    setenv("KVR_KEYS", (root + "/keys").c_str(), 1);
    setenv("KVR_SNAPS", snaps.c_str(), 1);
    // A child that sets the clock to its argument (or leaves it alone).
    const std::string setter = at("C:\\KVRPOST\\SETCLOCK");
    // Without an argument the script leaves the state file alone. Otherwise it copies all but the
    // clock line, adds the new one and moves the copy into place, so the other state is kept.
    std::ofstream(setter) << "#!/bin/sh\n"
                             "[ -n \"$1\" ] || exit 0\n"
                             "grep -v '^clock.ms ' \"$KVR_SNAPS/keys.state\" > \"$KVR_SNAPS/keys.new\"\n"
                             "echo \"clock.ms $1\" >> \"$KVR_SNAPS/keys.new\"\n"
                             "mv \"$KVR_SNAPS/keys.new\" \"$KVR_SNAPS/keys.state\"\n";
    fs::permissions(setter, fs::perms::owner_all);

    struct Step {
        int64_t wait;        // this process waits so long, or
        const char* child;   // a child sets the clock ("" leaves it)
        int64_t want;
    };
    // The waits add to whatever the last child left: 4000 + 250 = 4250, and 10 + 5 = 15. The child
    // that sets 10 after 4250 shows that the clock may also go back, and its repeat that setting
    // the same value changes nothing.
    const Step steps[] = {
        {0, nullptr, 0},     {1500, nullptr, 1500}, {0, "4000", 4000}, {250, nullptr, 4250},
        {0, "", 4250},       {0, "10", 10},         {0, "10", 10},     {5, nullptr, 15},
    };
    for (const Step& st : steps) {
        if (st.child) {
            DosExecResult r;
            std::vector<std::string> args;
            if (*st.child)
                args.push_back(st.child);
            ASSERT_EQ(dos_exec("setclock", args, &r), 0);
            ASSERT_EQ(r.exit_code, 0);
        } else if (st.wait) {
            headless_advance_ms(st.wait);
        }
        std::string kept;
        // A state file without the key counts as 0, the value wanted at the first step.
        const int64_t in_file = harness_get("clock.ms", &kept) ? std::atoll(kept.c_str()) : 0;
        EXPECT_EQ(in_file, st.want);
        // This reads the clock kept in the process; it follows a child only because spawn_wait
        // makes it forget its value after the wait.
        EXPECT_EQ(headless_elapsed_ms(), st.want) << "after " << (st.child ? st.child : "a wait");
    }
    unsetenv("KVR_KEYS");
    unsetenv("KVR_SNAPS");
}

}  // namespace
