// A market's combos file, read and written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/combofile.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_pc();
    const char* path = "\\kvrpost\\fuzzcomb.wdt";
    fuzz_put(path, data, size);
    std::vector<ComboEntry> combos;
    if (combo_read(path, &combos) == 0) combo_text(combos);
    return 0;
}
