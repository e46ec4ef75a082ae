// The automatic matching of yx03g: match files of 1,000 aired against 1,000
// ordered spots and of 10,000 against 10,000 (invoices of 500 aired spots,
// one station each, its ordered spots over the invoice's four weeks, every
// aired spot with a partner), matched whole with the indexes built first,
// beside reading the larger match file once. Counters give the time per
// aired spot, so that the growth from 1,000 to 10,000 shows.
//
// The files lie in a fresh temporary folder that the emulated PC sees as C:.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/lists/dates.h"
#include "common/dbc/dbc.h"
#include "invoice/yx03g/automatch.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"

namespace fs = std::filesystem;

namespace {

// Writes two match files of made-up invoices, then times the matcher on fresh copies of them and a
// plain read of the larger one. A file is one header record, then for each invoice 500 pairs of an
// E and an A record and one closing S record. Both the writer and the benchmarks work through the
// global fpmtch, on the one working file WORK_PBM, so only one match file is open at a time. The
// drive, the current folder and both files must be set up before the benchmarks run.
constexpr int kPerInvoice = 500;
std::string g_folder;

// Writes to whatever file fpmtch has open, so match_file must open it first.
void put(int32_t recno, const mtchrec& m) {
    uint8_t b[MTCH_RECLEN];
    put_mtch(m, b);
    dbputr(fpmtch, recno, b);
}

// Copies the characters without a terminator and leaves the rest of the field as it was; the value
// must not be longer than the field.
void text(char* field, const char* value) { std::memcpy(field, value, std::strlen(value)); }

// A match file of `spots` aired and as many ordered spots, kept as NAME.PBM.
void match_file(int spots, const char* name) {
    dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST);
    dbopen(WORK_PBM, &fpmtch);
    int32_t r = 1;
    mtchrec h;
    header_mtch(&h);
    put(r++, h);
    const char* weeks[4] = {"110689", "111389", "112089", "112789"};
    // Whole invoices only: 1,000 spots give 2 and 10,000 give 20, and a remainder would be
    // dropped.
    const int invoices = spots / kPerInvoice;
    for (int i = 0; i < invoices; ++i) {
        char stn[8];
        std::snprintf(stn, sizeof stn, "%5d", 5000 + i);
        for (int k = 0; k < kPerInvoice; ++k) {
            mtchrec e;
            blank_mtch(&e);
            e.rectype = 'E';
            text(e.stncode, stn);
            text(e.invdate, weeks[k % 4]);
            char ymd[8], d2[8];
            mdy_ymds(weeks[k % 4], ymd);
            ctoj(ymd, &e.wk_jul);
            // The week's end is six days after its start, turned from yymmdd back to mmddyy:
            // 110689 gives 891112, then 111289.
            JTOC(e.wk_jul + 6, ymd);
            std::snprintf(d2, sizeof d2, "%.4s%.2s", ymd + 2, ymd);
            text(e.invdat2, d2);
            text(e.m_status, "0000");
            e.days = 0x7F;
            // Eight start times from 1 to 71 in steps of 10, each with a window of 10.
            e.st_qh = static_cast<uint8_t>(1 + k % 8 * 10);
            e.end_qh = static_cast<uint8_t>(e.st_qh + 10);
            e.deg_mtch = 0;
            text(e.filmnum, k % 3 ? "FILM0001" : "FILM0002");
            text(e.dur, " 30");
            text(e.cost, "   500");
            e.newval = 1;
            put(r++, e);
            // The aired spot copies the order's station, film, length and cost, and its day and
            // time stay inside the order's week and window, which gives it a partner. For k = 9
            // the order is in the week of 111389 from 11 to 21; the spot airs two days into that
            // week at 20.
            mtchrec a = e;
            a.rectype = 'A';
            text(a.invdate, "110689");
            text(a.invdat2, "120389");
            a.wk_jul = e.wk_jul + k % 7;
            // The bit follows the same k % 7 as the date above, so day and date agree.
            a.days = static_cast<uint8_t>(1 << (k % 7));
            a.st_qh = static_cast<uint8_t>(e.st_qh + k % 10);
            a.end_qh = 0;
            a.appr = ' ';
            put(r++, a);
        }
        mtchrec s;
        blank_mtch(&s);
        s.rectype = 'S';
        text(s.stncode, stn);
        text(s.invdate, "110689");
        text(s.invdat2, "120389");
        char n[8];
        std::snprintf(n, sizeof n, "%4d", kPerInvoice);
        text(s.u_status, n);
        text(s.m_status, "   0");
        s.wk_jul = 0;
        s.deg_mtch = 0;
        s.appr = 0;
        put(r++, s);
    }
    // Closed before the copy, which goes by path, so that no written record is still held back.
    dbclose(fpmtch);
    fpmtch = nullptr;
    fs::copy_file(g_folder + "/kvrpost/work.pbm", g_folder + "/kvrpost/" + name, fs::copy_options::overwrite_existing);
}

