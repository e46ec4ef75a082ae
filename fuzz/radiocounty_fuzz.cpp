// The county and station files of a Birch survey: the first byte chooses
// the file (.ctr, .scn, .ccn or .cty), the second gives the survey's station
// count for the county data file; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/countyfiles.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz_pc();
    const char* path = "\\kvrpost\\fuzz.cty";
    fuzz_put(path, data + 2, size - 2);
    switch (data[0] & 3) {
    case 0: {
        CtrFile c;
        if (ctr_read(path, &c) == 0) ctr_text(c);
        break;
    }
    case 1: {
        std::vector<ScnStation> s;
        if (scn_read(path, &s) == 0) scn_bytes(s);
        break;
    }
    case 2: {
        std::vector<CcnCounty> c;
        if (ccn_read(path, &c) == 0) ccn_bytes(c);
        break;
    }
    default: {
        int stations = data[1];
        std::vector<std::vector<float>> cumes;
        if (cty_read(path, stations, &cumes) == 0) cty_bytes(cumes, stations);
        break;
    }
    }
    return 0;
}
