// yx03a run headless as a real process in a fresh machine that holds the
// sample schedules.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tools/sampledata/schedules.h"

constexpr const char* POST = "C:\\KVRPOST";

inline std::string post(const std::string& name) { return std::string(POST) + "\\" + name; }

// The link record's fields.
struct Link {
    std::string name, where;
    int pbflag = 0, mode = 0, eskape = 0, rtgdone = 0, rtgflag = 0, left = 0, exits = 0;
};

inline bool link_decode(const std::string& b, Link* l) {
    if (b.size() != 33) return false;
    auto word = [&](int off) {
        return static_cast<int16_t>(static_cast<uint8_t>(b[off]) | static_cast<uint8_t>(b[off + 1]) << 8);
    };
    l->name = b.substr(0, b.find('\0'));
    l->where = b.substr(9, b.find('\0', 9) - 9);
    l->pbflag = word(20);
    l->mode = word(22);
    l->eskape = word(24);
    l->rtgdone = word(26);
    l->rtgflag = word(28);
    l->left = word(30);
    l->exits = static_cast<uint8_t>(b[32]);
    return true;
}

// The 33 bytes as a post-buy program writes them: blanks after each NUL.
inline std::string link_encode(const std::string& name, const std::string& where, int mode, int eskape,
                               int left, int pbflag = 0, int rtgdone = 0, int rtgflag = 0, int exits = 0) {
    std::string b(33, ' ');
    b.replace(0, name.size(), name);
    b[name.size()] = '\0';
    b.replace(9, where.size(), where);
    b[9 + where.size()] = '\0';
    auto put = [&](int off, int v) {
        b[off] = static_cast<char>(v & 0xFF);
        b[off + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put(20, pbflag);
    put(22, mode);
    put(24, eskape);
    put(26, rtgdone);
    put(28, rtgflag);
    put(30, left);
    b[32] = static_cast<char>(exits);
    return b;
}

class PbRun : public ::testing::Test, protected KeyedRun {
protected:
    void SetUp() override {
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        if (with_schedules) {
            ASSERT_EQ(write_sample_schedules(m.root), 0);
        }
    }

    // Runs yx03a (or another program of bin/) in \kvrpost\ with a key script.
    // `more_env`: further settings ("NAME=value").
    RunResult run(const std::string& script, const std::vector<std::string>& args = {},
                  const std::string& program = "yx03a", const std::vector<std::string>& more_env = {}) {
        std::vector<std::string> env = more_env;
        env.push_back("KVR_TODAY=1989-12-15");
        env.push_back("KVR_SOUND=off");
        return keyed_run(m, {script}, program, args, POST, env, this);
    }

    Snapshot snap(const std::string& name) { return keyed_snap(*this, name); }

    std::string elog() { return machine_read(m, "C:\\KVR_ELOG.$$$"); }
    bool exists(const std::string& name) { return machine_exists(m, post(name)); }
    Link link() {
        Link l;
        EXPECT_TRUE(link_decode(machine_read(m, post("LINK.$$$")), &l)) << "no link record";
        return l;
    }
    // Copies a saved schedule into the work files, as a hand-over leaves them.
    void work_from(const std::string& sch) {
        for (const char* ext : {"PBH", "PBE", "PBS"}) {
            std::string bytes = machine_read(m, post(sch + "." + ext));
            ASSERT_FALSE(bytes.empty()) << sch << "." << ext;
            ASSERT_TRUE(machine_write(m, post(std::string("WORK.") + ext), bytes));
        }
    }

    // work_from, with the first spot of cost `cost` (as stored, six
    // characters) costing 777 in WORK.PBS: the work then differs from the
    // saved schedule. Returns the spots work file.
    std::string work_changed_from(const std::string& sch, const char* cost) {
        work_from(sch);
        std::string work = machine_read(m, post("WORK.PBS"));
        const size_t at = work.find(cost);
        EXPECT_NE(at, std::string::npos) << cost;
        if (at != std::string::npos) work.replace(at, 6, "   777");
        EXPECT_TRUE(machine_write(m, post("WORK.PBS"), work));
        return work;
    }

    bool with_schedules = true;
    Machine m;
};

// The message of a save the disk refused, as a script line that checks it.
constexpr const char* kDiskFullSave =
    "@expect 24 0 \"Disk full - the schedule was not saved; nothing is lost. Press a key.\"";

// The lines of a key script.
inline std::string script(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Lists of key lines, one after another.
inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
