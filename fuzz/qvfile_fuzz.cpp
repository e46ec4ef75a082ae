// The television buying program's session state file: every section the
// program reads back (header, stations, dayparts, estimates, ranking,
// schedule); what it takes is written again and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tvbuy/quilbex/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Session s;
    if (!qv_decode(bytes, &s)) return 0;
    const std::vector<uint8_t> again = qv_encode(s);
    Session t;
    if (!qv_decode(again, &t) || qv_encode(t) != again) std::abort();
    return 0;
}
