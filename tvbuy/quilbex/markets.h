// The television markets of the two market lists in the data path, KVR
// first, and the market field's check `lookmark`.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int MSG_NO_MARKET_LIST = 475;
constexpr int MSG_NO_MARKET = 428;
constexpr int ARB_MARKET_BASE = 1000;   // ARB codes inside this program

struct TvMarket {
    uint16_t code = 0;   // ARB: code + 1000
    std::string name;    // the line's text from byte 4, then " - KVR" or " - ARB"
    uint16_t flag = 0;   // 1 for a line starting with 't' or 'T'
    int16_t value = -1;
};

// Reads "zrxname.mkt" and "arb\adiname.mkt" of the data path (lines to their
// end, 80 characters at most; a line without a three-digit code 001-999 is
// no market). Message 472 with the name when the KVR list cannot be opened,
// then 475 when neither can. 0, MSG_CANT_OPEN (472) or MSG_NO_MARKET_LIST.
int read_markets(std::vector<TvMarket>* out);

// The market field: a number 1-999, then optionally A or a (the ARB market)
// or N or n (the KVR market only); with no letter the KVR market when there
// is one, else the ARB one. The market found, or nullptr after message 428.
const TvMarket* lookmark(const std::vector<TvMarket>& markets, const char* entry);
