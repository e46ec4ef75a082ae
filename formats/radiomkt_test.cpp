/*
 * Checks the radio market list through its text form: column decoding, a round trip through
 * rmkt_text and rmkt_parse, and the refusal of malformed files. The helpers turn strings into file
 * bytes and names into full columns, so that each text lands at its place in the line.
 */
#include "formats/radiomkt.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Appending 26 blanks before the cut makes any input, even an empty string, exactly 26 long.
std::string pad(const std::string& s) { return (s + std::string(26, ' ')).substr(0, 26); }

}  // namespace

TEST(RadioMkt, ALineHoldsNumberCodeAndBothNames)
{
    const std::string text = " 751030" + pad("DENVER") + pad("DENVER-BOULDER") + "\r\n" + "x 52031" + pad("") +
                             pad("TULSA") + "\r\n" + " 753032FRESNO";
    std::vector<RadioMarket> list;
    ASSERT_EQ(rmkt_parse(bytes_of(text), &list), 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].number, 751);
    EXPECT_EQ(list[0].code, "030");
    EXPECT_EQ(rmkt_name(list[0], true), "DENVER");
    EXPECT_EQ(rmkt_name(list[0], false), "DENVER-BOULDER");
    EXPECT_EQ(list[1].number, 52);   // leading blank before the digits
    EXPECT_EQ(list[1].lead, 'x');
    EXPECT_EQ(rmkt_name(list[1], true), "");
    EXPECT_EQ(rmkt_name(list[2], true), "FRESNO");   // short last line, no line end
    EXPECT_EQ(rmkt_name(list[2], false), "");
}

TEST(RadioMkt, WritesWhatItReads)
{
    std::vector<RadioMarket> list(2);
    list[0] = {' ', 7, "007", pad("A"), pad("B")};
    list[1] = {' ', 999, "ZZZ", pad(""), pad("LAST")};
    const std::string text = rmkt_text(list);
    EXPECT_EQ(text.substr(0, 8), " 007007A");
    // Each line is 59 characters and a CR LF, so two come to 122 bytes.
    EXPECT_EQ(text.size(), 2 * (RMKT_MAXLINE + 2));
    std::vector<RadioMarket> back;
    ASSERT_EQ(rmkt_parse(bytes_of(text), &back), 0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(rmkt_line(back[1]), rmkt_line(list[1]));
    EXPECT_EQ(back[1].number, 999);
}

TEST(RadioMkt, AFileOfAnotherLayoutIsRefusedWhole)
{
    const std::string good = " 751030" + pad("DENVER") + "\r\n";
    // In turn: six characters, a letter in the number, a blank number, 67 characters, an empty
    // line and a control character. Each follows a good line, so the empty list shows that markets
    // already read are dropped too.
    for (const std::string& bad : {std::string(" 75103\r\n"), std::string(" 7A1030X\r\n"), std::string("    030X\r\n"),
                                  " 751030" + std::string(60, 'N') + "\r\n", std::string("\r\n"),
                                  std::string(" 751030A\x01\r\n")}) {
        std::vector<RadioMarket> list;
        EXPECT_EQ(rmkt_parse(bytes_of(good + bad), &list), RMKT_DAMAGED) << bad;
        EXPECT_TRUE(list.empty());
    }
    // No bytes at all make an empty list, not a damaged one.
    std::vector<RadioMarket> none;
    EXPECT_EQ(rmkt_parse({}, &none), 0);
    EXPECT_TRUE(none.empty());
}
