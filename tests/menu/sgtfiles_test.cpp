// The SIGNAL-TRACE product sets: the list built from pib.idx, the market list
// and the headers of the data files (sorted by the shown text, entries that
// lead to no live header left out), one, several and none; the deletion with
// the data files and the index compacted, HDRREC rewritten and checked record
// by record, and a second deletion in the same pass.
#include <cstring>

#include "common/dbc/dbc.h"
#include "formats/sigtrace.h"
#include "tests/menu/datarun.h"
#include "tests/support/filecap.h"

namespace {

// With the radio surveys gone the pop-up offers KVR TV, ARB TV, SIGNAL-TRACE.
constexpr int PICK_SGT = 2;

struct Set {
    const char* market;
    const char* mmyy;
    const char* pib;
    const char* desc;
    int details;
};

class SgtFiles : public DataRun {
protected:
    void SetUp() override {
        DataRun::SetUp();
        television_only();
    }

    // A data file of sets as the load writes it; the index entries of its
    // sets, with HDRREC right-aligned, into `entries`.
    void write_data(const std::string& name, const std::vector<Set>& sets, std::vector<std::string>* entries,
                    std::vector<std::string>* records) {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRMENU"));
        std::string path = "C:\\KVRSGT\\" + name;
        dbcfile* d = nullptr;
        ASSERT_EQ(dbcreate(path.c_str(), 2, SGT_DATA_FIELDS), 0);
        ASSERT_EQ(dbopen(path.c_str(), &d), 0);
        int32_t n = 0;
        for (const Set& s : sets) {
            uint8_t raw[SGT_RAW];
            SgtHeader h{s.market, s.pib, s.desc, s.mmyy, std::string(SGT_TAIL, 'T')};
            sgt_encode_header(h, raw);
            char rec[SGT_REC + 1] = {};
            sgt_data_header(raw, rec);
            ASSERT_EQ(dbputr(d, ++n, rec), 0);
            records->push_back(std::string(rec, SGT_REC));
            char entry[SGT_IDX + 1] = {};
            sgt_index_entry(raw, n, entry);
            entries->push_back(std::string(entry, SGT_IDX));
            for (int i = 0; i < s.details; ++i) {
                SgtDetail dt;
                dt.text = std::string(s.pib) + " DETAIL " + std::to_string(i);
                dt.n1 = i + 1;
                dt.n2 = 12345;
                dt.n3 = 5;
                dt.n5 = n;
                sgt_encode_detail(dt, raw);
                sgt_data_detail(raw, rec);
                ASSERT_EQ(dbputr(d, ++n, rec), 0);
                records->push_back(std::string(rec, SGT_REC));
            }
        }
        ASSERT_EQ(dbclose(d), 0);
    }

