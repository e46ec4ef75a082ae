/*
 * Checks how DOS paths, drives and current directories map onto host folders. The fixture lays out
 * a machine folder with a C: and an L: drive, enters C:\KVRPOST and keeps the resolved root, from
 * which expected host paths are built. The mapping depends on the environment and working
 * directory of the whole process, so tests that change a drive setting or call chdir by hand run
 * dos_reload before they ask again. Drives are numbered from 0 for A:, so C: is 2 and L: is 11.
 */
#include "platform/dos/dos.h"

#include "platform/harness/harness_state.h"
#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string host_cwd()
{
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

class DosPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "ctl"));
        ASSERT_TRUE(machine_write(m, "L:\\X.DAT", "x"));
        // Written straight to the host folder to keep its mixed case: later tests expect Work.PBS
        // back in this exact spelling, while client.ctl and x.dat are expected in lower case.
        std::ofstream(machine_path(m, "C:\\KVRPOST") + "/Work.PBS") << "w";
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
        // Resolved, because getcwd reports a path free of symbolic links and the expected paths
        // are built from this one.
        root = fs::canonical(m.root).string();
    }
    // Folds status and path into one string, so a single comparison covers both: success gives the
    // host path, and a return code of 15 gives "error 15".
    std::string host(const char* path)
    {
        std::string h;
        const int rc = dos_hostpath(path, &h);
        return rc ? "error " + std::to_string(rc) : h;
    }
    Machine m;
    std::string root;
};

TEST_F(DosPaths, CurrentDriveAndDirectoryComeFromTheHostDirectory)
{
    EXPECT_EQ(dos_getdrive(), 2);
    std::string dir;
    ASSERT_EQ(dos_getcwd(2, &dir), 0);
    EXPECT_EQ(dir, "KVRPOST");
    ASSERT_EQ(dos_getcwd(11, &dir), 0);
    EXPECT_EQ(dir, "");   // other drives start at their root

    ASSERT_TRUE(machine_enter(m, "L:\\"));
    EXPECT_EQ(dos_getdrive(), 11);
}

TEST_F(DosPaths, TheDeepestDriveFolderHoldingTheDirectoryWins)
{
    fs::create_directories(root + "/c/kvrpost/inner/deep");
    // C:'s folder, root/c, holds this directory too, but D:'s lies deeper, so the drive is 3 and
    // the directory is what remains below inner, DEEP.
    ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST\\INNER\\DEEP", {"KVR_DRIVE_D=" + root + "/c/kvrpost/inner"}));
    EXPECT_EQ(dos_getdrive(), 3);
    std::string dir;
    ASSERT_EQ(dos_getcwd(3, &dir), 0);
    EXPECT_EQ(dir, "DEEP");
}

// The drive folders are compared as the folders they are, wherever the
// settings reach them through symbolic links; a drive's folder is resolved
// when the drive is first used, so a folder made after the start counts.
TEST_F(DosPaths, DriveFoldersReachedThroughLinksAndResolvedOnFirstUse)
{
    const std::string alias = root + "-alias";
    fs::create_symlink(root, alias);
    const std::string cfolder = root + "/c";
    ASSERT_EQ(chdir((cfolder + "/kvrpost").c_str()), 0);
    setenv("KVR_ROOT", alias.c_str(), 1);
    setenv("KVR_DRIVE_D", (alias + "/c/kvrpost").c_str(), 1);
    setenv("KVR_DRIVE_M", (root + "/m").c_str(), 1);
    dos_reload();
    EXPECT_EQ(dos_getdrive(), 3);   // the deeper folder, reached through the link
    // An explicit C: still goes through C:'s own folder although D: is current, and the result
    // carries the resolved root, not the alias.
    EXPECT_EQ(host("C:\\KVRPOST\\WORK.PBS"), root + "/c/kvrpost/Work.PBS");
    fs::create_directories(root + "/m");
    std::ofstream(root + "/m/later.txt") << "m";
    EXPECT_EQ(host("M:\\LATER.TXT"), root + "/m/later.txt");
    EXPECT_EQ(host("Q:\\X"), "error 15");
    unsetenv("KVR_DRIVE_D");
    unsetenv("KVR_DRIVE_M");
    fs::remove(alias);
}

