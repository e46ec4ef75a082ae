// yx03a over the sample schedules, the market lists and the buy files, with
// readers of the schedule files it writes.
#pragma once
#include <string>
#include <vector>

#include "common/dbc.h"
#include "postbuy/shared/pbrec.h"
#include "tests/yx03a/pbrun.h"
#include "tools/sampledata/sampledata.h"

class HdrRun : public PbRun {
protected:
    void SetUp() override {
        PbRun::SetUp();
        ASSERT_TRUE(write_market_lists(m.root));
        ASSERT_TRUE(write_buy_files(m.root));
    }
};

inline std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

struct Sched {
    pbreca a;
    pbrecb b;
    pbrecc c;
};

inline Sched sched(const std::string& pbh) {
    Sched s;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(pbh.data());
    get_reca(p, &s.a);
    get_recb(p + RECA_LEN, &s.b);
    get_recc(p + RECA_LEN + RECB_LEN, &s.c);
    return s;
}

// The records of a dbc file of the machine: fields without the flag byte,
// and the deleted marks.
struct DbcRecs {
    std::vector<std::string> recs;
    std::vector<bool> deleted;
};

inline DbcRecs dbc_records(const std::string& bytes) {
    DbcRecs r;
    if (bytes.size() < 32) return r;
    auto u16 = [&](size_t o) { return static_cast<uint8_t>(bytes[o]) | static_cast<uint8_t>(bytes[o + 1]) << 8; };
    uint32_t count = static_cast<uint8_t>(bytes[4]) | static_cast<uint8_t>(bytes[5]) << 8 |
                     static_cast<uint8_t>(bytes[6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[7])) << 24;
    size_t hdr = u16(8), len = u16(10);
    for (uint32_t i = 0; i < count && hdr + (i + 1) * len <= bytes.size(); i++) {
        r.deleted.push_back(bytes[hdr + i * len] == '*');
        r.recs.push_back(bytes.substr(hdr + i * len + 1, len - 1));
    }
    return r;
}
