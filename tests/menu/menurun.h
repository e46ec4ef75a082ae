// menu run headless as a real process in \KVRMENU\ of a copy of the sample PC.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"

constexpr const char* MENU_DIR = "C:\\KVRMENU";

inline std::string in_menu(const std::string& name) { return std::string(MENU_DIR) + "\\" + name; }

class MenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_exists(m, in_menu("CLIENT.CTL"))) << "no sample PC";
    }

    // menu (or another program of bin/) in \KVRMENU\ under the script.
    RunResult run(const std::vector<std::string>& script, const std::vector<std::string>& args = {},
                  const std::vector<std::string>& more_env = {}, const std::string& program = "menu") {
        std::vector<std::string> env = {"KVR_TODAY=1989-11-15", "KVR_SOUND=off"};
        env.insert(env.end(), more_env.begin(), more_env.end());
        RunResult r = keyed_run(m, script, program, args, MENU_DIR, env, &keyed);
        failed = keyed.failed;
        return r;
    }

    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }

    bool tone(int freq, int dur) {
        for (auto [f, d] : run_tones(keyed.keys.snaps))
            if (f == freq && d == dur) return true;
        return false;
    }

    // A file of the sample PC's variants/ put under a DOS path.
    void use_variant(const std::string& variant, const std::string& dos_path) {
        std::ifstream in(m.root + "/variants/" + variant, std::ios::binary);
        ASSERT_TRUE(in) << variant;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ASSERT_TRUE(machine_write(m, dos_path, bytes.str())) << variant;
    }

    std::string ctl() { return machine_read(m, in_menu("CLIENT.CTL")); }
    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }

    Machine m;
    KeyedRun keyed;
    std::string failed;
};
