// The optimiser's run on 20 stations x 20 dayparts of the sample's 72-station
// survey for each goal set: the estimate, the allocation, the iteration and
// the spread, from the cell audiences and the set-up made once. The median of several runs
// stands beside the floor of 10 ms.
#include <benchmark/benchmark.h>

#include "bench/radio_fixture.h"
#include "radio/wdtco/work.h"

namespace {

struct OptFixture {
    BuyCommon b;
    Ratings rt;
    OptWork w;   // set up once: the optimisation starts from here
    OptFixture()
    {
        b = fixture().b;
        b.flight_start = {0, 2, 1, 89};
        b.flight_end = {0, 22, 1, 89};
        b.n_weeks = 3;
        for (int s = 1; s <= 20; ++s)
            for (int d = 1; d <= 20; ++d) {
                b.unit_cost(d, s) = static_cast<float>(20 + 3 * s + 2 * d);
                b.spots(d, s, 0) = 0;
            }
        RecordSource src = source_memory(fixture().f);
        read_ratings(b, &src, &rt);
        cell_audiences(&b, rt);
        w.b = &b;
        OPTSETUP(&w);
        opt_station_cumes(&w, rt);
        opt_station_figures(&w);
    }
};

OptFixture& opt_fixture()
{
    static OptFixture fx;
    return fx;
}

struct GoalSet {
    int bits;
    float budget, grps, reach, freq;
};
constexpr GoalSet kSets[] = {
    {1, 0, 0, 0, 3}, {2, 0, 0, 60, 0}, {4, 0, 300, 0, 0}, {8, 20000, 0, 0, 0}, {3, 0, 0, 60, 4},
    {5, 0, 300, 0, 4}, {6, 0, 300, 60, 0}, {9, 20000, 0, 0, 4}, {10, 20000, 0, 60, 0}, {12, 20000, 300, 0, 0},
};

void BM_Optimise(benchmark::State& state)
{
    OptFixture& fx = opt_fixture();
    const GoalSet& g = kSets[state.range(0)];
    int result = 0;
    for (auto _ : state) {
        BuyCommon b = fx.b;
        OptWork w = fx.w;
        w.b = &b;
        w.typed = {g.bits, g.grps, g.reach, g.freq, g.budget};
        result = optimise(&w);
        benchmark::DoNotOptimize(b.spots(0, 0, 0));
    }
    state.SetLabel("goal bits " + std::to_string(g.bits) + (result == OPT_DONE ? "" : " refused"));
    state.counters["floor_ms"] = 10;
}

BENCHMARK(BM_Optimise)->DenseRange(0, 9)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
