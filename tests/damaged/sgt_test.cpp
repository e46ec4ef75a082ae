// SIGNAL-TRACE files of another layout, made from those the sample's load
// installs: pib.idx with a wider HDRREC, a month's data file with a wider or
// narrower ALLELSE, a data file whose header counts 0x7FFFFFFF records. The
// menu's list and yx02's load refuse them, naming them, and leave them as
// they are.
#include "formats/sigtrace.h"
#include "tests/damaged/dbcbytes.h"
#include "tests/menu/datarun.h"
#include "tests/yx02/loadrun.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* DATA = "C:\\KVRSGT\\1051189.SGT";
constexpr const char* INDEX = "C:\\KVRSGT\\PIB.IDX";
constexpr int PICK_SGT = 2;   // KVR TV, ARB TV, SIGNAL-TRACE without the radio surveys

std::string installed_file(const Machine& m, const std::string& rel) {
    std::ifstream in(m.root + "/variants/installed/" + rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The files the sample's load installs, with one of them replaced.
void install(const Machine& m, const std::string& data, const std::string& index) {
    ASSERT_TRUE(machine_write(m, DATA, data));
    ASSERT_TRUE(machine_write(m, INDEX, index));
}

class SgtList : public DataRun {
protected:
    void SetUp() override {
        DataRun::SetUp();
        television_only();
        data = installed_file(m, "kvrsgt/1051189.sgt");
        index = installed_file(m, "kvrsgt/pib.idx");
        ASSERT_FALSE(data.empty());
        ASSERT_FALSE(index.empty());
    }
    // The list of sets shown: the fatal end's key, then the menu is gone.
    RunResult list() { return run({TO_FILES, "Enter", pick(PICK_SGT), "@snap fatal", "Enter"}); }
    std::string data, index;
};

class SgtLoadDamaged : public LoadRun {
protected:
    void SetUp() override {
        LoadRun::SetUp();
        data = installed("kvrsgt/1051189.sgt");
        index = installed("kvrsgt/pib.idx");
        ASSERT_FALSE(data.empty());
    }
    // The month loaded again over the installed files: stopped, the files
    // put back, the fatal end.
    RunResult load_again() {
        return load({disk("105nov89-sgt", 1), "Enter", disk("105nov89-sgt", 2), "Enter",
                     "@expect 24 0 \"SIGNAL-TRACE load stopped; the data on the disk is as it was.\"", "Enter",
                     "Enter"});
    }
    std::string data, index;
};

}  // namespace

TEST_F(SgtList, TheListShowsTheInstalledSets) {
    install(m, data, index);
    RunResult r = run({TO_FILES, "Enter", pick(PICK_SGT), "@snap list", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_NE(snap_row(snap("list"), 6).find("ATLANTA"), std::string::npos);
    EXPECT_EQ(elog(), "");
}

// HDRREC 100 wide (record length 112) read into the menu's 16 bytes.
TEST_F(SgtList, AnIndexWithAWiderFieldIsRefused) {
    std::string bad = dbc_resize_field(index, 3, 100);
    ASSERT_EQ(dbc_shape(bad).reclen, 112);
    install(m, data, bad);
    RunResult r = list();
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_NE(elog().find("rd_pib() damaged file C:\\kvrsgt\\pib.idx"), std::string::npos) << elog();
    EXPECT_EQ(machine_read(m, INDEX), bad);
}

// ALLELSE 50 wider, and 50 narrower (which a deletion would have compacted
// with 50 bytes of memory added to each record).
TEST_F(SgtList, AMonthFileOfAnotherRecordLengthIsRefused) {
    for (int width : {165, 65}) {
        SCOPED_TRACE(width);
        std::string bad = dbc_resize_field(data, 1, width);
        install(m, bad, index);
        RunResult r = list();
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_NE(elog().find("mk_desc() damaged file C:\\kvrsgt\\1051189.sgt"), std::string::npos) << elog();
        EXPECT_EQ(machine_read(m, DATA), bad);
        EXPECT_EQ(machine_read(m, INDEX), index);
    }
}

TEST_F(SgtLoadDamaged, AnIndexWithAWiderFieldStopsTheLoadBeforeItReads) {
    std::string bad = dbc_resize_field(index, 3, 100);
    install(m, data, bad);
    RunResult r = load_again();
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(machine_read(m, INDEX), bad);
    EXPECT_EQ(machine_read(m, DATA), data);
    EXPECT_EQ(elog().substr(0, 30), "load_db() problem opening dbc ");
}

TEST_F(SgtLoadDamaged, AMonthFileWithAWiderFieldStopsTheLoad) {
    std::string bad = dbc_resize_field(data, 1, 165);
    install(m, bad, index);
    RunResult r = load_again();
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(machine_read(m, DATA), bad);
    EXPECT_EQ(machine_read(m, INDEX), index);
}

// A header that counts 0x7FFFFFFF records: the next record number would not fit.
TEST_F(SgtLoadDamaged, AMonthFileCountingMoreRecordsThanAFileHoldsStopsTheLoad) {
    std::string bad = dbc_set_count(data, 0x7FFFFFFF);
    install(m, bad, index);
    RunResult r = load_again();
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(machine_read(m, DATA), bad);
    EXPECT_EQ(machine_read(m, INDEX), index);
}
