// sampledata <machine-folder>: writes the sample PC under the folder.
// sampledata --fuzz-seeds <machine-folder>: the sample PC and, beside its
// saved schedules, the seeds of the fuzz targets (fuzzseeds.h).
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>

#include "tools/sampledata/fuzzseeds.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/schedules.h"

int main(int argc, char** argv) {
    bool seeds = argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0;
    if (argc != 2 && !seeds) {
        fprintf(stderr, "usage: sampledata [--fuzz-seeds] <machine-folder>\n");
        return 2;
    }
    std::string root = argv[argc - 1];
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (!write_sample_pc(root)) return 1;
    if (write_sample_schedules(root) != 0) return 1;
    std::string bin = std::filesystem::path(argv[0]).parent_path().string();
    if (!write_screen_files(root, bin.empty() ? "." : bin)) return 1;
    if (seeds && write_fuzz_seeds(root) != 0) return 1;
    return 0;
}
