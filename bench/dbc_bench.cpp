// dbc files against SQLite on the same work, side by side in one run: 10,000
// and 100,000 text keys of 14 bytes (the spots index key) with their record numbers,
// inserted in random order and in key order into a new index, each looked up
// once in random order, and walked in key order; and the same records
// appended to a data file and read back. SQLite, the floor, does the same in
// one transaction each: the keys into a table whose B-tree is (key, record
// number), the records into a plain rowid table.
//
// Each round times dbc and then SQLite, so that both see the same load on the
// machine; a figure is the median over the rounds, in nanoseconds a key, and
// the table at the end puts each beside its floor with their ratio at both
// sizes (target: at most 0.25).
//
// The files lie in a fresh temporary folder that the emulated PC sees as C:.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "platform/dos/dos.h"

#ifdef KVR_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kKeyLen = 14;
constexpr double kTarget = 0.25;

int g_keys = kSizes[1];   // keys of the running round

std::string g_folder;   // host folder of drive C:

struct Record {
    std::string key;   // 14 bytes
    int32_t rec;
};

// g_keys keys like BKMNTH + STNCODE + DAYCODE + QHCODE, many sharing their
// first bytes, in random order; with `sorted`, in key order.
const std::vector<Record>& records(bool sorted) {
    static std::map<int, std::vector<Record>> shuffled_of, ordered_of;
    auto& shuffled = shuffled_of[g_keys];
    auto& ordered = ordered_of[g_keys];
    if (shuffled.empty()) {
        std::mt19937 rng(1995);
        for (int i = 0; i < g_keys; i++) {
            char k[kKeyLen + 1];
            unsigned month = 199001u + unsigned(rng() % 12), station = 1000u + unsigned(rng() % 3000);
            unsigned day = 2u + unsigned(rng() % 7), qh = unsigned(rng() % 96);
            std::snprintf(k, sizeof k, "%06u%05u%1u%02u", month, station, day, qh);
            shuffled.push_back({std::string(k, kKeyLen), i + 1});
        }
        ordered = shuffled;
        std::sort(ordered.begin(), ordered.end(), [](const Record& a, const Record& b) {
            return a.key != b.key ? a.key < b.key : a.rec < b.rec;
        });
    }
    return sorted ? ordered : shuffled;
}

using Clock = std::chrono::steady_clock;

double ns_per_key(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count() / g_keys * 1e9;
}

// Figures of one round, by the name of the operation and the size.
using Round = std::map<std::string, double>;

// Every round's figures of each operation, for dbc and for SQLite.
std::map<std::string, std::vector<double>> g_dbc, g_floor;
std::vector<std::string> g_order;   // operations in the order first seen

void keep(const Round& dbc, const Round& floor) {
    for (const auto& [name, v] : dbc) {
        std::string op = name + " @" + std::to_string(g_keys);
        if (!g_dbc.count(op)) g_order.push_back(op);
        g_dbc[op].push_back(v);
        if (floor.count(name)) g_floor[op].push_back(floor.at(name));
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool fail(benchmark::State& state, const char* what, int rc) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "%s: rc = %d, _dbcerr = %d", what, rc, _dbcerr);
    state.SkipWithError(msg);
    return false;
}

// Inserts, looks up and walks; `order` names the insert ("random", "in order").
bool dbc_index_round(benchmark::State& state, const char* order, Round* out) {
    const auto& recs = records(std::strcmp(order, "in order") == 0);
    int rc = dbicreate("C:\\BENCH.NDX", "BKMNTH + STNCODE + DAYCODE + QHCODE", kKeyLen, 'C');
    dbcindex* h = nullptr;
    if (rc == 0) rc = dbiopen("C:\\BENCH.NDX", &h);
    if (rc != 0) return fail(state, "index open", rc);
    auto t = Clock::now();
    for (const auto& r : recs)
        if ((rc = dbakey(h, r.key.data(), r.rec)) != 0) return fail(state, "dbakey", rc);
    if ((rc = dbiclose(h)) != 0) return fail(state, "dbiclose", rc);
    (*out)[std::string("insert, ") + order] = ns_per_key(t);
    if (std::strcmp(order, "random") != 0) return true;

    if ((rc = dbiopen("C:\\BENCH.NDX", &h)) != 0) return fail(state, "dbiopen", rc);
    t = Clock::now();
    int32_t rec = 0;
    long sum = 0;
    for (const auto& r : recs) {
        if ((rc = dbtkey(h, r.key.data(), &rec)) != 0) return fail(state, "dbtkey", rc);
        sum += rec;
    }
    (*out)["lookup"] = ns_per_key(t);
    t = Clock::now();
    char key[kKeyLen];
    int n = 0;
    if ((rc = dbrewind(h)) != 0) return fail(state, "dbrewind", rc);
    while ((rc = dbnkey(h, key, &rec)) == 0) {
        sum += key[0] + rec;
        n++;
    }
    (*out)["walk"] = ns_per_key(t);
    benchmark::DoNotOptimize(sum);
    if ((rc = dbiclose(h)) != 0) return fail(state, "dbiclose", rc);
    if (n != g_keys) {
        state.SkipWithError("walk lost keys");
        return false;
    }
    return true;
}

