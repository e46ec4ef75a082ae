// SIGNAL-TRACE downloads (109-byte records) as the loader turns them into
// data file and pib.idx records, and pib.idx records as the menu reads them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formats/sigtrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t marker[3] = {};
    for (size_t at = 0; at + SGT_RAW <= size; at += SGT_RAW) {
        const uint8_t* raw = data + at;
        if (at == 0) std::memcpy(marker, raw, 3);
        char rec[SGT_REC];
        if (sgt_is_header(raw, marker)) {
            SgtHeader h;
            sgt_decode_header(raw, &h);
            sgt_data_header(raw, rec);
            char entry[SGT_IDX];
            sgt_index_entry(raw, static_cast<int32_t>(at / SGT_RAW + 1), entry);
            SgtEntry e;
            sgt_decode_entry(entry, &e);
            sgt_data_name_of_key(e.key);
        } else {
            SgtDetail d;
            sgt_decode_detail(raw, &d);
            sgt_data_detail(raw, rec);
        }
    }
    if (size >= SGT_IDX) {
        char rec[SGT_IDX];
        std::memcpy(rec, data, SGT_IDX);
        SgtEntry e;
        if (sgt_decode_entry(rec, &e)) sgt_data_name_of_key(e.key);
    }
    return 0;
}
