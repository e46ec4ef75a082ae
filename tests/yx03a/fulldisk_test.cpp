// yx03a on a disk that is full or fills up: a schedule that cannot be
// opened says so and the list comes back; a "Save and Continue" the disk
// refuses says so, keeps the work files and its marks and leaves no copy
// behind, and the next save on a disk with room writes everything.
#include "tests/support/filecap.h"
#include "tests/yx03a/setuprun.h"

namespace {

using V = std::vector<std::string>;

class FullDisk : public SetupRun {
protected:
    std::vector<pbact_rec> spots(const std::string& file) { return spots_of(machine_read(m, post(file))); }
    bool typed_spot_in(const std::string& file) {
        for (const pbact_rec& r : spots(file))
            if (std::string(r.spotdate, 6) == "112789") return true;
        return false;
    }
};

TEST_F(FullDisk, AScheduleIsNotOpenedOnAFullDisk) {
    RunResult r = run(script({"Enter", "Down", "Enter", "Down", "Enter",   // MODIFY ATL89HND
                              "@expect 24 0 \"Disk full - the schedule cannot be opened. Press any key.\"", "Enter",
                              "@expect 9 20 \"ATL89HND\"", "Esc", "Esc", "Esc"}),
                      {}, "yx03a", {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    for (const char* f : {"WORK.PBH", "WORK.PBE", "WORK.PBS", "PBSPACE.$$$"}) EXPECT_FALSE(exists(f)) << f;
}

// ATL89BUY back from the estimates editor (post-buy, spots and estimates
// files to save): a spot typed, then "Save and Continue" with no room for
// the estimates file (2205 bytes; the disk takes 2100 a file).
TEST_F(FullDisk, ASaveAndContinueTheDiskRefusesLosesNothing) {
    const std::string pbe = machine_read(m, post("ATL89BUY.PBE"));
    ASSERT_GT(pbe.size(), 2100u);
    work_from("ATL89BUY");
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89BUY", "spots", 2, 3, 14, 1, 0, 0, 7)));
    const V typed = {"Enter", "\"WAAA\"", "Enter", "\"112789\"", "Enter", "\"120389\"", "Enter", "Enter", "F10",
                     "\"112789\"", "Enter", "Enter", "\"800p\"", "Enter", "\"125\"", "Enter", "Enter", "\"F1\"",
                     "Enter", "F10", "Right*9", "Enter", "Enter"};   // SAVE, and continue
    RunResult r = under_file_cap(2100, [&] {
        return run(script(join({typed,
                                {"@expect 24 0 \"Disk full - the schedule was not saved; nothing is lost. Press a key.\"",
                                 "Enter", "Alt-F10", "\"y\"", "Enter"}})));
    });
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(machine_read(m, post("ATL89BUY.PBE")), pbe);
    for (const char* f : {"PBCOPY.$$$", "PBFILE.$$$"}) EXPECT_FALSE(exists(f)) << f;
    EXPECT_TRUE(typed_spot_in("WORK.PBS"));

    // room again: the next save writes the spot and the estimates
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode("ATL89BUY", "spots", 2, 3, 14, 1, 0, 0, 7)));
    r = run(script({"Space", "Enter", "F10", "Right*9", "Enter", "Enter", "Alt-F10", "\"y\"", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_TRUE(typed_spot_in("ATL89BUY.PBS"));
    EXPECT_EQ(machine_read(m, post("ATL89BUY.PBE")), machine_read(m, post("WORK.PBE")));
}

// ATL89BUY back from the estimates editor (which dropped its match file)
// with a spot's cost changed in its work files, "Save and Quit" in spot entry on a disk that takes no file of
// 1200 bytes: the post-buy file for the ratings collection is refused, then
// the save under the name asked for instead; the saved schedule stays as it
// was and the work as it is. With room the same keys hand over to the
// ratings collection (60).
TEST_F(FullDisk, ASaveAndQuitTheDiskRefusesLosesNothing) {
    const char* const files[] = {"ATL89BUY.PBH", "ATL89BUY.PBE", "ATL89BUY.PBS", "ATL89BUY.PBM"};
    std::vector<std::string> before;
    for (const char* f : files) before.push_back(machine_read(m, post(f)));
    ASSERT_GT(before[0].size(), 1200u);
    const std::string work = work_changed_from("ATL89BUY", "  1200");
    const std::string back = link_encode("ATL89BUY", "spots", 2, 3, 14, 1, 0, 0, 7);
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), back));
    const V save_quit = {"Space", "Enter", "F10", "Right*9", "Enter", "Down", "Enter"};   // SAVE, and quit
    const std::string full = kDiskFullSave;
    RunResult r = under_file_cap(1200, [&] {
        return run(script(join({save_quit, {full, "Enter", "@expect 8 18 \"Save the schedule under the name ATL89BUY\"", "F10", full, "Enter", "Alt-F10", "\"y\"",
                                            "Enter"}})));
    });
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(machine_read(m, post(files[i])), before[i]) << files[i];
    EXPECT_EQ(machine_read(m, post("WORK.PBS")), work);
    for (const char* f : {"PBFILE.$$$", "PBCOPY.$$$", "PBMEMO.$$$"}) EXPECT_FALSE(exists(f)) << f;

    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), back));
    r = run(script(save_quit));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(link().where, "savequit");
    EXPECT_EQ(machine_read(m, post("WORK.PBS")), work);
}

}  // namespace