bool dbc_data_round(benchmark::State& state, Round* out) {
    const auto& recs = records(false);
    dbcfield f[2] = {{"KEY", 'C', kKeyLen, 0}, {"RECNO", 'C', 7, 0}};
    int rc = dbcreate("C:\\BENCH.DBF", 2, f);
    dbcfile* h = nullptr;
    if (rc == 0) rc = dbopen("C:\\BENCH.DBF", &h);
    if (rc != 0) return fail(state, "data open", rc);
    auto t = Clock::now();
    char buf[kKeyLen + 8];
    for (const auto& r : recs) {
        std::memcpy(buf, r.key.data(), kKeyLen);
        std::snprintf(buf + kKeyLen, 8, "%7d", int(r.rec));
        if ((rc = dbputr(h, r.rec, buf)) != 0) return fail(state, "dbputr", rc);
    }
    if ((rc = dbclose(h)) != 0) return fail(state, "dbclose", rc);
    (*out)["records appended"] = ns_per_key(t);
    if ((rc = dbopen("C:\\BENCH.DBF", &h)) != 0) return fail(state, "dbopen", rc);
    t = Clock::now();
    uint8_t del = 0;
    long sum = 0;
    for (int32_t i = 1; i <= g_keys; i++) {
        if ((rc = dbgetr(h, i, buf, &del)) != 0) return fail(state, "dbgetr", rc);
        sum += buf[0];
    }
    (*out)["records read"] = ns_per_key(t);
    benchmark::DoNotOptimize(sum);
    if ((rc = dbclose(h)) != 0) return fail(state, "dbclose", rc);
    return true;
}

