#include "postbuy/yx03a/buyimport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

BuyFile small_buy() {
    BuyFile b;
    b.buy_code = 17;
    b.hdr.agency = countstr("AGENCY");
    b.hdr.demo[0] = countstr("HH");
    b.stations.push_back({5001, countstr("WAAA 6")});
    BuyDaypart d;
    d.start = 1;
    d.end = 4;
    d.code = countstr("EM");
    d.definition = countstr("EARLY MORNING");
    d.stations = {5001};
    b.dayparts.push_back(d);
    BuyLine l;
    l.start = 1;
    l.end = 4;
    l.station = 5001;
    l.program = countstr("NEWS");
    l.film = countstr("F-1");
    b.lines.push_back(l);
    return b;
}

// A text too long is the fault only of a buy with nothing else wrong, wherever
// the text stands; a text of 261 characters is taken.
TEST(BuyFault, ATextTooLongIsToldWhenNothingElseIsWrong) {
    const char* const kLong = "a text longer than 261 characters.";
    const std::string t261(261, 'X'), t262(262, 'X');
    struct Case {
        const char* what;
        std::function<void(BuyFile&)> change;
        const char* want;
    };
    const Case cases[] = {
        {"as it is", [](BuyFile&) {}, nullptr},
        {"agency of 261", [&](BuyFile& b) { b.hdr.agency = countstr(t261); }, nullptr},
        {"agency of 262", [&](BuyFile& b) { b.hdr.agency = countstr(t262); }, kLong},
        {"station name", [&](BuyFile& b) { b.stations[0].name = countstr(t262); }, kLong},
        {"daypart definition", [&](BuyFile& b) { b.dayparts[0].definition = countstr(t262); }, kLong},
        {"last line's film", [&](BuyFile& b) { b.lines.back().film = countstr(t262); }, kLong},
        {"long agency, unknown buy code",
         [&](BuyFile& b) {
             b.hdr.agency = countstr(t262);
             b.buy_code = 0;
         },
         "unknown buy code."},
        {"long definition, a line's quarter hour",
         [&](BuyFile& b) {
             b.dayparts[0].definition = countstr(t262);
             b.lines.back().end = 97;
         },
         "a quarter-hour code outside 1-96."},
        {"long station name, a line's unknown station",
         [&](BuyFile& b) {
             b.stations[0].name = countstr(t262);
             b.lines.back().station = 5002;
         },
         "a spot's station is missing from the stations."},
    };
    for (const Case& c : cases) {
        BuyFile b = small_buy();
        c.change(b);
        const char* got = buy_fault(b);
        EXPECT_STREQ(got, c.want) << c.what;
    }
}

// A daypart's, a total's or a spot's station is known when the buy lists its
// code, whatever the code: negative, zero and the ends of 16 bits included.
TEST(BuyFault, EveryStationOfTheBuyIsKnownAndNoOther) {
    const std::vector<int16_t> listed = {-32768, -1, 0, 5001, 32767};
    // beside them, and 256 away
    const std::vector<int16_t> others = {-32767, -2, 1, 5002, 32766, -32512, 255, 256, 5257, 32511};
    const char* const kDaypart = "a daypart's station is missing from the stations.";
    const char* const kTotal = "a total's station is missing from the stations.";
    const char* const kSpot = "a spot's station is missing from the stations.";
    for (int place = 0; place < 3; place++) {
        for (int unknown = 0; unknown < 2; unknown++) {
            for (int16_t st : unknown ? others : listed) {
                BuyFile b = small_buy();
                b.stations.clear();
                for (int16_t c : listed) b.stations.push_back({c, countstr("WXXX 6")});
                if (place == 0) b.dayparts[0].stations = {5001, st};
                if (place == 1) {
                    BuyGroup g;
                    g.code = countstr("EM");
                    g.totals.resize(2);
                    g.totals[0].station = 5001;
                    g.totals[1].station = st;
                    b.groups.push_back(g);
                }
                if (place == 2) b.lines.back().station = st;
                const char* want = !unknown ? nullptr : place == 0 ? kDaypart : place == 1 ? kTotal : kSpot;
                EXPECT_STREQ(buy_fault(b), want) << place << " " << st;
            }
        }
    }
}

}  // namespace
