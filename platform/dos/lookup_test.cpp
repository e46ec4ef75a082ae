// Names looked up in host folders: which spelling a DOS name finds, that
// nothing is kept between calls, and how many host calls each service makes.
#include "platform/dos/dos.h"

#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DosLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\DATA.BIN", "0123456789"));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        post = fs::canonical(machine_path(m, "C:\\KVRPOST")).string();
    }
    // Each file holds its own host name, so a read tells which one was opened.
    void put(const std::string& dir, const std::string& name)
    {
        if (name.back() == '/') {
            fs::create_directories(dir + "/" + name.substr(0, name.size() - 1));
            return;
        }
        std::ofstream(dir + "/" + name) << name;
    }
    // What a DOS name opens: the content read, or "error N".
    static std::string opened(const std::string& dos)
    {
        uint16_t h;
        if (const int rc = dos_open(dos.c_str(), DOS_O_READ, &h))
            return "error " + std::to_string(rc);
        char buf[64];
        uint16_t n = 0;
        dos_read(h, buf, sizeof buf, &n);
        dos_close(h);
        return std::string(buf, n);
    }
    static std::string hostpath(const std::string& dos)
    {
        std::string h;
        const int rc = dos_hostpath(dos.c_str(), &h);
        return rc ? "error " + std::to_string(rc) : h;
    }
    Machine m;
    std::string post;
};