// Drive folders under the machine folder found whatever they are: a link
// to a folder above the current one counts, as does a folder nested in
// another drive's; a name in capitals is not the drive's folder.
TEST_F(DosPaths, DriveFoldersOfTheMachineFolderAsTheyAre)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;   // name in the machine folder, target
        // Expected drive number. From c/kvrpost/inner, a link e to c/kvrpost beats C: and gives 4;
        // a link h to c only ties with C:, and the lower letter keeps it at 2.
        int drive;
    } cases[] = {
        {"plain", {}, 2},
        {"link to a deeper folder", {{"e", "c/kvrpost"}}, 4},
        {"link in capitals", {{"G", "c/kvrpost"}}, 2},
        {"link to the same folder", {{"h", "c"}}, 2},
        {"two links, the deeper wins", {{"e", "c"}, {"y", "c/kvrpost"}}, 24},
    };
    fs::create_directories(root + "/c/kvrpost/inner");
    for (const auto& c : cases) {
        for (const auto& l : c.links)
            fs::create_directory_symlink(root + "/" + l.second, root + "/" + l.first);
        ASSERT_EQ(chdir((root + "/c/kvrpost/inner").c_str()), 0);
        dos_reload();
        EXPECT_EQ(dos_getdrive(), c.drive) << c.what;
        for (const auto& l : c.links)
            fs::remove(root + "/" + l.first);
    }
}

// The drive settings as getenv reads them, over environments with the same
// name twice, empty values and names that only look like a drive's: the
// current drive and every fixed drive's folder.
TEST_F(DosPaths, DriveSettingsReadAsGetenvReadsThem)
{
    const std::string c = "KVR_DRIVE_C=" + root + "/c", d = "KVR_DRIVE_D=" + root + "/c/kvrpost";
    const std::string r = "KVR_ROOT=" + root, e = "KVR_DRIVE_E=" + root + "/l";
    const std::vector<std::vector<std::string>> cases = {
        {r},
        {r, d},
        {d, r, "KVR_DRIVE_D=" + root + "/l"},          // the first of a name counts
        {r, "KVR_DRIVE_D=", d},                         // empty: the machine folder's
        {"KVR_ROOT=", r, c, e},                         // empty root first: no root
        {r, "KVR_DRIVE_d=" + root + "/c/kvrpost"},      // names are exact
        {r, "KVR_DRIVE_DD=" + root + "/c/kvrpost", "KVR_DRIVE_D" + root},
        {"KVR_ROOTS=" + root + "/l", c, "KVR_DRIVE_Y=" + root + "/c/kvrpost", "PATH=/bin"},
        {"KVR_ROOTS=" + root + "/l", r, c},
        {"KVR_DRIVE_" + root, "KVR_=", r, "KVR_DRIVE_Z=" + root + "/l"},
    };
    // Gives D: a folder in the machine folder, so an empty KVR_DRIVE_D falls back to one that
    // exists. It does not hold the current directory, so that case expects C:, although a later
    // entry names c/kvrpost.
    fs::create_directories(root + "/d");
    char** saved = environ;
    for (const auto& env : cases) {
        std::string what;
        std::vector<char*> entries;
        std::vector<std::string> copies(env);
        for (std::string& v : copies) {
            // The array points into these copies, so they must not be resized and must live as
            // long as environ refers to them.
            entries.push_back(v.data());
            what += v + " ";
        }
        entries.push_back(nullptr);
        environ = entries.data();
        ASSERT_EQ(chdir((root + "/c/kvrpost").c_str()), 0);
        dos_reload();
        // the yardstick: each drive's folder as getenv gives it
        int want_drive = -1;
        size_t want_len = 0;
        // Starts at C:, as diskette drives follow the harness first. A drive's own setting comes
        // first, then for Z: the folder of the running program, and for other letters the folder
        // under KVR_ROOT; otherwise the folder stays empty.
        for (int i = 2; i < 26; ++i) {
            const std::string var = std::string("KVR_DRIVE_") + static_cast<char>('A' + i);
            std::string folder;
            if (const char* v = std::getenv(var.c_str()); v && *v)
                folder = v;
            else if (i == 25)
                folder = fs::canonical("/proc/self/exe").parent_path().string();
            else if (const char* rt = std::getenv("KVR_ROOT"); rt && *rt)
                folder = std::string(rt) + "/" + static_cast<char>('a' + i);
            std::error_code ec;
            const std::string want = folder.empty() ? "" : fs::canonical(folder, ec).string();
            EXPECT_EQ(dos_drive_folder(i), ec ? "" : want) << what << "drive " << i;
            const std::string cwd = root + "/c/kvrpost";
            // The slash keeps root/c from matching a sibling such as root/cx. A later drive must
            // be strictly longer to win, so on equal folders the lower letter stays.
            if (!ec && !want.empty() && (cwd == want || cwd.rfind(want + "/", 0) == 0) &&
                (want_drive < 0 || want.size() > want_len)) {
                want_drive = i;
                want_len = want.size();
            }
        }
        EXPECT_EQ(dos_getdrive(), want_drive) << what;
        // The entries die with this round of the loop, so environ must point elsewhere before
        // then.
        environ = saved;
    }
    dos_reload();
}

