// The audience estimates of 320 station-time groups over the 30 stations
// of seven books (the groups built, every book read for every spot, the
// projections), beside reading the seven books once, record by record.
// The books are of the sample's model, a market of 30 stations made here.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/qbbench.h"
#include "formats/book.h"
#include "formats/pgmnames.h"
#include "tests/support/machine.h"
#include "tools/sampledata/sampledata.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/estproject.h"
#include "tvbuy/quilbex/estread.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qvmess.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/stations.h"
#include "tvbuy/quilbex/tvbook.h"

namespace {

// 29 stations and the market total: the 30 index records a book holds.
constexpr int MARKET = 105, BOOKS = 7, STATIONS = 29, LINES = 8;
// Set by main before the benchmarks run; enter() reads it.
Machine* machine;
std::vector<std::string> g_codes;   // call letters of the stations

SampleMarket big_market() {
    SampleMarket m{MARKET, "ATLANTA", 1500000, 1, {}, {}, ""};
    for (int i = 0; i < STATIONS; i++) {
        // The tens pick the second letter and the units the digit, so station 12 is "WB2X A" and
        // no two stations share a name.
        g_codes.push_back("W" + std::string(1, char('A' + i / 10)) + std::to_string(i % 10) + "X A");
        m.stations.push_back({uint16_t(5001 + i), g_codes.back().c_str(), "-----", 20 + i, 0, 0});
    }
    for (int b = 0; b < BOOKS; b++) m.books.push_back({b, 1 + b});
    return m;
}

// The old file is removed first, so a path that is a link gets a file of its own and the link's
// target stays as it was.
bool write_host(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::remove(path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// The seven books of the market written over the sample's, January to July.
bool write_big_books(const std::string& root) {
    // big_market hands out pointers to the characters of these strings. Room for all of them is
    // taken beforehand, because a vector that grows moves its strings and would leave the earlier
    // pointers dangling.
    g_codes.reserve(STATIONS);
    // Static, so the market is built once and g_codes is filled once, however often this is
    // called.
    static const SampleMarket m = big_market();
    for (int b = 0; b < BOOKS; b++) {
        const std::string dir = sample_data_dir(root, m) + "/";
        if (!write_host(dir + sample_book_file(m, b, BOOK_AREA), book_encode(make_sample_book(m, b, false))) ||
            !write_host(dir + sample_book_file(m, b, BOOK_NAMES), pgm_encode(sample_names(m, b))))
            return false;
    }
    return true;
}

// A session over the seven books, three demographics and 8 lines of
// Monday to Friday by day and half hour (8 x 5 x 8 = 320 groups), every
// line on every station.
bool make_session(Session* s) {
    if (!session_new(s)) return false;
    Header h;
    h.market = MARKET;
    for (int b = 0; b < BOOKS; b++) h.books[size_t(b)] = int16_t(book_index(b, SAMPLE_YEAR));
    // Months count from 0 here, as the books of January to July are 0 to 6; 9 is therefore
    // October, later than all seven books.
    h.est_book = int16_t(book_index(9, SAMPLE_YEAR));
    h.demos = {"HH", "W25-54", "A18+"};
    h.universes = {1500000, 400000, 1100000};
    s->head = h;
    std::vector<TvStation> list;
    int16_t books[HEAD_BOOKS];
    for (int i = 0; i < HEAD_BOOKS; i++) books[i] = h.books[size_t(i)];
    station_list(MARKET, books, false, &list);
    s->stations.emplace();
    for (const TvStation& st : list) s->stations->push_back(station_entry(st));
    // The list comes from the books themselves, so this also checks that they were written and
    // found. The station mask set below counts on exactly 29 entries.
    if (s->stations->size() != size_t(STATIONS)) return false;
    std::vector<Daypart> set;
    for (int i = 0; i < LINES; i++) {
        // daypart_next is given the lines made so far, so each line must be added to the set
        // before the next one is asked for.
        Daypart d = daypart_next(set);
        d.start = int16_t(41 + 2 * i);
        d.end = int16_t(d.start + 16);
        d.days = DAYS_MON_FRI;
        d.by_day = d.by_half_hour = 1;
        // One bit for each station, bits 0 to 28, which is 0x1FFFFFFF. STATIONS must stay below 32
        // for the shift to be valid.
        d.stations = (uint32_t(1) << STATIONS) - 1;
        d.code = "L" + std::to_string(i);
        d.head = 1;
        set.push_back(d);
    }
    s->dayparts = set;
    return true;
}

bool enter() {
    const Machine& m = *machine;
    if (!qb_bench_enter(m, "C:\\KVRSPOT\\")) return false;
    // Both benchmarks call enter(), but the screen file, types, messages and client control are
    // loaded once per process. The flag is set only after the last step, so a failed opening is
    // tried again by the next call.
    static bool opened = false;
    if (!opened) {
        if (wmb_open("C:\\KVRSPOT\\QUILBEX.WMB", &qb_screens) != 0) return false;
        qb_use_types();
        add_program_messages(&qb_screens);
        read_client_control();
        opened = true;
    }
    return true;
}

void BM_Estimates320GroupsOver7Books(benchmark::State& state) {
    Session s;
    // The machine has to be entered first, since make_session looks up its stations in the books
    // there.
    if (!enter() || !make_session(&s)) {
        state.SkipWithError("no session over the books");
        return;
    }
    for (auto _ : state) {
        // Each round drops the estimates, restarts the work and marks every daypart as changed, so
        // that it builds the groups anew instead of reusing those of the round before.
        s.estimates.reset();
        session_restart_work(&s);
        for (Daypart& d : *s.dayparts) d.changed = 1;
        if (!make_stg(&s)) {
            state.SkipWithError("the groups were refused");
            // Leaves the loop but not the function, so the session is still closed below. The
            // group counter allows for estimates being empty in this case.
            break;
        }
        est_read_books(&s);
        // The estimates were dropped at the top of the round, so the masks and the marks can only
        // be set once make_stg has succeeded. 0x7F has seven bits set, as many as there are books.
        s.estimates->hut_mask = s.estimates->share_mask = 0x7F;
        for (StGroup& g : s.estimates->groups) g.reproject = 1;
        est_project_marked(&s);
    }
    state.counters["groups"] = double(s.estimates ? s.estimates->groups.size() : 0);
    state.counters["spots"] = double(s.block.spot_next - 1);
    session_close(&s);
}
BENCHMARK(BM_Estimates320GroupsOver7Books)->Unit(benchmark::kMillisecond);

void BM_ReadTheSevenBooksOnce(benchmark::State& state) {
    if (!enter()) {
        state.SkipWithError("cannot enter the machine");
        return;
    }
    long records = 0;
    for (auto _ : state) {
        // Starts again in each round, so the counter shows the records of one pass and not the sum
        // of all rounds.
        records = 0;
        for (int b = 0; b < BOOKS; b++) {
            TvBookFile f;
            BookHead h;
            if (open_book(MARKET, book_index(b, SAMPLE_YEAR), BOOK_AREA, &f) != 0 || read_book_head(&f, &h) != 0) {
                state.SkipWithError("a book cannot be read");
                return;
            }
            uint8_t rec[BOOK_REC];
            // Starts behind the header records and goes on until a read fails, which is how the
            // end of the book is found.
            for (uint32_t r = BOOK_HEADER_RECS; recfile_read(&f.f, r, rec); r++) records++;
            close_book(&f);
        }
    }
    state.counters["records"] = double(records);
}
BENCHMARK(BM_ReadTheSevenBooksOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Machine m = machine_make();
    // The steps run from left to right and stop at the first failure. The big books come last
    // because they replace files of the sample PC.
    if (m.root.empty() || !write_sample_pc(m.root) || !write_screen_files(m.root, KVR_BIN_DIR) ||
        !write_big_books(m.root)) {
        std::fprintf(stderr, "estimates_bench: cannot make the machine\n");
        return 1;
    }
    machine = &m;
    qb_bench_files(m);
    qb_bench_run(argc, argv);
    return 0;
}