// The spelling in lower case (the one this layer makes) is found first; where
// it is missing, the spelling asked for; where that is missing too, the one
// spelling the folder holds. A folder is no file, and a link out of the drive
// counts only where it is the spelling found.
TEST_F(DosLookup, ANameFindsItsLowerCaseSpellingFirstThenTheOneAskedFor)
{
    fs::create_directories(m.root + "/outside");
    std::ofstream(m.root + "/outside/t.txt") << "outside";
    struct Case {
        std::vector<std::string> entries;   // "name/" a folder, "name>" a link out of the drive
        std::string asked;
        std::string found;                  // the name opened, or "error N"
    } cases[] = {
        {{"gamma.txt"}, "GAMMA.TXT", "gamma.txt"},
        {{"gamma.txt"}, "gamma.txt", "gamma.txt"},
        {{"GAMMA.TXT"}, "GAMMA.TXT", "GAMMA.TXT"},
        {{"GAMMA.TXT"}, "gamma.txt", "GAMMA.TXT"},
        {{"Gamma.Txt"}, "GAMMA.TXT", "Gamma.Txt"},
        {{"Gamma.Txt"}, "gAMMA.tXT", "Gamma.Txt"},
        {{"GAMMA.TXT", "gamma.txt"}, "GAMMA.TXT", "gamma.txt"},
        {{"Gamma.Txt", "gamma.txt", "GAMMA.TXT"}, "Gamma.Txt", "gamma.txt"},
        // no lower case: the spelling asked for, wherever the folder holds it
        {{"Gamma.TXT", "GAMMA.TXT", "gAMMA.TXT"}, "GAMMA.TXT", "GAMMA.TXT"},
        {{"Gamma.TXT", "GAMMA.TXT", "gAMMA.TXT"}, "gAMMA.TXT", "gAMMA.TXT"},
        {{"Gamma.TXT", "GAMMA.TXT", "gAMMA.TXT"}, "Gamma.TXT", "Gamma.TXT"},
        {{"GAMMA.TXT"}, "GAMMA.TX", "error 2"},
        {{"gamma.txt/"}, "GAMMA.TXT", "error 5"},
        {{"GAMMA.TXT/"}, "gamma.txt", "error 5"},
        {{"gamma.txt>"}, "GAMMA.TXT", "error 5"},
        {{"GAMMA.TXT>", "gamma.txt"}, "GAMMA.TXT", "gamma.txt"},
        {{"GAMMA.TXT>", "Gamma.txt"}, "GAMMA.TXT", "error 5"},
        {{}, "GAMMA.TXT", "error 2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string sub = "t" + std::to_string(++n);
        fs::create_directories(post + "/" + sub);
        for (const std::string& e : c.entries) {
            if (e.back() == '>')
                fs::create_symlink(m.root + "/outside/t.txt", post + "/" + sub + "/" + e.substr(0, e.size() - 1));
            else
                put(post + "/" + sub, e);
        }
        const std::string dos = "T" + std::to_string(n) + "\\" + c.asked;
        EXPECT_EQ(opened(dos), c.found) << dos;
        if (c.found.rfind("error", 0) != 0) {
            EXPECT_EQ(hostpath(dos), post + "/" + sub + "/" + c.found) << dos;
            EXPECT_EQ(opened("C:\\KVRPOST\\" + dos), c.found) << dos;
        }
    }
}

// Folders on the way are found the same way.
TEST_F(DosLookup, FoldersOnTheWayFindTheirSpellingTheSameWay)
{
    struct Case {
        std::vector<std::string> folders;
        std::string asked;
        std::string found;
    } cases[] = {
        {{"sub"}, "SUB", "sub"},
        {{"SUB"}, "sub", "SUB"},
        {{"SUB", "sub"}, "SUB", "sub"},
        {{"Sub", "SUB"}, "SUB", "SUB"},
        {{"Sub"}, "sUB", "Sub"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string top = "u" + std::to_string(++n);
        for (const std::string& f : c.folders) {
            fs::create_directories(post + "/" + top + "/" + f);
            put(post + "/" + top + "/" + f, "x.dat");
        }
        const std::string dos = "U" + std::to_string(n) + "\\" + c.asked + "\\X.DAT";
        EXPECT_EQ(hostpath(dos), post + "/" + top + "/" + c.found + "/x.dat") << dos;
        EXPECT_EQ(opened(dos), "x.dat") << dos;
    }
}

// Nothing is kept from one call to the next: what another program made,
// removed or renamed in between is what the next call sees.
TEST_F(DosLookup, WhatAnotherProgramChangesBetweenTwoCallsIsSeen)
{
    const std::string d = post;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string found;   // what "REPORT.DAT" opens after the change
    } steps[] = {
        {"nothing there", [] {}, "error 2"},
        {"made in capitals", [&] { put(d, "REPORT.DAT"); }, "REPORT.DAT"},
        {"made in lower case beside it", [&] { put(d, "report.dat"); }, "report.dat"},
        {"lower case removed", [&] { fs::remove(d + "/report.dat"); }, "REPORT.DAT"},
        {"renamed to mixed case", [&] {
             fs::rename(d + "/REPORT.DAT", d + "/Report.Dat");
             put(d, "Report.Dat");
         }, "Report.Dat"},
        {"replaced by a folder", [&] {
             fs::remove(d + "/Report.Dat");
             fs::create_directories(d + "/report.dat");
         }, "error 5"},
        {"folder removed", [&] { fs::remove(d + "/report.dat"); }, "error 2"},
        {"made again in lower case", [&] { put(d, "report.dat"); }, "report.dat"},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(opened("REPORT.DAT"), s.found) << s.what;
        EXPECT_EQ(opened("C:\\KVRPOST\\REPORT.DAT"), s.found) << s.what;
        uint16_t attr;
        EXPECT_EQ(dos_getattr("report.dat", &attr) == DOS_OK, s.found.rfind("error 2", 0) != 0) << s.what;
    }
    // A new name goes to the spelling already there, whichever that is now.
    fs::remove(d + "/report.dat");
    put(d, "Report.DAT");
    uint16_t h, n;
    ASSERT_EQ(dos_creat("REPORT.DAT", 0, &h), DOS_OK);
    ASSERT_EQ(dos_write(h, "new", 3, &n), DOS_OK);
    ASSERT_EQ(dos_close(h), DOS_OK);
    EXPECT_FALSE(fs::exists(d + "/report.dat"));
    EXPECT_EQ(opened("report.dat"), "new");
    fs::remove(d + "/Report.DAT");
    ASSERT_EQ(dos_creat("REPORT.DAT", 0, &h), DOS_OK);
    ASSERT_EQ(dos_close(h), DOS_OK);
    EXPECT_TRUE(fs::exists(d + "/report.dat"));
}

// A current directory that went away: every name below it is a path not found.
TEST_F(DosLookup, ACurrentDirectoryThatWentAwayIsAPathNotFound)
{
    fs::create_directories(post + "/sub");
    ASSERT_EQ(dos_chdir("SUB"), DOS_OK);
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"removed", [&] { fs::remove(post + "/sub"); }},
        {"a file in its place", [&] { std::ofstream(post + "/sub") << "f"; }},
    };
    for (const Case& c : cases) {
        c.change();
        uint16_t h, attr;
        DosFind f;
        EXPECT_EQ(dos_open("DATA.BIN", DOS_O_READ, &h), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_creat("NEW.DAT", 0, &h), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_delete("DATA.BIN"), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_getattr("DATA.BIN", &attr), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_findfirst("*.*", 0, &f), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_findfirst("DATA.BIN", 0, &f), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_open("..\\DATA.BIN", DOS_O_READ, &h), DOS_ENOPATH) << c.what;
        EXPECT_EQ(dos_open("C:\\KVRPOST\\DATA.BIN", DOS_O_READ, &h), DOS_OK) << c.what;
        EXPECT_EQ(dos_close(h), DOS_OK);
        fs::remove(post + "/sub");
    }
    EXPECT_FALSE(fs::exists(post + "/new.dat"));
}

#if defined(__x86_64__)

