// A schedule over the sample survey for the engine's tests: four stations
// (WXYZ, WXYZ-FM, ABCD and the combo of the first two) and nine dayparts,
// every station buying each of them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/radiosurvey.h"
#include "radio/shared/cume.h"
#include "tests/support/machine.h"

inline std::vector<int> range(int a, int b)
{
    std::vector<int> v;
    for (int j = a; j <= b; ++j)
        v.push_back(j);
    return v;
}

inline std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Dayparts of the test schedule: hour slots and survey code.
struct Part {
    std::vector<int> slots;
    int code;
};
inline const std::vector<Part> kParts = {
    {range(2, 5), 27},                                              // 1 own record
    {range(2, 5), 0},                                               // 2 a complete single group
    {join(range(2, 5), range(23, 26)), 0},                          // 3 with its Saturday hours
    {range(1, 5), 0},                                               // 4 slot 1 and the first group
    {join(join(range(2, 19), range(23, 40)), range(44, 61)), 0},    // 5 the whole week
    {range(6, 10), 0},                                              // 6 10a-3p
    {join(join(range(6, 10), range(27, 31)), range(48, 52)), 38},   // 7 code 38
    {{2, 21, 23, 42}, 0},                                           // 8 every weight
    {range(3, 4), 0},                                               // 9 part of one group
};

class RadioSchedule : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    RtgFile birch, arb;
    BuyCommon b;
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_enter(m, "C:\\", {"KVR_DRIVE_L=" + m.root + "/variants/surveys/wdtdata"}));
        ASSERT_EQ(rtg_read("L:\\030FA89F.RTG", 14, &birch), 0);
        ASSERT_EQ(rtg_read("L:\\030FA89M.RTG", 12, &arb), 0);
        b.service = "Birch   ";
        b.primary_area = 1;
        b.n_stations_all = 15;
        b.n_combos = 1;
        b.combos(1, 1) = 1;
        b.combos(1, 2) = 2;
        for (int c = 0; c < 16; ++c)
            b.universes(0, c) = static_cast<int16_t>(3000 + 150 * c);
        b.demo_cells(0, 0) = 2;
        for (int c = 2; c <= 5; ++c)
            b.demo_cells(1, c) = 1;   // men 25-49
        b.demo_cells(2, 3) = 1;       // men 35-44
        b.current_demo = 1;
        b.book_universe[0] = 3300 + 3450 + 3600 + 3750;   // cells 2..5
        const int stations[] = {1, 2, 3, 15};
        b.n_selected = 4;
        b.daypart_defs(0, 0) = static_cast<int16_t>(kParts.size());
        for (size_t p = 1; p <= kParts.size(); ++p) {
            b.daypart_defs(static_cast<int>(p), 0) = static_cast<int16_t>(kParts[p - 1].code);
            int qh = 0;
            for (int j : kParts[p - 1].slots) {
                b.daypart_defs(static_cast<int>(p), j) = 1;
                qh += j <= 20 ? 20 : j == 21 ? 80 : (j == 42 || j == 63) ? 16 : 4;
            }
            b.daypart_qh[p] = static_cast<int16_t>(qh);
        }
        for (int s = 1; s <= 4; ++s) {
            b.selection(0, s) = static_cast<int16_t>(stations[s - 1]);
            b.selection(s, 0) = static_cast<int16_t>(kParts.size());
            for (size_t d = 1; d <= kParts.size(); ++d) {
                b.selection(static_cast<int>(d), s) = static_cast<int16_t>(d);
                b.duration(static_cast<int>(d), s) = 60;
            }
        }
    }
    Ratings pass(const RtgFile& f, RecordSource* src = nullptr)
    {
        RecordSource own = source_memory(f);
        Ratings rt;
        EXPECT_EQ(read_ratings(b, src ? src : &own, &rt), 0);
        return rt;
    }
};

