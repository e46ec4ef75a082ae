/*
 * Checks that option parsing leaves the program's own arguments in order, and that the start-up
 * chooses its objects and reports a bad kit file by number. The fixture enters a machine for each
 * test; a test installs the kit file only when it needs it, since its absence is itself a case.
 */
#include "tvbuy/kit/kitstart.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tvbuy/kit/kitmsg.h"

namespace {

TEST(KitOptions, KitOptionsLeaveTheProgramsArguments) {
    std::vector<std::string> args = {"quilbex", "-mono", "SESSION", "-debug", "3", "-sc=MONO",
                                     "?", "-x", "-keyp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    KitOptions o;
    int n = wk_parse_options(int(argv.size()), argv.data(), &o);
    // Left are "quilbex", "SESSION" and "-x", which is no kit option. The 3 went with -debug.
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(argv[1], "SESSION");
    EXPECT_STREQ(argv[2], "-x");
    EXPECT_TRUE(o.mono);
    EXPECT_TRUE(o.usage);
    EXPECT_TRUE(o.keyp);
    EXPECT_FALSE(o.keye);
    EXPECT_EQ(o.debug, 3);
    EXPECT_EQ(o.screen, "MONO");
}

class KitStart : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        ASSERT_TRUE(machine_enter(m, "C:\\", harness_env()));
    }
    // The listed directories are locals of the test body, so they must not stay listed for the
    // next test.
    void TearDown() override { wk_clear_directories(); }
    void install_kit() {
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wimal.wmb", "C:\\NW\\WIMAL.WMB"));
    }
};

TEST_F(KitStart, TakesItsObjectsFromTheProgramsFileFirst) {
    install_kit();
    WmbDirectory prog;
    ASSERT_EQ(wmb_open("Z:\\QUILBEX.WMB", &prog), 0);
    Kit kit;
    ASSERT_EQ(wk_start(KitOptions{}, &prog, &kit), 0);
    // Comparing addresses tells which file gave the object. Here the program's file has none of
    // that name, and the kit's is used.
    EXPECT_EQ(kit.screen, wmb_object(&kit.own, "COLOR", WMB_SCREEN));
    EXPECT_EQ(kit.messw, wmb_object(&kit.own, "messw", WMB_WINDOW));
    // Messages from either file.
    char text[128];
    EXPECT_TRUE(wk_message_text(30, text, sizeof text, "X.WMB"));
    EXPECT_STREQ(text, "Can't open screen file X.WMB");
    EXPECT_TRUE(wk_message_text(488, text, sizeof text, 4L, 9L));
    EXPECT_STREQ(text, "Change the buy code from 4 to 9 (y/n)?");
    EXPECT_NE(wk_find_any("opt_w", WMB_WINDOW), nullptr);
    EXPECT_NE(wk_find_any("wmlmess", WMB_MESSTAB), nullptr);
    // Absent: message 41, Enter goes on with nothing.
    EXPECT_EQ(wk_find_any("nosuch", WMB_WINDOW), nullptr);

    KitOptions mono;
    mono.mono = true;
    Kit k2;
    ASSERT_EQ(wk_start(mono, &prog, &k2), 0);
    EXPECT_EQ(k2.screen, wmb_object(&k2.own, "MONO", WMB_SCREEN));
}

TEST_F(KitStart, MissingOrForeignKitFileIsTheKitsMessage) {
    Kit kit;
    EXPECT_EQ(wk_start(KitOptions{}, nullptr, &kit), KIT_MSG_OPEN);
    // The path now exists but its content is no screen file, which gives a different number from a
    // missing file.
    ASSERT_TRUE(machine_write(m, "C:\\NW\\WIMAL.WMB", "not a screen file"));
    EXPECT_EQ(wk_start(KitOptions{}, nullptr, &kit), KIT_MSG_NOTWMB);
}

}  // namespace
