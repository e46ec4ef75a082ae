// dbc index files: the open, a search, a walk over the keys, a key added
// and deleted. The first byte chooses the key searched for.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/dbc/dbc.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz_put("\\kvrpost\\fuzz.ndx", data + 1, size - 1);
    dbcindex* x = nullptr;
    if (dbiopen("C:\\KVRPOST\\FUZZ.NDX", &x) != DBC_OK) return 0;
    uint8_t key[DBC_MAXKEY + 8];
    std::memset(key, data[0], sizeof key);
    int32_t rec = 0;
    dbtkey(x, key, &rec);
    dbrewind(x);
    for (int i = 0; i < 5000 && dbnkey(x, key, &rec) == DBC_OK; i++) {
    }
    dbckey(x, key, &rec);
    std::memset(key, data[0], sizeof key);
    if (dbakey(x, key, 7) == DBC_OK) dbdkey(x, key, 7);
    dbiclose(x);
    return 0;
}
