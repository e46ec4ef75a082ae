/*
 * Checks DOS wildcard matching and directory search. The matcher is tested on bare strings; the
 * searches run against real host files that a fixture lays out in a newly made machine, whose
 * C:\KVRPOST becomes the current directory. Each search starts with dos_findfirst, which fills a
 * DosFind with the first match, and goes on with dos_findnext on the same DosFind until no more
 * files are reported. Expected lists are compared in order, so a change in sorting fails these
 * tests as surely as a wrong match.
 */
#include "platform/dos/dos.h"

#include "tests/support/machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(DosWildmatch, MatchesEightDotThreeNamesTheDosWay)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "A.TXT", true},
        {"*", "README", true},
        {"*", "A.TXT", false},        // no extension in the pattern: none in the name
        {"*.", "README", true},
        {"*.", "A.B", false},
        {"*.txt", "A.TXT", true},     // without regard to case
        {"A?.TXT", "A.TXT", true},    // '?' also matches the end of a field
        {"A?.TXT", "AB.TXT", true},
        {"A?.TXT", "ABC.TXT", false},
        {"WORK.P*", "WORK.PBS", true},
        {"WORK.P*", "WORK.X", false},
        {"AB*CD.*", "ABXYZ.Q", true}, // what follows '*' in a field is ignored
        {"*.PB?", "X.PB", true},
        {"*.PB?", "X.PBH", true},
        {"*.PB?", "X.PX", false},
        {"????????.???", "12345678.123", true},
        {"LONGNAMEX.TXT", "LONGNAME.TXT", true},   // cut to 8.3 first
        {"WORK.PBS", "WORK.PBE", false},
        {"WDTSAV.*", "WDTSAV.001", true},
        {"WDTSAV.*", "WDTSAV", true},
    };
    // The pattern and name go into the failure message because all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(dos_wildmatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class DosFind_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = machine_make();
        // With an empty root, later paths such as m.root + "/outside" would point at the top of
        // the host's own file system, so the set-up stops here.
        ASSERT_FALSE(m.root.empty());
        // Every file gets five bytes, the size checked further down. The last three names do not
        // fit 8.3 (toolongname has eleven characters before the dot, a.b.c has two dots) and are
        // there to be left out of every listing.
        for (const char* name : {"zeta.dat", "Alpha.TXT", "beta.txt", "toolongname.txt", "has space.txt",
                                 "a.b.c"})
            std::ofstream(dir() + "/" + name) << "12345";
        fs::create_directories(dir() + "/sub");
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST"));
    }
    std::string dir() { return machine_path(m, "C:\\KVRPOST"); }
    // Runs a whole search and gives the names in the order found, with the result of dos_findfirst
    // in *rc. When the first call fails the list stays empty and f is not read.
    std::vector<std::string> names(const char* pattern, uint16_t attr, int* rc)
    {
        std::vector<std::string> out;
        DosFind f;
        *rc = dos_findfirst(pattern, attr, &f);
        if (*rc == 0) {
            // The first match is already in f after dos_findfirst, so it is stored before
            // dos_findnext replaces it.
            do
                out.push_back(f.name);
            while (dos_findnext(&f) == 0);
            // A finished search has to go on reporting its end when asked again.
            EXPECT_EQ(dos_findnext(&f), DOS_ENMFILE);
        }
        return out;
    }
    Machine m;
};

TEST_F(DosFind_, ListsValidNamesInUpperCaseSortedAndFiltered)
{
    using V = std::vector<std::string>;
    // The rows also fix which error an empty result gives: a wildcard without a match is
    // DOS_ENMFILE, a plain name that is missing DOS_ENOENT, a missing folder on the way
    // DOS_ENOPATH.
    struct Case {
        const char* pattern;
        uint16_t attr;
        int rc;
        V names;
    } cases[] = {
        {"*.*", 0, 0, V{"ALPHA.TXT", "BETA.TXT", "ZETA.DAT"}},
        {"*.*", DOS_A_DIR, 0, V{".", "..", "ALPHA.TXT", "BETA.TXT", "SUB", "ZETA.DAT"}},
        {"*.TXT", 0, 0, V{"ALPHA.TXT", "BETA.TXT"}},
        {"c:\\kvrpost\\?eta.*", 0, 0, V{"BETA.TXT", "ZETA.DAT"}},
        {"alpha.txt", 0, 0, V{"ALPHA.TXT"}},
        {"sub", 0, DOS_ENOENT, V{}},               // a folder needs the attribute
        {"sub", DOS_A_DIR, 0, V{"SUB"}},
        {"nomatch*.x", 0, DOS_ENMFILE, V{}},
        {"missing.txt", 0, DOS_ENOENT, V{}},
        {"nodir\\*.*", 0, DOS_ENOPATH, V{}},
        {"*.*", DOS_A_VOLUME, DOS_ENMFILE, V{}},
        {"\\*.*", DOS_A_DIR, 0, V{"KVRMENU", "KVRPOST", "KVRSGT", "KVRSPOT", "TVBKDATA", "WDTDATA"}},
        {"Q:\\*.*", 0, DOS_EDRIVE, V{}},
        {"A:\\*.*", 0, DOS_ENOTREADY, V{}},
    };
    for (const auto& c : cases) {
        int rc;
        // This has to run before the check of rc, which names() sets.
        EXPECT_EQ(names(c.pattern, c.attr, &rc), c.names) << c.pattern;
        EXPECT_EQ(rc, c.rc) << c.pattern;
    }
}

