// SIGNAL-TRACE downloads restored from their diskettes and loaded into the
// month's data file and pib.idx: once, the same month again, and loads that
// stop half way.
#include "common/dbc/dbc_codec.h"
#include "formats/backupset.h"
#include "formats/mktlist.h"
#include "formats/sigtrace.h"
#include "tests/yx02/loadrun.h"
#include "tools/sampledata/sigtrace_sample.h"

namespace {

constexpr const char* DATA = "C:\\KVRSGT\\1051189.SGT";
constexpr const char* INDEX = "C:\\KVRSGT\\PIB.IDX";
constexpr const char* removed = "@expect 24 0 \"Load not finished - the files it had begun were removed.\"";

struct Entry {
    bool deleted;
    std::string text;   // the 16 characters
};

// The records of a dbc file, read by its header.
std::vector<Entry> records(const std::string& file) {
    std::vector<Entry> out;
    if (file.size() < DBC_HEADER) return out;
    DbcHeader h = dbc_get_header(reinterpret_cast<const uint8_t*>(file.data()));
    for (uint32_t n = 0; n < h.count; ++n) {
        size_t at = h.hdrlen + static_cast<size_t>(n) * h.reclen;
        out.push_back({file[at] == '*', file.substr(at + 1, h.reclen - 1u)});
    }
    return out;
}

using V = std::vector<std::string>;

class SgtLoad : public LoadRun {
protected:
    V load_set() { return {disk("105nov89-sgt", 1), "Enter", disk("105nov89-sgt", 2), "Enter"}; }
    void expect_clean(const std::string& why) {
        EXPECT_EQ(files_in("C:\\KVRSGT"), (V{"1051189.sgt", "pib.idx"})) << why;
    }
};

}  // namespace

TEST_F(SgtLoad, ADownloadIsLoadedAsTheGeneratorInstallsIt) {
    V script = load_set();
    script.insert(script.end(), {"@snap done", "F10"});
    RunResult r = load(script);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    Snapshot done = snap("done");
    EXPECT_EQ(snap_text(done, 4, 7, 26), " Finished current restore.");
    EXPECT_TRUE(machine_read(m, DATA) == installed("kvrsgt/1051189.sgt"));
    EXPECT_TRUE(machine_read(m, INDEX) == installed("kvrsgt/pib.idx"));
    expect_clean("loaded");   // the download is gone
    EXPECT_EQ(elog(), "");
}

TEST_F(SgtLoad, TheSameMonthLoadedTwiceHoldsEachSetOnce) {
    V script = load_set();
    script.push_back("F9");
    V again = load_set();
    script.insert(script.end(), again.begin(), again.end());
    script.push_back("F10");
    RunResult r = load(script);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    // the old copies flagged, the new ones appended, the file compacted
    EXPECT_TRUE(machine_read(m, DATA) == installed("kvrsgt/1051189.sgt"));
    std::vector<Entry> idx = records(machine_read(m, INDEX));
    ASSERT_EQ(idx.size(), 6u);
    const int per_set = SAMPLE_SGT_DETAILS + 1;
    for (int s = 0; s < 3; ++s) {
        char key[16];
        std::snprintf(key, sizeof key, "1051189%04d", 101 + s);
        EXPECT_TRUE(idx[s].deleted) << s;
        EXPECT_EQ(idx[s].text.substr(0, 11), key);
        EXPECT_FALSE(idx[3 + s].deleted) << s;
        char moved[8];
        std::snprintf(moved, sizeof moved, "%-5d", 1 + s * per_set);
        EXPECT_EQ(idx[3 + s].text, std::string(key) + moved) << s;
    }
    expect_clean("twice");
}

