// The save dialog through a stand-in program: the index, the schedule file
// and the comments files it leaves, each compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/schedfile.h"
#include "tests/radio/schedtable.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

// One index record as the table lays it out.
std::string rec(int number, const std::string& name)
{
    // A record is 32 bytes: the number in two bytes, low byte first (500 is F4 01), then 20 of
    // name and 10 blanks.
    std::string r;
    r += static_cast<char>(number & 0xff);
    r += static_cast<char>((number >> 8) & 0xff);
    std::string n = name;
    // Pads a short name with blanks and cuts a longer one at 20.
    n.resize(20, ' ');
    return r + n + std::string(10, ' ');
}

struct Entry {
    int number;
    std::string name;
};

// Two records without a name come first. One holds the count, the other the number of entries that
// follow; they differ when an entry has number 0, which takes a record but is not counted.
std::string index_of(int count, const std::vector<Entry>& entries)
{
    std::string t = rec(count, "") + rec(static_cast<int>(entries.size()), "");
    for (const Entry& e : entries)
        t += rec(e.number, e.name);
    return t;
}

std::string name20(const std::string& s)
{
    std::string n = s;
    n.resize(20, ' ');
    return n;
}

// Saves one known schedule through the dialog and compares the files left behind. SetUp writes it
// as IN.SCH; save starts the program with that file, the schedule's present file and its name,
// both empty if it was never saved, and returns the messages followed by the result line. What the
// dialog finds in the data directory, a test must write before calling save.
class Save : public ::testing::Test {
protected:
    Machine m = machine_make();
    KeyedRun run;
    std::string schedule = schedtable::file_of(schedtable::filled());
    void SetUp() override
    {
        ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\IN.SCH", text(sched_encode(schedtable::filled()))));
    }
    static std::string text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
    std::string save(const V& keys, const std::string& saved_file, const std::string& name)
    {
        const RunResult r = keyed_run(m, keys, SAVPROBE, {"C:\\WDTDATA\\IN.SCH", saved_file, name}, "C:\\WDTDATA",
                                      {"KVR_SOUND=off"}, &run);
        EXPECT_FALSE(r.signaled) << run.failed << r.err;
        return r.out;
    }
    std::string file(const std::string& name) { return machine_read(m, "C:\\WDTDATA\\" + name); }
    void expect_schedule(const std::string& name)
    {
        // The bytes are compared first, then read back and encoded again, so the file must also
        // load. The agency has a comma and quotes in it, which must come through as text.
        EXPECT_EQ(file(name), schedule) << name;
        BuyCommon back;
        const std::string bytes = file(name);
        ASSERT_EQ(sched_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &back, nullptr), SCHED_OK);
        EXPECT_EQ(text(sched_encode(back)), schedule);
        EXPECT_EQ(back.agency, "Smith, Jones '& Co'");
    }
};

TEST_F(Save, TheFirstSaveIsWdtsav001AndTakesTheUnsavedComments)
{
    // The comments of a schedule without a number wait under XXX; the save below moves them to the
    // number it gives.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\COMMENTS.XXX", std::string(25, 'c')));
    const std::string out = save({"@snap dialog", "\"Spring buy, 'A'\"", "Enter"}, "", "");
    EXPECT_EQ(out, "saved=1 file=wdtsav.001 name=[" + name20("Spring buy, 'A'") + "] depth=0\n");
    // There was no index before, so the save also creates it.
    EXPECT_EQ(file("WDTSAV.CTL"), index_of(1, {{1, "Spring buy, 'A'"}}));
    expect_schedule("WDTSAV.001");
    EXPECT_EQ(file("COMMENTS.001"), std::string(25, 'c'));
    EXPECT_FALSE(machine_exists(m, "C:\\WDTDATA\\COMMENTS.XXX"));
    const Snapshot s = keyed_snap(run, "dialog");
    EXPECT_NE(snap_row(s, 21).find("Type a name of your choice, then press Enter."), std::string::npos);
    EXPECT_EQ(snap_text(s, 11, 21, 33), "Enter the name for this schedule:");
    // The window starts at row 10 here and at row 5 when it has to tell about an original file
    // name.
    EXPECT_EQ(snap_text(s, 10, 4, 1), "╔");
    EXPECT_EQ(snap_text(s, 6, 6, 45), std::string(45, ' '));   // no original-name lines
}

