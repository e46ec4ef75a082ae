// Replays 10,000 keys through the key decoder and redraws a changed screen
// after each one, drawing to /dev/null as an xterm would be sent it.
#include "platform/console/console.h"
#include "platform/console/keydecode.h"
#include "platform/console/terminal.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kKeys = 10000;

// What a terminal sends for a mix of keys: F-keys, arrows, Alt forms, text.
std::vector<std::string> key_stream() {
    static const char* kSeq[] = {"\x1b[21~", "\x1b[B", "\x1b[A", "a", "\x1bOP", "\x1b[21;3~", "\r",
                                 "\x1b[1;5F", "\x1b[Z",  "\x7f",  "\xc3\xa9", "\033d", "\x1b[6~", "7"};
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(kSeq[i % (sizeof kSeq / sizeof kSeq[0])]);
    return keys;
}

double cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

void BM_DecodeAndRedraw(benchmark::State& state) {
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull < 0 || !term_open_on(devnull, "xterm-256color", 25, 80)) {
        state.SkipWithError("cannot draw to /dev/null");
        return;
    }
    const std::vector<std::string> keys = key_stream();
    KeyDecoder decoder;
    std::vector<int> out;
    int64_t now = 0;
    long total_keys = 0;
    double cpu = 0;
    for (auto _ : state) {
        double t0 = cpu_seconds();
        for (const std::string& k : keys) {
            out.clear();
            keydec_feed(&decoder, k.data(), k.size(), now, &out);
            now += 100;  // keys typed 100 ms apart
            for (int code : out) {
                // A screen that changes with every key: a status line and a moving highlight.
                char line[32];
                std::snprintf(line, sizeof line, "key %5d", code);
                con_puttext(24, 0, line, 0x70);
                int row = 2 + static_cast<int>(total_keys % 20);
                con_scroll(row, 10, row, 69, 0, static_cast<uint8_t>(0x17 + (total_keys & 0x60)));
                con_puttext(row, 12, "selected line", 0x1F);
                ++total_keys;
            }
            term_render();
        }
        cpu += cpu_seconds() - t0;
    }
    term_close();
    close(devnull);
    // CPU time per key, decoding and redrawing together, beside what a key may cost.
    state.counters["cpu_us_per_key"] = total_keys ? cpu * 1e6 / static_cast<double>(total_keys) : 0;
    state.counters["limit_us_per_key"] = 5;
}
BENCHMARK(BM_DecodeAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
