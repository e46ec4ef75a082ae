// The buy computation over a schedule of 2,000 lines, beside reading the
// working spot file QUILBEX.SWP once from start to end.
#include <cstdio>

#include "bench/qbbench.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotsched.h"

namespace {

// Times a full recomputation of a 2,000-line buy beside one pass over the same records in the
// working spot file, which gives the first figure a scale. main enters the machine, builds a
// single session and sets the two pointers through which the rest of the code reaches them. Both
// benchmarks share that session, so it has to stay open until the runs are over.
constexpr int LINES = 2000, STATIONS = 30, GROUPS = 40;
Machine* machine;
Session* session;

// A session of 2,000 priced and rated spots, each on a line with spots.
bool make_session(Session* s) {
    if (!session_new(s)) return false;
    Header h;
    h.weeks = 13;
    h.budget = 1000000;
    h.grp = 2000;
    h.demos = {"HH", "W25-54", "M25-54"};
    s->head = h;
    s->stations.emplace(STATIONS);
    s->dayparts.emplace(GROUPS);
    for (int g = 0; g < GROUPS; g++) {
        (*s->dayparts)[size_t(g)].code = "D" + std::to_string(g);
        (*s->dayparts)[size_t(g)].head = 1;
    }
    Schedule sc;
    sc.weeks = 13;
    sc.demo = h.demos;
    for (int i = 0; i < LINES; i++) {
        SpotRecord r = spot_blank();
        r.set16(SPOT_STATION, int16_t(i % STATIONS));
        r.set16(SPOT_GROUP, int16_t(i % GROUPS));
        r.set16(SPOT_START, int16_t(1 + i % 80));
        for (int d = 0; d < 3; d++) {
            spot_setf32(&r, SPOT_RATING + 4 * d, float(0.5 + (i * 7 + d) % 90 / 10.0));
            spot_setf32(&r, SPOT_THOUSANDS + 4 * d, float(1000 + (i * 13 + d) % 500 * 100));
        }
        spot_setf32(&r, SPOT_COST, float(50 + i % 400));
        r.set16(SPOT_TOTAL, int16_t(13 * (1 + i % 4)));
        spot_setf32(&r, SPOT_PER_WEEK, float(1 + i % 4));
        for (int w = 0; w < 13; w++) spot_set_week(&r, w, int16_t(1 + i % 4));
        r.b[SPOT_MARK] = SPOT_SCHEDULED;
        int n = spot_new(s, &r);
        spot_write(s, n, r);
        sc.lines.push_back(int16_t(n));
    }
    s->schedule = sc;
    return true;
}

void BM_BuyOf2000Lines(benchmark::State& state) {
    for (auto _ : state) {
        // Raised before each computation, so that a round does not depend on what the last one
        // left in the flags.
        session->block.change_flags |= CHG_BUY;
        buy_compute(session);
        benchmark::DoNotOptimize(session->schedule->cost);
    }
}
BENCHMARK(BM_BuyOf2000Lines)->Unit(benchmark::kMillisecond);

void BM_ReadTheSpotFileOnce(benchmark::State& state) {
    for (auto _ : state) {
        SpotRecord r;
        double sum = 0;
        // Record numbers start at 1. A record that cannot be read is left out of the sum without
        // stopping the run.
        for (int n = 1; n <= LINES; n++)
            if (spot_read(session, n, &r)) sum += spot_cost(r);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadTheSpotFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Machine m;
    if (!qb_bench_machine(&m, "buycalc_bench")) return 1;
    machine = &m;
    if (!qb_bench_enter(m, "C:\\")) {
        std::fprintf(stderr, "buycalc_bench: cannot enter the machine\n");
        return 1;
    }
    qb_bench_messages();
    Session s;
    if (!make_session(&s)) {
        std::fprintf(stderr, "buycalc_bench: no working file\n");
        return 1;
    }
    session = &s;
    qb_bench_run(argc, argv);
    session_close(&s);
    return 0;
}
