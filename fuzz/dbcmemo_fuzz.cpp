// dbc memo files: the open and a text read. The first ten bytes are the
// memo field of the record that names the text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/dbc/dbc.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < DBC_MEMOFIELD) return 0;
    char field[DBC_MEMOFIELD + 1] = {};
    std::memcpy(field, data, DBC_MEMOFIELD);
    fuzz_put("\\kvrpost\\fuzz.dbt", data + DBC_MEMOFIELD, size - DBC_MEMOFIELD);
    dbcmemo* m = nullptr;
    if (dbmopen("C:\\KVRPOST\\FUZZ.DBT", &m) != DBC_OK) return 0;
    static char text[DBC_MEMOTEXT + 1];
    dbmread(m, field, text);
    dbmclose(m);
    return 0;
}
