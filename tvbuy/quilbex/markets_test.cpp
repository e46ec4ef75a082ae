/*
 * Tests the reading of the two market lists and the lookup of typed entries on the sample PC's
 * files. Each test fills `list` through read_markets first, and some remove or replace a list file
 * beforehand to reach the failure and line-checking paths.
 */
#include "tvbuy/quilbex/markets.h"

#include <gtest/gtest.h>

#include "tvbuy/quilbex/qbtestpc.h"

namespace {

class Markets : public SamplePc {
protected:
    std::vector<TvMarket> list;
};

TEST_F(Markets, BothListsKvrFirst) {
    ASSERT_EQ(read_markets(&list), 0);
    ASSERT_EQ(list.size(), 27u);
    EXPECT_EQ(list[0].code, 101);
    EXPECT_EQ(list[0].name, "NEW YORK - KVR");
    EXPECT_EQ(list[0].flag, 0);
    EXPECT_EQ(list[0].value, -1);
    EXPECT_EQ(list[4].code, 105);
    EXPECT_EQ(list[4].flag, 1);
    // The KVR markets take places 0 to 23, so the first ARB one, 105 in its file, follows at 24 as
    // 1105.
    EXPECT_EQ(list[24].code, 1105);
    EXPECT_EQ(list[24].name, "ATLANTA - ARB");
    EXPECT_EQ(list[25].code, 1212);
    EXPECT_EQ(list[25].flag, 1);
    EXPECT_EQ(message_line(), "");
}

TEST_F(Markets, LookmarkTakesKvrFirstUnlessALetterSays) {
    ASSERT_EQ(read_markets(&list), 0);
    const struct { const char* entry; int code; } cases[] = {
        {"105", 105}, {"105a", 1105}, {"105A", 1105}, {"105n", 105}, {"105 N", 105},
        {" 105 ", 105}, {"212", 1212}, {"330", 1330}, {"330a", 1330}, {"0105", 105},
    };
    for (const auto& c : cases) {
        const TvMarket* mk = lookmark(list, c.entry);
        ASSERT_NE(mk, nullptr) << c.entry;
        EXPECT_EQ(mk->code, c.code) << c.entry;
    }
    EXPECT_EQ(lookmark(list, "105a")->name, "ATLANTA - ARB");
}

// "212n" and "101a" name a list without that code, "1000" and "1105" pass 999, "105an" leaves an n
// after its letter, and "a105" and "-5" have no digits where the number starts.
TEST_F(Markets, LookmarkRefusesACodeInNeitherListWith428) {
    ASSERT_EQ(read_markets(&list), 0);
    const char* bad[] = {"212n", "101a", "777", "0", "1000", "1105", "105x", "105an", "", "a105", "-5"};
    for (const char* e : bad) {
        wk_message_off();
        EXPECT_EQ(lookmark(list, e), nullptr) << e;
        EXPECT_EQ(message_line(), "The market is in neither market list") << e;
    }
}

TEST_F(Markets, MissingKvrListShows472AndKeepsTheArbList) {
    remove("C:\\TVBKDATA\\ZRXNAME.MKT");
    EXPECT_EQ(read_markets(&list), MSG_CANT_OPEN);
    EXPECT_EQ(message_line(), "Can't open C:\\TVBKDATA\\zrxname.mkt (error 2) -- press any key");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].code, 1105);
    // Without the KVR list, 105 falls through to the ARB market.
    EXPECT_EQ(lookmark(list, "105")->code, 1105);
}

TEST_F(Markets, BothMissingShow475) {
    remove("C:\\TVBKDATA\\ZRXNAME.MKT");
    remove("C:\\TVBKDATA\\ARB\\ADINAME.MKT");
    EXPECT_EQ(read_markets(&list), MSG_NO_MARKET_LIST);
    EXPECT_EQ(message_line(), "No market list can be opened");
    EXPECT_TRUE(list.empty());
}

TEST_F(Markets, LinesAreCutAtEightyAndCodesChecked) {
    // "T321" and 76 letters make exactly 80 characters, so "T654REST" lies past the cut and must
    // not become a market or part of the name.
    std::string longline = "T321" + std::string(76, 'L') + "T654REST";
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT",
                              longline + "\r\nT1x5BAD\r\nt000ZERO\r\nt042SMALL TOWN\r\nT7\r\n"));
    ASSERT_EQ(read_markets(&list), 0);
    ASSERT_EQ(list.size(), 5u);   // two KVR markets, then the three ARB ones
    EXPECT_EQ(list[0].code, 321);
    EXPECT_EQ(list[0].name, std::string(76, 'L') + " - KVR");
    EXPECT_EQ(list[1].code, 42);
    EXPECT_EQ(list[1].flag, 1);
    EXPECT_EQ(list[2].code, 1105);
}

}  // namespace
