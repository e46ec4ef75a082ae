/*
 * Checks that a dbc file kept by a FileKeep, changed through the dbc calls and then restored is
 * byte for byte what it was. The tests that change a file build it with make or write it directly,
 * hold its bytes in a string, call keep_begin, alter the file, call keep_restore and compare the
 * whole content again. The fixture's change helper calls keep_record ahead of each change in
 * place, which is the order the kept copy depends on. One further test covers a keep that never
 * opened.
 */
#include "datamenu/yx02/sgtkeep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kFile = "C:\\KVRSGT\\T.SGT";
constexpr const char* kMoved = "C:\\KVRSGT\\WORK.SGT";
// The two fields take 12 characters together, which is what text returns: text(7) is R00000000007,
// its R falling in TYPE.
const dbcfield kFields[2] = {{"TYPE", 'C', 1, 0}, {"ALLELSE", 'C', 11, 0}};

std::string text(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "R%011d", n);
    return t;
}

// What a load does to the file after it was kept.
enum Change { APPEND, DELETE, UPDATE, TWICE, NEW_ONE };
// Decides how the restore is called: after STAYS and RENAMED_BACK the path still names the kept
// file and it is restored in place, after REMOVED it is written anew.
enum After { STAYS, RENAMED_BACK, REMOVED };

struct Case {
    const char* what;
    int records;               // in the file before
    std::string past;          // bytes behind the records' end mark
    std::vector<Change> changes;
    After after;
};

class SgtKeep : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_write(m, "C:\\KVRSGT\\X", "x"));
        ASSERT_TRUE(machine_enter(m, "C:\\KVRSGT", {"KVR_TODAY=1989-11-15"}));
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds for
    // change.
    void make(int records, const std::string& past) {
        // The result is ignored, because the first call in a test finds no file to delete.
        dos_delete(kFile);
        ASSERT_EQ(dbcreate(kFile, 2, kFields), 0);
        dbcfile* h = nullptr;
        ASSERT_EQ(dbopen(kFile, &h), 0);
        for (int i = 1; i <= records; ++i) ASSERT_EQ(dbputr(h, i, text(i).c_str()), 0);
        ASSERT_EQ(dbclose(h), 0);
        if (!past.empty()) {
            // The extra bytes are added after dbclose, so they lie behind everything dbc has
            // written.
            ASSERT_TRUE(machine_write(m, kFile, machine_read(m, kFile) + past));
        }
    }
    // The changes, each in-place one kept before it is made.
    void change(FileKeep* k, int records, const std::vector<Change>& changes) {
        dbcfile* h = nullptr;
        ASSERT_EQ(dbopen(kFile, &h), 0);
        int32_t count = records;
        for (Change c : changes) {
            // With three or more records this is not the last one, so DELETE and UPDATE touch
            // different records.
            const int32_t r = records > 1 ? 2 : 1;
            switch (c) {
            case APPEND:
                for (int i = 0; i < 13; ++i) ASSERT_EQ(dbputr(h, ++count, text(900 + i).c_str()), 0);
                break;
            case DELETE:
                ASSERT_EQ(keep_record(k, r), 0);
                ASSERT_EQ(dbdelete(h, r), 0);
                break;
            case UPDATE:
            case TWICE:
                ASSERT_EQ(keep_record(k, records), 0);
                ASSERT_EQ(dbupdr(h, records, text(777).c_str()), 0);
                if (c == TWICE) {
                    // Without the flush the second keep_record might still find the old bytes on
                    // disk, and a keep that wrongly read the record again would go unnoticed.
                    ASSERT_EQ(dbflush(h), 0);   // the first change in the file
                    ASSERT_EQ(keep_record(k, records), 0);
                    ASSERT_EQ(dbupdr(h, records, text(778).c_str()), 0);
                }
                break;
            case NEW_ONE:   // a record the load appended, changed again
                ASSERT_EQ(dbputr(h, ++count, text(555).c_str()), 0);
                // This number is above the count taken by keep_begin, so nothing is kept and 0
                // comes back. The restore gets rid of the record by cutting the file to its old
                // length.
                ASSERT_EQ(keep_record(k, count), 0);
                ASSERT_EQ(dbupdr(h, count, text(556).c_str()), 0);
                break;
            }
        }
        ASSERT_EQ(dbclose(h), 0);
    }
    Machine m;
};

