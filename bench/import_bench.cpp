// The buy file import of yx03a over a buy of 20 stations, 30 dayparts and
// 5,000 ordered spots, side by side with reading the same file once. The
// import runs in this process as the header screen calls it: the buy file
// read and checked, the header, the station and daypart lists, the spot
// lines of spts_wk.tmp, the estimates work file with its station totals, the
// match file with one record per ordered spot, the empty spots work file.
//
// The emulated PC is a fresh test machine with the sample market lists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/forms/form.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"
#include "formats/dosfile.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/buyimport.h"
#include "postbuy/yx03a/header.h"
#include "tests/support/machine.h"
#include "tools/sampledata/sampledata.h"

namespace {

// Times the import of a generated buy through readqv2 beside merely reading and decoding the same
// file. main enters a fresh machine, writes the buy to kPath, ties the form fields to their text
// buffers and starts the screen driver; all of this has to be done before the benchmarks run. Each
// import round starts from new lists and blank fields, while the reading benchmark uses neither.
constexpr int kStations = 20, kDayparts = 30, kSpots = 5000, kPerLine = 10;
constexpr const char* kPath = "C:\\KVRSPOT\\BENCH.BUY";

BuyFile bench_buy() {
    BuyFile b;
    b.buy_code = 4711;
    b.revision = 1;
    b.hdr.agency = countstr("BENCH AGENCY");
    b.hdr.client = countstr("BENCH CLIENT");
    b.hdr.brand = countstr("bench brand");
    b.hdr.market = 105;
    b.hdr.budget = 500000;
    b.hdr.grp_goal = 900;
    b.hdr.campaign = countstr("BENCH 89");
    b.hdr.demo[0] = countstr("HH");
    b.hdr.demo[1] = countstr("W25-54");
    b.hdr.demo[2] = countstr("A18-49");
    for (int s = 0; s < kStations; s++) {
        char name[8];
        std::snprintf(name, sizeof name, "W%03d 6", s);
        b.stations.push_back({static_cast<int16_t>(5001 + s), countstr(name)});
    }
    for (int d = 0; d < kDayparts; d++) {
        BuyDaypart p;
        // Each daypart starts where the one before ends: daypart 0 runs from 1 to 4, daypart 1
        // from 4 to 7, and the last from 88 to 91.
        p.start = static_cast<int16_t>(1 + d * 3);
        p.end = static_cast<int16_t>(4 + d * 3);
        char code[4];
        std::snprintf(code, sizeof code, "D%02d", d);
        p.code = countstr(code);
        p.definition = countstr(std::string("DAYPART ") + code);
        p.days = 0x1F;
        for (const BuyStation& s : b.stations) p.stations.push_back(s.code);
        b.dayparts.push_back(p);
        BuyGroup g;
        // The group refers to its daypart by position. One of each is added per round of the loop,
        // so both have index d.
        g.head = static_cast<int16_t>(d);
        g.code = p.code;
        for (const BuyStation& s : b.stations) {
            BuyTotal t;
            t.station = s.code;
            for (int k = 0; k < BUY_DEMOS; k++) {
                t.thousands[k] = 123.4f + static_cast<float>(k + d);
                t.avg_grp[k] = 4.5f;
                t.cpp[k] = 12.346f;
                t.cpm[k] = 3.21f;
                t.grp[k] = 36;
            }
            // The totals fit together: 8 spots are 4 in each of two weeks, at 200 each they cost
            // 1600, and at a rating of 4.5 they give 36 points.
            t.spots = 8;
            t.week[0] = t.week[1] = 4;
            t.cost = 1600;
            g.totals.push_back(t);
        }
        b.groups.push_back(g);
    }
    // 500 lines of 10 spots each make up the 5,000 spots.
    for (int l = 0; l < kSpots / kPerLine; l++) {
        BuyLine x;
        x.spot_rec = static_cast<int16_t>(l + 1);
        x.days = 0x1F;
        x.start = static_cast<int16_t>(1 + (l % kDayparts) * 3);
        x.end = static_cast<int16_t>(x.start + 3);
        x.station = b.stations[static_cast<size_t>(l % kStations)].code;
        x.group = static_cast<int16_t>(l % kDayparts);
        x.program = countstr("BENCH PROGRAM");
        for (int k = 0; k < BUY_DEMOS; k++) {
            x.proj_rating[k] = 4.5f;
            x.est_rating[k] = l % 2 ? 4.5f : 5.0f;
            x.proj_thousands[k] = 12000;
            x.est_thousands[k] = 12000;
        }
        x.spot_cost = 200;
        x.spots = kPerLine;
        // One spot in each of the first ten weeks, so that the weeks add up to spots.
        for (int w = 0; w < kPerLine; w++) x.week[w] = 1;
        x.length = countstr("30\"");
        x.film = countstr("BN-0001");
        b.lines.push_back(x);
    }
    return b;
}

// Each buffer is one byte longer than the largest entry of kLengths. Buffers, names and lengths
// belong together by index, so a new field needs a place in all three and in the counts of 14 and
// 15.
char bufs[14][27];
const char* const kNames[14] = {"FILNAM", "AGENCY", "CLIENT", "BRAND",  "FLDATE1", "FLDATE2", "CAMP",
                                "GRP",    "DATE",   "MARKET", "BUDGET", "DEMO1",   "DEMO2",   "DEMO3"};
const int16_t kLengths[14] = {9, 26, 26, 26, 9, 9, 26, 5, 9, 4, 8, 7, 7, 7};
FLDDEF fields[14];
FLDDEF* table[15];

// Closes the lists left by the round before and makes empty ones, so that stations, dayparts and
// flights do not pile up from round to round. A null head is skipped.
void new_lists() {
    for (LLSTHEAD** h : {&stnhead, &dpthead, &flthead}) {
        if (*h != nullptr) LLSTCLOS(*h);
        *h = nullptr;
    }
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    new_fltlist(&flthead);
}

void BM_ImportBuy(benchmark::State& state) {
    for (auto _ : state) {
        // Making the lists and blanking the fields lies inside the timed loop and counts towards
        // the import's figure.
        new_lists();
        for (auto& b : bufs) b[0] = '\0';
        if (readqv2(table, kPath) != 1) {
            state.SkipWithError("the import refused the buy");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSpots);
}

void BM_ReadBuyOnce(benchmark::State& state) {
    int64_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> data;
        BuyFile buy;
        if (fmt_read_file(kPath, &data) != 0 || buy_decode(data, &buy) != BUY_OK) {
            state.SkipWithError("the buy file cannot be read");
            return;
        }
        // Added up over all rounds, because the library divides the total by the whole running
        // time to get a rate.
        bytes += static_cast<int64_t>(data.size());
        benchmark::DoNotOptimize(buy.lines.data());
    }
    state.SetBytesProcessed(bytes);
}

}  // namespace

