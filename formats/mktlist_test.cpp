/*
 * Checks the list parser and builder on literal text: one test reads lines of uneven length, the
 * other builds bytes and parses them back.
 */
#include "formats/mktlist.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(MktList, LinesHoldKindCodeAndName) {
    // The two-character X1 is dropped without stopping the parse, so T499END lands at index 2.
    auto list = mkt_parse(bytes_of("T105ATLANTA\r\nk217BOSTON (MANCHESTER)\r\nX1\r\nT499END"));
    ASSERT_EQ(list.size(), 3u);   // the three-character line is no market
    EXPECT_EQ(list[0].kind, 'T');
    EXPECT_STREQ(list[0].code, "105");
    EXPECT_EQ(list[0].name, "ATLANTA");
    EXPECT_EQ(list[1].kind, 'k');
    EXPECT_EQ(list[1].name, "BOSTON (MANCHESTER)");
    EXPECT_EQ(list[2].name, "END");   // no line end after the last line
}

TEST(MktList, BuildsWhatItParses) {
    std::vector<MarketLine> list(2);
    list[0].kind = 't';
    memcpy(list[0].code, "123", 4);
    list[0].name = "SAN FRANCISCO-OAKLAND";
    list[1].kind = 'T';
    memcpy(list[1].code, "045", 4);
    // An empty name leaves just T045 before the CR LF, the shortest line the parser still accepts.
    list[1].name = "";
    std::vector<uint8_t> bytes = mkt_build(list);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "t123SAN FRANCISCO-OAKLAND\r\nT045\r\n");
    auto back = mkt_parse(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, list[0].name);
    EXPECT_STREQ(back[1].code, "045");
}
