// The control-file screen on a full disk: the new record cannot be written,
// the user is told, and client.ctl stays as it was, with no work file beside
// it; the menu and the loader go on reading the old settings.
#include <algorithm>
#include <filesystem>

#include "tests/menu/menurun.h"

namespace {

class ControlFull : public MenuRun {
protected:
    std::vector<std::string> menu_files() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(machine_path(m, MENU_DIR)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(ControlFull, ARecordThatCannotBeWrittenLeavesTheOldFile) {
    const std::string before = ctl();
    const std::vector<std::string> files = menu_files();
    RunResult r = run({"\"M\"", "Enter", "Enter*6", "\"l\"", "F10", "@expect 24 0 \"Error recreating client.ctl \"",
                       "Enter", "@snap main", "Esc"},
                      {}, {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(ctl(), before);
    EXPECT_EQ(menu_files(), files);
    // the main menu drawn again reads the old record without a complaint
    EXPECT_EQ(snap_text(snap("main"), 24, 0, 41), std::string(41, ' '));
}
