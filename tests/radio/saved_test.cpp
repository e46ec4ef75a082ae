// The sample PC's saved radio schedules read back through the schedule
// codec and the index reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/dosfile.h"
#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedfile.h"
#include "tests/support/machine.h"

namespace {

// Reads saved schedules and indexes from a sample PC and checks the decoded values, and that
// encoding a schedule again gives the same bytes. SetUp maps drive L to the folder of saved files,
// so the paths starting with L: work only after it. It stops the test when the sample is absent.
// read reports a file it cannot open and goes on with what it has; index decodes through it.
class SampleSaved : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_enter(m, "C:\\", {"KVR_DRIVE_L=" + m.root + "/variants/saved"}));
    }
    static std::string read(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(fmt_read_file(path.c_str(), &bytes), 0) << path;
        return std::string(bytes.begin(), bytes.end());
    }
    static SavIndex index(const std::string& path)
    {
        const std::string t = read(path);
        return savindex_decode(std::vector<uint8_t>(t.begin(), t.end()));
    }
};

TEST_F(SampleSaved, EveryScheduleLoadsWithItsProgramFlightAndLayout)
{
    // laid is the schedule's total in selection(0, 0); 0 marks one saved before any spots were
    // laid.
    struct Expected {
        const char* file;
        int program, front, weeks, unit, stations, laid;
    } expected[] = {
        {"WDTSAV.001", 7, 1, 3, 0, 3, 2},  {"WDTSAV.002", 8, 2, 15, 0, 2, 2}, {"WDTSAV.003", 6, 2, 2, 1, 3, 2},
        {"WDTSAV.004", 3, 1, 3, 0, 0, 0},  {"WDTSAV.005", 7, 1, 3, 0, 3, 0},  {"WDTSAV.006", 6, 2, 3, 0, 2, 0},
    };
    for (const Expected& e : expected) {
        BuyCommon b;
        std::string message;
        ASSERT_EQ(sched_load(std::string("L:\\WDTDATA\\") + e.file, &b, &message), 0) << e.file << message;
        EXPECT_EQ(b.current_program, e.program) << e.file;
        EXPECT_EQ(b.front_choice, e.front) << e.file;
        EXPECT_EQ(b.n_weeks, e.weeks) << e.file;
        EXPECT_EQ(b.schedule_unit, e.unit) << e.file;
        EXPECT_EQ(b.n_selected, e.stations) << e.file;
        EXPECT_EQ(b.selection(0, 0), e.laid) << e.file;
        EXPECT_EQ(b.file_base, "030FA89F");
        const std::vector<uint8_t> again = sched_encode(b);
        // Byte equality shows that loading lost nothing, including fields not checked by name
        // above.
        EXPECT_EQ(std::string(again.begin(), again.end()), read(std::string("L:\\WDTDATA\\") + e.file));
        long cells = 0, total = 0;
        // Station totals are kept in the block beside the cells, so their sum must agree with the
        // grand total at (0, 0, 0).
        for (int s = 1; s <= b.n_selected; ++s) {
            cells += b.selection(s, 0);
            total += b.spots(0, s, 0);
        }
        EXPECT_EQ(b.spots(0, 0, 0), total);
        if (e.laid) {
            EXPECT_GT(total, 0) << e.file;
            // The comments file has the schedule's number as its extension: substr(7) of
            // WDTSAV.001 is 001. It holds one comment more than there are cells laid.
            EXPECT_EQ(comments_read(std::string("L:\\WDTDATA\\COMMENTS.") + std::string(e.file).substr(7)).size(),
                      static_cast<size_t>(cells + 1));
        }
        // Only the 15-week schedule gets here. Its total for a cell is the first week's spots
        // times the number of weeks.
        if (e.weeks > 14) {
            EXPECT_EQ(b.spots(1, 1, 0), b.spots(1, 1, 1) * e.weeks);
        }
    }
    OldLayout old;
    ASSERT_TRUE(oldvars_read("L:\\WDTDATA\\OLDVARS.DAT", &old));
    EXPECT_EQ(old.stations, 3);
    EXPECT_EQ(old.names.size(), 6u);
}

TEST_F(SampleSaved, TheIndexesHoldTheirNamesAndOneOfNumberZero)
{
    const SavIndex own = index("L:\\WDTDATA\\WDTSAV.CTL");
    EXPECT_EQ(own.count, 6);
    // One more than the count, because the entry of number 0 is kept in the list but not counted.
    ASSERT_EQ(own.entries.size(), 7u);
    EXPECT_EQ(own.entries[2].number, 0);
    // Names keep their blanks up to 20 characters, so a comparison must include them.
    EXPECT_EQ(own.entries[0].name, "Denver at selection ");
    EXPECT_EQ(index("L:\\INDEX60\\WDTSAV.CTL").entries.size(), 60u);
    const SavIndex full = index("L:\\INDEX500\\WDTSAV.CTL");
    EXPECT_EQ(full.count, 500);
    EXPECT_EQ(full.entries.size(), 500u);
    EXPECT_EQ(full.entries[499].name, "Schedule 500        ");
    const SavIndex bad = index("L:\\INDEXBAD\\WDTSAV.CTL");
    // Here the count and the entries disagree. The reader returns both as found and does not
    // correct one from the other.
    EXPECT_EQ(bad.count, 12);
    EXPECT_EQ(bad.entries.size(), 9u);
}

}  // namespace