// A single name is found by the one read of its folder that the search
// makes, in any case; a link leading out of the drive is refused.
TEST_F(DosFind_, ASingleNameInAnyCaseAndALinkOutOfTheDrive)
{
    fs::create_directories(m.root + "/outside");
    std::ofstream(m.root + "/outside/t.txt") << "t";
    fs::create_symlink(m.root + "/outside/t.txt", dir() + "/evil.txt");
    // Also a link, but its target lies inside the drive, so it is listed like a file.
    fs::create_symlink(dir() + "/beta.txt", dir() + "/good.txt");
    int rc = 0;
    EXPECT_EQ(names("ALPHA.txt", 0, &rc), std::vector<std::string>{"ALPHA.TXT"});
    EXPECT_EQ(names("good.txt", 0, &rc), std::vector<std::string>{"GOOD.TXT"});
    EXPECT_EQ(names("evil.txt", 0, &rc), std::vector<std::string>{});
    EXPECT_EQ(rc, DOS_EACCES);
    // A wildcard passes over the refused link and still succeeds, while asking for it by name gave
    // DOS_EACCES.
    EXPECT_EQ(names("*.txt", 0, &rc), (std::vector<std::string>{"ALPHA.TXT", "BETA.TXT", "GOOD.TXT"}));
}

TEST_F(DosFind_, GivesSizeDateTimeAndAttributes)
{
    // The seconds are even because a DOS time counts in steps of two; an odd value could not come
    // back exactly.
    ASSERT_TRUE(host_set_mtime(dir() + "/beta.txt", 1991, 2, 28, 23, 59, 58));
    ASSERT_EQ(dos_setattr("beta.txt", DOS_A_RDONLY), 0);

    DosFind f;
    ASSERT_EQ(dos_findfirst("BETA.TXT", 0, &f), 0);
    EXPECT_STREQ(f.name, "BETA.TXT");
    EXPECT_EQ(f.size, 5u);
    EXPECT_EQ(f.attr, DOS_A_RDONLY);
    // Years count from 1980: 1991 gives 11 in the top bits, then month 2 and day 28, together
    // 5724.
    EXPECT_EQ(f.date, (11 << 9) | (2 << 5) | 28);
    // 58 seconds are stored as 29.
    EXPECT_EQ(f.time, (23 << 11) | (59 << 5) | 29);

    ASSERT_EQ(dos_findfirst("SUB", DOS_A_DIR, &f), 0);
    EXPECT_EQ(f.attr, DOS_A_DIR);
    EXPECT_EQ(f.size, 0u);
}

// One name asked for, held in several spellings: every spelling is given, in
// the order of the host names (the all-capitals one first, whether or not it
// can be given), as a wildcard search orders them.
TEST_F(DosFind_, EverySpellingOfOneNameInOrder)
{
    struct File {
        const char* name;
        int size;   // 0: a folder; -1: a link out of the drive
    };
    // All spellings come back as the same DOS name, so the size tells which host file was given.
    // Gamma.txt and its two fellows hold 1, 2 and 3 bytes, and the sizes 1, 2, 3 prove the order.
    // In the eps.txt row the folder is passed over without the directory attribute, which leaves
    // only size 2.
    struct Case {
        const char* pattern;
        uint16_t attr;
        std::vector<File> files;
        int rc;
        std::vector<uint32_t> sizes;
    } cases[] = {
        {"gamma.txt", 0, {{"GAMMA.TXT", 1}, {"Gamma.txt", 2}, {"gamma.txt", 3}}, 0, {1, 2, 3}},
        {"GAMMA.TXT", 0, {{"gamma.txt", 3}, {"GAMMA.TXT", 1}}, 0, {1, 3}},
        {"delta.txt", 0, {{"DELTA.TXT", 4}}, 0, {4}},
        {"delta.txt", 0, {{"delta.txt", 4}}, 0, {4}},
        {"eps.txt", 0, {{"EPS.TXT", 0}, {"eps.txt", 2}}, 0, {2}},
        {"eps", DOS_A_DIR, {{"EPS", 0}, {"eps", 3}}, 0, {0, 3}},
        {"zed.txt", 0, {{"ZED.TXT", -1}, {"zed.txt", 2}}, 0, {2}},
        {"zed.txt", 0, {{"ZED.TXT", -1}}, DOS_EACCES, {}},
        {"zed.txt", 0, {{"ZED.TXT", 0}}, DOS_ENOENT, {}},
        {"ab", 0, {{"AB", 5}, {"AB.X", 6}, {"ab", 7}}, 0, {5, 7}},
    };
    fs::create_directories(m.root + "/outside");
    std::ofstream(m.root + "/outside/t.txt") << "t";
    int n = 0;
    for (const auto& c : cases) {
        // A folder for each row, T1, T2 and so on, keeps the spellings of one row out of the next
        // row's search.
        const std::string sub = "T" + std::to_string(++n);
        fs::create_directories(dir() + "/" + sub);
        for (const File& file : c.files) {
            const std::string host = dir() + "/" + sub + "/" + file.name;
            if (file.size == 0)
                fs::create_directories(host);
            else if (file.size < 0)
                fs::create_symlink(m.root + "/outside/t.txt", host);
            else
                std::ofstream(host) << std::string(static_cast<size_t>(file.size), 'x');
        }
        const std::string pattern = sub + "\\" + c.pattern;
        std::vector<uint32_t> sizes;
        DosFind f;
        const int rc = dos_findfirst(pattern.c_str(), c.attr, &f);
        if (rc == 0) {
            do
                sizes.push_back(f.size);
            while (dos_findnext(&f) == 0);
            EXPECT_EQ(dos_findnext(&f), DOS_ENMFILE) << pattern;
        }
        EXPECT_EQ(rc, c.rc) << pattern;
        EXPECT_EQ(sizes, c.sizes) << pattern;
    }
}

}  // namespace
