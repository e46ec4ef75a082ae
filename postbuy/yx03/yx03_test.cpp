// yx03 run as a real process in a fresh machine, against stub programs.
#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The tests look for these names in KVRPOST and also create them there. The first test expects 14
// files in a stub's log, so that number must follow the length of this list.
const char* const kWorkFiles[] = {
    "work.pbs", "work.pbh", "work.pbe", "work.psx", "work.pex", "work.pax", "work.pbm",
    "work.pmx", "work.px2", "work.px3", "work.msg", "work.uqx", "spts_wk.tmp", "link.$$$",
};

const char* const kPost = "C:\\KVRPOST";

// A fresh machine for each test, with stubs of the five programs installed beside the work files
// in KVRPOST.
class Yx03 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        for (const char* p : {"yx03a", "yx03b", "yx03c", "yx03e", "yx03f"})
            ASSERT_TRUE(machine_install_stub(m, std::string(kPost) + "\\" + p));
    }
    // Runs yx03 in \kvrpost\ with the programs' exit codes in order. The DOS
    // PATH names an empty folder, so only the stubs of \kvrpost\ can run.
    RunResult run(const std::vector<std::string>& plan, const std::vector<std::string>& args = {})
    {
        EXPECT_TRUE(stub_plan(m, kPost, plan));
        return machine_run(m, "yx03", args, kPost, {"KVR_PATH=C:\\KVRSPOT"});
    }
    std::vector<std::string> programs_run()
    {
        std::vector<std::string> out;
        for (const auto& r : stub_log(m, kPost))
            out.push_back(r.prog);
        return out;
    }
    std::vector<std::string> work_files_left()
    {
        std::vector<std::string> left;
        for (const char* w : kWorkFiles) {
            if (machine_exists(m, std::string(kPost) + "\\" + w))
                left.push_back(w);
        }
        return left;
    }
    // The assertion returns from this helper alone: after a failed write the test is marked failed
    // but its body goes on.
    void leave_work_files()
    {
        for (const char* w : kWorkFiles)
            ASSERT_TRUE(machine_write(m, std::string(kPost) + "\\" + w, "old"));
    }
    // Plan words that make a stub create the fourteen work files. The text ends in a blank, so a
    // caller can add "exit=50" or "signal=9" directly.
    static std::string touch_all()
    {
        std::string words;
        for (const char* w : kWorkFiles)
            words += std::string("touch=") + w + " ";
        return words;
    }
    Machine m;
};

using V = std::vector<std::string>;

TEST_F(Yx03, RunsTheProgramThatEachExitCodeNames)
{
    leave_work_files();   // from an earlier, broken session
    // Code 50 leads to yx03c, 60 to yx03b, 80 to yx03e, 90 to yx03f and 70 back to yx03a; 99 names
    // no program. The first stub creates the work files, so the second one can show that they
    // outlive a change of program.
    const RunResult r = run({touch_all() + "exit=50", "exit=70", "exit=60", "exit=70", "exit=80", "exit=70",
                             "exit=90", "exit=70", "exit=99"});
    ASSERT_FALSE(r.signaled);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(programs_run(), (V{"yx03a", "yx03c", "yx03a", "yx03b", "yx03a", "yx03e", "yx03a", "yx03f", "yx03a"}));
    const auto log = stub_log(m, kPost);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].files, V{});   // yx03a meets a clean directory
    EXPECT_EQ(log[1].files.size(), 14u);   // the work files live during the session
    EXPECT_EQ(work_files_left(), V{});     // and are gone after it
}

TEST_F(Yx03, AnyOtherCodeEndsTheSession)
{
    // 51 and 65 lie close to codes that do name a program, so the match has to be exact.
    for (const char* code : {"99", "0", "1", "51", "65", "100", "255"}) {
        // The log is removed before each turn, so that programs_run lists the programs of this
        // turn alone.
        fs::remove(machine_path(m, "C:\\KVRPOST\\STUB.LOG"));
        // The second plan entry should stay unused; a session that wrongly went on would log a
        // second program.
        const RunResult r = run({touch_all() + "exit=" + code, "exit=70"});
        EXPECT_EQ(r.exit_code, 0) << code;
        EXPECT_EQ(programs_run(), V{"yx03a"}) << code;
        EXPECT_EQ(work_files_left(), V{}) << code;
    }
    fs::remove(machine_path(m, "C:\\KVRPOST\\STUB.LOG"));
    run({"exit=60", "exit=0", "exit=70"});   // ended by yx03b
    EXPECT_EQ(programs_run(), (V{"yx03a", "yx03b"}));
}

TEST_F(Yx03, AnAbnormalEndEndsTheSession)
{
    // The work files are made by the program that is then killed, so the last clearing is tested
    // after an abnormal end too. The signal must reach neither the state nor the exit code of yx03
    // itself.
    for (const char* sig : {"6", "9", "15"}) {
        fs::remove(machine_path(m, "C:\\KVRPOST\\STUB.LOG"));
        const RunResult r = run({"exit=60", touch_all() + "signal=" + sig, "exit=70"});
        ASSERT_FALSE(r.signaled) << sig;
        EXPECT_EQ(r.exit_code, 0) << sig;
        EXPECT_EQ(programs_run(), (V{"yx03a", "yx03b"})) << sig;
        EXPECT_EQ(work_files_left(), V{}) << sig;
    }
}

