// What the planner's reports say on the message line, read from the report
// programs built with their messages also written to stdout.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

class ReportMessages : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        // One binary serves both names because it picks its role from the name it was started
        // under: WDTPH fills the header, WDTA says whether a block reached it and ends.
        for (const char* n : {"WDTPH", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* n : {"WDTPT", "WDTPC", "WDTPE", "WDTPM"})
            ASSERT_TRUE(machine_install(m, REPORTPROBE, std::string(kProg) + n));
        // These are the two surveys that PLANPROBE_BOOKS names below, each with its station file
        // and its rating file.
        for (const char* b : {"033sp88n", "033fa88n"})
            for (const char* ext : {".arb", ".rtg"})
                ASSERT_TRUE(machine_install(m, m.root + "/variants/planner/wdtdata/" + b + ext,
                                            std::string("C:\\WDTDATA\\") + b + ext));
    }
    KeyedRun keyed;
};

// The messages of a run, in order.
V messages(const std::string& out)
{
    V said;
    // The 8 is the length of "message=". For "message=Printer is not ready." at 0 the newline is
    // at 29, so 29 - 0 - 8 = 21 characters are taken. If the output stops without a newline,
    // substr cuts the oversized length down to what is left.
    for (size_t at = out.find("message="); at != std::string::npos; at = out.find("message=", at + 1))
        said.push_back(out.substr(at + 8, out.find('\n', at) - at - 8));
    return said;
}

// Entries in inner quotes are typed as text, while bare words such as Enter name a key.
const V kMorning = {"\"6a\"", "\"10a\"", "\"mf\"", "Enter"};

V keys(std::initializer_list<V> parts)
{
    // Joining parts lets a script put kMorning between its own keys, which a plain initializer
    // list can't do.
    V all;
    for (const V& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(ReportMessages, EachReportSaysWhatStopsIt)
{
    const std::string two = "PLANPROBE_BOOKS=033SP88N,033FA88N";
    struct Case {
        const char* what;
        V settings;
        V script;
        // True takes the fall survey's rating file away for this case alone; its station file
        // stays, so the header can still be filled.
        bool remove_rtg;
        // The whole list must match in order, so an additional or repeated message fails the case
        // too.
        V said;
    } cases[] = {
        {"one book in the market", {two, "PLANPROBE_AVAIL=1"}, {"Enter", "Esc"}, false,
         {"Only one book is available for your chosen market.  You cannot trend."}},
        {"one book in the header", {"PLANPROBE_BOOKS=033SP88N", "PLANPROBE_AVAIL=3"}, {"Enter", "Esc"}, false,
         {"You have chosen only one book.  You cannot trend."}},
        {"trends, a missing rating file", {two}, keys({{"Enter"}, kMorning, {"Space", "Right", "Space", "Enter", "Esc"}}),
         true, {"Rating file missing."}},
        {"the books compared", {two},
         keys({{"Enter"}, kMorning, {"Space", "Enter", "F10", "Right", "Space", "F10", "Esc", "Esc"}}), false,
         {"You must choose exactly two books.", "You must choose two books."}},
        {"trends, one demographic", {two, "PLANPROBE_DEMOS=1"},
         keys({{"Enter"}, kMorning, {"Space", "Right", "Space", "Enter", "Enter", "\"d\"", "Enter", "\"m\"", "Enter",
                                     "Esc"}}),
         false, {"Only one demo is available."}},
        {"trends, the printer out of paper", {two},
         keys({{"Enter"}, kMorning, {"Space", "Right", "Space", "Enter", "Enter", "@printer LPT1 48", "\"p\"", "Enter",
                                     "Enter", "\"m\"", "Enter", "Esc"}}),
         false, {"Printer is not ready."}},
        {"composition, a missing rating file", {two}, keys({{"\"a\"", "Enter"}, kMorning, {"Esc"}}), true,
         {"Rating file missing."}},
        {"composition, one demographic", {two, "PLANPROBE_DEMOS=1"},
         keys({{"\"a\"", "Enter"}, kMorning, {"Enter", "\"d\"", "Enter", "\"m\"", "Enter", "Esc"}}), false,
         {"Only one demo is available."}},
        {"hour by hour, a missing rating file", {two}, {"\"h\"", "Enter", "Esc"}, true, {"Rating file missing."}},
        {"major dayparts, one demographic", {two, "PLANPROBE_DEMOS=1"},
         {"\"m\"", "Enter", "Enter", "\"d\"", "Enter", "\"mm\"", "Enter", "Esc"}, false,
         {"Only one demo is available."}},
    };
    for (const Case& c : cases) {
        const std::string rtg = machine_path(m, "C:\\WDTDATA\\033FA88N.RTG");
        if (c.remove_rtg) {
            // Success here also shows that the file was in place before the case, so "Rating file
            // missing." comes from this removal.
            ASSERT_EQ(std::remove(rtg.c_str()), 0) << c.what;
        }
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"};
        env.insert(env.end(), c.settings.begin(), c.settings.end());
        const RunResult r = keyed_run(m, c.script, machine_path(m, std::string(kProg) + "WDTPA"), {}, "C:\\WDTDATA",
                                      env, &keyed);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out << c.what;
        EXPECT_EQ(messages(r.out), c.said) << c.what << "\n" << r.out;
        // WDTA prints fresh=1 only when no block was passed to it. Finding it shows that the
        // script got all the way out of the planner and did not stop inside a report.
        EXPECT_NE(r.out.find("wdta fresh=1"), std::string::npos) << c.what;
        if (c.remove_rtg) {
            // The cases share one machine, so the file has to come back before the next one runs.
            ASSERT_TRUE(machine_install(m, m.root + "/variants/planner/wdtdata/033fa88n.rtg", "C:\\WDTDATA\\033fa88n.rtg"));
        }
    }
}

}  // namespace
