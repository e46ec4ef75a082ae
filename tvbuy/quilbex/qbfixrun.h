// Whole runs of a test program over the test buy (testprog/buyfixture.h) in
// \KVRSPOT\ of a copy of the sample PC, which this process enters too.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/snaps.h"
#include "tvbuy/quilbex/qbtestpc.h"

class FixtureRun : public SamplePc {
protected:
    using V = std::vector<std::string>;
    KeyRun k;
    RunResult run(const std::string& prog, const V& keys, const V& args, const V& env = {}) {
        std::string script;
        for (const std::string& l : keys) script += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
        V e = k.env();
        e.insert(e.end(), env.begin(), env.end());
        return machine_run(m, prog, args, "C:\\KVRSPOT\\", e, 60);
    }
    Snapshot snap(const std::string& name) {
        Snapshot s;
        EXPECT_TRUE(snap_read(k.snaps, name, &s)) << name;
        return s;
    }
    std::string msg(const std::string& name) {
        std::string row = snap_row(snap(name), 24);
        return row.substr(0, row.find_last_not_of(' ') + 1);
    }
    std::string file(const std::string& name) { return machine_read(m, "C:\\KVRSPOT\\" + name); }
    bool there(const std::string& name) { return machine_exists(m, "C:\\KVRSPOT\\" + name); }
};
