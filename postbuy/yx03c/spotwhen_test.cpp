// A spot's date and time texts kept from an earlier call are those worked
// out afresh, for every date and time and in any order of calls.
#include "postbuy/yx03c/spotwhen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

void expect_same(const SpotWhen& a, const SpotWhen& b, const std::string& what) {
    EXPECT_STREQ(a.airtime, b.airtime) << what;
    EXPECT_STREQ(a.airdate, b.airdate) << what;
    EXPECT_STREQ(a.sortdate, b.sortdate) << what;
    EXPECT_STREQ(a.mil, b.mil) << what;
}

TEST(SpotWhen, TextsOfADateAndTime) {
    struct Case {
        const char* date;
        const char* time;
        const char* airtime;
        const char* airdate;
        const char* sortdate;
        const char* mil;
    };
    const Case cases[] = {
        {"121589", "0630p", "06:30p", "12/15/89", "89349", "1830"},
        {"010190", "1200a", "12:00a", "01/01/90", "90001", "0000"},
        {"010190", "1200p", "12:00p", "01/01/90", "90001", "1200"},
        {"022988", "1145m", "11:45m", "02/29/88", "88060", "0045"},
        {"123189", "0915a", "09:15a", "12/31/89", "89365", "0915"},
    };
    for (const Case& c : cases) {
        SpotWhen w;
        spot_when(c.date, c.time, &w);
        EXPECT_STREQ(w.airtime, c.airtime) << c.date << c.time;
        EXPECT_STREQ(w.airdate, c.airdate) << c.date << c.time;
        EXPECT_STREQ(w.sortdate, c.sortdate) << c.date << c.time;
        EXPECT_STREQ(w.mil, c.mil) << c.date << c.time;
        expect_same(spot_when_kept(c.date, c.time), w, std::string(c.date) + c.time);
    }
}

// Thousands of dates and times, each asked for again later among others
// (more than the kept texts can hold at once), told apart by any one byte,
// blanks and a time cut short by a NUL among them.
TEST(SpotWhen, KeptTextsAreThoseWorkedOutAfresh) {
    std::vector<std::string> whens;
    const char* letters = "apmn ";
    for (int d = 0; d < 40; ++d)
        for (int t = 0; t < 150; ++t) {
            char date[7], time[6];
            std::snprintf(date, sizeof date, "%02d%02d%02d", 1 + d % 12, 1 + d % 28, 80 + d % 20);
            std::snprintf(time, sizeof time, "%02d%02d%c", 1 + t % 12, (t * 7) % 60, letters[t % 5]);
            whens.push_back(std::string(date, 6) + std::string(time, 5));
        }
    whens.push_back(std::string("      ") + "     ");
    whens.push_back(std::string("121589") + std::string("06\0" "0p", 5));
    whens.push_back(std::string("121589") + std::string("0630\0", 5));
    whens.push_back(std::string("121589") + "0630p");
    whens.push_back(std::string("121589") + "0630a");
    whens.push_back(std::string("121599") + "0630p");
    uint64_t seed = 7;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < whens.size(); ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const std::string& k = whens[round == 0 ? i : (seed >> 33) % whens.size()];
            SpotWhen fresh;
            spot_when(k.data(), k.data() + 6, &fresh);
            expect_same(spot_when_kept(k.data(), k.data() + 6), fresh, k);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Dates and times told apart by one byte alone, at each of the eleven, with
// every value of that byte: many of them meet where the kept texts are kept.
TEST(SpotWhen, EveryByteOfTheDateAndTimeCounts) {
    const std::string base = std::string("121589") + "0630p";
    for (size_t at = 0; at < base.size(); ++at) {
        for (int round = 0; round < 2; ++round) {
            for (int v = 0; v < 256; ++v) {
                std::string k = base;
                k[at] = static_cast<char>(v);
                SpotWhen fresh;
                spot_when(k.data(), k.data() + 6, &fresh);
                expect_same(spot_when_kept(k.data(), k.data() + 6), fresh, std::to_string(at) + " " + std::to_string(v));
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace
