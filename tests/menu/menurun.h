// menu run headless as a real process in \KVRMENU\ of a copy of the sample PC.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"

constexpr const char* MENU_DIR = "C:\\KVRMENU";

inline std::string in_menu(const std::string& name) { return std::string(MENU_DIR) + "\\" + name; }

// The lines of a key script.
inline std::string keys_of(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

class MenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_TRUE(machine_exists(m, in_menu("CLIENT.CTL"))) << "no sample PC";
    }

    RunResult run(const std::vector<std::string>& script, const std::vector<std::string>& args = {},
                  const std::vector<std::string>& more_env = {}) {
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", keys_of(script), &keys));
        std::vector<std::string> env = keys.env();
        env.push_back("KVR_TODAY=1989-11-15");
        env.push_back("KVR_SOUND=off");
        env.insert(env.end(), more_env.begin(), more_env.end());
        RunResult r = machine_run(m, "menu", args, MENU_DIR, env, 60);
        failed = run_failed(keys.snaps);
        return r;
    }

    Snapshot snap(const std::string& name) {
        Snapshot s;
        EXPECT_TRUE(snap_read(keys.snaps, name, &s)) << "no snapshot " << name;
        if (s.rows.size() < 25) s.rows.resize(25, std::string(80, ' '));
        if (s.attrs.size() < 25) s.attrs.resize(25, std::vector<uint8_t>(80, 0));
        return s;
    }

    bool tone(int freq, int dur) {
        for (auto [f, d] : run_tones(keys.snaps))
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
    KeyRun keys;
    std::string failed;
};
