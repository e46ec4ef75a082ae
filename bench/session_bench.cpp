// A television buying session of 9,600 spot records saved and opened again,
// beside copying its two files once on the host.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/machine.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

constexpr int RECORDS = 9600;
Machine* machine;

void BM_SaveAndReopen9600Records(benchmark::State& state) {
    const Machine& m = *machine;
    if (!machine_enter(m, "C:\\", {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps", "KVR_SOUND=off"})) {
        state.SkipWithError("cannot enter the machine");
        return;
    }
    static WmbDirectory prog;
    if (wmb_open("Z:\\QUILBEX.WMB", &prog) == 0) add_program_messages(&prog);
    Session s;
    if (!session_new(&s)) {
        state.SkipWithError("no working file");
        return;
    }
    SpotRecord r = spot_blank();
    for (int i = 0; i < RECORDS; i++) spot_new(&s, &r);
    for (auto _ : state) {
        if (!session_save(&s, "BENCH") || !session_open(&s, "BENCH")) {
            state.SkipWithError("save or open failed");
            break;
        }
    }
    session_close(&s);
}
BENCHMARK(BM_SaveAndReopen9600Records)->Unit(benchmark::kMillisecond);

void BM_CopyTheFilesOnce(benchmark::State& state) {
    const std::string c = machine->root + "/c/";
    if (!std::filesystem::exists(c + "bench.qv") || !std::filesystem::exists(c + "bench.swp")) {
        state.SkipWithError("no saved session (run the save first)");
        return;
    }
    for (auto _ : state) {
        std::filesystem::copy_file(c + "bench.qv", c + "copy.qv", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(c + "bench.swp", c + "copy.swp",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_CopyTheFilesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Machine m = machine_make();
    if (m.root.empty()) {
        std::fprintf(stderr, "session_bench: cannot make a machine\n");
        return 1;
    }
    machine = &m;
    std::filesystem::create_directories(m.root + "/snaps");
    std::ofstream(m.root + "/keys") << "Enter\n";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