    // pib.idx with the entries, those in `flagged` marked deleted.
    void write_index(const std::vector<std::string>& entries, const std::vector<int>& flagged = {}) {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRMENU"));
        std::string path = std::string("C:\\KVRSGT\\") + SGT_INDEX_FILE;
        dbcfile* x = nullptr;
        ASSERT_EQ(dbcreate(path.c_str(), 4, SGT_INDEX_FIELDS), 0);
        ASSERT_EQ(dbopen(path.c_str(), &x), 0);
        for (size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(dbputr(x, static_cast<int32_t>(i + 1), entries[i].data()), 0);
        for (int f : flagged) ASSERT_EQ(dbdelete(x, f), 0);
        ASSERT_EQ(dbclose(x), 0);
    }

    // Every record of a dbc file with its flag ('*' deleted, ' ' live) in front.
    std::vector<std::string> read_all(const std::string& name, size_t len) {
        std::vector<std::string> out;
        EXPECT_TRUE(machine_enter(m, "C:\\KVRMENU"));
        dbcfile* d = nullptr;
        if (dbopen(("C:\\KVRSGT\\" + name).c_str(), &d) != 0) return out;
        std::vector<char> rec(len);
        uint8_t deleted = 0;
        for (int32_t n = 1; dbgetr(d, n, rec.data(), &deleted) == 0; ++n)
            out.push_back(std::string(deleted ? "*" : " ") + std::string(rec.data(), len));
        dbclose(d);
        return out;
    }

    // The sample: three sets of November in Atlanta, one of April in
    // Atlanta, one of April in Boston.
    void write_sample() {
        write_data("1051189.sgt",
                   {{"105", "1189", "P001", "SOFT DRINKS", 3},
                    {"105", "1189", "P002", "AUTOMOTIVE DEALERS", 2},
                    {"105", "1189", "P003", "BANKS AND SAVINGS", 1}},
                   &entries, &nov);
        write_data("2170489.sgt", {{"217", "0489", "P010", "SOFT DRINKS", 2}}, &entries, &boston);
        write_data("1050489.sgt", {{"105", "0489", "P004", "SOFT DRINKS", 1}}, &entries, &april);
    }

    static std::string shown(const std::string& market, const std::string& desc, const std::string& month) {
        return pad(" " + market, 30) + pad(desc, 35) + "   " + month;
    }
    std::string line(const Snapshot& s, int i) { return row(s, 6 + 2 * i, 2, 76); }
    static std::string live(const std::string& rec) { return " " + rec; }

    std::vector<std::string> entries, nov, boston, april;
};

TEST_F(SgtFiles, ListSortedByTheShownTextWithoutEntriesOfNoLiveHeader) {
    write_sample();
    std::vector<std::string> index = entries;
    std::string stale = index[0];   // points at a detail record
    stale.replace(7, 4, "P009");
    stale.replace(SGT_HDRREC_AT, 5, "    2");
    index.push_back(stale);
    std::string gone = index[0];   // a data file that is not there
    gone.replace(3, 4, "0789");
    index.push_back(gone);
    std::string flagged = index[0];
    flagged.replace(7, 4, "P099");
    index.push_back(flagged);
    write_index(index, {static_cast<int>(index.size())});
    RunResult r = run({TO_FILES, "Enter", pick(PICK_SGT), "@snap list", "Down", "@snap down", "Esc", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("list");
    EXPECT_EQ(snap_text(s, 0, 16, 50), pad("           SIGNAL-TRACE DATA FILES", 50));
    EXPECT_EQ(snap_text(s, 4, 14, 6), "MARKET");
    EXPECT_EQ(snap_text(s, 4, 38, 16), "PRODUCT CATEGORY");
    EXPECT_EQ(snap_text(s, 4, 72, 4), "DATE");
    EXPECT_EQ(line(s, 0), pad(shown("ATLANTA", "AUTOMOTIVE DEALERS", "NOV 89"), 76));
    EXPECT_EQ(line(s, 1), pad(shown("ATLANTA", "BANKS AND SAVINGS", "NOV 89"), 76));
    EXPECT_EQ(line(s, 2), pad(shown("ATLANTA", "SOFT DRINKS", "APR 89"), 76));   // April before November
    EXPECT_EQ(line(s, 3), pad(shown("ATLANTA", "SOFT DRINKS", "NOV 89"), 76));
    EXPECT_EQ(line(s, 4), pad(shown("BOSTON", "SOFT DRINKS", "APR 89"), 76));
    EXPECT_EQ(line(s, 5), std::string(76, ' '));
    EXPECT_EQ(snap_attr(s, 6, 2), 113);
    EXPECT_EQ(snap_text(s, 23, 21, 15), "[F5] Other Data");
    EXPECT_EQ(snap_attr(snap("down"), 8, 2), 113);
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(elog(), "");
}

TEST_F(SgtFiles, OneSetAndNone) {
    write_data("1050489.sgt", {{"105", "0489", "P004", "SOFT DRINKS", 1}}, &entries, &april);
    write_index(entries);
    RunResult r = run({TO_FILES, "Enter", pick(PICK_SGT), "@snap one", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(line(snap("one"), 0), pad(shown("ATLANTA", "SOFT DRINKS", "APR 89"), 76));
    EXPECT_EQ(line(snap("one"), 1), std::string(76, ' '));

    // every entry flagged, then no index at all: nothing to show, back to the menu
    write_index(entries, {1});
    for (int pass = 0; pass < 2; ++pass) {
        r = run({pass ? TO_DELETE : TO_FILES, "Enter", pick(PICK_SGT),
                 "@expect 24 0 \"No files found - Press any key to continue.\"", "Enter", "@snap main", "Esc"});
        ASSERT_FALSE(r.signaled) << pass << ": " << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM") << pass;
        remove(std::string("C:\\KVRSGT\\") + SGT_INDEX_FILE);
    }
    EXPECT_TRUE(machine_exists(m, "C:\\KVRSGT\\1050489.SGT"));
}

TEST_F(SgtFiles, DeletionCompactsTheDataFilesAndTheIndex) {
    write_sample();
    write_index(entries);
    // Automotive (the second set of November) and Boston's only set; then, in
    // the same pass, Banks, whose header the first compaction moved.
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_SGT), "@snap zap", "Space", "Down*3", "Space", "F10", "Enter",
                       "@snap kept", "F10", "\"y\"", "Enter", "@snap first", "Space", "F10", "\"y\"", "Enter",
                       "@snap second", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot zap = snap("zap");
    EXPECT_EQ(snap_text(zap, 0, 24, 32), "DELETING SIGNAL-TRACE DATA FILES");
    EXPECT_EQ(snap_text(zap, 2, 12, 56), "Toggle files for deletion with Spacebar, then press F10.");
    // No keeps the rows and their marks
    Snapshot kept = snap("kept");
    EXPECT_EQ(snap_attr(kept, 6, 2), 126);
    EXPECT_EQ(snap_attr(kept, 14, 2), 30);
    Snapshot first = snap("first");
    EXPECT_EQ(line(first, 0), pad(shown("ATLANTA", "BANKS AND SAVINGS", "NOV 89"), 76));
    EXPECT_EQ(line(first, 2), pad(shown("ATLANTA", "SOFT DRINKS", "NOV 89"), 76));
    EXPECT_EQ(line(first, 3), std::string(76, ' '));
    Snapshot second = snap("second");
    EXPECT_EQ(line(second, 0), pad(shown("ATLANTA", "SOFT DRINKS", "APR 89"), 76));
    EXPECT_EQ(line(second, 2), std::string(76, ' '));

    // November keeps its first set and the last one moved up, then lost it;
    // Boston's file is gone; April is untouched
    std::vector<std::string> want = {live(nov[0]), live(nov[1]), live(nov[2]), live(nov[3])};
    EXPECT_EQ(read_all("1051189.sgt", SGT_REC), want);
    EXPECT_FALSE(machine_exists(m, "C:\\KVRSGT\\2170489.SGT"));
    EXPECT_EQ(read_all("1050489.sgt", SGT_REC), (std::vector<std::string>{live(april[0]), live(april[1])}));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRSGT\\TEMP.SGT"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRSGT\\TEMP.IDX"));
    std::vector<std::string> idx = read_all(SGT_INDEX_FILE, SGT_IDX);
    EXPECT_EQ(idx, (std::vector<std::string>{live(entries[0]), live(entries[4])}));
    EXPECT_EQ(entries[0].substr(SGT_HDRREC_AT), "    1");
    EXPECT_EQ(elog(), "");
}

TEST_F(SgtFiles, AMovedHeaderIsRewrittenLeftAlignedAndTheLastSetTakesTheIndex) {
    write_sample();
    write_index(entries);
    // Automotive alone: Banks moves from record 8 to record 5
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_SGT), "Space", "F10", "\"y\"", "Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    std::vector<std::string> data = read_all("1051189.sgt", SGT_REC);
    std::vector<std::string> want = {live(nov[0]), live(nov[1]), live(nov[2]), live(nov[3]), live(nov[7]), live(nov[8])};
    EXPECT_EQ(data, want);
    std::string moved = entries[2];
    moved.replace(SGT_HDRREC_AT, 5, "5    ");
    std::vector<std::string> idx = read_all(SGT_INDEX_FILE, SGT_IDX);
    EXPECT_EQ(idx, (std::vector<std::string>{live(entries[0]), live(moved), live(entries[3]), live(entries[4])}));

    // all the rest: every data file and the index go
    r = run({TO_DELETE, "Enter", pick(PICK_SGT), "Space*4", "F10", "\"y\"", "Enter", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    for (const char* f : {"1051189.SGT", "2170489.SGT", "1050489.SGT", "PIB.IDX", "TEMP.SGT", "TEMP.IDX"})
        EXPECT_FALSE(machine_exists(m, std::string("C:\\KVRSGT\\") + f)) << f;
}

// A compaction whose copy cannot be written in full (the records go out
// when the copy is closed) ends the menu and leaves the files it was to
// replace: the other product sets stay listed.
TEST_F(SgtFiles, ACompactionThatRunsOutOfDiskKeepsTheOldFiles) {
    struct Case {
        const char* what;
        const char* keys;   // on the deletion screen
        const char* log;
    };
    const Case cases[] = {
        {"the index, left without a deletion", "Esc", "pack_idx() error closing tempfile"},
        {"the data file, after a deletion", "Down Space F10 \"y\" Enter", "pack_sgt() error closing tempfile"},
    };
    for (const Case& c : cases) {
        SetUp();
        entries.clear();
        nov.clear();
        boston.clear();
        // Soft drinks alone leaves Automotive's three records to copy; the
        // index of 16 entries is larger than the disk takes
        write_data("1051189.sgt", {{"105", "1189", "P001", "SOFT DRINKS", 0}, {"105", "1189", "P002", "AUTOMOTIVE DEALERS", 2}},
                   &entries, &nov);
        std::vector<Set> sets;
        std::vector<std::string> pibs;
        for (int i = 0; i < 14; ++i) pibs.push_back("P" + std::to_string(100 + i));
        for (const std::string& p : pibs) sets.push_back({"217", "0489", p.c_str(), "BANKS", 0});
        write_data("2170489.sgt", sets, &entries, &boston);
        write_index(entries);
        std::string data = machine_read(m, "C:\\KVRSGT\\1051189.SGT");
        std::string index = machine_read(m, "C:\\KVRSGT\\PIB.IDX");
        ASSERT_GT(index.size(), 400u);
        ASSERT_GT(data.size() - 117, 400u);

        RunResult r = under_file_cap(400, [&] {
            return run({TO_DELETE, "Enter", pick(PICK_SGT), "@expect 0 24 \"DELETING SIGNAL-TRACE DATA FILES\"", c.keys,
                        "@expect 19 2 \"The KVR Menu System has run into a problem.\"", "Enter"});
        });
        ASSERT_FALSE(r.signaled) << c.what << ": " << failed;
        EXPECT_EQ(r.exit_code, 99) << c.what;
        EXPECT_EQ(elog().substr(0, std::strlen(c.log)), c.log) << c.what;
        EXPECT_EQ(machine_read(m, "C:\\KVRSGT\\PIB.IDX"), index) << c.what;
        // the deleted set's header may carry its flag; every other record is there
        std::vector<std::string> want = {live(nov[1]), live(nov[2]), live(nov[3])};
        std::vector<std::string> got = read_all("1051189.sgt", SGT_REC);
        ASSERT_EQ(got.size(), 4u) << c.what;
        EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()), want) << c.what;
        EXPECT_FALSE(machine_exists(m, "C:\\KVRSGT\\TEMP.SGT")) << c.what;
        EXPECT_FALSE(machine_exists(m, "C:\\KVRSGT\\TEMP.IDX")) << c.what;
    }
}

}  // namespace
