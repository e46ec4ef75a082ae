// kvr started in \KVRMENU\ of a copy of the sample PC: the real menu and
// post-buy programs, and stand-ins for menu and for applications not built yet.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/menu/menurun.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

class Kvr : public MenuRun {
protected:
    RunResult run(const V& script, const V& more_env = {}, const V& args = {}) {
        return MenuRun::run(script, args, more_env, "kvr");
    }
    std::string host_dir(const std::string& dos_dir) { return fs::canonical(machine_path(m, dos_dir)).string(); }
    bool is_menu(const std::string& name) { return snap_text(snap(name), 2, 32, 15) == "KVR DATA SYSTEM"; }
};

TEST_F(Kvr, MenuThenPostBuyThenMenuAgainThenQuit) {
    RunResult r = run({"@snap menu", "Enter", "@snap apps", "Enter", "@snap post", "Esc", "@snap again", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(is_menu("menu"));
    EXPECT_EQ(snap_text(snap("apps"), 6, 31, 17), "POST-BUY ANALYSIS");
    EXPECT_NE(snap_row(snap("post"), 6).find("K V R   P O S T - B U Y"), std::string::npos);
    // a new menu: its notice line again
    EXPECT_TRUE(is_menu("again"));
    EXPECT_EQ(snap_text(snap("again"), 19, 24, 43), "Choose with the arrow keys, then press F10.");
    EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\LINK.$$$"));
}

TEST_F(Kvr, TelevisionBuyingStartsInItsFolderAndMenuComesBack) {
    // line 2 of the application list: quilbex in \KVRSPOT\ with its screen file there
    RunResult r = run({"Enter", "Down", "Enter", "@snap tv", "Esc", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("tv"), 3, 31, 13), "KVR QUILBEXER");
    EXPECT_TRUE(is_menu("back"));
    EXPECT_FALSE(machine_exists(m, "C:\\KVRSPOT\\QUILBEX.SWP"));
}

TEST_F(Kvr, ApplicationsNotBuiltYetRunAsStandInsInTheirDirectories) {
    ASSERT_TRUE(machine_install_stub(m, "C:\\KVRSPOT\\QUILBEX"));
    ASSERT_TRUE(machine_install_stub(m, "C:\\WDTDATA\\WDTA"));
    std::string stubs = machine_path(m, "C:\\STUBS");
    fs::create_directories(stubs);
    ASSERT_TRUE(stub_plan(m, "C:\\STUBS", {"exit=7", "signal=9"}));
    // however the application ends, menu comes back
    RunResult r = run({"Enter", "Down", "Enter", "@snap back", "Enter", "End", "Enter", "@snap back2", "Esc"},
                      {"KVR_STUB_DIR=" + stubs});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    std::vector<StubRun> runs = stub_log(m, "C:\\STUBS");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].prog, "quilbex");
    EXPECT_EQ(runs[0].args, "");
    EXPECT_EQ(runs[0].cwd, host_dir("C:\\KVRSPOT"));
    EXPECT_EQ(runs[1].prog, "wdta");
    EXPECT_EQ(runs[1].cwd, host_dir("C:\\WDTDATA"));
    EXPECT_TRUE(is_menu("back"));
    EXPECT_TRUE(is_menu("back2"));
}

