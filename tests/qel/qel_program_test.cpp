// The screen routines that wait for keys or end the program, run as real
// programs under the key-script harness.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/machine.h"

namespace {

// snaps holds a folder path, not file contents, so snap_row and snap_attr read the snapshot from
// disk each time a test asks for a cell.
struct Outcome {
    RunResult result;
    std::string snaps;
};

// A file that can't be opened yields an empty string, not an error, so a missing snapshot surfaces
// later as an empty row or an attribute of -1. Binary mode keeps line ends exactly as written.
std::string read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty text gives no lines at all, and a final newline adds no extra entry: "a\nb\n" gives two.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Runs qeltry with a key script; snapshots land in the machine's snaps/ folder.
Outcome run(const Machine& m, const std::vector<std::string>& args, const std::string& script,
        std::vector<std::string> env = {}) {
    Outcome r;
    r.snaps = m.root + "/snaps";
    // The temporary stream is flushed and closed at the end of this statement, so the whole script
    // is on disk before the program starts.
    std::ofstream(m.root + "/keys.txt") << script;
    env.push_back("KVR_KEYS=" + m.root + "/keys.txt");
    env.push_back("KVR_SNAPS=" + r.snaps);
    r.result = machine_run(m, QELTRY, args, "C:\\KVRPOST", env, 30);
    return r;
}

// Characters of a snapshot row (the snapshot is UTF-8; these rows are ASCII).
std::string snap_row(const Outcome& r, const std::string& name, int row) {
    std::vector<std::string> l = lines(read_host(r.snaps + "/" + name + ".txt"));
    // Rows count from 0, and a row beyond the end of the snapshot reads as empty.
    return row < static_cast<int>(l.size()) ? l[row] : "";
}

// Attribute of one cell of a snapshot (rows of 80 hex pairs separated by blanks).
int snap_attr(const Outcome& r, const std::string& name, int row, int col) {
    std::vector<std::string> l = lines(read_host(r.snaps + "/" + name + ".attr"));
    // Each cell takes three characters, two hex digits and a blank, so column 69 starts at offset
    // 207 and needs a row of at least 209. The -1 can't be mistaken for an attribute, which lies
    // in 0 to 255.
    if (row >= static_cast<int>(l.size()) || l[row].size() < static_cast<size_t>(col * 3 + 2)) return -1;
    return std::stoi(l[row].substr(col * 3, 2), nullptr, 16);
}

TEST(QelPrograms, DriversMissingMessageAndExit99) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_write(m, "C:\\DOS\\README", "no driver here"));
    // With an empty script the program must end without asking for a key; a wait would end in a
    // signal, as in FatalWaitsForAKey.
    Outcome r = run(m, {"start"}, "", {"KVR_PATH=C:\\DOS"});
    EXPECT_EQ(r.result.exit_code, 99);
    EXPECT_FALSE(r.result.signaled);
    EXPECT_EQ(r.result.out, "\n\nTHE DRIVERS ARE MISSING!!!!\nRc = -2.");
}

TEST(QelPrograms, DriverFoundOnTheDefaultPath) {
    Machine m = machine_make();
    Outcome r = run(m, {"start"}, "");
    EXPECT_EQ(r.result.exit_code, 0);
    EXPECT_EQ(r.result.out, "started 0\n");
}

TEST(QelPrograms, FatalShowsTheRoutineWaitsAndEndsWith99) {
    const int codes[] = {-5, 0, 66, 999};
    for (int code : codes) {
        Machine m = machine_make();
        // Both work files are planted first, so their absence at the end proves that they were
        // deleted.
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\WORK.PBH", "x"));
        ASSERT_TRUE(machine_write(m, "C:\\KVRPOST\\SPTS_WK.TMP", "x"));
        Outcome r = run(m, {"fatal", std::to_string(code), "-1"}, "@snap fatal\nEnter\n");
        EXPECT_EQ(r.result.exit_code, 99) << code;
        EXPECT_FALSE(r.result.signaled) << code;
        std::string row = snap_row(r, "fatal", 22);
        // The second argument, -1, appears as an unsigned 16-bit value, 65536 - 1 = 65535, and is
        // printed ahead of the code.
        std::string shown = "pb03z(pnl) 0.04 65535 " + std::to_string(code);
        EXPECT_EQ(row.substr(10, shown.size()), shown) << code;
        // Together with the check above, this pins the text to start exactly at column 10.
        EXPECT_EQ(row.substr(0, 10).find_first_not_of(' '), std::string::npos) << row;
        // The coloured band must reach columns 2 and 78 of row 22 without spilling into column 79
        // or the row above.
        EXPECT_EQ(snap_attr(r, "fatal", 22, 2), 4);
        EXPECT_EQ(snap_attr(r, "fatal", 22, 78), 4);
        EXPECT_NE(snap_attr(r, "fatal", 22, 79), 4);
        EXPECT_NE(snap_attr(r, "fatal", 21, 40), 4);
        // The end of job ran.
        EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\WORK.PBH"));
        EXPECT_FALSE(machine_exists(m, "C:\\KVRPOST\\SPTS_WK.TMP"));
    }
}