TEST_F(SgtKeep, AFileChangedAndPutBackIsAsItWas) {
    const Case cases[] = {
        {"appends", 5, "", {APPEND}, STAYS},
        {"appends to an empty file", 0, "", {APPEND}, STAYS},
        {"a flag, a change, appends", 20, "", {DELETE, UPDATE, APPEND}, STAYS},
        {"a record changed twice", 3, "", {TWICE, APPEND}, STAYS},
        {"an appended record changed", 3, "", {NEW_ONE, DELETE}, STAYS},
        {"bytes past the end mark", 4, "xyz\x1a\x1a", {APPEND, DELETE}, STAYS},
        {"renamed and renamed back", 20, "", {DELETE, APPEND, UPDATE}, RENAMED_BACK},
        {"removed", 20, "", {DELETE, APPEND, UPDATE}, REMOVED},
        {"removed, with bytes past the end mark", 9, "past", {APPEND, TWICE}, REMOVED},
        {"nothing changed", 7, "", {}, STAYS},
    };
    for (const Case& c : cases) {
        make(c.records, c.past);
        const std::string before = machine_read(m, kFile);
        FileKeep k;
        ASSERT_EQ(keep_begin(&k, kFile), 0) << c.what;
        change(&k, c.records, c.changes);
        if (!c.changes.empty()) {
            // Guards against a case that would pass only because its changes never reached the
            // file.
            ASSERT_NE(machine_read(m, kFile), before) << c.what;
        }
        bool in_place = true;
        if (c.after != STAYS) {
            ASSERT_EQ(dos_rename(kFile, kMoved), 0);
            if (c.after == RENAMED_BACK) {
                ASSERT_EQ(dos_rename(kMoved, kFile), 0);
            } else {
                ASSERT_EQ(dos_delete(kMoved), 0);
                // Another file now has the old name, so the right bytes can come only from the
                // handle that keep_begin opened.
                ASSERT_TRUE(machine_write(m, kFile, "a file made since"));
                in_place = false;
            }
        }
        EXPECT_EQ(keep_restore(&k, kFile, in_place), 0) << c.what;
        keep_end(&k);
        EXPECT_TRUE(machine_read(m, kFile) == before) << c.what;
        // the file reads as before through dbc too
        dbcfile* h = nullptr;
        ASSERT_EQ(dbopen(kFile, &h), 0) << c.what;
        // No case has -1 records, so a dbsize that left the count unset would fail the comparison.
        int32_t count = -1;
        dbsize(h, &count);
        EXPECT_EQ(count, c.records) << c.what;
        EXPECT_EQ(dbclose(h), 0);
    }
}

// Files whose records end before, at and after the first bytes read at the
// start (the end mark and what lies past it inside them, across their end,
// beyond them), and a header alone: put back byte for byte, in place and
// written anew.
TEST_F(SgtKeep, FilesAroundTheFirstReadArePutBackAsTheyWere) {
    // 307 and 308 records lie one record apart around the 4096 bytes read first. 1000 records of
    // at least 12 bytes end far beyond them, so that tail has to be read from the file itself.
    struct Size {
        int records;
        std::string past;
    } const sizes[] = {{0, ""}, {290, "xyz"}, {307, ""}, {307, "0123456789"}, {308, "tail"}, {1000, "far"}};
    for (const Size& z : sizes)
        for (const bool removed : {false, true}) {
            const std::string what = std::to_string(z.records) + " records, " + std::to_string(z.past.size()) +
                                     " bytes past" + (removed ? ", removed" : "");
            make(z.records, z.past);
            const std::string before = machine_read(m, kFile);
            FileKeep k;
            ASSERT_EQ(keep_begin(&k, kFile), 0) << what;
            // An empty file has no record to flag, so it gets the appends alone.
            change(&k, z.records, z.records ? std::vector<Change>{DELETE, APPEND} : std::vector<Change>{APPEND});
            ASSERT_NE(machine_read(m, kFile), before) << what;
            if (removed) {
                // Here the file is deleted under its own name, without the rename of the test
                // above, while the keep still has it open.
                ASSERT_EQ(dos_delete(kFile), 0);
                ASSERT_TRUE(machine_write(m, kFile, "a file made since"));
            }
            EXPECT_EQ(keep_restore(&k, kFile, !removed), 0) << what;
            keep_end(&k);
            EXPECT_TRUE(machine_read(m, kFile) == before) << what;
        }
}

TEST_F(SgtKeep, AFileTooShortForItsRecordsIsPutBackAsItWas) {
    make(6, "");
    std::string cut = machine_read(m, kFile);
    // Records 3 to 6 take at least 48 bytes, so a cut of 30 leaves record 2 whole while record 6
    // no longer fits in the file.
    cut.resize(cut.size() - 30);   // the count says more than the file holds
    ASSERT_TRUE(machine_write(m, kFile, cut));
    FileKeep k;
    ASSERT_EQ(keep_begin(&k, kFile), 0);
    EXPECT_EQ(keep_record(&k, 6), 0);   // not in the file: nothing kept
    EXPECT_EQ(k.records.size(), 0u);
    EXPECT_EQ(keep_record(&k, 2), 0);
    EXPECT_EQ(k.records.size(), 1u);
    // The records' end by the count now lies past the kept length, so the tail is empty and only
    // the final cut to that length can remove these bytes.
    ASSERT_TRUE(machine_write(m, kFile, cut + "appended"));
    EXPECT_EQ(keep_restore(&k, kFile, true), 0);
    keep_end(&k);
    EXPECT_TRUE(machine_read(m, kFile) == cut);
}

// The open fails, so keep_end has no handle to close. This test makes no file at kFile, so the 0
// from keep_restore also shows that it returned before trying to open the path.
TEST_F(SgtKeep, AFileThatIsNotThereIsNotKept) {
    FileKeep k;
    EXPECT_NE(keep_begin(&k, "C:\\KVRSGT\\NONE.SGT"), 0);
    keep_end(&k);
    EXPECT_FALSE(k.open);
    EXPECT_EQ(keep_restore(&k, kFile, true), 0);   // nothing to put back
}

}  // namespace
