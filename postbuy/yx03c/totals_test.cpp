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

// The override symbols of each kind of override, and the totals they steer:
// a symbol 'V' takes the projection as given, no symbol has it adjusted.
TEST(SpotFigures, OverrideSymbolsAndTheTotalsTheySteer) {
    struct Case {
        uint8_t ovind;
        const char* rtg;
        const char* zrx;
        const char* stn;
    };
    const Case cases[] = {{0, " ", " ", " "}, {'O', " ", " ", " "}, {1, "V", "V", " "}, {2, " ", " ", "V"},
                          {3, "V", "V", "V"}};
    for (const Case& c : cases) {
        char r[2] = "x", z[2] = "x", st[2] = "x";
        override(c.ovind, r, z, st);
        EXPECT_STREQ(r, c.rtg) << int(c.ovind);
        EXPECT_STREQ(z, c.zrx) << int(c.ovind);
        EXPECT_STREQ(st, c.stn) << int(c.ovind);

        actrec = spot();
        for (auto& d : actrec.demo) d.ovind = static_cast<char>(c.ovind);
        held_rec = nullptr;
        data_rec = 1;
        clear_actual();
        totspots();
        // the adjustment of 110 applies where no symbol stands
        EXPECT_DOUBLE_EQ(acc.mktimp, c.zrx[0] == 'V' ? 45000 : 45000 * 1.1) << int(c.ovind);
        EXPECT_DOUBLE_EQ(acc.stnimp, c.stn[0] == 'V' ? 38000 : 38000 * 1.1) << int(c.ovind);
        EXPECT_EQ(acc.rtgadj, 1) << int(c.ovind);
        EXPECT_EQ(acc.impadj, 1) << int(c.ovind);
    }
    data_rec = 0;
}

}  // namespace
