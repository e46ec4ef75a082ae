// dbc data files: the open (with one of the layouts the programs read, or
// none), every record read, and a change, a deletion and an append written.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/dbc/dbc.h"
#include "formats/sigtrace.h"
#include "fuzz/fuzzpc.h"
#include "postbuy/shared/pbfields.h"

namespace {

constexpr const char* kFile = "C:\\KVRPOST\\FUZZ.DBF";

void use(dbcfile* h) {
    int32_t count = 0;
    if (dbsize(h, &count) != 0) return;
    std::vector<uint8_t> rec(h->reclen);
    uint8_t deleted = 0;
    for (int32_t r = 1; r <= count && r <= 2000; r++)
        if (dbgetr(h, r, rec.data(), &deleted) != DBC_OK) break;
    if (count > 0 && dbgetr(h, 1, rec.data(), &deleted) == DBC_OK) {
        dbupdr(h, 1, rec.data());
        dbdelete(h, 1);
        dbputr(h, count + 1, rec.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    struct Layout {
        uint8_t count;
        const dbcfield* fields;
    };
    const Layout layouts[] = {
        {0, nullptr},   // dbopen alone
        {2, SGT_DATA_FIELDS},
        {4, SGT_INDEX_FIELDS},
        {EST_COUNT, pbfields + EST_FIRST},
        {ACT_COUNT, pbfields + ACT_FIRST},
        {MTCH_COUNT, pbfields + MTCH_FIRST},
        {PGA_COUNT, pbfields + PGA_FIRST},
    };
    // the first byte chooses the layout the file is opened with
    const Layout& l = layouts[data[0] % (sizeof layouts / sizeof layouts[0])];
    fuzz_put("\\kvrpost\\fuzz.dbf", data + 1, size - 1);
    dbcfile* h = nullptr;
    int16_t rc = l.fields ? dbopen_as(kFile, &h, l.count, l.fields) : dbopen(kFile, &h);
    if (rc == DBC_OK) {
        use(h);
        dbclose(h);
    }
    return 0;
}
