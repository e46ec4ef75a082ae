// The ratings collection over 10,000 and 100,000 spots spread over three
// books of the sample market 217 (February, May and July 1989), each size
// beside its floor: one read of the same book files (market area, station
// totals, program names) plus one read and one write of every spot record in
// file order. The collection runs in this process, start-up and end
// included: it rebuilds the spots index, opens each book as its spots come,
// rates and rewrites every spot and writes the link record.
//
// Each size has a fresh test machine with the sample data. The figures per
// spot, the floor's and their ratio are printed on the benchmark's line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "formats/dosfile.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03b/dcmain.h"
#include "tests/support/machine.h"
#include "tests/yx03b/rtgfix.h"
#include "tools/sampledata/sampledata.h"

namespace {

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
std::vector<FixSpot> spots(int count, std::vector<std::string>* texts) {
    texts->clear();
    texts->reserve(2 * static_cast<size_t>(count));   // dates and times the spots point to
    std::vector<FixSpot> out;
    for (int i = 0; i < count; ++i) {
        const Book& b = kBooks[i % 3];
        char ymd[8];
        JTOC(b.week1 + (i / 3) % 28, ymd);
        texts->push_back(std::string{ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]});
        const char* date = texts->back().c_str();
        int qh = 1 + (i * 37) % 96;
        char clk[8];
        QT_to_CLK(qh, clk);   // " 8:00p"
        int minutes = (clk[3] - '0') * 10 + (clk[4] - '0') + i % 15;
        char letter = clk[5] == 'n' ? 'p' : clk[5] == 'm' ? 'a' : clk[5];
        char t[8];
        std::snprintf(t, sizeof t, "%c%c%02d%c", clk[0] == ' ' ? '0' : clk[0], clk[1], minutes, letter);
        texts->push_back(t);
        out.push_back({kStations[(i * 7) % 6], date, texts->back().c_str(), b.month});
    }
    return out;
}

// A machine with the sample data and a schedule of `count` spots, entered.
struct Site {
    Machine m;
    int count = 0;
};

std::unique_ptr<Site> make_site(int count) {
    auto site = std::make_unique<Site>();
    site->count = count;
    site->m = machine_make();
    Machine& m = site->m;
    if (m.root.empty() || !write_sample_pc(m.root)) return nullptr;
    std::filesystem::create_directories(m.root + "/snaps");
    std::FILE* keys = std::fopen((m.root + "/keys").c_str(), "w");
    if (keys) std::fclose(keys);
    if (!machine_enter(m, "C:\\KVRPOST", {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"}))
        return nullptr;
    FixSchedule s;
    for (const Book& b : kBooks) s.flights.push_back({b.month, b.month, b.id});
    std::vector<std::string> texts;
    if (!fix_write_schedule(s, spots(count, &texts)) || !fix_write_link("BENCH", "savequit")) return nullptr;
    return site;
}

Site* sites[2];

bool enter(const Site& site) {
    const Machine& m = site.m;
    return machine_enter(m, "C:\\KVRPOST", {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"});
}

// The floor: the book files read once, then every spot record read and
// written back in file order through the DOS layer, one of each.
bool floor_pass() {
    for (const Book& b : kBooks) {
        for (const char* ext : {".zrx", ".tot", ".dnm"}) {
            std::vector<uint8_t> data;
            std::string path = std::string("C:\\TVBKDATA\\") + b.id + ext;
            if (fmt_read_file(path.c_str(), &data) != 0) return false;
            benchmark::DoNotOptimize(data.data());
        }
    }
    uint16_t h = 0;
    if (dos_open("WORK.PBS", DOS_O_RDWR, &h) != 0) return false;
    uint8_t head[12];
    uint16_t got = 0;
    bool ok = dos_read(h, head, sizeof head, &got) == 0 && got == sizeof head;
    uint32_t count = le_get32(head + 4), hdrlen = le_get16(head + 8), reclen = le_get16(head + 10);
    std::vector<uint8_t> rec(reclen);
    for (uint32_t r = 0; ok && r < count; ++r) {
        uint32_t pos = 0;
        int32_t at = static_cast<int32_t>(hdrlen + r * reclen);
        uint16_t put = 0;
        ok = dos_lseek(h, DOS_SEEK_SET, at, &pos) == 0 && dos_read(h, rec.data(), static_cast<uint16_t>(reclen), &got) == 0 &&
             got == reclen && dos_lseek(h, DOS_SEEK_SET, at, &pos) == 0 &&
             dos_write(h, rec.data(), static_cast<uint16_t>(reclen), &put) == 0 && put == reclen;
    }
    return dos_close(h) == 0 && ok;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration times the floor and then the collection; the benchmark's
// time is the collection's.
void BM_CollectRatings(benchmark::State& state) {
    const Site& site = *sites[state.range(0)];
    if (!enter(site)) {
        state.SkipWithError("cannot enter the machine");
        return;
    }
    double collect = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!floor_pass()) {
            state.SkipWithError("the floor pass failed");
            break;
        }
        floor += seconds_since(t0);
        t0 = std::chrono::steady_clock::now();
        int code = dcmain();
        double t = seconds_since(t0);
        collect += t;
        state.SetIterationTime(t);
        if (code != 70) {
            state.SkipWithError("the collection did not end with 70");
            break;
        }
    }
    double n = static_cast<double>(state.iterations()) * site.count;
    state.counters["spots"] = site.count;
    state.counters["us_per_spot"] = collect * 1e6 / n;
    state.counters["floor_us_per_spot"] = floor * 1e6 / n;
    state.counters["x_floor"] = floor > 0 ? collect / floor : 0;
}

}  // namespace

BENCHMARK(BM_CollectRatings)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::unique_ptr<Site> small = make_site(10000), large = make_site(100000);
    if (!small || !large) {
        std::fprintf(stderr, "yx03b_bench: cannot make the sample machines and schedules\n");
        return 1;
    }
    sites[0] = small.get();
    sites[1] = large.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