TEST_F(Yx03, OnlyBigOrBIGAloneTurnsTheLargeModeOn)
{
    // The argument counts when it stands alone and is wholly in lower or upper case. yx03a_args is
    // what the yx03a stub should log: "BIG" is handed on as "big", and a refused argument as
    // nothing.
    struct Case {
        V args;
        const char* yx03a_args;
    } cases[] = {
        {{"big"}, "big"},   {{"BIG"}, "big"},       {{}, ""},
        {{"Big"}, ""},      {{"bIG"}, ""},          {{"big", "x"}, ""},
        {{"x", "big"}, ""}, {{"bigger"}, ""},       {{"BIG", "BIG"}, ""},
    };
    for (const auto& c : cases) {
        fs::remove(machine_path(m, "C:\\KVRPOST\\STUB.LOG"));
        const RunResult r = run({"exit=50", "exit=70", "exit=99"}, c.args);
        EXPECT_EQ(r.exit_code, 0);
        const auto log = stub_log(m, kPost);
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].args, c.yx03a_args) << testing::PrintToString(c.args);
        EXPECT_EQ(log[1].args, "") << "yx03c gets no argument";
        // The mode has to last for the session: the second yx03a, reached through 70 from yx03c,
        // gets the same argument as the first.
        EXPECT_EQ(log[2].args, c.yx03a_args) << "yx03a again";
    }
}

TEST_F(Yx03, AProgramThatCannotBeFoundEndsTheSessionWithErrorLoading)
{
    // With the first program gone no stub runs, yet yx03 still ends with 0 and clears the old work
    // files.
    fs::remove(machine_path(m, "C:\\KVRPOST\\YX03A"));
    leave_work_files();
    RunResult r = run({});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "\r\nError loading yx03a , rc = -1\r\n");
    EXPECT_EQ(work_files_left(), V{});

    // Now yx03a is back and its code 60 names the missing yx03b, so the failure comes in the
    // middle of a session.
    ASSERT_TRUE(machine_install_stub(m, "C:\\KVRPOST\\YX03A"));
    fs::remove(machine_path(m, "C:\\KVRPOST\\YX03B"));
    r = run({touch_all() + "exit=60", "exit=70"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "\r\nError loading yx03b , rc = -1\r\n");
    EXPECT_EQ(programs_run(), V{"yx03a"});
    EXPECT_EQ(work_files_left(), V{});
}

TEST_F(Yx03, ProgramsAreFoundInTheCurrentDirectoryBeforeThePath)
{
    // yx03a now stands in both folders and yx03c in KVRSPOT alone, which shows both the preference
    // and the fallback.
    ASSERT_TRUE(machine_install_stub(m, "C:\\KVRSPOT\\YX03A"));
    ASSERT_TRUE(machine_install_stub(m, "C:\\KVRSPOT\\YX03C"));
    fs::remove(machine_path(m, "C:\\KVRPOST\\YX03C"));
    ASSERT_TRUE(stub_plan(m, kPost, {"exit=50", "exit=70", "exit=99"}));
    // The fixture's run() names an empty folder as the path, so this test starts yx03 itself.
    // KVR_STUB_DIR names KVRPOST, where the plan was written and the log is read, also for the
    // stub that lives in KVRSPOT.
    const RunResult r = machine_run(m, "yx03", {}, kPost,
                                    {"KVR_PATH=C:\\KVRSPOT", "KVR_STUB_DIR=" + machine_path(m, kPost)});
    EXPECT_EQ(r.exit_code, 0);
    const auto log = stub_log(m, kPost);
    ASSERT_EQ(log.size(), 3u);
    const std::string post = fs::canonical(machine_path(m, kPost)).string();
    const std::string spot = fs::canonical(machine_path(m, "C:\\KVRSPOT")).string();
    EXPECT_EQ(log[0].exe, post + "/yx03a");
    EXPECT_EQ(log[1].exe, spot + "/yx03c");   // found along the path
    EXPECT_EQ(log[1].cwd, post);              // still run in KVRPOST
    EXPECT_EQ(log[2].exe, post + "/yx03a");
}

TEST_F(Yx03, AWorkFileThatCannotBeRemovedIsReportedAndStays)
{
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\LINK.$$$", "old"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\WORK.PBS", "old"));
    // Read-only stands for a file that DOS refuses to delete, which gives error 5, access denied.
    // WORK.PBS stays writable and must still go.
    ASSERT_EQ(chmod(machine_path(m, "C:\\KVRPOST\\LINK.$$$").c_str(), 0444), 0);
    const RunResult r = run({"exit=99"});
    EXPECT_EQ(r.exit_code, 0);
    // The message comes twice because the session clears the files at its start and again at its
    // end.
    EXPECT_EQ(r.out, "\r\nremove error, rc = 5\r\n\r\nremove error, rc = 5\r\n");
    EXPECT_EQ(programs_run(), V{"yx03a"});   // the session went on
    EXPECT_EQ(work_files_left(), V{"link.$$$"});
}

}  // namespace
