// The radio schedule's figures for 20 stations x 20 dayparts of the sample's
// 72-station survey, its records in memory: the audience and cume engine's
// pass and every cell's figures, beside the floor of one pass over the same
// records (each needed record's blocks of the 20 stations taken out once).
#include <benchmark/benchmark.h>

#include <set>

#include "bench/radio_fixture.h"
#include "radio/shared/cume.h"
#include "radio/shared/reach.h"

namespace {

void BM_CellFigures(benchmark::State& state)
{
    Fixture& fx = fixture();
    for (auto _ : state) {
        RecordSource src = source_memory(fx.f);
        Ratings rt;
        read_ratings(fx.b, &src, &rt);
        cell_audiences(&fx.b, rt);
        benchmark::DoNotOptimize(fx.b.cume_audience(20, 20));
    }
    state.counters["cells"] = 400;
}

// The floor: each record the pass reads, its 20 stations' blocks taken out once.
void BM_OnePassOverTheRecords(benchmark::State& state)
{
    Fixture& fx = fixture();
    RecordSource probe = source_memory(fx.f);
    Ratings rt;
    read_ratings(fx.b, &probe, &rt);
    std::vector<int> records;
    for (auto [r, n] : probe.reads)
        records.push_back(r);
    for (auto _ : state) {
        float sum = 0;
        for (int r : records) {
            const uint8_t* rec = rtg_record(fx.f, r);
            for (int s = 1; s <= 20; ++s) {
                Cells cells{};
                RTGCELLS(rt.cells, rec + RTG_BLOCK * fx.b.selection(0, s), &cells);
                sum += static_cast<float>(cells[3]);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records"] = static_cast<double>(records.size());
}

// The cumes and reach and frequency of every cell, station and the schedule.
void BM_CumesAndCellrf(benchmark::State& state)
{
    Fixture& fx = fixture();
    RecordSource src = source_memory(fx.f);
    Ratings rt;
    read_ratings(fx.b, &src, &rt);
    for (auto _ : state) {
        cell_audiences(&fx.b, rt);
        ReachState st;
        CELLRF(&fx.b, &st, rt);
        benchmark::DoNotOptimize(fx.b.reach(0, 0));
    }
}

// One edit: a cell's spots changed, its station and the schedule updated.
void BM_Cellupd(benchmark::State& state)
{
    Fixture& fx = fixture();
    RecordSource src = source_memory(fx.f);
    Ratings rt;
    read_ratings(fx.b, &src, &rt);
    cell_audiences(&fx.b, rt);
    ReachState st;
    CELLRF(&fx.b, &st, rt);
    int n = 0;
    for (auto _ : state) {
        const int old = fx.b.spots(7, 9, 0);
        fx.b.spots(7, 9, 0) = static_cast<int16_t>(++n % 3);
        CELLUPD(&fx.b, &st, rt, 7, 9, old);
        benchmark::DoNotOptimize(fx.b.reach(0, 0));
    }
}

BENCHMARK(BM_CumesAndCellrf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cellupd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePassOverTheRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
