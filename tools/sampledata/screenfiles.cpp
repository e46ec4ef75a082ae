// The compiled screen files of the television buying program, installed
// where it looks for them: quilbex.wmb in \kvrspot\, the kit's in \nw\.
#include "tools/sampledata/sampledata.h"

#include <cstdio>

#include "tools/sampledata/hostfs.h"

bool write_screen_files(const std::string& root, const std::string& bin) {
    const struct { const char* from; const char* to; } files[] = {
        {"quilbex.wmb", "/c/kvrspot/quilbex.wmb"},
        {"wimal.wmb", "/c/nw/wimal.wmb"},
    };
    for (const auto& f : files) {
        std::vector<uint8_t> bytes = host_read(bin + "/" + f.from);
        if (bytes.empty()) {
            fprintf(stderr, "sampledata: no %s/%s\n", bin.c_str(), f.from);
            return false;
        }
        if (!host_write(root + f.to, bytes)) return false;
    }
    return true;
}
