/*
 * Loads the KVR and ARB market lists into one vector and matches what is typed in the market field
 * against it. read_markets runs read_list on each file in turn, adding 1000 to ARB codes so that
 * one number can stand in both lists. lookmark relies on that offset to tell the lists apart, and
 * its result points into the caller's vector, so it holds only while that vector is unchanged.
 */
#include "tvbuy/quilbex/markets.h"

#include <cctype>

#include "formats/dosfile.h"
#include "formats/mktlist.h"
#include "formats/textfile.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Appends the markets of one list; the DOS error of its reading.
int read_list(const std::string& path, int base, const char* service, std::vector<TvMarket>* out) {
    std::vector<uint8_t> bytes;
    if (int rc = fmt_read_file(path.c_str(), &bytes)) return rc;
    for (const std::string& line : text_lines_cut(bytes, MKT_LINE_LIMIT)) {
        MarketLine m;
        if (!mkt_parse_line(line, &m) || !digit(m.code[0]) || !digit(m.code[1]) || !digit(m.code[2]))
            continue;
        int code = (m.code[0] - '0') * 100 + (m.code[1] - '0') * 10 + (m.code[2] - '0');
        if (code == 0) continue;
        TvMarket t;
        t.code = uint16_t(code + base);
        t.name = m.name + service;
        t.flag = m.kind == 't' || m.kind == 'T' ? 1 : 0;
        out->push_back(t);
    }
    return 0;
}

const TvMarket* find(const std::vector<TvMarket>& markets, int code) {
    for (const TvMarket& m : markets)
        if (m.code == code) return &m;
    return nullptr;
}

}  // namespace

int read_markets(std::vector<TvMarket>* out) {
    out->clear();
    std::string kvr = qb_ctl.datapath + MKT_KVR_FILE;
    int rc = read_list(kvr, 0, " - KVR", out);
    if (rc != 0) wk_message(MSG_CANT_OPEN, kvr.c_str(), rc);
    int rc_arb = read_list(qb_ctl.datapath + MKT_ARB_FILE, ARB_MARKET_BASE, " - ARB", out);
    if (rc != 0 && rc_arb != 0) {
        wk_message(MSG_NO_MARKET_LIST);
        return MSG_NO_MARKET_LIST;
    }
    // An ARB list that fails alone gives 0 and no message; the KVR markets then stand by
    // themselves.
    return rc != 0 ? MSG_CANT_OPEN : 0;
}

const TvMarket* lookmark(const std::vector<TvMarket>& markets, const char* entry) {
    const char* p = entry;
    while (*p == ' ') ++p;
    // Four digits at most are taken, so "0105" gives 105; a fifth stays at p and fails the end
    // test.
    int code = 0, n = 0;
    while (digit(*p) && n < 4) code = code * 10 + (*p++ - '0'), ++n;
    while (*p == ' ') ++p;
    char letter = char(std::toupper(static_cast<unsigned char>(*p)));
    if (letter == 'A' || letter == 'N') ++p;
    while (*p == ' ') ++p;
    const TvMarket* m = nullptr;
    if (*p == '\0' && n > 0 && code >= 1 && code <= 999) {
        // "212" finds no KVR 212 and goes on to 1212; "212N" stops after this search.
        if (letter != 'A') m = find(markets, code);
        if (!m && letter != 'N') m = find(markets, code + ARB_MARKET_BASE);
    }
    if (!m) wk_message(MSG_NO_MARKET);
    return m;
}
