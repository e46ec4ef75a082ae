// sampledata <machine-folder>: writes the sample PC under the folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/schedules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: sampledata <machine-folder>\n");
        return 2;
    }
    std::string root = argv[1];
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (!write_sample_pc(root)) return 1;
    if (write_sample_schedules(root) != 0) return 1;
    std::string bin = std::filesystem::path(argv[0]).parent_path().string();
    if (!write_screen_files(root, bin.empty() ? "." : bin)) return 1;
    return 0;
}