TEST_F(Kvr, AnApplicationThatCannotBeLoadedIsReportedAndMenuComesBack) {
    // menu and the driver's settings in \KVRMENU\, the DOS PATH naming only it:
    // no program of bin/ other than menu can be found
    ASSERT_TRUE(machine_install(m, bin_dir() + "/menu", "C:\\KVRMENU\\MENU"));
    ASSERT_TRUE(machine_install(m, bin_dir() + "/QEL.DRV", "C:\\KVRMENU\\QEL.DRV"));
    // the message waits for a key before menu draws over it
    RunResult r = run({"Enter", "Down", "Enter", "@snap missing", "Space", "@snap back", "Esc"}, {"KVR_PATH=C:\\KVRMENU"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "\r\nError loading quilbex , rc = 2\r\n");
    Snapshot missing = snap("missing");
    EXPECT_EQ(snap_row(missing, 0), "Error loading quilbex , rc = 2");
    EXPECT_EQ(snap_text(missing, 1, 0, 31), "Press any key to continue . . .");
    EXPECT_TRUE(is_menu("back"));
}

// menu's exit codes, with a stand-in for menu that ends as planned.
TEST_F(Kvr, MenuExitCodesSteerTheProcedure) {
    struct Case {
        const char* name;
        V plan;      // one line per program started, in order
        V progs;     // the programs started
        V dirs;
        int exit_code;
    };
    const Case cases[] = {
        {"quit", {"exit=99"}, {"menu"}, {MENU_DIR}, 0},
        {"no memory", {"exit=255"}, {"menu"}, {MENU_DIR}, 255},
        {"signal", {"signal=15"}, {"menu"}, {MENU_DIR}, 128 + 15},
        {"applications",
         {"exit=1", "exit=0", "exit=2", "exit=99", "exit=7", "exit=12", "exit=0", "exit=99"},
         {"menu", "yx03", "menu", "quilbex", "menu", "menu", "menu", "menu"},
         {MENU_DIR, "C:\\KVRPOST", MENU_DIR, "C:\\KVRSPOT", MENU_DIR, MENU_DIR, MENU_DIR, MENU_DIR},
         0},
    };
    for (const Case& c : cases) {
        m = machine_make(true);
        for (const char* p : {"C:\\KVRMENU\\MENU", "C:\\KVRPOST\\YX03", "C:\\KVRSPOT\\QUILBEX"})
            ASSERT_TRUE(machine_install_stub(m, p));
        fs::create_directories(machine_path(m, "C:\\STUBS"));
        ASSERT_TRUE(stub_plan(m, "C:\\STUBS", c.plan));
        RunResult r = run({}, {"KVR_STUB_DIR=" + machine_path(m, "C:\\STUBS")});
        ASSERT_FALSE(r.signaled) << c.name;
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        V progs, dirs;
        for (const StubRun& s : stub_log(m, "C:\\STUBS")) {
            progs.push_back(s.prog);
            dirs.push_back(s.cwd);
        }
        EXPECT_EQ(progs, c.progs) << c.name;
        V want;
        for (const std::string& d : c.dirs) want.push_back(host_dir(d));
        EXPECT_EQ(dirs, want) << c.name;
    }
}

TEST_F(Kvr, MenuArgumentIsPassedOn) {
    ASSERT_TRUE(machine_install_stub(m, "C:\\KVRMENU\\MENU"));
    ASSERT_TRUE(stub_plan(m, MENU_DIR, {"exit=99"}));
    RunResult r = run({}, {}, {"O"});
    ASSERT_FALSE(r.signaled);
    EXPECT_EQ(r.exit_code, 0);
    std::vector<StubRun> runs = stub_log(m, MENU_DIR);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, "O");
}

TEST_F(Kvr, TheRealMenuEndingWith255OrBySignalEndsTheProcedure) {
    RunResult r = run({"Esc"}, {"KVR_MEMORY=0"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 255);
    // a key script used up: the harness ends menu with SIGABRT
    r = run({"@snap menu"});
    ASSERT_FALSE(r.signaled);
    EXPECT_EQ(r.exit_code, 128 + 6);
    EXPECT_NE(failed, "");
    EXPECT_TRUE(is_menu("menu"));
}

TEST_F(Kvr, WithoutMenuTheProcedureSaysSoAndEnds) {
    RunResult r = run({}, {"KVR_PATH=C:\\KVRSPOT"});
    ASSERT_FALSE(r.signaled);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "\r\nError loading menu , rc = 2\r\n");
}

}  // namespace
