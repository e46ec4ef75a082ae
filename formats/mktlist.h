// The television market lists zrxname.mkt (KVR) and arb\adiname.mkt (ARB):
// text files, one market a line: a kind letter, the three-digit market code,
// then the market's name to the end of the line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* MKT_KVR_FILE = "zrxname.mkt";        // in the data path
constexpr const char* MKT_ARB_FILE = "arb\\adiname.mkt";   // in the data path
constexpr const char* MKT_ROOT_PATH = "\\tvbkdata\\zrxname.mkt";  // the post-buy programs' path
constexpr size_t MKT_LINE_LIMIT = 80;   // the longest line any reader takes

struct MarketLine {
    char kind = 'T';       // 't' or 'T' marks the market with a flag
    char code[4] = {};     // three digits and a NUL
    std::string name;      // from column 4 to the end of the line
};

// A line of fewer than four characters is not a market: false.
bool mkt_parse_line(const std::string& line, MarketLine* out);
// The line with its CR LF.
std::string mkt_format_line(const MarketLine& m);

std::vector<uint8_t> mkt_build(const std::vector<MarketLine>& list);
// Every market line of a list file, lines read with `limit` (text_getline).
std::vector<MarketLine> mkt_parse(const std::vector<uint8_t>& bytes,
                                  size_t limit = MKT_LINE_LIMIT);

// Reads a list from a DOS path: 0 or the DOS error of the open or the read.
int mkt_read(const char* path, std::vector<MarketLine>* list, size_t limit = MKT_LINE_LIMIT);
