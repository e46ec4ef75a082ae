// Program start: yx03a run headless from its start to its title screen and
// out, and quilbex from its start to its first menu and out (the key script
// holds one Esc), each paired with /bin/true started the same way from the
// same folder with the same environment. Each iteration times
// one pair; the medians and their ratio are printed on the benchmark's line.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/sampledata/sampledata.h"

extern char** environ;

namespace {

std::string g_root;            // the machine folder
std::vector<std::string> g_env;

// Starts a program and waits; its exit code, or -1 when it did not end normally.
int run(const std::string& path) {
    std::vector<char*> argv = {const_cast<char*>(path.c_str()), nullptr};
    std::vector<char*> envp;
    for (std::string& e : g_env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

double timed(const std::string& path, int* code) {
    auto t0 = std::chrono::steady_clock::now();
    *code = run(path);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One program started from its folder until it ends with its code, paired
// with /bin/true.
void start_and_out(benchmark::State& state, const char* prog, const char* folder, int want) {
    const std::string path = std::string(KVR_BIN_DIR) + "/" + prog;
    const std::string keys_state = g_root + "/snaps/keys.state";
    if (chdir((g_root + folder).c_str()) != 0) {
        state.SkipWithError("no folder");
        return;
    }
    std::vector<double> prog_t, base;
    for (auto _ : state) {
        std::filesystem::remove(keys_state);
        int code = 0;
        double t = timed(path, &code);
        if (code != want || std::filesystem::exists(g_root + "/snaps/FAILED")) {
            state.SkipWithError("the program did not end as the script says");
            break;
        }
        double b = timed("/bin/true", &code);
        if (code != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
        prog_t.push_back(t);
        base.push_back(b);
        state.SetIterationTime(t);
    }
    double p = median(prog_t), b = median(base);
    state.counters[std::string(prog) + "_us"] = p * 1e6;
    state.counters["true_us"] = b * 1e6;
    state.counters["x_true"] = b > 0 ? p / b : 0;
}

void BM_StartToTitleAndOut(benchmark::State& state) { start_and_out(state, "yx03a", "/c/kvrpost", 99); }
BENCHMARK(BM_StartToTitleAndOut)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// quilbex: its screen file in its folder, the first menu, Esc.
void BM_QuilbexStartToFirstMenuAndOut(benchmark::State& state) {
    start_and_out(state, "quilbex", "/c/kvrspot", 0);
}
BENCHMARK(BM_QuilbexStartToFirstMenuAndOut)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    char tmpl[] = "/tmp/kvr-start-XXXXXX";
    if (!mkdtemp(tmpl) || !write_sample_pc(tmpl) || !write_screen_files(tmpl, KVR_BIN_DIR)) {
        std::fprintf(stderr, "start_bench: cannot make the sample machine\n");
        return 1;
    }
    g_root = tmpl;
    std::filesystem::create_directories(g_root + "/snaps");
    std::ofstream(g_root + "/keys") << "Esc\n";
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("KVR_", 0) != 0) g_env.push_back(*e);
    g_env.push_back("KVR_ROOT=" + g_root);
    g_env.push_back("KVR_DRIVE_Z=" + std::string(KVR_BIN_DIR));
    g_env.push_back("KVR_KEYS=" + g_root + "/keys");
    g_env.push_back("KVR_SNAPS=" + g_root + "/snaps");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_root);
    return 0;
}
