/*
 * Checks buy_fault, which returns the message of a fault or null for a buy that can be imported.
 * The tests start from small_buy, change a copy through a function or directly, and compare the
 * message word for word with EXPECT_STREQ, for which two nulls are equal and a null differs from
 * any text. Case tables and loops carry a label or value into the failure output, since one test
 * runs many buys. A fresh buy is built for each check, so no change leaks into the next.
 */
#include "postbuy/yx03a/buyimport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a small buy that passes the check as it stands. Its daypart and its line both refer to
// station 5001, the one station listed, and run over quarter hours 1 to 4. Those references must
// stay consistent: a fault in this base would hide the one a test puts in. It has no groups, so a
// test of totals has to add one.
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
    // 261 is the longest text taken and 262 the shortest refused, so the pair pins the limit from
    // both sides.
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
             // Two faults at once: the unknown code must be told, although the agency is too long
             // as well.
             b.hdr.agency = countstr(t262);
             b.buy_code = 0;
         },
         "unknown buy code."},
        {"long definition, a line's quarter hour",
         [&](BuyFile& b) {
             // The daypart's text comes before the lines in the buy, yet the line's fault must
             // win. A check that reported a long text as soon as it met one would fail here. 97 is
             // the first value past the range.
             b.dayparts[0].definition = countstr(t262);
             b.lines.back().end = 97;
         },
         "a quarter-hour code outside 1-96."},
        {"long station name, a line's unknown station",
         [&](BuyFile& b) {
             // The same order for a station name: the missing station 5002 is told before the long
             // name.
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
    // place selects where the code under test stands: 0 a daypart, 1 a group's total, 2 a spot
    // line.
    for (int place = 0; place < 3; place++) {
        for (int unknown = 0; unknown < 2; unknown++) {
            for (int16_t st : unknown ? others : listed) {
                BuyFile b = small_buy();
                b.stations.clear();
                // 5001 is among the listed codes, so the references small_buy makes itself stay
                // known and the tested code is the sole possible fault.
                for (int16_t c : listed) b.stations.push_back({c, countstr("WXXX 6")});
                // The tested code stands second, behind a known one, so a check that stopped at
                // the first station would miss it. The totals below do the same.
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

// A figure the import rounds into a whole number is refused when it is no
// number or its whole number passes 32 bits at its decimals; -1 is no value.
// The match file's figures need only be numbers.
TEST(BuyFault, FiguresTooLargeOrNoNumberAreRefused) {
    const char* const kTotal = "a station total's figure is too large or no number.";
    const char* const kSpot = "a spot's figure is too large or no number.";
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // values taken at every number of decimals, then those on either side of 2^31 at each
    const std::vector<float> always_ok = {-1.0f, 0.0f, -0.0f, 0.5f, -0.5f, 1e6f, -1e6f, 21474836.0f, -21474836.0f};
    // -2147483648 is refused as well, though a signed 32-bit number could hold it.
    const std::vector<float> never_ok = {nan, -nan, inf, -inf, 3e38f, -3e38f, 2147483648.0f, -2147483648.0f};
    // Neighbouring floats on either side of the limit 2147483647, for 0, 1 and 2 decimals. With
    // one decimal 214748352 becomes 2147483520 and fits, while the next float, 214748368, becomes
    // 2147483680 and does not. With two, 21474836 gives 2147483600 and 21474838 gives 2147483800.
    const std::vector<std::pair<float, float>> edge = {
        {2147483520.0f, 2147483648.0f}, {214748352.0f, 214748368.0f}, {21474836.0f, 21474838.0f}};
    // One figure of the buy: how to set it, how many decimals it is rounded at, and whether its
    // fault is told as a spot's or a total's.
    struct Slot {
        const char* what;
        int decimals;   // -1: a number is enough
        bool line;
        std::function<void(BuyFile&, float)> set;
    };
    // Gives the buy's first total and adds a group with one when there is none. Its station has to
    // be a listed one, or the missing station could be told instead of the figure.
    auto total = [](BuyFile& b) -> BuyTotal& {
        if (b.groups.empty()) {
            BuyGroup g;
            g.code = countstr("EM");
            g.totals.resize(1);
            g.totals[0].station = 5001;
            b.groups.push_back(g);
        }
        return b.groups[0].totals[0];
    };
    std::vector<Slot> slots;
    for (int d = 0; d < BUY_DEMOS; d++) {
        // The setters outlive the loop, so they capture d and total by value; a reference to d
        // would dangle when they run.
        slots.push_back({"thousands", 1, false, [=](BuyFile& b, float v) { total(b).thousands[d] = v; }});
        slots.push_back({"avg grp", 1, false, [=](BuyFile& b, float v) { total(b).avg_grp[d] = v; }});
        slots.push_back({"cpp", 2, false, [=](BuyFile& b, float v) { total(b).cpp[d] = v; }});
        slots.push_back({"cpm", 2, false, [=](BuyFile& b, float v) { total(b).cpm[d] = v; }});
        slots.push_back({"grp", 0, false, [=](BuyFile& b, float v) { total(b).grp[d] = v; }});
        slots.push_back({"est rating", -1, true, [=](BuyFile& b, float v) { b.lines[0].est_rating[d] = v; }});
        slots.push_back({"line cpm", -1, true, [=](BuyFile& b, float v) { b.lines[0].cpm[d] = v; }});
    }
    slots.push_back({"total cost", 0, false, [=](BuyFile& b, float v) { total(b).cost = v; }});
    slots.push_back({"spot cost", 0, true, [](BuyFile& b, float v) { b.lines[0].spot_cost = v; }});
    slots.push_back({"line cost", -1, true, [](BuyFile& b, float v) { b.lines[0].line_cost = v; }});
    for (const Slot& s : slots) {
        auto check = [&](float v, bool ok) {
            BuyFile b = small_buy();
            // The total is added for line figures too, so a buy with both a total and a line is
            // checked in either case.
            total(b);
            s.set(b, v);
            EXPECT_STREQ(buy_fault(b), ok ? nullptr : s.line ? kSpot : kTotal) << s.what << " " << v;
        };
        for (float v : always_ok) check(v, true);
        // A figure that need only be a number takes even 3e38 but still refuses infinity and NaN.
        for (float v : never_ok) check(v, s.decimals < 0 && std::isfinite(v));
        for (int d = 0; d < 3; d++) {
            const bool counts = s.decimals >= 0;
            // at d decimals the first fits and the second does not; at fewer both fit, at more neither
            check(edge[d].first, !counts || s.decimals <= d);
            check(-edge[d].first, !counts || s.decimals <= d);
            check(edge[d].second, !counts || s.decimals < d);
            check(-edge[d].second, !counts || s.decimals < d);
        }
    }
}

}  // namespace