TEST_F(DosPaths, AProgramOutsideEveryDriveSaysSoAndEnds)
{
    ASSERT_EQ(chdir("/"), 0);
    dos_reload();
    // The call ends the process, so it runs in a child of the test; the exit code must be 99 and
    // the text must appear on standard error.
    EXPECT_EXIT(dos_getdrive(), ::testing::ExitedWithCode(99), "no drive of the emulated PC");
}

// A name that exists comes back in the host's own spelling, whichever case is asked for; a new one
// is given in lower case, cut to 8.3. Without a leading backslash, names start from the drive's
// current directory, here KVRPOST on C: and the root on L:.
TEST_F(DosPaths, NamesMapWithoutRegardToCaseAndNewOnesInLowerCase)
{
    const std::string post = root + "/c/kvrpost";
    struct Case {
        const char* dos;
        std::string host;
    } cases[] = {
        {"work.pbs", post + "/Work.PBS"},
        {"WORK.PBS", post + "/Work.PBS"},
        {"C:\\KVRPOST\\work.pbs", post + "/Work.PBS"},
        {"\\kvrpost\\WORK.pbs", post + "/Work.PBS"},
        {"c:/KvrPost/work.PBS", post + "/Work.PBS"},
        {".\\work.pbs", post + "/Work.PBS"},
        {"NEWFILE.TXT", post + "/newfile.txt"},
        {"..\\KVRMENU\\CLIENT.CTL", root + "/c/kvrmenu/client.ctl"},
        {"L:\\X.DAT", root + "/l/x.dat"},
        {"l:x.dat", root + "/l/x.dat"},
        {"verylongname.text", post + "/verylong.tex"},   // cut to 8.3 as DOS does
        {"ninechars.txt", post + "/ninechar.txt"},       // one past the 8 of the base
        {"eightchr.abcd", post + "/eightchr.abc"},
        {"NAME.", post + "/name"},
        {"C:\\", root + "/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host(c.dos), c.host) << c.dos;
}

// From C:\KVRPOST the first .. reaches the root and the second has nowhere to go, so the path is
// refused and not clamped to the root. Bad characters, a second dot and an empty base give the
// path error as well.
TEST_F(DosPaths, BadNamesAndPathsGiveTheirDosErrors)
{
    struct Case {
        const char* dos;
        int rc;
    } cases[] = {
        {"..\\..\\etc", DOS_ENOPATH},   // nothing leads above the drive's root
        {"\\..\\x", DOS_ENOPATH},
        {"nodir\\x.txt", DOS_ENOPATH},
        {"work.pbs\\x", DOS_ENOPATH},   // a file is no folder
        {"", DOS_ENOPATH},
        {"a*b.txt", DOS_ENOPATH},
        {"a?.txt", DOS_ENOPATH},
        {"a+b", DOS_ENOPATH},
        {"a b", DOS_ENOPATH},
        {"a;b", DOS_ENOPATH},
        {"a,b", DOS_ENOPATH},
        {"a<b", DOS_ENOPATH},
        {"a>b", DOS_ENOPATH},
        {"a|b", DOS_ENOPATH},
        {"a\"b", DOS_ENOPATH},
        {"a[b]", DOS_ENOPATH},
        {"a=b", DOS_ENOPATH},
        {"a.b.c", DOS_ENOPATH},
        {".txt", DOS_ENOPATH},
        {"a\x01", DOS_ENOPATH},
        {"Q:\\x", DOS_EDRIVE},
        {"1:\\x", DOS_EDRIVE},
        {"A:\\x", DOS_ENOTREADY},   // no diskette folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(host(c.dos), "error " + std::to_string(c.rc)) << c.dos;
}

TEST_F(DosPaths, SymbolicLinksCountOnlyInsideTheDrive)
{
    const std::string post = root + "/c/kvrpost";
    const std::string outside = root + "/outside";
    fs::create_directories(outside);
    fs::create_symlink(outside, post + "/out");
    fs::create_symlink(root + "/c/kvrmenu", post + "/in");
    // The target does not exist, so creating through this link would make a file outside the
    // drive.
    fs::create_symlink(outside + "/target.txt", post + "/evil.txt");
    // a sibling whose name begins with the drive folder's is outside too
    fs::create_directories(root + "/cx");
    fs::create_symlink(root + "/cx", post + "/sibling");

    EXPECT_EQ(host("in\\client.ctl"), post + "/in/client.ctl");
    EXPECT_EQ(host("out\\x"), "error 5");
    EXPECT_EQ(host("out"), "error 5");
    EXPECT_EQ(host("sibling\\x"), "error 5");
    EXPECT_EQ(host("sibling"), "error 5");
    uint16_t h;
    EXPECT_EQ(dos_creat("evil.txt", 0, &h), DOS_EACCES);
    EXPECT_FALSE(fs::exists(outside + "/target.txt"));
}

TEST_F(DosPaths, ChdirChangesTheDriveItNamesAndFollowsOnTheHost)
{
    ASSERT_EQ(dos_chdir("\\KVRMENU"), 0);
    std::string dir;
    ASSERT_EQ(dos_getcwd(2, &dir), 0);
    EXPECT_EQ(dir, "KVRMENU");
    EXPECT_EQ(host_cwd(), root + "/c/kvrmenu");
    EXPECT_EQ(host("client.ctl"), root + "/c/kvrmenu/client.ctl");

    fs::create_directories(root + "/l/sub");
    ASSERT_EQ(dos_chdir("L:\\SUB"), 0);   // L:'s directory, not the current drive
    EXPECT_EQ(dos_getdrive(), 2);
    EXPECT_EQ(host_cwd(), root + "/c/kvrmenu");
    EXPECT_EQ(host("L:y.dat"), root + "/l/sub/y.dat");

    // Each drive keeps its own directory, so switching to L: lands in SUB, set above while C: was
    // current, and the host directory moves only now.
    ASSERT_EQ(dos_setdrive(11), 0);
    EXPECT_EQ(dos_getdrive(), 11);
    EXPECT_EQ(host_cwd(), root + "/l/sub");

    EXPECT_EQ(dos_setdrive(16), DOS_EDRIVE);
    EXPECT_EQ(dos_chdir("C:\\NODIR"), DOS_ENOPATH);
    EXPECT_EQ(dos_chdir("C:\\KVRMENU\\CLIENT.CTL"), DOS_ENOPATH);
}

TEST_F(DosPaths, FoldersAreMadeInLowerCaseAndRemovedWithDosRules)
{
    ASSERT_EQ(dos_mkdir("NewDir"), 0);
    EXPECT_TRUE(fs::is_directory(root + "/c/kvrpost/newdir"));
    EXPECT_EQ(dos_mkdir("NEWDIR"), DOS_EACCES);
    EXPECT_EQ(dos_mkdir("nodir\\x"), DOS_ENOPATH);

    ASSERT_EQ(dos_chdir("newdir"), 0);
    EXPECT_EQ(dos_rmdir("\\kvrpost\\newdir"), DOS_ECURDIR);
    ASSERT_EQ(dos_chdir(".."), 0);
    // KVRPOST is current again and also holds files; being the current directory is the error
    // reported.
    EXPECT_EQ(dos_rmdir("\\kvrpost"), DOS_ECURDIR);
    EXPECT_EQ(dos_rmdir("\\kvrmenu"), DOS_EACCES);   // not empty
    EXPECT_EQ(dos_rmdir("newdir"), 0);
    EXPECT_EQ(dos_rmdir("newdir"), DOS_ENOPATH);
}

TEST_F(DosPaths, DisketteDrivesFollowTheHarnessBeforeTheSettings)
{
    fs::create_directories(root + "/a");
    fs::create_directories(root + "/disk2/data");
    EXPECT_EQ(host("A:\\X"), root + "/a/x");

    const std::string snaps = root + "/snaps";
    fs::create_directories(snaps);
    // harness_active only checks that KVR_KEYS is not empty, so the script itself need not exist.
    // KVR_SNAPS names the folder where harness_set keeps its state.
    setenv("KVR_KEYS", (snaps + "/script").c_str(), 1);
    setenv("KVR_SNAPS", snaps.c_str(), 1);
    ASSERT_EQ(dos_chdir("A:\\"), 0);
    // Takes effect without dos_reload: A: moves from root/a to disk2 on the next lookup.
    ASSERT_TRUE(harness_set("disk.A", root + "/disk2"));
    EXPECT_EQ(host("A:\\DATA"), root + "/disk2/data");
    ASSERT_EQ(dos_chdir("A:\\DATA"), 0);
    EXPECT_EQ(host("A:x"), root + "/disk2/data/x");

    // Another diskette: the drive starts again at its root.
    ASSERT_TRUE(harness_set("disk.A", root + "/a"));
    EXPECT_EQ(host("A:x"), root + "/a/x");

    // The harness value still ranks above root/a, which exists, so a missing folder means not
    // ready and no fallback.
    ASSERT_TRUE(harness_set("disk.A", root + "/missing"));
    EXPECT_EQ(host("A:x"), "error 21");
}

}  // namespace
