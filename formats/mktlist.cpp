/*
 * Turns market lists into file bytes and back. Parsing splits the bytes into lines and keeps those
 * that decode as markets, so short lines vanish silently; building joins the formatted lines in
 * list order.
 */
#include "formats/mktlist.h"

#include <cstring>

#include "formats/textfile.h"

bool mkt_parse_line(const std::string& line, MarketLine* out) {
    if (line.size() < 4) return false;
    out->kind = line[0];
    memcpy(out->code, line.data() + 1, 3);
    out->code[3] = '\0';
    // A line of exactly four characters passes with an empty name: T045 gives kind T and code 045.
    out->name = line.substr(4);
    return true;
}

std::string mkt_format_line(const MarketLine& m) {
    std::string s(1, m.kind);
    s.append(m.code, strnlen(m.code, 3));
    s += m.name;
    s += "\r\n";
    return s;
}

std::vector<uint8_t> mkt_build(const std::vector<MarketLine>& list) {
    std::vector<uint8_t> out;
    for (const MarketLine& m : list) {
        std::string line = mkt_format_line(m);
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

std::vector<MarketLine> mkt_parse(const std::vector<uint8_t>& bytes, size_t limit) {
    std::vector<MarketLine> list;
    for (const std::string& line : text_lines(bytes, limit)) {
        MarketLine m;
        if (mkt_parse_line(line, &m)) list.push_back(m);
    }
    return list;
}
