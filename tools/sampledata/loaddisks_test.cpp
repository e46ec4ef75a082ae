// The SIGNAL-TRACE set and the radio diskettes: what they hold, and the
// files loading them installs.
#include <sys/stat.h>

#include "formats/backupset.h"
#include "formats/sigtrace.h"
#include "tools/sampledata/sigtrace_sample.h"
#include "tools/sampledata/testpc.h"

TEST(SampleLoadDiskettes, TheSignalTraceSetJoinsToTheDownload) {
    std::vector<uint8_t> joined;
    for (int n = 1; n <= 2; ++n) {
        std::vector<uint8_t> part =
            pc_file("diskettes/105nov89-sgt/disk" + std::to_string(n) + "/" + SAMPLE_SGT_DOWNLOAD);
        ASSERT_GE(part.size(), BACKUP_HDR);
        EXPECT_EQ(backup_is_last(part.data()), n == 2);
        joined.insert(joined.end(), part.begin() + BACKUP_HDR, part.end());
    }
    std::vector<uint8_t> download = sample_sgt_download(SAMPLE_SGT_SETS, SAMPLE_SGT_DETAILS);
    EXPECT_TRUE(joined == download);
    ASSERT_EQ(download.size(), SGT_RAW * SAMPLE_SGT_SETS * (SAMPLE_SGT_DETAILS + 1));
    // a header leads each set; no detail begins with the market code
    int headers = 0;
    for (size_t at = 0; at < download.size(); at += SGT_RAW) headers += sgt_is_header(&download[at], &download[0]);
    EXPECT_EQ(headers, SAMPLE_SGT_SETS);
    // the installed data file holds every record, pib.idx one entry a set
    std::vector<uint8_t> data = pc_file(std::string("variants/installed/kvrsgt/") + SAMPLE_SGT_DATA);
    std::vector<uint8_t> idx = pc_file("variants/installed/kvrsgt/pib.idx");
    ASSERT_GE(data.size(), 12u);
    ASSERT_GE(idx.size(), 12u);
    EXPECT_EQ(data[4] | data[5] << 8, SAMPLE_SGT_SETS * (SAMPLE_SGT_DETAILS + 1));
    EXPECT_EQ(idx[4] | idx[5] << 8, SAMPLE_SGT_SETS);
}

TEST(SampleLoadDiskettes, RadioDiskettesHoldTheirSurveysAndOthers) {
    struct Case {
        const char* disk;
        std::vector<const char*> copied, left;
    } cases[] = {
        {"birch-027sp89",
         {"027SP89F.ARB", "027SP89F.RTG", "027SP89F.SCN", "027SP89G.ARB", "027SP89G.RTG", "044SP89F.ARB"},
         {"READ.ME"}},
        {"arb-027fa89", {"027FA891.ARB", "027FA891.RTG"}, {}},
        {"qual-027sp89", {"027SP89F.CTR", "027SP89F.QCN", "027SP89F.QDF"}, {}},
        {"radio-unlisted", {}, {"999FA891.ARB"}},
        {"unknown", {}, {"105NOV89.ZRX", "LETTER.TXT"}},
    };
    for (const Case& c : cases) {
        std::string dir = std::string("diskettes/") + c.disk + "/";
        for (const char* f : c.copied) EXPECT_TRUE(pc_file(dir + f) == pc_file(std::string("variants/installed/wdtdata/") + f)) << f;
        for (const char* f : c.left) {
            EXPECT_FALSE(pc_file(dir + f).empty()) << f;
            struct stat st;
            EXPECT_NE(stat((sample_pc() + "/variants/installed/wdtdata/" + f).c_str(), &st), 0) << f;
        }
    }
    // the survey period between the first two quotes of the third line
    std::string arb = pc_text("diskettes/arb-027fa89/027FA891.ARB");
    size_t third = arb.find("\r\n", arb.find("\r\n") + 2) + 2;
    EXPECT_EQ(arb.substr(third, 12), "\"FALL 1989\",");
    // column 0 unused, then the market code and the radio market number
    EXPECT_EQ(pc_text("c/wdtdata/zrxnames.mkt").substr(0, 7), " 105027");
    EXPECT_FALSE(pc_file("diskettes/105nov89-sgt/disk1/BACKUPID.@@@").empty());
}
