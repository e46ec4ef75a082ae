#include "postbuy/yx03b/rtn.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using RtnBytes = std::array<char, CURR_RTN_LEN>;

RtnBytes now() {
    RtnBytes b;
    std::memcpy(b.data(), curr_rtn, CURR_RTN_LEN);
    return b;
}

// curr_rtn after set_rtn and after enter_rtn of the same text, each from the
// same bytes before: a name, then the rest of the array left as it was.
template <size_t N>
void same_as_set_rtn(const char (&text)[N], const char* before) {
    std::memset(curr_rtn, '#', CURR_RTN_LEN);
    set_rtn(before);
    set_rtn(text);
    RtnBytes slow = now();
    std::memset(curr_rtn, '#', CURR_RTN_LEN);
    set_rtn(before);
    enter_rtn(text);
    EXPECT_EQ(slow, now()) << '"' << text << "\" after \"" << before << '"';
}

// Every name the collection gives, the empty one and the longest that fits,
// each after a shorter and a longer one.
TEST(Yx03bRtn, NamesAsSetRtnWritesThem) {
    const char* const before[] = {"", "x", "yx03b 0.03", "a routine name of 34 characters..."};
    for (const char* b : before) {
        same_as_set_rtn("", b);
        same_as_set_rtn("yx03b 0.03", b);
        same_as_set_rtn("repos 0.01", b);
        same_as_set_rtn("seek_stn 0.01", b);
        same_as_set_rtn("getpgm 0.01", b);
        same_as_set_rtn("adj_qh 0.01", b);
        same_as_set_rtn("spotfall 0.01", b);
        same_as_set_rtn("pureproj 0.01", b);
        same_as_set_rtn("proj_4wk 0.01", b);
        same_as_set_rtn("bldmonth 0.01", b);
        same_as_set_rtn("fileload 0.01", b);
        same_as_set_rtn("a routine name of 34 characters...", b);
    }
    EXPECT_EQ(std::string(curr_rtn), "a routine name of 34 characters...");
}

}  // namespace
