/*
 * Checks text_vformat against the C library by formatting the same arguments through both and
 * comparing the whole buffers and the returned counts. No expected text is written out, so
 * vsnprintf decides what is right, also for cut output. One test keeps to plain string
 * conversions, the other uses formats or arguments that end up in vsnprintf.
 */
#include "common/forms/textfmt.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Out {
    std::string text;
    int n;
};

Out ours(size_t cap, const char* format, ...) {
    // The eight bytes beyond cap keep their '#' unless a write overruns, and they give cap 0 a
    // real buffer.
    std::vector<char> buf(cap + 8, '#');
    va_list ap;
    va_start(ap, format);
    int n = text_vformat(buf.data(), cap, format, ap);
    va_end(ap);
    return {std::string(buf.data(), buf.size()), n};
}

Out libc(size_t cap, const char* format, ...) {
    std::vector<char> buf(cap + 8, '#');
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf.data(), cap, format, ap);
    va_end(ap);
    return {std::string(buf.data(), buf.size()), n};
}

// Both write the same bytes (the untouched rest included) and count the same.
#define SAME(cap, ...)                                        \
    do {                                                      \
        Out a = ours(cap, __VA_ARGS__), b = libc(cap, __VA_ARGS__); \
        EXPECT_EQ(a.text, b.text) << #__VA_ARGS__ << " cap " << (cap); \
        EXPECT_EQ(a.n, b.n) << #__VA_ARGS__ << " cap " << (cap); \
    } while (0)

TEST(TextFormat, WritesWhatVsnprintfWrites) {
    const std::string long_text(300, 'x');
    // Cap 0 only counts; 136 just holds the 135-character rows with their NUL, and smaller caps
    // cut them.
    for (size_t cap : {0u, 1u, 2u, 5u, 14u, 40u, 136u, 200u, 400u}) {
        SAME(cap, "plain text, no directive");
        SAME(cap, "%s", "");
        SAME(cap, "%s|%s", "abc", "defgh");
        SAME(cap, "%15s%-24s%80s%14s\r\n", "|", "WAAA  ", "|  ruler  |", " ");
        SAME(cap, "%-133.133s\r\n", long_text.c_str());
        SAME(cap, "%1s%-14.14s%1s%4s%2s%8s", "|", "a label far too long", " ", "12345", " |", "");
        SAME(cap, "%.3s.%.0s.%.s.%.10s", "abcdef", "gone", "gone too", "ab");
        SAME(cap, "%--6s|%6.2s|%-6.8s|", "ab", "abcdef", "abcdefghijk");
        SAME(cap, "100%% of %s%%", "it");
        SAME(cap, "%s", long_text.c_str());
    }
}

TEST(TextFormat, OtherConversionsGoToVsnprintf) {
    for (size_t cap : {0u, 3u, 80u}) {
        SAME(cap, "%s%d", "mkt", 3);
        SAME(cap, "%*.5s%-*s", 10, "Page ", 3, "12");
        SAME(cap, "%05s|%+s|% s|%#s", "a", "b", "c", "d");
        SAME(cap, "%4.1f %ld %c %x", 2.25, 7L, 'z', 255u);
        SAME(cap, "%5%|%s", "x");
        // The null turns up after "a|" is already written, so text_vformat must start again from
        // its copied argument list.
        SAME(cap, "%s|%s|%.3s|%.8s", "a", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
             static_cast<const char*>(nullptr));
        // A width above 4096 is refused while its digits are read.
        SAME(cap, "%99999s", "wide");
        SAME(cap, "trailing %");
    }
}

}  // namespace