BENCHMARK(BM_ImportBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBuyOnce)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Machine m = machine_make();
    if (m.root.empty() || !write_market_lists(m.root)) {
        std::fprintf(stderr, "import_bench: cannot make the machine\n");
        return 1;
    }
    std::filesystem::create_directories(m.root + "/snaps");
    // An empty key file: it exists when KVR_KEYS names it below, but holds no keys.
    std::FILE* keys = std::fopen((m.root + "/keys").c_str(), "w");
    if (keys) std::fclose(keys);
    // Has to come before buy_write, as kPath is a path on the emulated PC's drive C:.
    if (!machine_enter(m, "C:\\KVRPOST", {"KVR_KEYS=" + m.root + "/keys", "KVR_SNAPS=" + m.root + "/snaps"})) return 1;
    if (buy_write(kPath, bench_buy()) != 0) {
        std::fprintf(stderr, "import_bench: cannot write the buy file\n");
        return 1;
    }
    for (int i = 0; i < 14; i++) fields[i] = {kNames[i], bufs[i], kLengths[i], nullptr, 0};
    for (int i = 0; i < 14; i++) table[i] = &fields[i];
    // The null pointer after the 14 fields marks the end of the table, which is passed to readqv2
    // without a count.
    table[14] = nullptr;
    bldmem(150);
    qel_work = 8700;
    // The commands go out in this order, and the first that fails ends the program before anything
    // is timed.
    if (qel("R;") != 0 || qel("R;PLD,pb03zd1.pnl;") != 0 || qel("GSentries;") != 0) {
        std::fprintf(stderr, "import_bench: the screen driver or panel pb03zd1 is missing\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
