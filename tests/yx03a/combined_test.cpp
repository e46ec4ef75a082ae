// Screens combined in one run: a schedule opened and left, then another
// piece of work started; each is saved with only its own records.
#include <cstdio>

#include "tests/yx03a/hdrrun.h"

namespace {

using V = std::vector<std::string>;

class Combined : public HdrRun {};

// From the title: ENTER a new schedule X1 with its header, SAVE & QUIT, out.
const V enter_x1 = {
    "Enter", "Enter", "\"X1\"", "Enter", "Enter", "Enter", "Enter", "\"100289\"", "Enter", "\"112689\"",
    "Enter", "Enter", "Enter", "Enter", "\"105\"", "Enter", "Enter", "Enter", "Enter", "\"hh\"", "F10",
    "Right*2", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
};

// MODIFY ATL89BUY (estimates, spots and spot lines) up to its resume menu,
// back to the title, then a new schedule: it starts empty.
TEST_F(Combined, ANewScheduleAfterAModifiedOneTakesNoneOfItsRecords) {
    RunResult r = run(script(enter_x1));
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(elog(), "");
    const std::string alone = machine_read(m, post("X1.PBH"));
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(exists("X1.PBE"));
    for (const char* e : {"PBH", "PBE", "PBS"}) std::remove(machine_path(m, post(std::string("X1.") + e)).c_str());

    r = run(script(join({{"Enter", "Down", "Enter", "Enter", "Esc", "Esc", "Esc"}, enter_x1})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(machine_read(m, post("X1.PBH")), alone);
    EXPECT_FALSE(exists("X1.PBE"));
    EXPECT_FALSE(exists("X1.PBS"));
    EXPECT_TRUE(exists("ATL89BUY.PBE"));
    EXPECT_TRUE(exists("ATL89BUY.PBS"));
}

}  // namespace
