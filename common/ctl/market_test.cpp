/*
 * Runs getmkt against market lists that mkt_build encodes from MarketLine values. The fixture
 * makes C:\KVRPOST current, so the list written to C:\TVBKDATA is the one found in the root of the
 * current drive. A test that writes no list gets the result for a missing one.
 */
#include "common/ctl/market.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/mktlist.h"
#include "tests/support/machine.h"

namespace {

// code must point to at least four readable bytes: three characters and their NUL.
MarketLine line(char kind, const char* code, const std::string& name) {
    MarketLine m;
    m.kind = kind;
    memcpy(m.code, code, 4);
    m.name = name;
    return m;
}

class Market : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override { ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST")); }
    void put_list(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\ZRXNAME.MKT", std::string(bytes.begin(), bytes.end())));
    }
};

TEST_F(Market, CodesFoundAndNotFound) {
    put_list(mkt_build({line('K', "101", "NEW YORK"), line('T', "105", "ATLANTA"),
                        line('K', "045", "FORTY-FIVE"), line('K', "499", "HONOLULU"),
                        line('K', "105", "SECOND 105")}));
    struct Case { const char* code; int rc; const char* name; const char* code_after; };
    const Case cases[] = {
        {"105", 0, "ATLANTA", "105"},      // the first line with the code
        {"101", 0, "NEW YORK", "101"},
        {"4999", 0, "HONOLULU", "499"},    // cut after three characters
        {"300", 2, "unchanged", "300"},
        {"45", 2, "unchanged", "45"},      // between "100" and "499" as text: searched
        {"099", 3, "unchanged", "099"},
        {"50", 3, "unchanged", "50"},      // above "499" as text
        {"500", 3, "unchanged", "500"},
    };
    for (const Case& c : cases) {
        // getmkt may write a NUL over the fourth character, so a literal can't be passed directly;
        // "4999" comes back as "499".
        char code[8] = {};
        strcpy(code, c.code);
        char name[80] = "unchanged";
        EXPECT_EQ(getmkt(code, name), c.rc) << c.code;
        EXPECT_STREQ(name, c.name) << c.code;
        EXPECT_STREQ(code, c.code_after) << c.code;
    }
}

TEST_F(Market, LastLineWithoutLineEndAndLongLines) {
    std::vector<uint8_t> list = mkt_build({line('T', "217", "BOSTON"), line('T', "220", "DENVER")});
    // Dropping the last two bytes removes the line end after DENVER, so the name runs up to the
    // end of the file.
    list.resize(list.size() - 2);
    put_list(list);
    char code[8] = "220";
    char name[80] = "";
    EXPECT_EQ(getmkt(code, name), 0);
    EXPECT_STREQ(name, "DENVER");

    // A line longer than 77 characters gives its first 73 as the name.
    std::string longname(90, 'N');
    put_list(mkt_build({line('T', "231", longname)}));
    strcpy(code, "231");
    EXPECT_EQ(getmkt(code, name), 0);
    // The kind and the three code characters come before the name, so a read of 77 leaves 77 - 4 =
    // 73 characters for it.
    EXPECT_EQ(std::string(name), std::string(73, 'N'));
}

TEST_F(Market, MissingList) {
    char code[8] = "105";
    char name[80] = "unchanged";
    EXPECT_EQ(getmkt(code, name), 1);
    EXPECT_STREQ(name, "unchanged");
}

}  // namespace
