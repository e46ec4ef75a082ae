// The screen file: a file of 500 objects opened and every object loaded,
// beside reading its bytes once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/wmbc/wmbtext.h"
#include "tvbuy/quilbex/demotype.h"

namespace {

// 100 each of windows with a form, menus, message tables, scroll areas, demos.
std::string definitions() {
    // Each pass writes five objects, one of each kind, so 100 passes give the 500 that
    // BM_OpenAndLoadAll insists on. Change the mix and that figure must follow.
    std::string t;
    for (int i = 0; i < 100; i++) {
        std::string n = std::to_string(i);
        t += "window w" + n + " 2 2 50 5 attr 0x1f\n";
        for (int r = 0; r < 5; r++) t += "  image \"|  a row of the window's image, number " + n + "\"\n";
        t += "  form\n";
        for (int f = 0; f < 4; f++)
            t += "    field f" + n + "_" + std::to_string(f) + " 1 " + std::to_string(2 + 9 * f) + " 8 \"\"\n";
        t += "    choice c" + n + " 3 2 9 \"One\" \"Two\" \"Three\"\n  end\nend\n";
        t += "menu m" + n + " w" + n + "\n";
        for (int k = 0; k < 6; k++) t += "  item " + std::to_string(k) + " \"Item\" \"I\" \"The item\"\n";
        // Each table has its own block of ten numbers, 1000 to 1009 for i = 0 and 1990 to 1999 for
        // i = 99, so no two tables overlap and the ten messages below fill the range.
        t += "end\nmesstab t" + n + " " + std::to_string(1000 + 10 * i) + " " + std::to_string(1009 + 10 * i) + "\n";
        for (int k = 0; k < 10; k++)
            t += "  message " + std::to_string(1000 + 10 * i + k) + " flags 0x05 \"Message %d of the table\"\n";
        t += "end\nwa a" + n + " 5 1 60 12\n  form\n    field r" + n + " 0 0 20 \"\"\n  end\nend\n";
        t += "demo d" + n + " cells 1 2 3\n";
    }
    return t;
}

std::string file_of_500() {
    static std::string path;
    // The path is kept for the whole process, so both benchmarks work on the same file and it is
    // compiled only once.
    if (!path.empty()) return path;
    qb_use_types();
    WmbDirectory d;
    std::string err;
    if (!wmb_compile(definitions(), &d, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        std::abort();
    }
    path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/wmb_bench.wmb";
    if (wmb_write(&d, path) != 0) std::abort();
    return path;
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::vector<uint8_t> b;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    uint8_t buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    return b;
}

void BM_OpenAndLoadAll(benchmark::State& state) {
    std::string path = file_of_500();
    for (auto _ : state) {
        // A new directory in each pass, so that no pass starts with objects an earlier one loaded.
        WmbDirectory d;
        if (wmb_parse(read_bytes(path), &d) != 0) std::abort();
        int n = 0;
        for (size_t i = 1; i < d.entries.size(); i++)
            if ((d.entries[i].flags & WMBE_DATA) && wmb_load(&d, int(i)) == 0) n++;
        // A load that fails leaves n short, and the run aborts rather than report a time for less
        // work.
        if (n != 500) std::abort();
        benchmark::DoNotOptimize(d.entries.data());
    }
}
BENCHMARK(BM_OpenAndLoadAll);

void BM_ReadOnce(benchmark::State& state) {
    std::string path = file_of_500();
    for (auto _ : state) {
        // The same read_bytes as above, its growing vector included, so the gap between the two
        // times is the parsing and loading.
        std::vector<uint8_t> b = read_bytes(path);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_ReadOnce);

}  // namespace

BENCHMARK_MAIN();
