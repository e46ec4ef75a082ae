// dbc files against SQLite on the same work: 100,000 text keys of 14 bytes
// (the spots index key) with their record numbers inserted into a new index
// and walked in key order, and the same records appended to a data file and
// read back. SQLite, where it was found at build time, does the same in one
// transaction: the keys into a table whose B-tree is (key, record number),
// the records into a plain rowid table. Counters give the time per key.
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
#include <random>
#include <string>
#include <vector>

#include "common/dbc.h"
#include "platform/dos/dos.h"

#ifdef KVR_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

constexpr int kKeys = 100000;
constexpr int kKeyLen = 14;

std::string g_folder;   // host folder of drive C:

struct Record {
    std::string key;   // 14 bytes
    int32_t rec;
};

// Keys like BKMNTH + STNCODE + DAYCODE + QHCODE, many sharing their first
// bytes, in random order; with `sorted`, in key order.
const std::vector<Record>& records(bool sorted) {
    static std::vector<Record> shuffled, ordered;
    if (shuffled.empty()) {
        std::mt19937 rng(1995);
        for (int i = 0; i < kKeys; i++) {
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

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void per_key_counters(benchmark::State& state, double insert_s, double walk_s) {
    using benchmark::Counter;
    double n = double(kKeys) * double(state.iterations());
    state.counters["insert_ns_per_key"] = Counter(insert_s / n * 1e9);
    state.counters["walk_ns_per_key"] = Counter(walk_s / n * 1e9);
    state.counters["total_ns_per_key"] = Counter((insert_s + walk_s) / n * 1e9);
    state.SetItemsProcessed(int64_t(n));
}

void fail(benchmark::State& state, const char* what, int rc) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "%s: rc = %d, _dbcerr = %d", what, rc, _dbcerr);
    state.SkipWithError(msg);
}

void BM_DbcIndex(benchmark::State& state) {
    const auto& recs = records(state.range(0) != 0);
    double insert_s = 0, walk_s = 0;
    for (auto _ : state) {
        int rc = dbicreate("C:\\BENCH.NDX", "BKMNTH + STNCODE + DAYCODE + QHCODE", kKeyLen, 'C');
        dbcindex* h = nullptr;
        if (rc == 0) rc = dbiopen("C:\\BENCH.NDX", &h);
        if (rc != 0) return fail(state, "index open", rc);
        auto t = std::chrono::steady_clock::now();
        for (const auto& r : recs) {
            if ((rc = dbakey(h, r.key.data(), r.rec)) != 0) return fail(state, "dbakey", rc);
        }
        insert_s += seconds_since(t);
        t = std::chrono::steady_clock::now();
        char key[kKeyLen];
        int32_t rec = 0, n = 0;
        if ((rc = dbrewind(h)) != 0) return fail(state, "dbrewind", rc);
        while ((rc = dbnkey(h, key, &rec)) == 0) n++;
        if ((rc = dbiclose(h)) != 0) return fail(state, "dbiclose", rc);
        walk_s += seconds_since(t);
        if (n != kKeys) return state.SkipWithError("walk lost keys");
    }
    per_key_counters(state, insert_s, walk_s);
}

void BM_DbcData(benchmark::State& state) {
    const auto& recs = records(false);
    dbcfield f[2] = {{"KEY", 'C', kKeyLen, 0}, {"RECNO", 'C', 7, 0}};
    double insert_s = 0, walk_s = 0;
    for (auto _ : state) {
        int rc = dbcreate("C:\\BENCH.DBF", 2, f);
        dbcfile* h = nullptr;
        if (rc == 0) rc = dbopen("C:\\BENCH.DBF", &h);
        if (rc != 0) return fail(state, "data open", rc);
        auto t = std::chrono::steady_clock::now();
        char buf[kKeyLen + 8];
        for (const auto& r : recs) {
            std::memcpy(buf, r.key.data(), kKeyLen);
            std::snprintf(buf + kKeyLen, 8, "%7d", int(r.rec));
            if ((rc = dbputr(h, r.rec, buf)) != 0) return fail(state, "dbputr", rc);
        }
        if ((rc = dbclose(h)) != 0) return fail(state, "dbclose", rc);
        insert_s += seconds_since(t);
        t = std::chrono::steady_clock::now();
        if ((rc = dbopen("C:\\BENCH.DBF", &h)) != 0) return fail(state, "dbopen", rc);
        uint8_t del = 0;
        long sum = 0;
        for (int32_t i = 1; i <= kKeys; i++) {
            if ((rc = dbgetr(h, i, buf, &del)) != 0) return fail(state, "dbgetr", rc);
            sum += buf[0];
        }
        benchmark::DoNotOptimize(sum);
        if ((rc = dbclose(h)) != 0) return fail(state, "dbclose", rc);
        walk_s += seconds_since(t);
    }
    per_key_counters(state, insert_s, walk_s);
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

void BM_SqliteIndex(benchmark::State& state) {
    const auto& recs = records(state.range(0) != 0);
    double insert_s = 0, walk_s = 0;
    for (auto _ : state) {
        sqlite3* db = fresh_db(state, "CREATE TABLE keys(k BLOB, r INTEGER, PRIMARY KEY(k, r)) WITHOUT ROWID");
        if (!db) return;
        auto t = std::chrono::steady_clock::now();
        if (!insert_all(state, db, recs, "INSERT INTO keys VALUES(?, ?)")) return;
        insert_s += seconds_since(t);
        t = std::chrono::steady_clock::now();
        int n = walk_all(db, "SELECT k, r FROM keys ORDER BY k, r");
        sqlite3_close(db);
        walk_s += seconds_since(t);
        if (n != kKeys) return state.SkipWithError("walk lost keys");
    }
    per_key_counters(state, insert_s, walk_s);
}

void BM_SqliteData(benchmark::State& state) {
    const auto& recs = records(false);
    double insert_s = 0, walk_s = 0;
    for (auto _ : state) {
        sqlite3* db = fresh_db(state, "CREATE TABLE recs(k BLOB, r INTEGER)");
        if (!db) return;
        auto t = std::chrono::steady_clock::now();
        if (!insert_all(state, db, recs, "INSERT INTO recs VALUES(?, ?)")) return;
        insert_s += seconds_since(t);
        t = std::chrono::steady_clock::now();
        int n = walk_all(db, "SELECT k, r FROM recs ORDER BY rowid");
        sqlite3_close(db);
        walk_s += seconds_since(t);
        if (n != kKeys) return state.SkipWithError("read lost records");
    }
    per_key_counters(state, insert_s, walk_s);
}
#endif

}  // namespace

// Argument 0: keys in random order; 1: keys already in key order.
BENCHMARK(BM_DbcIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#ifdef KVR_HAVE_SQLITE3
BENCHMARK(BM_SqliteIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_DbcData)->Unit(benchmark::kMillisecond);
#ifdef KVR_HAVE_SQLITE3
BENCHMARK(BM_SqliteData)->Unit(benchmark::kMillisecond);
#endif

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
    benchmark::Shutdown();
    std::filesystem::remove_all(g_folder);
    return 0;
}
