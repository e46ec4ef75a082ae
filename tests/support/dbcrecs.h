// The records of a dbc data file as its bytes hold them, for tests that check
// a file a program wrote without going through the dbc routines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/dbc/dbc_codec.h"

struct DbcRecs {
    std::vector<std::string> recs;   // field bytes without the flag byte, in record order
    std::vector<bool> deleted;       // the deleted mark of each

    std::vector<std::string> live() const {
        std::vector<std::string> v;
        for (size_t i = 0; i < recs.size(); i++)
            if (!deleted[i]) v.push_back(recs[i]);
        return v;
    }
};

// The header's count of records; with to_end, every record up to the end of
// the file (a run that quits leaves the work files' counts unwritten).
inline DbcRecs dbc_records(const std::string& bytes, bool to_end = false) {
    DbcRecs r;
    if (bytes.size() < static_cast<size_t>(DBC_HEADER)) return r;
    const DbcHeader h = dbc_get_header(reinterpret_cast<const uint8_t*>(bytes.data()));
    if (h.reclen == 0) return r;
    for (size_t i = 0, at = h.hdrlen; (to_end || i < h.count) && at + h.reclen <= bytes.size(); i++, at += h.reclen) {
        r.deleted.push_back(bytes[at] == '*');
        r.recs.push_back(bytes.substr(at + 1, h.reclen - 1u));
    }
    return r;
}
