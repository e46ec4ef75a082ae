// The row writer against snprintf over the conversions it stands for, in
// buffers of every size from none to more than the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "postbuy/yx03c/rowwrite.h"

namespace {

struct Field {
    char kind;      // 'r' "%Ns", 'l' "%-Ns", 'c' "%-N.Ns", 'f' "%.Ns", 's' "%s"
    const char* text;
    int width;
};

std::string by_printf(const Field* fs, int n, size_t cap) {
    std::string fmt;
    for (int i = 0; i < n; ++i) {
        const std::string w = std::to_string(fs[i].width);
        switch (fs[i].kind) {
        case 'r': fmt += "%" + w + "s"; break;
        case 'l': fmt += "%-" + w + "s"; break;
        case 'c': fmt += "%-" + w + "." + w + "s"; break;
        case 'f': fmt += "%." + w + "s"; break;
        default: fmt += "%s";
        }
    }
    std::string out(cap + 8, '#');
    // each field's text through one "%s" of the format built above
    const char* t[6] = {};
    for (int i = 0; i < n; ++i) t[i] = fs[i].text;
    std::snprintf(out.data(), cap, fmt.c_str(), t[0], t[1], t[2], t[3], t[4], t[5]);
    return out;
}

std::string by_writer(const Field* fs, int n, size_t cap) {
    std::string out(cap + 8, '#');
    RowWriter w(out.data(), cap);
    for (int i = 0; i < n; ++i) {
        const size_t width = static_cast<size_t>(fs[i].width);
        switch (fs[i].kind) {
        case 'r': w.right(fs[i].text, width); break;
        case 'l': w.left(fs[i].text, width); break;
        case 'c': w.cut(fs[i].text, width); break;
        case 'f': w.first(fs[i].text, width); break;
        default: w.put(fs[i].text);
        }
    }
    w.end();
    return out;
}

TEST(RowWriter, WritesWhatSnprintfWrites) {
    const std::vector<std::vector<Field>> rows = {
        {{'s', "|", 0}, {'c', "MARKET SUMMARY AND MORE", 14}, {'r', "12", 4}, {'l', "E", 2}, {'r', "", 5}},
        {{'r', "|", 15}, {'l', "10:30a", 11}, {'r', "toolongforit", 4}, {'l', "wider than", 3}},
        {{'c', "", 6}, {'c', "ab", 6}, {'r', "", 0}, {'l', "", 0}, {'f', "1230a", 2}, {'f', "x", 3}},
        {{'f', "", 4}, {'s', "", 0}, {'r', "   <<", 5}, {'s', "\r\n", 0}},
    };
    for (size_t k = 0; k < rows.size(); ++k) {
        const int n = static_cast<int>(rows[k].size());
        for (size_t cap = 0; cap <= 48; ++cap) {
            EXPECT_EQ(by_writer(rows[k].data(), n, cap), by_printf(rows[k].data(), n, cap))
                << "row " << k << ", buffer of " << cap;
        }
    }
}

TEST(RowWriter, EndGivesTheLengthWritten) {
    char buf[8];
    RowWriter w(buf, sizeof buf);
    EXPECT_EQ(w.right("ab", 4).put("cdefgh").end(), 7u);
    EXPECT_STREQ(buf, "  abcde");
}

}  // namespace
