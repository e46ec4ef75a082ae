// A television buying session of 9,600 spot records saved and opened again,
// beside copying its two files once on the host.
#include <cstdio>
#include <filesystem>

#include "bench/qbbench.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// Times a save and reopen of a full session against a plain host copy of the two files the save
// leaves behind. The copy depends on those files, so the save benchmark is registered first and
// both use the one machine made in main.
constexpr int RECORDS = 9600;
Machine* machine;

void BM_SaveAndReopen9600Records(benchmark::State& state) {
    const Machine& m = *machine;
    if (!qb_bench_enter(m, "C:\\")) {
        state.SkipWithError("cannot enter the machine");
        return;
    }
    qb_bench_messages();
    Session s;
    if (!session_new(&s)) {
        state.SkipWithError("no working file");
        return;
    }
    SpotRecord r = spot_blank();
    // The same blank record is added each time, as only the number of records matters here.
    for (int i = 0; i < RECORDS; i++) spot_new(&s, &r);
    for (auto _ : state) {
        // Opens into the same session, so the next iteration saves what this one read back; a
        // failed save skips the open.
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
    // A filter on the command line can leave out the save, and then there is nothing to copy.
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
    Machine m;
    if (!qb_bench_machine(&m, "session_bench")) return 1;
    machine = &m;
    qb_bench_run(argc, argv);
    return 0;
}
