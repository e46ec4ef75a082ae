// What the television buying benchmarks share: the machine they run in, its
// entry as the program, and the run of the benchmarks named on the command
// line.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/machine.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/qvmess.h"

// The machine's snapshot folder and a key file of one Enter.
inline void qb_bench_files(const Machine& m) {
    std::filesystem::create_directories(m.root + "/snaps");
    std::ofstream(m.root + "/keys") << "Enter\n";
}

// A fresh machine with those files; false, after a line on stderr naming
// the benchmark, when it cannot be made.
inline bool qb_bench_machine(Machine* m, const char* name) {
    *m = machine_make();
    if (m->root.empty()) {
        std::fprintf(stderr, "%s: cannot make a machine\n", name);
        return false;
    }
    qb_bench_files(*m);
    return true;
}

// Enters the machine at `dir` with those files, without sound.
inline bool qb_bench_enter(const Machine& m, const char* dir) {
    return machine_enter(m, dir, {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps", "KVR_SOUND=off"});
}

// The program's messages from its screen file on Z:, once.
inline void qb_bench_messages() {
    static WmbDirectory prog;
    if (wmb_open("Z:\\QUILBEX.WMB", &prog) == 0) add_program_messages(&prog);
}

inline void qb_bench_run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
