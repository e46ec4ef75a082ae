// yx03a over the sample schedules, the market lists and the buy files, with
// readers of the schedule files it writes.
#pragma once
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbrec.h"
#include "tests/support/dbcrecs.h"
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

