// The eight reports of yx03c for a schedule of 10,000 spots, 20 stations, 30
// dayparts and three demographics (the brand report with one other schedule),
// written to files by the program run as a process, beside its floor: one
// sequential read of the schedule's spots and estimates files. Both are
// printed on the benchmark's line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbfields.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tools/sampledata/rptsched.h"
#include "tools/sampledata/sampledata.h"

namespace {

constexpr int kSpots = 10000;
Machine machine;

// The link record as the post-buy main program leaves it for the reports.
std::string link_bytes() {
    std::string b(33, ' ');
    std::string name = SAMPLE_SCH_BENCH, where = "reports";
    b.replace(0, name.size(), name);
    b[name.size()] = '\0';
    b.replace(9, where.size(), where);
    b[9 + where.size()] = '\0';
    const int words[6] = {0, 5, 0, 1, 1, 14};
    for (int i = 0; i < 6; ++i) {
        b[20 + 2 * i] = static_cast<char>(words[i] & 0xFF);
        b[21 + 2 * i] = static_cast<char>(words[i] >> 8);
    }
    b[32] = 0;
    return b;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Every record of both files read in record order.
bool floor_pass() {
    if (!machine_enter(machine, "C:\\KVRPOST")) return false;
    uint8_t rec[ACT_RECLEN > EST_RECLEN ? ACT_RECLEN : EST_RECLEN];
    for (const char* name : {"BIG89DEC.PBS", "BIG89DEC.PBE"}) {
        dbcfile* f = nullptr;
        if (dbopen(name, &f) != 0) return false;
        uint8_t deleted = 0;
        for (int32_t n = 1; dbgetr(f, n, rec, &deleted) == 0; ++n) benchmark::DoNotOptimize(rec[0]);
        dbclose(f);
    }
    return true;
}

bool all_reports(std::string* why) {
    if (!machine_write(machine, "C:\\KVRPOST\\LINK.$$$", link_bytes())) return false;
    KeyRun keys;
    const std::string script =
        "Space*8\nEnter\nEnter\n"                       // every report, PROCEED
        "Space\nEnter\nRight*2\nEnter\n"                // BIG89BOS, PROCEED
        "Down\nEnter\nDown\nEnter\n";                   // FILE, SAVE
    if (!keyrun_make(machine.root + "/keyrun", script, &keys)) return false;
    std::vector<std::string> env = keys.env();
    env.insert(env.end(), {"KVR_TODAY=1989-12-15", "KVR_TIME=10:30:00", "KVR_SOUND=off"});
    RunResult r = machine_run(machine, "yx03c", {}, "C:\\KVRPOST", env, 600);
    if (r.signaled || r.exit_code != 70) {
        std::string log = machine_read(machine, "C:\\KVR_ELOG.$$$");
        *why = "yx03c ended with " + std::to_string(r.exit_code) + ": " + run_failed(keys.snaps) +
               log.substr(0, log.find("\r\n"));
        return false;
    }
    return machine_exists(machine, "C:\\POSTBUY.BSP") && machine_exists(machine, "C:\\POSTBUY.SSP");
}

// Each iteration times the floor and then the reports; the benchmark's time
// is the reports'.
void BM_AllReports(benchmark::State& state) {
    double reports = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!floor_pass()) {
            state.SkipWithError("the sequential read failed");
            break;
        }
        floor += seconds_since(t0);
        std::string why;
        t0 = std::chrono::steady_clock::now();
        bool ok = all_reports(&why);
        double t = seconds_since(t0);
        reports += t;
        state.SetIterationTime(t);
        if (!ok) {
            state.SkipWithError(why.empty() ? "the reports were not written" : why.c_str());
            break;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["spots"] = kSpots;
    state.counters["reports_ms"] = reports * 1e3 / n;
    state.counters["read_ms"] = floor * 1e3 / n;
    state.counters["x_read"] = floor > 0 ? reports / floor : 0;
}

}  // namespace

BENCHMARK(BM_AllReports)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (std::getenv("KVR_BIN_DIR") == nullptr) setenv("KVR_BIN_DIR", KVR_BIN_DIR, 1);
    machine = machine_make();
    if (machine.root.empty() || !write_sample_pc(machine.root) || write_bench_schedules(machine.root, kSpots) != 0) {
        std::fprintf(stderr, "reports_bench: cannot make the machine and its schedules\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
