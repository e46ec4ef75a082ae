#include "postbuy/yx03a/buyimport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
