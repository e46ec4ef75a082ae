/*
 * Joins a key script to a machine run: keyed_run turns the script into settings, starts the
 * program with them and notes the failure report; keyed_snap then reads pictures through the same
 * KeyedRun, so it comes second.
 */
#include "tests/support/keyrun.h"

#include <gtest/gtest.h>

RunResult keyed_run(const Machine& m, const std::vector<std::string>& script, const std::string& program,
                    const std::vector<std::string>& args, const std::string& dos_cwd,
                    const std::vector<std::string>& env, KeyedRun* run) {
    std::string text;
    for (const std::string& line : script) text += line + "\n";
    EXPECT_TRUE(keyrun_make(m.root + "/keyrun", text, &run->keys));
    std::vector<std::string> all = run->keys.env();
    // The caller's entries go last, so they override the script's settings of the same name.
    all.insert(all.end(), env.begin(), env.end());
    RunResult r = machine_run(m, program, args, dos_cwd, all, 60);
    run->failed = run_failed(run->keys.snaps);
    return r;
}

Snapshot keyed_snap(const KeyedRun& run, const std::string& name) {
    Snapshot s;
    if (!snap_read(run.keys.snaps, name, &s)) {
        ADD_FAILURE() << "no snapshot " << name;
        // Full 25 by 80 size lets a caller go on indexing rows and columns after the failure.
        s.rows.assign(25, std::string(80, ' '));
        s.attrs.assign(25, std::vector<uint8_t>(80, 0));
    }
    return s;
}
