// The radio market list, read and written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/radiomkt.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_pc();
    const char* path = "\\kvrpost\\zrxnames.mkt";
    fuzz_put(path, data, size);
    std::vector<RadioMarket> list;
    if (rmkt_read(path, &list) == 0) rmkt_text(list);
    return 0;
}
