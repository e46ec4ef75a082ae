/*
 * Checks the generated machine folder from three sides: exact text of small files, the same files
 * read back through the format parsers, and whole trees compared byte by byte. Most tests only
 * read the shared folder that sample_pc() names, with paths relative to it. The repeat-run test
 * instead writes two trees of its own under KVR_TEST_TMP, compares them with each other and then
 * with the shared one, and removes them.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "formats/ctlfile.h"
#include "formats/mktlist.h"
#include "formats/textfile.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/testpc.h"

namespace {

// Every regular file under a folder, as paths relative to it, sorted.
std::vector<std::string> list_files(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty list instead of an exception.
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir).string());
    // The order of a directory walk is unspecified, so two lists can only be compared once sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives a new, uniquely named folder, or an empty string if it cannot be made; callers must check
// before using it as a root.
std::string make_temp(const char* tag) {
    std::string base = std::string(KVR_TEST_TMP);
    host_mkdirs(base);
    std::string t = base + "/" + tag + "XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer ending in a
    // null.
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

}  // namespace

TEST(SampleControl, ClientCtlAndItsVariants) {
    EXPECT_EQ(pc_text("c/kvrmenu/client.ctl"), "6615122748A:C:\\TVBKDATA\\COLO\r\n");
    struct { const char* file; const char* want; } cases[] = {
        {"variants/client-mono.ctl", "6615122748A:C:\\TVBKDATA\\MONO\r\n"},
        {"variants/client-optical.ctl", "6615122748A:C:\\         COLO\r\n"},
        {"variants/client-blank.ctl", "          A:C:\\TVBKDATA\\COLO\r\n"},
        {"variants/client-corrupt.ctl", "66151227481:2:\\TVBKDATA\\COLO\r\n"},
        {"variants/client-short.ctl", "66\r\n"},
    };
    for (auto& c : cases) EXPECT_EQ(pc_text(c.file), c.want) << c.file;
    EXPECT_TRUE(host_read(sample_pc() + "/variants/client-empty.ctl").empty());

    // The line splits by position: 66, 15, 12, 27 and 48 are two digits each, then come the drive
    // A: and the twelve-character path.
    CtlView v = ctl_parse(pc_file("c/kvrmenu/client.ctl"));
    EXPECT_EQ(v.lines, 66);
    EXPECT_EQ(v.cpi, 15);
    EXPECT_EQ(v.ffeed, 12);
    EXPECT_EQ(v.lpi, 27);
    EXPECT_EQ(v.lpi2, 48);
    EXPECT_STREQ(v.loaddrive, "A:");
    EXPECT_STREQ(v.datapath, "C:\\TVBKDATA\\");
}

TEST(SampleControl, ApplicationListAndYearFile) {
    std::vector<std::string> apps = text_lines(pc_file("c/kvrmenu/yex.app"), 77);
    ASSERT_GE(apps.size(), 1u);
    ASSERT_LE(apps.size(), 12u);
    EXPECT_EQ(apps[0], "POST-BUY ANALYSIS");
    EXPECT_EQ(apps[1], "TELEVISION BUYING");
    for (const std::string& a : apps) EXPECT_LE(a.size(), 31u) << a;
    // Only the first four characters are fixed here; whatever follows the year is not checked.
    EXPECT_EQ(pc_text("c/kvrmenu/@#$.yr").substr(0, 4), "1989");
}

TEST(SampleMarkets, ListsNameEveryMarketWithBooks) {
    std::vector<MarketLine> kvr = mkt_parse(pc_file("c/tvbkdata/zrxname.mkt"));
    std::vector<MarketLine> arb = mkt_parse(pc_file("c/tvbkdata/arb/adiname.mkt"));
    ASSERT_GE(kvr.size(), 20u);
    for (const SampleMarket& m : sample_markets()) {
        // Codes from 1000 up are looked up in the ARB list, which holds them less 1000: market
        // 1212 is found there as "212".
        const std::vector<MarketLine>& list = m.code >= 1000 ? arb : kvr;
        char code[8];
        snprintf(code, sizeof code, "%03d", m.code % 1000);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const MarketLine& l) { return strcmp(l.code, code) == 0; });
        // This must be an ASSERT, since the iterator is dereferenced next.
        ASSERT_NE(it, list.end()) << m.code;
        EXPECT_EQ(it->name, m.name);
        EXPECT_EQ(it->kind, 'T');
    }
    for (const MarketLine& l : kvr) {
        // Exactly three leading digits: a fourth digit would fail as well as a missing one.
        EXPECT_EQ(strspn(l.code, "0123456789"), 3u) << l.code;
        EXPECT_LE(l.name.size() + 4, 77u);
    }
    // Market 105 is in both lists, 212 only in the ARB one.
    auto has = [](const std::vector<MarketLine>& list, const char* code) {
        return std::any_of(list.begin(), list.end(),
                           [&](const MarketLine& l) { return strcmp(l.code, code) == 0; });
    };
    EXPECT_TRUE(has(arb, "105"));
    EXPECT_FALSE(has(kvr, "212"));

    // The variant must differ from the full list only by lacking its final line end.
    std::string nonl = pc_text("variants/zrxname-nonl.mkt");
    std::string full = pc_text("c/tvbkdata/zrxname.mkt");
    EXPECT_EQ(nonl + "\r\n", full);
}

TEST(SampleLayout, FoldersOfTheMachine) {
    for (const char* dir : {"c/kvrmenu", "c/kvrpost", "c/kvrspot", "c/tvbkdata/arb", "c/kvrsgt",
                            "c/wdtdata", "l"}) {
        struct stat st;
        EXPECT_EQ(stat((sample_pc() + "/" + dir).c_str(), &st), 0) << dir;
    }
    struct stat st;
    EXPECT_NE(stat((sample_pc() + "/a").c_str(), &st), 0);   // no diskette in A:
}

TEST(SampleLayout, ScreenFilesWhereTheTelevisionProgramLooks) {
    // The sample PC's screen files are the ones compiled beside the programs.
    const struct { const char* pc; const char* bin; } files[] = {
        {"c/kvrspot/quilbex.wmb", "quilbex.wmb"}, {"c/nw/wimal.wmb", "wimal.wmb"},
    };
    for (const auto& f : files) {
        std::vector<uint8_t> bytes = pc_file(f.pc);
        // Checked apart from the comparison below, because two empty results would also be equal.
        EXPECT_FALSE(bytes.empty()) << f.pc;
        EXPECT_EQ(bytes, host_read(std::string(KVR_BIN_DIR) + "/" + f.bin)) << f.pc;
    }
}

TEST(SampleLayout, TwoRunsWriteTheSameFiles) {
    std::string one = make_temp("pc1-"), two = make_temp("pc2-");
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    ASSERT_TRUE(write_sample_pc(one));
    ASSERT_TRUE(write_sample_pc(two));
    ASSERT_TRUE(write_sample_pc(two));   // over an earlier run, read-only files included
    std::vector<std::string> a = list_files(one), b = list_files(two);
    EXPECT_EQ(a, b);
    // Two empty lists would be equal too, so this makes sure that the comparisons have files to
    // work on.
    EXPECT_GT(a.size(), 50u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both files; the
    // path alone is reported.
    for (const std::string& f : a)
        EXPECT_TRUE(host_read(one + "/" + f) == host_read(two + "/" + f)) << f;
    // And the same as the fixture's.
    std::vector<std::string> fixture = list_files(sample_pc());
    // Only files present in both trees are compared, so a file that just one of them holds does
    // not fail the test.
    for (const std::string& f : a)
        if (std::find(fixture.begin(), fixture.end(), f) != fixture.end()) {
            EXPECT_TRUE(host_read(one + "/" + f) == host_read(sample_pc() + "/" + f)) << f;
        }
    // A failed EXPECT does not end the test, so the folders are removed even after a mismatch.
    std::filesystem::remove_all(one);
    std::filesystem::remove_all(two);
}