// A load that stops half way puts the month's data file and pib.idx back as
// they were and removes the download.
TEST_F(SgtLoad, ALoadThatStopsLeavesTheFilesAsTheyWere) {
    V first = load_set();
    first.push_back("F10");
    RunResult r = load(first);
    ASSERT_FALSE(r.signaled) << failed;

    // a full disk while the download is restored
    V full = load_set();
    full.insert(full.begin() + 2, {"@expect 24 0 \"Disk full - processing cannot continue\"", "Enter", removed, "Enter"});
    full.resize(6);
    r = load(full, {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(machine_read(m, DATA) == installed("kvrsgt/1051189.sgt"));
    EXPECT_TRUE(machine_read(m, INDEX) == installed("kvrsgt/pib.idx"));
    expect_clean("disk full");

    // the second set's entry points past the end of the data file: the load
    // stops after it has flagged and appended the first set
    std::string idx = machine_read(m, INDEX);
    DbcHeader h = dbc_get_header(reinterpret_cast<const uint8_t*>(idx.data()));
    idx.replace(h.hdrlen + h.reclen + 1 + SGT_HDRREC_AT, 5, "99999");
    ASSERT_TRUE(machine_write(m, INDEX, idx));
    V bad = load_set();
    bad.insert(bad.end(), {"@expect 24 0 \"SIGNAL-TRACE load stopped; the data on the disk is as it was.\"", "Enter",
                           "@snap fatal", "Enter"});
    r = load(bad);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_TRUE(machine_read(m, DATA) == installed("kvrsgt/1051189.sgt"));
    EXPECT_TRUE(machine_read(m, INDEX) == idx);
    expect_clean("stopped");
    EXPECT_EQ(elog().substr(0, 48), "DEL_PIB(): error deleting data record, _dbcerr =");
    // the routine that failed, on the panel and in the log
    EXPECT_EQ(elog().substr(elog().find("\r\n") + 2, 13), "load_db 1.00 ");
    EXPECT_NE(snap_row(snap("fatal"), 22).find("load_db 1.00"), std::string::npos);
}

// A file of a backup set whose name is no market, month and year is not
// taken for a path: the diskette is refused and nothing is written.
TEST_F(SgtLoad, ASetFileWithoutAMarketMonthAndYearIsRefused) {
    for (const char* name : {"ABCNOV89.SGT", "105XYZ89.SGT", "105NOV8X.ZRX"}) {
        std::string dir = m.root + "/odd/" + name;
        std::filesystem::create_directories(dir);
        std::string id(BACKUP_HDR, '\0'), part(BACKUP_HDR, '\0');
        BackupId bid;
        bid.last = BACKUP_LAST;
        backup_encode_id(bid, reinterpret_cast<uint8_t*>(id.data()));
        BackupPart bp;
        bp.last = BACKUP_LAST;
        bp.path = std::string("\\KVRSGT\\") + name;
        backup_encode_part(bp, reinterpret_cast<uint8_t*>(part.data()));
        ASSERT_TRUE(host_write(dir + "/BACKUPID.@@@", id));
        ASSERT_TRUE(host_write(dir + "/" + name, part + std::string(SGT_RAW, '1')));
        RunResult r = load({"@disk A: " + dir, "Enter",
                            "@expect 24 0 \"This diskette does not contain recognizable data\"", "Enter",
                            "@expect 4 7 \" Finished current restore.\"", "F10"});
        ASSERT_FALSE(r.signaled) << name << ": " << failed;
        EXPECT_EQ(r.exit_code, 33) << name;
        EXPECT_EQ(files_in("C:\\KVRSGT"), V{}) << name;
    }
}

// A download of a market the television market list does not hold is refused
// before anything is restored: the menu could not name its product sets.
TEST_F(SgtLoad, ADownloadOfAMarketNotListedIsRefused) {
    std::string list = machine_read(m, "C:\\TVBKDATA\\ZRXNAME.MKT");
    std::vector<MarketLine> markets = mkt_parse(std::vector<uint8_t>(list.begin(), list.end()));
    std::vector<MarketLine> without;
    for (const MarketLine& k : markets)
        if (std::string(k.code) != "105") without.push_back(k);
    ASSERT_EQ(without.size() + 1, markets.size());
    std::vector<uint8_t> bytes = mkt_build(without);
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT", std::string(bytes.begin(), bytes.end())));
    RunResult r = load({disk("105nov89-sgt", 1), "Enter", "@expect 24 0 \"Unable to find mkt code in zrxname.mkt33\"",
                        "Enter", "@expect 4 7 \" Finished current restore.\"", "F10"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    EXPECT_EQ(files_in("C:\\KVRSGT"), V{});
}

// A load that stops after every set is flagged and appended, at the
// compaction's first step (work.sgt cannot be made: a folder holds the
// name), puts the data file and pib.idx back byte for byte.
TEST_F(SgtLoad, ALoadThatStopsAtTheCompactionLeavesTheFilesAsTheyWere) {
    V first = load_set();
    first.push_back("F10");
    RunResult r = load(first);
    ASSERT_FALSE(r.signaled) << failed;
    const std::string data = machine_read(m, DATA), index = machine_read(m, INDEX);
    ASSERT_TRUE(data == installed("kvrsgt/1051189.sgt"));
    std::filesystem::create_directories(machine_path(m, "C:\\KVRSGT") + "/work.sgt");

    V again = load_set();
    again.insert(again.end(), {"@expect 24 0 \"SIGNAL-TRACE load stopped; the data on the disk is as it was.\"",
                               "Enter", "Enter"});
    r = load(again);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog().substr(0, 39), "ZAP_PIBS(): error renaming db file, rc ");
    EXPECT_TRUE(machine_read(m, DATA) == data);
    EXPECT_TRUE(machine_read(m, INDEX) == index);
    EXPECT_EQ(files_in("C:\\KVRSGT"), (V{"1051189.sgt", "pib.idx", "work.sgt"}));
}

// A work.sgt that a load cut off left behind (read-only even) gives way to
// the compaction's: the load goes through as without it.
TEST_F(SgtLoad, AWorkFileLeftBehindGivesWayToTheCompaction) {
    V first = load_set();
    first.push_back("F10");
    RunResult r = load(first);
    ASSERT_FALSE(r.signaled) << failed;
    const std::string work = machine_path(m, "C:\\KVRSGT") + "/work.sgt";
    ASSERT_TRUE(machine_write(m, "C:\\KVRSGT\\WORK.SGT", "left by a load that was cut off"));
    std::filesystem::permissions(work, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    V again = load_set();
    again.push_back("F10");
    r = load(again);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    EXPECT_TRUE(machine_read(m, DATA) == installed("kvrsgt/1051189.sgt"));
    std::vector<Entry> idx = records(machine_read(m, INDEX));
    ASSERT_EQ(idx.size(), 6u);
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(idx[s].deleted) << s;
        EXPECT_FALSE(idx[3 + s].deleted) << s;
    }
    expect_clean("a work file left behind");
    EXPECT_EQ(elog(), "");
}

// A month's data file that is there but cannot be read (a folder holds its
// name) stops the load before anything is written; a missing one is made.
TEST_F(SgtLoad, AMonthFileThatCannotBeKeptStopsTheLoad) {
    std::filesystem::create_directories(machine_path(m, "C:\\KVRSGT") + "/1051189.sgt");
    V script = load_set();
    script.insert(script.end(), {"@expect 24 0 \"SIGNAL-TRACE load stopped; the data on the disk is as it was.\"",
                                 "Enter", "Enter"});
    RunResult r = load(script);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog().substr(0, 46), "load_db() problem keeping the data file, rc = ");
    EXPECT_EQ(files_in("C:\\KVRSGT"), (V{"1051189.sgt"}));
}
