// The ranking of 9,600 spot records (96 lines of 100 spots, each line
// keeping 10 ranks), beside reading every record of QUILBEX.SWP once.
#include <cstdio>

#include "bench/qbbench.h"
#include "tvbuy/quilbex/ranking.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// Fills one session with spot records and the lines that own them, then times ranking them all
// against reading them all. The session is made once in main and reached through the globals, so
// machine must be set before make_session and session before the benchmarks run. RECORDS must be a
// multiple of LINES for the lines to cover every record.
constexpr int RECORDS = 9600, LINES = 96;
Machine* machine;
Session* session;

bool make_session(Session* s) {
    const Machine& m = *machine;
    if (!qb_bench_enter(m, "C:\\"))
        return false;
    qb_bench_messages();
    if (!session_new(s)) return false;
    SpotRecord r = spot_blank();
    // Ratings run 0.0, 3.7, 7.4, 1.1 and so on. As 37 and 100 share no factor, each line's 100
    // spots hold every value once, and equal ratings occur only between lines.
    for (int i = 0; i < RECORDS; i++) {
        // ratings of 0.0 to 9.9 in an order of their own, many equal
        spot_set_demo(&r, SPOT_RATING, 0, float((i * 37) % 100) / 10.0f);
        spot_new(s, &r);
    }
    s->dayparts.emplace(size_t(LINES));
    const int per = RECORDS / LINES;
    for (int i = 0; i < LINES; i++) {
        Daypart& d = (*s->dayparts)[size_t(i)];
        // One line's end is the next one's start: 0 to 100, then 100 to 200. The last end, 9600,
        // still fits 16 bits.
        d.first_spot = int16_t(i * per);
        d.end_spot = int16_t((i + 1) * per);
        d.line = int16_t(i + 1);
    }
    daypart_rebuild_combinations(&*s->dayparts);
    for (Daypart& d : *s->dayparts) d.spots_rank = 10;
    // Made last, from lines that already have their spots and their 10 ranks.
    s->ranking = rank_make(*s->dayparts);
    return true;
}

void BM_Rank9600Records(benchmark::State& state) {
    for (auto _ : state) {
        if (!rank_compute(session, RANK_RATING, 0, true)) {
            state.SkipWithError("a record could not be read");
            break;
        }
        benchmark::DoNotOptimize(session->ranking->front().entries.data());
    }
}
BENCHMARK(BM_Rank9600Records)->Unit(benchmark::kMillisecond);

void BM_ReadTheSpotFileOnce(benchmark::State& state) {
    for (auto _ : state) {
        SpotRecord r;
        // Spot records are read by numbers starting at 1.
        for (int n = 1; n <= RECORDS; n++)
            if (!spot_read(session, n, &r)) {
                state.SkipWithError("a record could not be read");
                return;
            }
        benchmark::DoNotOptimize(r.b.data());
    }
}
BENCHMARK(BM_ReadTheSpotFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Machine m;
    if (!qb_bench_machine(&m, "rank_bench")) return 1;
    machine = &m;
    Session s;
    if (!make_session(&s)) {
        std::fprintf(stderr, "rank_bench: cannot make the session\n");
        return 1;
    }
    session = &s;
    qb_bench_run(argc, argv);
    session_close(&s);
    return 0;
}
