// The radio schedule's figures for 20 stations x 20 dayparts of the sample's
// 72-station survey, its records in memory: the audience and cume engine's
// pass and every cell's figures, beside the floor of one pass over the same
// records (each needed record's blocks of the 20 stations taken out once).
#include <benchmark/benchmark.h>

#include <set>

#include "radio/shared/cume.h"
#include "radio/shared/reach.h"
#include "tools/sampledata/surveys.h"

namespace {

struct Range {
    int first, last, code;
};

// Monday-Friday, Saturday and Sunday ranges, some with their own records.
const Range kRanges[20] = {
    {2, 5, 27},   {2, 5, 0},    {6, 10, 29},  {6, 10, 0},   {11, 14, 30}, {11, 14, 0},  {15, 19, 26},
    {15, 19, 0},  {2, 19, 25},  {2, 19, 0},   {1, 5, 0},    {2, 14, 0},   {6, 19, 0},   {23, 26, 40},
    {23, 40, 0},  {27, 31, 0},  {44, 61, 0},  {48, 52, 45}, {3, 4, 0},    {12, 18, 0},
};

struct Fixture {
    RtgFile f;
    BuyCommon b;
    Fixture()
    {
        const SampleSurvey& big = sample_surveys().back();
        f = sample_rtg(big);
        b.service = "Birch   ";
        b.primary_area = 1;
        b.n_stations_all = static_cast<int16_t>(big.calls.size());
        for (int c = 0; c < 16; ++c)
            b.universes(0, c) = static_cast<int16_t>(sample_universe(c));
        b.demo_cells(0, 0) = 1;
        for (int c = 2; c <= 5; ++c)
            b.demo_cells(1, c) = 1;
        b.current_demo = 1;
        b.book_universe[0] = static_cast<float>(sample_universe(2) + sample_universe(3) + sample_universe(4) +
                                                sample_universe(5));
        b.daypart_defs(0, 0) = 20;
        for (int p = 1; p <= 20; ++p) {
            const Range& r = kRanges[p - 1];
            b.daypart_defs(p, 0) = static_cast<int16_t>(r.code);
            for (int j = r.first; j <= r.last; ++j) {
                b.daypart_defs(p, j) = 1;
                if (r.last < 21)   // the same hours on Saturday for Monday-Friday ranges of no code
                    b.daypart_defs(p, j + 21) = r.code == 0 && p % 3 == 0;
            }
            b.daypart_qh[static_cast<size_t>(p)] = static_cast<int16_t>(slots_qh(daypart_slots(b, p)));
        }
        b.n_selected = 20;
        for (int s = 1; s <= 20; ++s) {
            b.selection(0, s) = static_cast<int16_t>(3 * s);
            b.selection(s, 0) = 20;
            for (int d = 1; d <= 20; ++d) {
                b.selection(d, s) = static_cast<int16_t>(d);
                b.duration(d, s) = 60;
                b.spots(d, s, 0) = static_cast<int16_t>((s + d) % 4);
            }
        }
    }
};

Fixture& fixture()
{
    static Fixture fx;
    return fx;
}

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
