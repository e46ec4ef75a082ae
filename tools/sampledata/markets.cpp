// The television market lists that come with the ratings data.
#include <cstdio>
#include <cstring>

#include "formats/mktlist.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

struct Entry {
    char kind;
    int code;
    const char* name;
};

// 'T' marks the markets whose books the sample holds.
const Entry kvr[] = {
    {'K', 101, "NEW YORK"},
    {'K', 102, "LOS ANGELES"},
    {'K', 103, "CHICAGO"},
    {'K', 104, "PHILADELPHIA"},
    {'T', 105, "ATLANTA"},
    {'K', 106, "SAN FRANCISCO-OAKLAND"},
    {'K', 107, "SAN FRANCISCO-SAN JOSE"},   // the same first 11 letters as 106
    {'K', 108, "DETROIT"},
    {'K', 109, "WASHINGTON DC"},
    {'K', 110, "CLEVELAND"},
    {'K', 111, "DALLAS-FT. WORTH"},
    {'K', 112, "HOUSTON"},
    {'K', 113, "PITTSBURGH"},
    {'K', 114, "MINNEAPOLIS-ST. PAUL"},
    {'K', 115, "MIAMI-FT. LAUDERDALE"},
    {'K', 116, "SEATTLE-TACOMA"},
    {'T', 217, "BOSTON"},
    {'K', 220, "DENVER"},
    {'K', 231, "SACRAMENTO-STOCKTON"},
    {'K', 245, "ST. LOUIS"},
    {'K', 318, "TAMPA-ST. PETERSBURG"},
    {'K', 402, "PORTLAND OR"},
    {'K', 499, "HONOLULU"},
    {'K', 512, "ANCHORAGE"},   // above the codes the post-buy programs look up
};

// ARB market codes as the files write them (the buying program adds 1000).
const Entry arb[] = {
    {'K', 105, "ATLANTA"},   // also a KVR market
    {'T', 212, "CHARLOTTE"},
    {'K', 330, "RALEIGH-DURHAM"},
};

template <size_t N>
std::vector<MarketLine> lines_of(const Entry (&list)[N]) {
    std::vector<MarketLine> out;
    for (const Entry& e : list) {
        MarketLine m;
        m.kind = e.kind;
        char buf[16];
        snprintf(buf, sizeof buf, "%03d", e.code % 1000);
        memcpy(m.code, buf, 4);
        m.name = e.name;
        out.push_back(m);
    }
    return out;
}

}  // namespace

bool write_market_lists(const std::string& root) {
    std::vector<uint8_t> list = mkt_build(lines_of(kvr));
    // For tests: the same list without the line end of its last line.
    std::vector<uint8_t> nonl = list;
    nonl.resize(nonl.size() - 2);
    // For tests: the markets with books listed without their flag.
    std::vector<MarketLine> plain = lines_of(kvr);
    for (MarketLine& m : plain) m.kind = 'K';
    return host_write(root + "/c/tvbkdata/zrxname.mkt", list) &&
           host_write(root + "/c/tvbkdata/arb/adiname.mkt", mkt_build(lines_of(arb))) &&
           host_write(root + "/variants/zrxname-nonl.mkt", nonl) &&
           host_write(root + "/variants/zrxname-noflag.mkt", mkt_build(plain));
}
