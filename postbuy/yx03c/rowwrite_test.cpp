// The row writer against snprintf over the conversions it stands for, in
// buffers of every size from none to more than the line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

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

// Every length of text and of padding a field may have, after texts of every
// length (the bytes are moved a word at a time where they can be).
TEST(RowWriter, EveryFieldLengthAndPadding) {
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
    for (size_t before = 0; before <= 20; before += 3) {
        for (size_t len = 0; len <= 40; ++len) {
            for (size_t width : {size_t{0}, len, len + 1, len + 7, len + 8, len + 9, len + 16, len + 17}) {
                const std::string head = text.substr(0, before), field = text.substr(10, len);
                char want[160], got[160];
                std::snprintf(want, sizeof want, "%s%*s|%-*s|", head.c_str(), static_cast<int>(width), field.c_str(),
                              static_cast<int>(width), field.c_str());
                std::memset(got, 'x', sizeof got);
                RowWriter(got, sizeof got).put(head).right(field, width).put("|").left(field, width).put("|").end();
                ASSERT_STREQ(got, want) << before << " " << len << " " << width;
            }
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

namespace {

// The labels written field by field as their printf forms write them: full
// fields, fields cut short by a NUL, blanks, calls without a band mark.
TEST(RowWriter, LabelsAsPrintfWritesThem) {
    const char* times[] = {"0630a", "1100p", " 900a", "12", "", "123456"};
    for (const char* s : times) {
        for (const char* e : times) {
            uint8_t dpt[32] = {};
            std::memcpy(dpt + 19, s, std::strlen(s) > 5 ? 5 : std::strlen(s));
            std::memcpy(dpt + 25, e, std::strlen(e) > 5 ? 5 : std::strlen(e));
            char a[6], b[6];
            std::memcpy(a, dpt + 19, 5);
            std::memcpy(b, dpt + 25, 5);
            a[5] = b[5] = '\0';
            if (a[0] == ' ') a[0] = '0';
            if (b[0] == ' ') b[0] = '0';
            char want[16], got[16];
            std::snprintf(want, 14, "%.2s:%.3s-%.2s:%.3s", a, a + 2, b, b + 2);
            time_range(dpt, got);
            EXPECT_STREQ(got, want) << s << " " << e;
        }
    }
    const struct {
        const char* calls;
        uint8_t band;
    } stations[] = {{"WABC ", 'T'}, {"KX   ", 0}, {"WXYZAB", 'F'}, {"", 'A'}, {"   ", 'T'}};
    for (const auto& st : stations) {
        uint8_t stn[20] = {};
        std::memcpy(stn + 6, st.calls, std::strlen(st.calls) > 5 ? 5 : std::strlen(st.calls));
        stn[12] = st.band;
        const char* calls = reinterpret_cast<const char*>(stn + 6);
        char want[8], got[8];
        std::snprintf(want, 8, "%.*s%c", static_cast<int>(std::strcspn(calls, " ")), calls, stn[12] ? stn[12] : ' ');
        stn_calls(stn, got);
        EXPECT_STREQ(got, want) << st.calls;
    }
    for (const char* d : {"120189", "0101", "12"}) {
        char text[16] = {}, want[16] = {};
        std::strcpy(text, d);
        std::snprintf(want, sizeof want, "%.2s/%s", d, std::strlen(d) > 2 ? d + 2 : "");
        formdate(text);
        EXPECT_STREQ(text, want) << d;
    }
}

// Every length of text and of padding from none to past the short moves,
// at every place in buffers that cut it anywhere: what snprintf writes,
// nothing past the buffer's room.
TEST(RowWriter, EveryShortTextAndPaddingAtEveryPlace) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += static_cast<char>('a' + i % 26);
    for (size_t at = 0; at <= 20; ++at) {
        const std::string lead(at, '.');
        for (size_t n = 0; n <= 40; ++n) {
            const std::string t = text.substr(0, n);
            for (size_t cap : {size_t{0}, size_t{1}, at, at + 1, at + n / 2, at + n, at + n + 1, at + 2 * n + 2, size_t{90}}) {
                std::string want(cap + 40, '#');
                if (cap > 0) std::snprintf(want.data(), cap, "%s%s%*s|", lead.c_str(), t.c_str(), static_cast<int>(n), "");
                std::string got(cap + 40, '#');
                RowWriter w(got.data(), cap);
                w.put(lead).put(t).pad(n).put("|");
                w.end();
                ASSERT_EQ(got, want) << at << " " << n << " " << cap;
            }
        }
    }
}

}  // namespace
