// The figures a walk left with a held spot serve actrec only while the fields
// they were worked out from are the same; any other change of those fields
// has them worked out again.
#include <gtest/gtest.h>

#include <cstring>

#include "postbuy/yx03c/rpt.h"

namespace {

pbact_rec spot() {
    pbact_rec r;
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.cost, "  1200", 6);
    std::memcpy(r.adjust, "110", 3);
    for (auto& d : r.demo) {
        std::memcpy(d.zrxproj, "   45000", 8);
        std::memcpy(d.zrxrtg, " 52", 3);
        std::memcpy(d.stnproj, "    38000", 9);
        d.ovind = 0;
    }
    return r;
}

TEST(SpotFigures, HeldFiguresServeOnlyTheFieldsTheyCameFrom) {
    struct Case {
        const char* what;
        void (*change)(pbact_rec&);
        bool held;
    };
    const Case cases[] = {
        {"nothing", [](pbact_rec&) {}, true},
        {"the program name", [](pbact_rec& r) { std::memcpy(r.pgmname, "NEWS AT SIX   ", 14); }, true},
        {"the air date", [](pbact_rec& r) { std::memcpy(r.spotdate, "121589", 6); }, true},
        {"the cost", [](pbact_rec& r) { r.cost[5] = '5'; }, false},
        {"the adjustment", [](pbact_rec& r) { std::memcpy(r.adjust, "   ", 3); }, false},
        {"a market projection", [](pbact_rec& r) { r.demo[2].zrxproj[7] = '1'; }, false},
        {"a station projection", [](pbact_rec& r) { r.demo[1].stnproj[0] = '1'; }, false},
        {"a rating", [](pbact_rec& r) { r.demo[0].zrxrtg[2] = '9'; }, false},
    };
    const pbact_rec held = spot();
    SpotNums held_figures{};
    held_figures.cost = -7;   // not what the record gives: shows which was used
    for (const Case& c : cases) {
        actrec = held;
        c.change(actrec);
        held_rec = &held;
        held_nums = &held_figures;
        SpotNums own{}, want{};
        spot_nums(actrec, &want);
        const SpotNums& got = actrec_nums(&own);
        if (c.held) {
            EXPECT_EQ(&got, &held_figures) << c.what;
        } else {
            EXPECT_EQ(&got, &own) << c.what;
            EXPECT_EQ(got.cost, want.cost) << c.what;
            EXPECT_EQ(got.factor, want.factor) << c.what;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(got.zrx[k], want.zrx[k]) << c.what;
                EXPECT_EQ(got.stn[k], want.stn[k]) << c.what;
                EXPECT_EQ(got.rtg[k], want.rtg[k]) << c.what;
            }
        }
    }
    held_rec = nullptr;
    held_nums = nullptr;
}

// A change of any one byte of the demographics has the figures worked out
// again, the last bytes as the first.
TEST(SpotFigures, AnyByteOfTheDemographicsCounts) {
    const pbact_rec held = spot();
    SpotNums held_figures{};
    for (size_t at = 0; at < sizeof held.demo; ++at) {
        actrec = held;
        reinterpret_cast<char*>(actrec.demo)[at] ^= 0x01;
        held_rec = &held;
        held_nums = &held_figures;
        SpotNums own{};
        EXPECT_EQ(&actrec_nums(&own), &own) << at;
    }
    actrec = held;
    SpotNums own{};
    EXPECT_EQ(&actrec_nums(&own), &held_figures);
    held_rec = nullptr;
    held_nums = nullptr;
}

}  // namespace