TEST_F(Save, TheSameNameReplacesTheFileAndLeavesTheCounts)
{
    const std::string ctl = index_of(2, {{1, "Spring buy, 'A'"}, {2, "Other"}});
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.CTL", ctl));
    // Shorter than the new schedule and quite different, so that a file left as it was would show.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.001", "stale\r\n"));
    // F10 accepts the name already in the field. It belongs to the file being saved, so it is not
    // refused as a duplicate.
    const std::string out = save({"@snap dialog", "F10"}, "wdtsav.001", "Spring buy, 'A'");
    EXPECT_EQ(out, "saved=1 file=wdtsav.001 name=[" + name20("Spring buy, 'A'") + "] depth=0\n");
    EXPECT_EQ(file("WDTSAV.CTL"), ctl);
    expect_schedule("WDTSAV.001");
    const Snapshot s = keyed_snap(run, "dialog");
    EXPECT_EQ(snap_text(s, 6, 6, 45), "This schedule file has its original filename.");
    EXPECT_EQ(snap_text(s, 9, 6, 50), "be replaced with the new information just entered.");
    EXPECT_EQ(snap_text(s, 12, 28, 20), name20("Spring buy, 'A'"));
    EXPECT_EQ(snap_text(s, 5, 4, 1), "╔");
}

TEST_F(Save, ANewNameTakesTheLowestFreeNumberAndACopyOfTheComments)
{
    // an entry of number 0 names nothing and blocks no name
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.CTL", index_of(2, {{1, "First"}, {0, "Second"}, {3, "Third"}})));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.001", "first\r\n"));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\COMMENTS.001", std::string(50, 'k')));
    const std::string out = save({"\"Second\"", "Enter"}, "wdtsav.001", "First");
    EXPECT_EQ(out, "saved=1 file=wdtsav.002 name=[" + name20("Second") + "] depth=0\n");
    // Numbers 1 and 3 are taken, so the new entry gets 2. It is added at the end, not sorted in,
    // and the count goes from 2 to 3 while the entry of number 0 stays.
    EXPECT_EQ(file("WDTSAV.CTL"), index_of(3, {{1, "First"}, {0, "Second"}, {3, "Third"}, {2, "Second"}}));
    expect_schedule("WDTSAV.002");
    EXPECT_EQ(file("WDTSAV.001"), "first\r\n");
    // Copied, not moved: the first schedule is still there and keeps its own comments.
    EXPECT_EQ(file("COMMENTS.002"), std::string(50, 'k'));
    EXPECT_EQ(file("COMMENTS.001"), std::string(50, 'k'));
}

TEST_F(Save, ABlankOrDuplicateNameIsSaidAndEditedAgain)
{
    // Neither schedule file exists, yet 1 is not given out below: the index decides which numbers
    // are free.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.CTL", index_of(2, {{1, "First"}, {3, "Third"}})));
    // continued from an entry deleted meanwhile: a blank start, saved as new
    const std::string out = save({"Enter", "\"First\"", "Enter", "\"Fourth\"", "Enter"}, "wdtsav.007", "Gone");
    // One message for each refused Enter, in order: the empty field, then the name of entry 1. The
    // third name is saved.
    EXPECT_EQ(out,
              "message [Invalid file name]\n"
              "message [This name is already in use.  Please choose another.]\n"
              "saved=1 file=wdtsav.002 name=[" + name20("Fourth") + "] depth=0\n");
    EXPECT_EQ(file("WDTSAV.CTL"), index_of(3, {{1, "First"}, {3, "Third"}, {2, "Fourth"}}));
    expect_schedule("WDTSAV.002");
}

TEST_F(Save, EscSavesNothingAndAFullIndexTakesNoMore)
{
    const std::string ctl = index_of(1, {{1, "First"}});
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.CTL", ctl));
    // The typed name is dropped as well: the block's file and name stay empty.
    EXPECT_EQ(save({"\"New\"", "Esc"}, "", ""), "saved=0 file= name=[] depth=0\n");
    EXPECT_EQ(file("WDTSAV.CTL"), ctl);
    // With 1 taken, 2 is the number a save would have used.
    EXPECT_FALSE(machine_exists(m, "C:\\WDTDATA\\WDTSAV.002"));

    std::vector<Entry> all;
    // 500 entries fill the index. The refusal below comes without a key being pressed.
    for (int k = 1; k <= 500; ++k)
        all.push_back({k, "S" + std::to_string(k)});
    const std::string full = index_of(500, all);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.CTL", full));
    // also when the schedule would replace its own entry
    EXPECT_EQ(save({}, "wdtsav.001", "S1"), "message [No room for new files.]\nsaved=0 file=wdtsav.001 name=[S1] depth=0\n");
    EXPECT_EQ(file("WDTSAV.CTL"), full);
    // The refusal comes before any writing, so even the entry's own file is not made.
    EXPECT_FALSE(machine_exists(m, "C:\\WDTDATA\\WDTSAV.001"));
}

}  // namespace
