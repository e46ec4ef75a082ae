// Loading SIGNAL-TRACE downloads of 2,000 and 20,000 records (2 and 20 product sets of one
// header and 999 details) into the month's data file and pib.idx, in this
// process: a first load (a new data file), and the same month loaded again
// (every set flagged and appended anew, the file compacted). Beside each,
// its floor: the download read once through the DOS layer. Last, the data
// file's appends of a first load alone, beside the same floor.
//
// The time, the floor's and their ratio are printed on the benchmark's line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "datamenu/yx02/yx02.h"
#include "common/dbc/dbc.h"
#include "formats/dosfile.h"
#include "formats/sigtrace.h"
#include "platform/dos/dos.h"
#include "tests/support/machine.h"
#include "tools/sampledata/sigtrace_sample.h"

namespace {

constexpr int kDetails = 999;
constexpr int kSets[] = {2, 20};   // downloads of 2,000 and 20,000 records
constexpr const char* kDownload = "C:\\KVRSGT\\105NOV89.SGT";

Machine* machine;
std::vector<uint8_t> downloads[2];
const std::vector<uint8_t>* download = &downloads[0];

bool enter() {
    const Machine& m = *machine;
    return machine_enter(m, "C:\\KVRMENU",
                         {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps", "KVR_TODAY=1989-11-15"});
}

bool fresh() {
    dos_delete("C:\\KVRSGT\\1051189.SGT");
    dos_delete("C:\\KVRSGT\\PIB.IDX");
    return true;
}

bool put_download(uint16_t attr = DOS_A_RDONLY) { return fmt_write_file(kDownload, *download, attr) == 0; }

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor: the download read once through the DOS layer, into memory kept
// for the whole run (a buffer made anew each time would add its fresh pages'
// faults, which grow with the download); its time added to *floor.
std::vector<uint8_t> floor_buf;

bool add_floor(benchmark::State& state, double* floor) {
    if (floor_buf.size() < download->size() + 1) floor_buf.assign(download->size() + 1, 0);
    auto t0 = std::chrono::steady_clock::now();
    uint16_t h = 0;
    const bool opened = dos_open(kDownload, DOS_O_READ, &h) == 0;
    bool ok = opened;
    size_t at = 0;
    for (uint16_t got = 1; ok && got > 0;) {
        const size_t left = floor_buf.size() - at;
        const uint16_t n = static_cast<uint16_t>(left < 32768 ? left : 32768);
        ok = n > 0 && dos_read(h, floor_buf.data() + at, n, &got) == 0;
        at += got;
    }
    if (opened && dos_close(h) != 0) ok = false;
    *floor += seconds_since(t0);
    benchmark::DoNotOptimize(floor_buf.data());
    if (!ok || at != download->size()) {
        state.SkipWithError("cannot read the download");
        return false;
    }
    return true;
}

// range(0): 0 a first load, 1 the same month again; range(1): the sets.
void BM_LoadDownload(benchmark::State& state) {
    const int sets = static_cast<int>(state.range(1));
    download = &downloads[sets == kSets[0] ? 0 : 1];
    if (!enter()) {
        state.SkipWithError("cannot enter the machine");
        return;
    }
    std::snprintf(datapath, sizeof datapath, "C:\\TVBKDATA\\");
    double load = 0, floor = 0;
    for (auto _ : state) {
        fresh();
        if (state.range(0) == 1) {
            if (!put_download()) break;
            load_db(kDownload);
        }
        if (!put_download()) {
            state.SkipWithError("cannot write the download");
            break;
        }
        if (!add_floor(state, &floor)) break;
        auto t0 = std::chrono::steady_clock::now();
        load_db(kDownload);
        double t = seconds_since(t0);
        load += t;
        state.SetIterationTime(t);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["records"] = sets * (kDetails + 1);
    state.counters["load_ms"] = load * 1e3 / n;
    state.counters["us_per_record"] = load * 1e6 / n / (sets * (kDetails + 1));
    state.counters["floor_ms"] = floor * 1e3 / n;
    state.counters["x_floor"] = floor > 0 ? load / floor : 0;
}


// The data file's own part of a first load, alone: as many records as the
// download holds appended to a new data file through dbc, which writes its
// buffer back each time it fills; beside the same floor.
void BM_DataFileAppendsAlone(benchmark::State& state) {
    const int sets = static_cast<int>(state.range(0));
    download = &downloads[sets == kSets[0] ? 0 : 1];
    if (!enter()) {
        state.SkipWithError("cannot enter the machine");
        return;
    }
    constexpr const char* kData = "C:\\KVRSGT\\APPENDS.SGT";
    const int records = sets * (kDetails + 1);
    char rec[SGT_REC];
    std::memset(rec, 'D', sizeof rec);
    double appends = 0, floor = 0;
    for (auto _ : state) {
        dos_delete(kData);
        // not read-only, so the next round can write it again
        if (!put_download(0)) {
            state.SkipWithError("cannot write the download");
            break;
        }
        if (!add_floor(state, &floor)) break;
        auto t0 = std::chrono::steady_clock::now();
        dbcfile* h = nullptr;
        bool ok = dbcreate(kData, 2, SGT_DATA_FIELDS) == 0 && sgt_open_data(kData, &h) == 0;
        for (int i = 1; ok && i <= records; ++i) ok = dbputr(h, i, rec) == 0;
        if (h && dbclose(h) != 0) ok = false;
        double t = seconds_since(t0);
        if (!ok) {
            state.SkipWithError("cannot append to the data file");
            break;
        }
        appends += t;
        state.SetIterationTime(t);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["records"] = records;
    state.counters["appends_ms"] = appends * 1e3 / n;
    state.counters["floor_ms"] = floor * 1e3 / n;
    state.counters["x_floor"] = floor > 0 ? appends / floor : 0;
}

}  // namespace

BENCHMARK(BM_LoadDownload)
    ->Args({0, kSets[0]})
    ->Args({0, kSets[1]})
    ->Args({1, kSets[0]})
    ->Args({1, kSets[1]})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFileAppendsAlone)->Arg(kSets[0])->Arg(kSets[1])->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Machine m = machine_make();
    if (m.root.empty()) {
        std::fprintf(stderr, "yx02_bench: cannot make a machine\n");
        return 1;
    }
    machine = &m;
    std::filesystem::create_directories(m.root + "/snaps");
    std::filesystem::create_directories(m.root + "/c/kvrsgt");
    if (std::FILE* keys = std::fopen((m.root + "/keys").c_str(), "w")) std::fclose(keys);
    for (int i = 0; i < 2; ++i) downloads[i] = sample_sgt_download(kSets[i], kDetails);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
