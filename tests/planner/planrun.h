// The planner's header and station selection as real programs: the planner
// menu wdtpa, the programs under test, and a stand-in under the names of
// the programs around them that hands back the block it got.
#pragma once
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "planner/shared/plancommon.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace planrun {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

inline std::string host_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline V cat(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The messages a run showed, in order.
inline V messages(const std::string& out)
{
    V v;
    size_t p = 0;
    while ((p = out.find("message=", p)) != std::string::npos) {
        const size_t e = out.find('\n', p);
        v.push_back(out.substr(p + 8, e - p - 8));
        // Searching on from the newline is enough, as a message ends there. Without a newline e is
        // npos, the rest of the text is taken and the next find ends the loop.
        p = e;
    }
    return v;
}

// A test scripts keys through run(), then looks at the messages in the output, the screens through
// snap(), the blocks handed on through blocks() and the survey files through data(). The last
// three show the state after the latest run.
class PlanRun : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    std::string block_file;
    KeyedRun keyed;
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        for (const char* n : {"WDTA", "WDTPT", "WDTPC", "WDTPE", "WDTPP", "WDTPB", "WDTPD", "WDTPM"})
            ASSERT_TRUE(machine_install(m, PHPROBE, kProg + std::string(n)));
        // Both start as the versions that write their messages out; a test can call install()
        // again with true to put the plain program in place.
        install("WDTPH", false);
        install("WDTPQ", false);
        // The order matters for a file name found in both sets: planhead is written last.
        copy_variant("planner");
        copy_variant("planhead");
        block_file = m.root + "/block.out";
    }
    // The real program, or the same program saying its messages.
    void install(const std::string& name, bool real)
    {
        std::string lower = name;
        // This arithmetic holds for the letters A to Z only, so name must be all upper case
        // without digits: "WDTPH" gives "wdtph", the name of the built program.
        for (char& ch : lower)
            ch = static_cast<char>(ch - 'A' + 'a');
        ASSERT_TRUE(machine_install(m, real ? bin_dir() + "/" + lower : std::string(PHPROBE), kProg + name));
    }
    void copy_variant(const std::string& name, const std::string& prefix = "")
    {
        const std::string dir = m.root + "/variants/" + name + "/wdtdata/";
        DIR* d = opendir(dir.c_str());
        // An ASSERT in a helper leaves only that helper; the caller carries on with the failure
        // recorded.
        ASSERT_NE(d, nullptr) << dir;
        while (dirent* e = readdir(d)) {
            const std::string f = e->d_name;
            // rfind with position 0 tests whether the name starts with prefix, case included. The
            // default empty prefix matches every name.
            if (f == "." || f == ".." || f.rfind(prefix, 0) != 0)
                continue;
            ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\" + f, host_read(dir + f)));
        }
        closedir(d);
    }
    // Every file of \wdtdata\ removed.
    void clear_data()
    {
        const std::string dir = machine_path(m, "C:\\WDTDATA\\");
        DIR* d = opendir(dir.c_str());
        ASSERT_NE(d, nullptr) << dir;
        // Names are gathered first so that no file is removed while the directory is still being
        // read.
        V names;
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
        for (const std::string& n : names)
            std::remove((dir + "/" + n).c_str());
    }
    RunResult run(const V& keys, const V& settings = {})
    {
        std::remove(block_file.c_str());
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file};
        env.insert(env.end(), settings.begin(), settings.end());
        return keyed_run(m, keys, machine_path(m, std::string(kProg) + "WDTPA"), {}, "C:\\WDTDATA", env, &keyed);
    }
    // The blocks the stand-ins got, in order.
    std::vector<PlanCommon> blocks()
    {
        const std::string bytes = host_read(block_file);
        std::vector<PlanCommon> out;
        // Each block follows its length in 8 hex digits. With "0000012c" at p = 0, n is 300, bytes
        // 8 to 307 are decoded and p moves to 308. Fewer than 8 bytes left over end the loop.
        for (size_t p = 0; p + 8 <= bytes.size();) {
            const size_t n = std::stoul(bytes.substr(p, 8), nullptr, 16);
            PlanCommon c;
            EXPECT_TRUE(plan_decode(std::vector<uint8_t>(bytes.begin() + static_cast<long>(p + 8),
                                                         bytes.begin() + static_cast<long>(p + 8 + n)),
                                    &c));
            out.push_back(c);
            p += 8 + n;
        }
        return out;
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::string data(const std::string& name) { return machine_read(m, "C:\\WDTDATA\\" + name); }
};

}  // namespace planrun
