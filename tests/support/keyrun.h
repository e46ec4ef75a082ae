// A program run headless as a real process in a machine, under a key script
// of lines, and the snapshots it leaves.
#pragma once
#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"

struct KeyedRun {
    KeyRun keys;
    std::string failed;   // the FAILED report of the last run, empty when none
};

// The script's lines written to <machine>/keyrun, then `program` run in
// `dos_cwd` with the run's settings and `env`.
RunResult keyed_run(const Machine& m, const std::vector<std::string>& script, const std::string& program,
                    const std::vector<std::string>& args, const std::string& dos_cwd,
                    const std::vector<std::string>& env, KeyedRun* run);

// A snapshot of the run; a blank screen and a test failure when it is missing.
Snapshot keyed_snap(const KeyedRun& run, const std::string& name);
