// The qualitative files of a Birch survey and its cume duplication file:
// the first byte chooses the file (.wld, .edf, .qcn, .qdf or .ddf), the
// second gives the survey's station count for the duplication file; the rest
// is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/qualfiles.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz_pc();
    const char* path = "\\kvrpost\\fuzz.qal";
    fuzz_put(path, data + 2, size - 2);
    switch (data[0] % 5) {
    case 0: {
        std::vector<WldRecord> r;
        if (wld_read(path, &r) == 0) wld_bytes(r);
        break;
    }
    case 1: {
        std::vector<EdfRecord> r;
        if (edf_read(path, &r) == 0) edf_bytes(r);
        break;
    }
    case 2: {
        std::vector<QcnCategory> r;
        if (qcn_read(path, &r) == 0) qcn_bytes(r);
        break;
    }
    case 3: {
        std::vector<QdfRecord> r;
        if (qdf_read(path, &r) == 0) qdf_bytes(r);
        break;
    }
    default: {
        int stations = data[1];
        DdfTable dup;
        if (ddf_read(path, stations, &dup) == 0) ddf_bytes(dup, stations);
        break;
    }
    }
    return 0;
}