#ifdef KVR_HAVE_SQLITE3
// A fresh database file with the settings of a work file: no journal on
// disk and no waiting for the disk, as the dbc files have neither.
sqlite3* fresh_db(benchmark::State& state, const char* schema) {
    std::string path = g_folder + "/bench.sqlite";
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("sqlite3_open");
        return nullptr;
    }
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool insert_all(benchmark::State& state, sqlite3* db, const std::vector<Record>& recs, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return false;
    }
    for (const auto& r : recs) {
        sqlite3_bind_blob(st, 1, r.key.data(), kKeyLen, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, r.rec);
        if (sqlite3_step(st) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_finalize(st);
            return false;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Steps through every row of a query; the number of rows.
int walk_all(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int n = 0;
    long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum += static_cast<const char*>(sqlite3_column_blob(st, 0))[0] + sqlite3_column_int(st, 1);
        n++;
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(st);
    return n;
}

bool sqlite_index_round(benchmark::State& state, const char* order, Round* out) {
    const auto& recs = records(std::strcmp(order, "in order") == 0);
    sqlite3* db = fresh_db(state, "CREATE TABLE keys(k BLOB, r INTEGER, PRIMARY KEY(k, r)) WITHOUT ROWID");
    if (!db) return false;
    auto t = Clock::now();
    if (!insert_all(state, db, recs, "INSERT INTO keys VALUES(?, ?)")) return false;
    (*out)[std::string("insert, ") + order] = ns_per_key(t);
    if (std::strcmp(order, "random") == 0) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT r FROM keys WHERE k >= ? ORDER BY k, r LIMIT 1", -1, &st, nullptr);
        t = Clock::now();
        long sum = 0;
        for (const auto& r : recs) {
            sqlite3_bind_blob(st, 1, r.key.data(), kKeyLen, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_int(st, 0);
            sqlite3_reset(st);
        }
        (*out)["lookup"] = ns_per_key(t);
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(st);
        t = Clock::now();
        int n = walk_all(db, "SELECT k, r FROM keys ORDER BY k, r");
        (*out)["walk"] = ns_per_key(t);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (n != g_keys) {
            sqlite3_close(db);
            state.SkipWithError("walk lost keys");
            return false;
        }
    }
    sqlite3_close(db);
    return true;
}

bool sqlite_data_round(benchmark::State& state, Round* out) {
    sqlite3* db = fresh_db(state, "CREATE TABLE recs(k BLOB, r INTEGER)");
    if (!db) return false;
    auto t = Clock::now();
    if (!insert_all(state, db, records(false), "INSERT INTO recs VALUES(?, ?)")) return false;
    (*out)["records appended"] = ns_per_key(t);
    t = Clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int n = walk_all(db, "SELECT k, r FROM recs ORDER BY rowid");
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    (*out)["records read"] = ns_per_key(t);
    sqlite3_close(db);
    if (n != g_keys) {
        state.SkipWithError("read lost records");
        return false;
    }
    return true;
}
#endif

// Gives each operation of the last rounds its counters: dbc, floor, ratio.
void counters(benchmark::State& state, const std::vector<std::string>& names, size_t from) {
    for (const auto& name : names) {
        std::string op = name + " @" + std::to_string(g_keys);
        std::vector<double> d(g_dbc[op].begin() + long(from), g_dbc[op].end());
        state.counters[name + " dbc"] = median(d);
        if (g_floor[op].size() > from) {
            std::vector<double> f(g_floor[op].begin() + long(from), g_floor[op].end());
            state.counters[name + " sqlite"] = median(f);
            state.counters[name + " ratio"] = median(d) / median(f);
        }
    }
}

// Rounds kept so far of an operation at the running size.
size_t rounds_of(const std::string& name) {
    std::string op = name + " @" + std::to_string(g_keys);
    return g_dbc.count(op) ? g_dbc[op].size() : 0;
}

// range(0): 0 keys in random order, 1 keys already in key order; range(1): keys.
void BM_Index(benchmark::State& state) {
    const char* order = state.range(0) ? "in order" : "random";
    g_keys = int(state.range(1));
    std::string insert = std::string("insert, ") + order;
    size_t from = rounds_of(insert);
    for (auto _ : state) {
        Round dbc, floor;
        if (!dbc_index_round(state, order, &dbc)) return;
#ifdef KVR_HAVE_SQLITE3
        if (!sqlite_index_round(state, order, &floor)) return;
#endif
        keep(dbc, floor);
    }
    if (state.range(0)) counters(state, {insert}, from);
    else counters(state, {insert, "lookup", "walk"}, from);
}

// range(0): records.
void BM_Data(benchmark::State& state) {
    g_keys = int(state.range(0));
    size_t from = rounds_of("records appended");
    for (auto _ : state) {
        Round dbc, floor;
        if (!dbc_data_round(state, &dbc)) return;
#ifdef KVR_HAVE_SQLITE3
        if (!sqlite_data_round(state, &floor)) return;
#endif
        keep(dbc, floor);
    }
    counters(state, {"records appended", "records read"}, from);
}

// Each operation at both sizes, dbc beside SQLite.
void table() {
    std::printf("\n%-26s %10s %10s %8s\n", "ns a key (median)", "dbc", "SQLite", "ratio");
    bool met = true;
    for (const auto& op : g_order) {
        double d = median(g_dbc[op]);
        if (g_floor[op].empty()) {
            std::printf("%-26s %10.0f %10s %8s\n", op.c_str(), d, "-", "-");
            continue;
        }
        double f = median(g_floor[op]), ratio = d / f;
        met = met && ratio <= kTarget;
        std::printf("%-26s %10.0f %10.0f %8.2f%s\n", op.c_str(), d, f, ratio,
                    ratio <= kTarget ? "" : "  above the target");
    }
    std::printf("target: every ratio at most %.2f: %s\n", kTarget, met ? "met" : "NOT met");
}

}  // namespace

BENCHMARK(BM_Index)
    ->Args({0, kSizes[0]})
    ->Args({0, kSizes[1]})
    ->Args({1, kSizes[0]})
    ->Args({1, kSizes[1]})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Data)->Arg(kSizes[0])->Arg(kSizes[1])->Iterations(7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    char tmpl[] = "/tmp/dbc_bench.XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 1;
    }
    g_folder = tmpl;
    setenv("KVR_DRIVE_C", tmpl, 1);
    if (chdir(tmpl) != 0) return 1;
    dos_reload();
    benchmark::Initialize(&argc, argv);
#ifndef KVR_HAVE_SQLITE3
    std::printf("SQLite was not found when this was built: dbc only.\n");
#endif
    benchmark::RunSpecifiedBenchmarks();
    table();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_folder);
    return 0;
}
