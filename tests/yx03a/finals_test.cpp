// The final states of yx03a: what each leaves for the next program and the
// exit code that names it. Each case runs in a child process that loads a
// sample schedule and ends in the state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/link/linkrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/statetab.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tests/yx03a/pbrun.h"

namespace {

// One row of the table: the first four fields are the globals end_in sets before final_state runs,
// the rest is what the parent must find once the child has ended.
struct Final {
    int16_t state, row, last, mode;
    int code;
    const char* where;      // null: no link record
    int exits;
    bool workpbh;           // work.pbh written
    const char* log;        // null: no error logged
};

// A state alone does not settle the outcome, so some appear more than once. ST_REPORTS on
// ROW_REPORTS writes work.pbh when the last screen was ST_SPOTS but not when it was ST_HEADER, and
// ST_SAVEQUIT exits with 60 either way while its link record says "reports" or "savequit".
const Final kFinals[] = {
    {ST_ESTIMATES, ROW_NEXT, ST_DAYPARTS, PB_MODIFY, 80, "estimates", 4, true, nullptr},
    {ST_MATCH, ROW_MATCH, ST_SPOTS, PB_MODIFY, 90, "match", 8, true, nullptr},
    {ST_SAVEQUIT, ROW_NEXT, ST_SPOTS, PB_MODIFY, 60, "reports", 0, true, nullptr},
    {ST_SAVEQUIT, ROW_SECOND, ST_SAVEAS, PB_MODIFY, 60, "savequit", 0, false, nullptr},
    {ST_REPORTS, ROW_REPORTS, ST_SPOTS, PB_MODIFY, 50, "reports", 0, true, nullptr},
    {ST_REPORTS, ROW_THIRD, ST_CHOICE, PB_REPORT, 50, "reports", 0, false, nullptr},
    {ST_REPORTS, ROW_REPORTS, ST_HEADER, PB_MODIFY, 50, "reports", 0, false, nullptr},
    {ST_QUIT, ROW_QUIT, ST_MENU, PB_MODIFY, 99, nullptr, 0, false, nullptr},
    {ST_UNDEFINED, ROW_SAVE, ST_MENU, PB_MODIFY, 99, nullptr, 0, false,
     "undefined state requested in state table. "},
    {42, ROW_RESUME, ST_DATAFILES, PB_MODIFY, 99, nullptr, 0, false, "whereto error in pbmain, whereto is "},
};

class Finals : public ::testing::Test {
protected:
    void SetUp() override {
        // The threadsafe style would start the test over in the child, and SetUp would then make a
        // second machine whose files the parent never reads.
        GTEST_FLAG_SET(death_test_style, "fast");   // the child works in this machine
        m = machine_make();
        ASSERT_FALSE(m.root.empty());
        ASSERT_EQ(write_sample_schedules(m.root), 0);
    }
    Machine m;
};

// Runs in the child only. The machine is entered before the schedule is loaded, and whereto,
// tabrow and lastrc are set last so that loading and initvars cannot replace them. No row expects
// exit code 3, so a machine that cannot be entered fails the case.
[[noreturn]] void end_in(const Machine& m, const KeyRun& keys, const Final& f) {
    std::vector<std::string> env = keys.env();
    env.push_back("KVR_SOUND=off");
    if (!machine_enter(m, "C:\\KVRPOST", env)) std::_Exit(3);
    mode = f.mode;
    std::strcpy(schname, "ATL89BUY");
    exits = 0;
    new_schedule(true);
    initvars();
    whereto = f.state;
    tabrow = f.row;
    lastrc = f.last;
    final_state();
}

TEST_F(Finals, EachFinalStateWritesItsLinkRecordAndExitCode) {
    for (const Final& f : kFinals) {
        SCOPED_TRACE("state " + std::to_string(f.state) + " row " + std::to_string(f.row));
        // All rows share one machine: a file left by the row before would pass for this one's, or
        // break a row that expects none.
        for (const char* w : {"WORK.PBH", "LINK.$$$", "WORK.PBM", "WORK.PMX", "WORK.PBE", "WORK.PBS"})
            std::remove(machine_path(m, post(w)).c_str());
        KeyRun keys;
        ASSERT_TRUE(keyrun_make(m.root + "/keyrun", "Enter\n", &keys));
        // The child's globals are lost with it, so everything below is checked through the files
        // it wrote. The empty pattern accepts any error output.
        EXPECT_EXIT(end_in(m, keys, f), ::testing::ExitedWithCode(f.code), "");

        Link l;
        std::string rec = machine_read(m, post("LINK.$$$"));
        if (f.where == nullptr) {
            EXPECT_EQ(rec, "");
        } else {
            ASSERT_TRUE(link_decode(rec, &l));
            EXPECT_EQ(l.name, "ATL89BUY");
            EXPECT_EQ(l.where, f.where);
            EXPECT_EQ(l.eskape, 0);
            EXPECT_EQ(l.mode, f.mode);
            EXPECT_EQ(l.exits, f.exits);
            // The destination starts at offset 9 in 11 bytes. The byte right after it is skipped
            // and the rest must be blanks: for "match" that is 5 blanks from offset 15, for
            // "estimates" 1 blank from offset 19.
            EXPECT_EQ(rec.substr(9 + l.where.size() + 1, 11 - l.where.size() - 1),
                      std::string(11 - l.where.size() - 1, ' '));
        }
        std::string pbh = machine_read(m, post("WORK.PBH"));
        if (f.workpbh)
            EXPECT_EQ(pbh, machine_read(m, post("ATL89BUY.PBH")));
        else
            EXPECT_EQ(pbh, "");
        std::string log = machine_read(m, "C:\\KVR_ELOG.$$$");
        if (f.log) {
            EXPECT_EQ(log.substr(0, log.find("\r\n")), f.log);
            // The number is whatever follows the last blank, so it has to end the log.
            EXPECT_EQ(log.substr(log.rfind(' ') + 1), f.state == ST_UNDEFINED ? "66" : std::to_string(f.state));
        }
        if (f.workpbh) {
            // handed over, not saved: the work files stay for the next program
            EXPECT_TRUE(machine_exists(m, post("WORK.PBE")));
            EXPECT_TRUE(machine_exists(m, post("WORK.PBS")));
            EXPECT_TRUE(machine_exists(m, post("WORK.PBM")));
        }
        // Emptied so that the next row's first log line is its own.
        ASSERT_TRUE(machine_write(m, "C:\\KVR_ELOG.$$$", ""));
    }
}

// A pending jump to a progress value that names no screen (the data files
// screen returned with a jump to it) ends as a final state that is none.
TEST_F(Finals, AStateThatNamesNoScreenEndsThroughTheWheretoFault) {
    for (int16_t state : {int16_t{50}, int16_t{11}, int16_t{-3}}) {
        SCOPED_TRACE(state);
        KeyRun keys;
        ASSERT_TRUE(keyrun_make(m.root + "/keyrun", "Enter\n", &keys));
        // Unlike end_in this enters through run_states and leaves tabrow and lastrc as initvars
        // left them. If run_states returned, the death test would fail, since the child has to
        // exit.
        auto run_from = [&] {
            std::vector<std::string> env = keys.env();
            env.push_back("KVR_SOUND=off");
            if (!machine_enter(m, "C:\\KVRPOST", env)) std::_Exit(3);
            mode = PB_MODIFY;
            std::strcpy(schname, "ATL89BUY");
            new_schedule(true);
            initvars();
            whereto = state;
            run_states();
        };
        EXPECT_EXIT(run_from(), ::testing::ExitedWithCode(99), "");
        std::string log = machine_read(m, "C:\\KVR_ELOG.$$$");
        EXPECT_EQ(log.substr(0, log.find("\r\n")), "whereto error in pbmain, whereto is ");
        // The sign stays with the number: for -3 the text after the last blank is "-3".
        EXPECT_EQ(log.substr(log.rfind(' ') + 1), std::to_string(state));
        ASSERT_TRUE(machine_write(m, "C:\\KVR_ELOG.$$$", ""));
    }
}

}  // namespace
