// yx03c run headless as a real process in a machine made from the sample PC
// with the report tests' schedules, and the report lines it must write.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tests/yx03c/cols.h"
#include "tools/sampledata/rptsched.h"

constexpr const char* POST = "C:\\KVRPOST";

inline std::string post(const std::string& name) { return std::string(POST) + "\\" + name; }

// The link record as yx03a leaves it for the reports.
inline std::string link_bytes(const std::string& name, const std::string& where, int mode = 5, int left = 14) {
    std::string b(33, ' ');
    b.replace(0, name.size(), name);
    b[name.size()] = '\0';
    b.replace(9, where.size(), where);
    b[9 + where.size()] = '\0';
    auto put = [&](int off, int v) {
        b[off] = static_cast<char>(v & 0xFF);
        b[off + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put(20, 0);
    put(22, mode);
    put(24, 0);
    put(26, 1);
    put(28, 1);
    put(30, left);
    b[32] = 0;
    return b;
}

class RptRun : public ::testing::Test, protected KeyedRun {
protected:
    void SetUp() override {
        m = machine_make(true);
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_report_schedules(m.root), 0);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_MKT, "reports")));
    }

    RunResult run(const std::vector<std::string>& lines, const std::vector<std::string>& more_env = {},
                  const std::string& program = "yx03c", const std::vector<std::string>& args = {}) {
        std::vector<std::string> env = {"KVR_TODAY=1989-12-15", "KVR_TIME=10:30:00", "KVR_SOUND=off"};
        env.insert(env.end(), more_env.begin(), more_env.end());
        return keyed_run(m, lines, program, args, POST, env, this);
    }

    Snapshot snap(const std::string& name) { return keyed_snap(*this, name); }
    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }
    std::string first_log_line() {
        std::string l = elog();
        return l.substr(0, l.find("\r\n"));
    }
    bool exists(const std::string& name) { return machine_exists(m, post(name)); }

    Machine m;
};

// ---- the keys of the screens ----
// The report choice: Space on the market summary, Enter, PROCEED.
inline std::vector<std::string> pick_market() { return {"Space", "Enter", "Enter"}; }
// The output screen's commands from PRINT: FILE one down, VIEW two, PRNTFILE three.
