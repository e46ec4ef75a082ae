// quilbex run whole in \KVRSPOT\ of a copy of the sample PC, by key script.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tvbuy/quilbex/session.h"

using V = std::vector<std::string>;

class Quilbex : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyRun k;
    RunResult run(const V& keys, const V& env = {}) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        V e = k.env();
        e.insert(e.end(), env.begin(), env.end());
        return machine_run(m, "quilbex", {}, "C:\\KVRSPOT\\", e, 60);
    }
    Snapshot snap(const std::string& name) {
        Snapshot s;
        EXPECT_TRUE(snap_read(k.snaps, name, &s)) << name;
        return s;
    }
    std::string msg(const std::string& name) { return snap_row(snap(name), 24); }
    // A saved session of no header: its state file and spot file.
    void saved(const std::string& name, int16_t status) {
        Session s;
        s.status = status;
        std::vector<uint8_t> qv = qv_encode(s);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".QV", std::string(qv.begin(), qv.end())));
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".SWP", std::string(651, '\0')));
    }
    bool there(const std::string& dos) { return machine_exists(m, dos); }
};

