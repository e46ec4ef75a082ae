// Spot entry on a large spots file: one invoice of 500 spots loaded into the
// grid's list and saved back with every line changed, in a spots file of
// 10,000 spots (20 invoices), beside reading that file once from its first
// record to its last. Counters give the time per spot.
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
#include "common/lists/llst.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03a/spotfile.h"

namespace {

constexpr int kInvoices = 20;
constexpr int kPerInvoice = 500;
constexpr int kSpots = kInvoices * kPerInvoice;

std::string g_folder;

void schedule() {
    new_fltlist(&flthead);
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    blank_reca(&reca);
    blank_recc(&recc);
    ctoj("910204", &recc.fldate1);
    ctoj("910331", &recc.fldate2);
    pbrecd d;
    blank_recd(&d);
    set_field(d.fltmonth, 6, "021991");
    set_field(d.bkmonth, 6, "021991");
    set_field(d.bookdate, 6, "020491");
    uint8_t dn[FLT_NODE] = {};
    put_recd(d, dn);
    LLSTADD(flthead, dn);
    for (int s = 0; s < kInvoices; s++) {
        pbrece e;
        blank_rece(&e);
        char code[6], calls[6];
        std::snprintf(code, sizeof code, "%5d", 5001 + s);
        std::snprintf(calls, sizeof calls, "W%03d", s);
        set_field(e.stncode, 5, code);
        set_field(e.calls, 5, calls);
        e.rptable = 'Y';
        uint8_t en[STN_NODE] = {};
        put_rece(e, en);
        LLSTADD(stnhead, en);
    }
}

// 20 invoices of 500 spots, invoice by invoice, through spot entry's saver.
void spots_file() {
    dbcreate(WORK_PBS, ACT_COUNT, pbfields + ACT_FIRST);
    pb09_idx();
    for (int s = 0; s < kInvoices; s++) {
        std::snprintf(hdr_station, sizeof hdr_station, "W%03d", s);
        std::strcpy(hdr_date1, "02/04/91");
        std::strcpy(hdr_date2, "02/10/91");
        std::strcpy(hdr_invoice, "INV");
        hdr_contract[0] = '\0';
        pb09load(false);
        for (int k = 0; k < kPerInvoice; k++) {
            SpotLine l;
            line_empty(&l);
            char date[9], time[7];
            std::snprintf(date, sizeof date, "02/%02d/91", 4 + k % 7);
            std::snprintf(time, sizeof time, "%02d:%02dp", 1 + k % 11, (k * 7) % 60);
            line_text(&l, date, time, "   125", " 30", "FILM", "PR ", " ", "100");
            l.state = 3;
            uint8_t node[SPOTLINE_LEN];
            line_put(l, node);
            LLSTADD(scn_data, node);
        }
        pb09sav();
    }
}

void BM_ReadSpotsFile(benchmark::State& state) {
    for (auto _ : state) {
        uint8_t b[ACT_RECLEN], del;
        int32_t n = 0;
        for (int32_t r = 1; dbgetr(pbact, r, b, &del) == 0; r++) n++;
        benchmark::DoNotOptimize(n);
    }
    state.counters["per_spot"] =
        benchmark::Counter(kSpots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadAndSaveInvoice(benchmark::State& state) {
    std::strcpy(hdr_station, "W010");
    std::strcpy(hdr_date1, "02/04/91");
    std::strcpy(hdr_date2, "02/10/91");
    for (auto _ : state) {
        pb09load(true);
        // every line changed, so that every spot is written again
        for (LLSTNODE* n = scn_data->first; n != llst_end(scn_data); n = n->next)
            static_cast<uint8_t*>(llst_rec(n))[SL_STATE] = 2;
        pb09sav();
    }
    if (scn_data->count != kPerInvoice) state.SkipWithError("the invoice did not load whole");
    state.counters["per_spot"] = benchmark::Counter(
        kPerInvoice, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReadSpotsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveInvoice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    char tmpl[] = "/tmp/spotentry_bench.XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 1;
    }
    g_folder = tmpl;
    std::filesystem::create_directories(g_folder + "/kvrpost");
    setenv("KVR_DRIVE_C", tmpl, 1);
    if (chdir(tmpl) != 0) return 1;
    dos_reload();
    schedule();
    spots_file();
    std::printf("%d spots in %d invoices of %d\n", kSpots, kInvoices, kPerInvoice);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pb09_idx_close();
    dbclose(pbact);
    std::filesystem::remove_all(g_folder);
    return 0;
}
