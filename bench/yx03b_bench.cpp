// The ratings collection over 10,000 spots spread over three books of the
// sample market 217 (February, May and July 1989), side by side with reading
// the same book files (market area, station totals, program names) once from
// start to end. The collection runs in this process, start-up and end
// included: it rebuilds the spots index, opens each book as its spots come,
// rates and rewrites every spot and writes the link record.
//
// The emulated PC is a fresh test machine with the sample data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dates.h"
#include "formats/dosfile.h"
#include "postbuy/yx03b/dcmain.h"
#include "tests/support/machine.h"
#include "tests/yx03b/rtgfix.h"
#include "tools/sampledata/sampledata.h"

namespace {

constexpr int kSpots = 10000;

struct Book {
    const char* month;     // MMYYYY
    const char* id;
    int32_t week1;         // julian start of survey week 1
};
const Book kBooks[3] = {
    {"021989", "217feb89", 89033},
    {"051989", "217may89", 89124},
    {"071989", "217jul89", 89187},
};
const int kStations[6] = {5102, 5115, 5129, 5134, 5147, 5153};

// Spot i: its book, a station, a day within the book's four weeks, any
// quarter hour of the day and a minute within it.
std::vector<FixSpot> spots() {
    static std::vector<std::string> texts;   // dates and times the spots point to
    texts.reserve(2 * kSpots);
    std::vector<FixSpot> out;
    for (int i = 0; i < kSpots; ++i) {
        const Book& b = kBooks[i % 3];
        char ymd[8];
        JTOC(b.week1 + (i / 3) % 28, ymd);
        texts.push_back(std::string{ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]});
        const char* date = texts.back().c_str();
        int qh = 1 + (i * 37) % 96;
        char clk[8];
        QT_to_CLK(qh, clk);   // " 8:00p"
        int minutes = (clk[3] - '0') * 10 + (clk[4] - '0') + i % 15;
        char letter = clk[5] == 'n' ? 'p' : clk[5] == 'm' ? 'a' : clk[5];
        char t[8];
        std::snprintf(t, sizeof t, "%c%c%02d%c", clk[0] == ' ' ? '0' : clk[0], clk[1], minutes, letter);
        texts.push_back(t);
        out.push_back({kStations[(i * 7) % 6], date, texts.back().c_str(), b.month});
    }
    return out;
}

void BM_CollectRatings(benchmark::State& state) {
    for (auto _ : state) {
        int code = dcmain();
        if (code != 70) {
            state.SkipWithError("the collection did not end with 70");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSpots);
}

void BM_ReadBooksOnce(benchmark::State& state) {
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const Book& b : kBooks) {
            for (const char* ext : {".zrx", ".tot", ".dnm"}) {
                std::vector<uint8_t> data;
                std::string path = std::string("C:\\TVBKDATA\\") + b.id + ext;
                if (fmt_read_file(path.c_str(), &data) != 0) {
                    state.SkipWithError("a book file is missing");
                    return;
                }
                bytes += static_cast<int64_t>(data.size());
                benchmark::DoNotOptimize(data.data());
            }
        }
    }
    state.SetBytesProcessed(bytes);
}

}  // namespace

BENCHMARK(BM_CollectRatings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBooksOnce)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Machine m = machine_make();
    if (m.root.empty() || !write_sample_pc(m.root)) {
        std::fprintf(stderr, "yx03b_bench: cannot make the sample machine\n");
        return 1;
    }
    std::filesystem::create_directories(m.root + "/snaps");
    std::FILE* keys = std::fopen((m.root + "/keys").c_str(), "w");
    if (keys) std::fclose(keys);
    if (!machine_enter(m, "C:\\KVRPOST", {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"})) return 1;
    FixSchedule s;
    for (const Book& b : kBooks) s.flights.push_back({b.month, b.month, b.id});
    if (!fix_write_schedule(s, spots()) || !fix_write_link("BENCH", "savequit")) {
        std::fprintf(stderr, "yx03b_bench: cannot write the schedule\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