void BM_ReadMatchFile(benchmark::State& state) {
    fs::copy_file(g_folder + "/kvrpost/m10000.pbm", g_folder + "/kvrpost/work.pbm", fs::copy_options::overwrite_existing);
    dbopen(WORK_PBM, &fpmtch);
    for (auto _ : state) {
        uint8_t b[MTCH_RECLEN], del;
        int32_t n = 0;
        // Record numbers start at 1, and the first failed read is taken as the end of the file.
        for (int32_t r = 1; dbgetr(fpmtch, r, b, &del) == 0; r++) n++;
        benchmark::DoNotOptimize(n);
    }
    dbclose(fpmtch);
    fpmtch = nullptr;
}

void BM_AutoMatch(benchmark::State& state) {
    const int spots = static_cast<int>(state.range(0));
    const std::string from = g_folder + "/kvrpost/m" + std::to_string(spots) + ".pbm";
    int64_t paired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new copy for each iteration, so that none starts from pairs an earlier one made.
        fs::copy_file(from, g_folder + "/kvrpost/work.pbm", fs::copy_options::overwrite_existing);
        dbopen(WORK_PBM, &fpmtch);
        state.ResumeTiming();
        mtch_ndx();
        int32_t count = 0;
        dbsize(fpmtch, &count);
        // An invoice takes 1,001 records after the header, so the S records lie at 1002, 2003 and
        // so on.
        const int32_t per = 2 * kPerInvoice + 1;
        for (int32_t s = 1 + per; s <= count; s += per) do_match(s);
        mtch_ndx_drop();
        dbclose(fpmtch);
        state.PauseTiming();
        dbopen(WORK_PBM, &fpmtch);
        // Reset each time, so the counter shows the last iteration's sum of wk_jul over the S
        // records, which match_file wrote as 0.
        paired = 0;
        for (int32_t s = 1 + per; s <= count; s += per) {
            uint8_t b[MTCH_RECLEN], del;
            dbgetr(fpmtch, s, b, &del);
            mtchrec m;
            get_mtch(b, &m);
            paired += m.wk_jul;
        }
        dbclose(fpmtch);
        fpmtch = nullptr;
        state.ResumeTiming();
    }
    state.counters["paired"] = static_cast<double>(paired);
    state.counters["per_spot"] =
        benchmark::Counter(spots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReadMatchFile)->Unit(benchmark::kMillisecond);
// Each argument names a file, m1000.pbm or m10000.pbm, that main must have made.
BENCHMARK(BM_AutoMatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A writable array, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/match_bench.XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 1;
    }
    g_folder = tmpl;
    fs::create_directories(g_folder + "/kvrpost");
    setenv("KVR_DRIVE_C", tmpl, 1);
    if (chdir((g_folder + "/kvrpost").c_str()) != 0) return 1;
    dos_reload();
    match_file(1000, "m1000.pbm");
    match_file(10000, "m10000.pbm");
    std::printf("aired against ordered spots, invoices of %d aired spots\n", kPerInvoice);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(g_folder);
    return 0;
}