TEST(QelPrograms, FatalWaitsForAKey) {
    Machine m = machine_make();
    // The script holds no key after the snapshot, so the run can only end by signal, leaving a
    // FAILED file, if the routine really waits.
    Outcome r = run(m, {"fatal", "3"}, "@snap fatal\n");
    EXPECT_TRUE(r.result.signaled);
    EXPECT_NE(r.result.exit_code, 99);
    EXPECT_FALSE(read_host(r.snaps + "/FAILED").empty());
    // The omitted second argument shows as 0.
    EXPECT_NE(snap_row(r, "fatal", 22).find("pb03z(pnl) 0.04 0 3"), std::string::npos);
}

TEST(QelPrograms, KvrexitEndsWithItsCode) {
    Machine m = machine_make();
    std::string trace = m.root + "/qel.trace";
    Outcome r = run(m, {"kvrexit", "7"}, "", {"KVR_QELTRACE=" + trace});
    EXPECT_EQ(r.result.exit_code, 7);
    std::vector<std::string> t = lines(read_host(trace));
    // Calling back() on an empty vector is undefined, so an empty trace must stop the test here.
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "M+c; -> 0");
}

TEST(QelPrograms, Msg25ShowsWaitsAndClears) {
    Machine m = machine_make();
    // The first Enter answers the message; the second comes after the snapshot of the cleared
    // line, for the wait that follows.
    Outcome r = run(m, {"msg25"}, "@snap shown\nEnter\n@snap after\nEnter\n");
    EXPECT_EQ(r.result.exit_code, 0);
    EXPECT_EQ(r.result.out, "msg25 0\n");
    EXPECT_EQ(snap_row(r, "shown", 24).substr(0, 22), "Invalid date entered. ");
    EXPECT_EQ(snap_attr(r, "shown", 24, 0), 4);
    EXPECT_EQ(snap_attr(r, "shown", 24, 69), 4);
    // All 70 columns of the message field, 0 to 69, must be blank again, and the attribute goes
    // from 4 to 0.
    EXPECT_EQ(snap_row(r, "after", 24).substr(0, 70), std::string(70, ' '));
    EXPECT_EQ(snap_attr(r, "after", 24, 0), 0);
    EXPECT_EQ(read_host(r.snaps + "/tones"), "200 2\n");
}

TEST(QelPrograms, MsgwrtAndDebugmsg) {
    Machine m = machine_make();
    Outcome r = run(m, {"msgwrt"}, "@snap shown\nEsc\nEnter\n");
    EXPECT_EQ(r.result.out, "msgwrt 0\n");
    std::string line = "Estimates not functional yet. Please press any key to continue";
    // The 62-character text is padded with 8 blanks to fill the 70-column field.
    EXPECT_EQ(snap_row(r, "shown", 24).substr(0, 70), line + std::string(70 - line.size(), ' '));
    EXPECT_EQ(snap_attr(r, "shown", 24, 0), 7);

    // Both halves name their snapshot "shown", so a second machine keeps their folders apart.
    Machine m2 = machine_make();
    Outcome d = run(m2, {"debugmsg"}, "@snap shown\nEnter\n@snap after\nEnter\n");
    EXPECT_EQ(d.result.out, "debugmsg 0\n");
    std::string first53 = "123456789 123456789 123456789 123456789 123456789 123";
    // The text stops after 53 characters and the number follows at once: 53 plus the 4 of "-7. "
    // makes 57.
    EXPECT_EQ(snap_row(d, "shown", 24).substr(0, 57), first53 + "-7. ");
    EXPECT_EQ(snap_attr(d, "shown", 24, 0), 13);
    EXPECT_EQ(snap_row(d, "after", 24).substr(0, 70), std::string(70, ' '));
}

TEST(QelPrograms, KeyCodesAndTypeAhead) {
    struct Case {
        const char* script;
        const char* out;
    };
    // Extended keys are reported as 256 plus their PC scan code: F10 is 256 + 68 = 324 and
    // Shift-Tab 256 + 15 = 271. In the last case x gives 120, the waiting y (121) is discarded,
    // and z gives 122.
    const Case cases[] = {
        {"F10\nAlt-F10\n", "keys 324 369\n"},
        {"Ctrl-End\nShift-Tab\n", "keys 373 271\n"},
        // rdcon takes a key typed ahead; cl_rdcon drops what was typed before it.
        {"@ahead \"xy\"\n\"z\"\n", "keys 120 122\n"},
    };
    for (const Case& c : cases) {
        Machine m = machine_make();
        Outcome r = run(m, {"keys"}, c.script);
        EXPECT_EQ(r.result.out, c.out) << c.script;
    }
}

}  // namespace