bool file_call(long nr)
{
    switch (nr) {
    case SYS_open:
    case SYS_openat:
    case SYS_close:
    case SYS_stat:
    case SYS_lstat:
    case SYS_fstat:
    case SYS_newfstatat:
    case SYS_statx:
    case SYS_access:
    case SYS_faccessat:
    case SYS_faccessat2:
    case SYS_getdents64:
    case SYS_readlink:
    case SYS_readlinkat:
    case SYS_read:
    case SYS_pread64:
    case SYS_write:
    case SYS_pwrite64:
    case SYS_lseek:
    case SYS_fcntl:
    case SYS_ftruncate:
    case SYS_utimensat:
    case SYS_unlink:
    case SYS_unlinkat:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_chmod:
    case SYS_fchmodat:
    case SYS_mkdir:
    case SYS_mkdirat:
        return true;
    default:
        return false;
    }
}

// The host calls on files that `work` makes, counted by tracing a child that
// runs it between two marks (a system call nothing else here makes). -1 when
// the child cannot be traced.
int host_calls(const std::function<void()>& work)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(3);
        raise(SIGSTOP);
        syscall(SYS_getpgid, 0);
        work();
        syscall(SYS_getpgid, 0);
        _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
        return -1;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int marks = 0, count = 0;
    bool entry = true;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) != 0)
            return -1;
        if (waitpid(pid, &status, 0) != pid)
            return -1;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80))
            continue;
        if (entry) {
            user_regs_struct regs {};
            ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            const long nr = static_cast<long>(regs.orig_rax);
            if (nr == SYS_getpgid)
                ++marks;
            else if (marks == 1 && file_call(nr))
                ++count;
        }
        entry = !entry;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && marks == 2 ? count : -1;
}

// Each service asks the host only what its answer needs: a name there in
// lower case costs one look, one in capitals two, a missing one the two and
// one read of the folder, and what was just looked up is not looked at again.
TEST_F(DosLookup, EachServiceMakesOnlyTheHostCallsItsAnswerNeeds)
{
    fs::create_directories(post + "/sub");
    put(post, "OTHER.DAT");
    // The drives, the current directory and the local time are found once,
    // before the count.
    uint16_t attr, h;
    ASSERT_EQ(dos_getattr("DATA.BIN", &attr), DOS_OK);
    ASSERT_EQ(dos_creat("SCRATCH.DAT", 0, &h), DOS_OK);
    ASSERT_EQ(dos_close(h), DOS_OK);
    ASSERT_EQ(dos_delete("SCRATCH.DAT"), DOS_OK);
    struct Case {
        const char* what;
        std::function<void()> work;
        int calls;
    } cases[] = {
        {"open and close a lower-case name", [] {
             uint16_t h;
             if (dos_open("DATA.BIN", DOS_O_READ, &h) == DOS_OK)
                 dos_close(h);
         }, 3},   // look, open, close
        {"open through a folder", [] {
             uint16_t h;
             if (dos_open("C:\\KVRPOST\\SUB\\..\\DATA.BIN", DOS_O_RDWR, &h) == DOS_OK)
                 dos_close(h);
         }, 5},   // kvrpost, sub, data.bin, open, close
        {"read a file whole", [] {
             uint16_t h, n;
             char buf[64];
             if (dos_open("data.bin", DOS_O_READ, &h) == DOS_OK) {
                 dos_read(h, buf, sizeof buf, &n);
                 dos_read(h, buf, sizeof buf, &n);
                 dos_close(h);
             }
         }, 5},   // look, open, a read that comes short, the read at the end, close
        {"open a missing name", [] {
             uint16_t h;
             dos_open("MISSING.DAT", DOS_O_READ, &h);
         }, 6},   // look in lower case, as asked, the folder: open, two reads, close
        {"open a name in capitals", [] {
             uint16_t h;
             if (dos_open("OTHER.DAT", DOS_O_READ, &h) == DOS_OK)
                 dos_close(h);
         }, 4},   // look in lower case, as asked, open, close
        {"attributes", [] {
             uint16_t a;
             dos_getattr("DATA.BIN", &a);
         }, 1},
        {"make a new file", [] {
             uint16_t h;
             if (dos_creat("NEW.DAT", 0, &h) == DOS_OK)
                 dos_close(h);
         }, 9},   // two looks, the folder, open, date, close
        {"make an existing file anew", [] {
             uint16_t h;
             if (dos_creat("NEW.DAT", 0, &h) == DOS_OK)
                 dos_close(h);
         }, 4},   // look, open, date, close
        {"delete", [] { dos_delete("NEW.DAT"); }, 2},
        {"delete a missing name", [] { dos_delete("NEW.DAT"); }, 6},
        {"find one name", [] {
             DosFind f;
             dos_findfirst("DATA.BIN", 0, &f);
         }, 6},   // look in capitals, the folder, the entry
    };
    for (const Case& c : cases) {
        const int n = host_calls(c.work);
        if (n < 0)
            GTEST_SKIP() << "no tracing here";
        EXPECT_EQ(n, c.calls) << c.what;
        c.work();   // the same in this process, for the next case
    }
}

#endif

}  // namespace
