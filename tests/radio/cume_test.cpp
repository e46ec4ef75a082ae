// The audience and cume engine over the sample survey, against figures the
// test works out itself from the rating records by the formulas of the
// engine's rules (hour cumes, duplication within a base, the group records).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/radiosurvey.h"
#include "radio/shared/cume.h"
#include "tests/radio/schedfix.h"
#include "tests/support/machine.h"

namespace {

// ---- the test's own arithmetic ----
float r16(float x) { return std::round(x); }
float dup(float x, float y, float z) { return z == 0 ? 0 : r16(z * (1 - (1 - x / z) * (1 - y / z))); }

struct Ref {
    const RtgFile* f;
    std::vector<int> cells;   // the demographic
    int block;                // station block
    float cell(int rec, int c) const { return rtg_cell(rtg_record(*f, rec), block, c); }
    float sum(int rec) const
    {
        float s = 0;
        for (int c : cells)
            s += cell(rec, c);
        return s;
    }
    // Monday-Friday hour j (2..19) and Saturday hours 23..40: hour records, group records, factors.
    static int hour_record(int j) { return j <= 19 ? 55 + j : j <= 40 ? 54 + j : 53 + j; }
    static int group_rec(int j)
    {
        const int d = (j - 1) / 21, s = j - 21 * d;
        const int k = s <= 5 ? 0 : s <= 10 ? 1 : s <= 14 ? 2 : 3;
        static const int recs[3][4] = {{27, 29, 30, 26}, {40, 41, 42, 39}, {44, 45, 46, 43}};
        return recs[d][k];
    }
    static float factor(int j) { return j <= 5 ? 0.9f : j <= 10 ? 1.05f : j <= 14 ? 1.1f : j <= 19 ? 1.15f : 1.0f; }
    float hour_cume(int j, int c) const
    {
        const float cum = cell(group_rec(j), c), r = cell(hour_record(j), c);
        float t = (cum == 0 || r == 0) ? 0 : r16(cum * (1 - std::pow(1 - r / cum, 4.0f)) * factor(j));
        const bool class3 = j >= 6 && j <= 19, class1 = (j >= 23 && j <= 40) || (j >= 44 && j <= 61);
        if (!class3 && !class1)
            t = std::max(t, r);
        if (class3 && cum < t)
            t = r;
        return t;
    }
    // Hours combined within a base record, each cell capped at it.
    float within(const std::vector<int>& slots, int base) const
    {
        float s = 0;
        for (int c : cells) {
            float v = 0;
            for (int j : slots)
                v = dup(v, hour_cume(j, c), cell(base, c));
            s += std::min(v, cell(base, c));
        }
        return s;
    }
};

class Cume : public RadioSchedule {
protected:
    Ref ref(const RtgFile& f, int block, std::vector<int> cells = {2, 3, 4, 5}) { return Ref{&f, cells, block}; }
};

TEST_F(Cume, EachCumeBranchGivesTheFigureOfItsRule)
{
    const Ratings rt = pass(birch);
    for (int s = 1; s <= 3; ++s) {
        const Ref r = ref(birch, s);
        EXPECT_EQ(cell_cume(b, rt, s, 1), r.sum(27)) << s;                        // own record
        EXPECT_EQ(cell_cume(b, rt, s, 2), r.within(range(2, 5), 34)) << s;       // single group in record 34
        EXPECT_EQ(cell_cume(b, rt, s, 3), r.sum(34)) << s;                        // complete with Saturday
        EXPECT_EQ(cell_cume(b, rt, s, 4), r.sum(117)) << s;                       // Birch slot 1
        EXPECT_EQ(cell_cume(b, rt, s, 5), r.sum(37)) << s;                        // the whole week
        EXPECT_EQ(cell_cume(b, rt, s, 6), r.within(range(6, 10), 35)) << s;
        EXPECT_EQ(cell_cume(b, rt, s, 9), r.within(range(3, 4), 34)) << s;
    }
    // ABCD's 35-44 cell has a group cume of 0 for 10a-3p: each hour's cume is 0.
    b.current_demo = 2;
    const Ref abcd = ref(birch, 3, {3});
    ASSERT_EQ(abcd.cell(29, 3), 0);
    ASSERT_GT(abcd.cell(Ref::hour_record(7), 3), 0);
    for (int j = 6; j <= 10; ++j)
        EXPECT_EQ(abcd.hour_cume(j, 3), 0) << j;
    EXPECT_EQ(cell_cume(b, rt, 3, 6), 0);
    EXPECT_GT(cell_cume(b, rt, 1, 6), 0);
}

TEST_F(Cume, WeekdayAndWeekendPartsCombineIntoTheWeek)
{
    // Monday-Friday 6a-7p (three complete groups), Saturday 10a-3p (complete)
    // and two Sunday afternoon hours.
    const std::vector<int> slots = join(join(range(2, 14), range(27, 31)), {53, 54});
    SlotSet cov{};
    for (int j : slots)
        cov[static_cast<size_t>(j)] = true;
    const int qh = 13 * 20 + 7 * 4;
    const Ratings rt = pass(birch);
    for (int s = 1; s <= 3; ++s) {
        const Ref r = ref(birch, s);
        const float z = std::min(std::pow(qh / 336.0f, 4.0f), 10.0f);
        float want = 0;
        for (int c : r.cells) {
            const float weekdays = r.cell(28, c);   // the record of groups 1-3, both as D and as A
            const float e = r.cell(32, c), dw = r16(1.5f * e);
            float aw = dup(0, r.cell(41, c), dw);
            float y = 0;
            for (int j : {53, 54})
                y = dup(y, r.hour_cume(j, c), r.cell(46, c));
            aw = dup(aw, y, dw);
            if (aw > e && e > 0)
                aw = e;
            const float w = r.cell(37, c);
            float v = (weekdays == 0 || aw == 0) ? weekdays + aw : dup(weekdays, aw, std::min(32000.0f, r16(w + z * aw)));
            want += w > 0 ? std::min(v, w) : v;
        }
        EXPECT_EQ(cume_estimate(rt, s, cov, qh, demo_flags(b, 1)), want) << s;
    }
}

TEST_F(Cume, AComboIsNeverBelowAComponentNorAboveTheUniverse)
{
    const Ratings rt = pass(birch);
    for (int p : {1, 7}) {
        const int rec = kParts[static_cast<size_t>(p - 1)].code;
        float want = 0;
        for (int c = 2; c <= 5; ++c) {
            const float a = ref(birch, 1).cell(rec, c), bb = ref(birch, 2).cell(rec, c), u = 3000 + 150 * c;
            const float v = dup(a, bb, u);
            EXPECT_GE(v, std::max(a, bb));
            EXPECT_LE(v, u);
            want += v;
        }
        EXPECT_EQ(cell_cume(b, rt, 4, p), want) << p;
        EXPECT_GE(cell_cume(b, rt, 4, p), cell_cume(b, rt, 1, p));
        EXPECT_GE(cell_cume(b, rt, 4, p), cell_cume(b, rt, 2, p));
    }
    // A combo's audience is built from the sum of its components' cells.
    const Ref one = ref(birch, 1), two = ref(birch, 2);
    const float sum = 20 * (one.sum(57) + two.sum(57)) + 80 * (one.sum(1) + two.sum(1)) +
                      4 * (one.sum(77) + two.sum(77)) + 16 * (one.sum(15) + two.sum(15));
    EXPECT_EQ(cell_aqh(b, rt, 4, 8), std::floor(sum / 120 + 0.5f));
}

TEST_F(Cume, TheAudienceOfHoursIsWeightedByTheirQuarterHours)
{
    const Ratings rt = pass(birch);
    const Ref r = ref(birch, 1);
    // slots 2 (weight 20, record 57), 21 (80, record 1), 23 (4, record 77), 42 (16, record 15)
    const float sum = 20 * r.sum(57) + 80 * r.sum(1) + 4 * r.sum(77) + 16 * r.sum(15);
    EXPECT_EQ(cell_aqh(b, rt, 1, 8), std::floor(sum / 120 + 0.5f));
    // A daypart with a record of its own reads it whole: code 27's is record 4.
    EXPECT_EQ(cell_aqh(b, rt, 1, 1), r.sum(4));
    BuyCommon all = b;
    cell_audiences(&all, rt);
    EXPECT_EQ(all.audience(8, 1), cell_aqh(b, rt, 1, 8));
    EXPECT_EQ(all.cume_audience(5, 3), ref(birch, 3).sum(37));
}

TEST_F(Cume, TheFaultsOfTheWrittenRulesAndTheFiguresBuilt)
{
    const Ratings rt = pass(birch);
    const Ref r = ref(birch, 1);
    // The single group's base: record 33 as written, 34 as the code table has it.
    EXPECT_NE(r.within(range(3, 4), 33), r.within(range(3, 4), 34));
    EXPECT_EQ(cell_cume(b, rt, 1, 9), r.within(range(3, 4), 34));
    // A complete group with no code: 0 when its slots are dropped before the sum.
    EXPECT_EQ(r.within({}, 34), 0);
    EXPECT_GT(cell_cume(b, rt, 1, 2), 0);
    // Birch slot 1 with the first group: record 117, not the combining steps.
    const Ratings arb_rt = [&] {
        b.service = "Arbitron";
        return pass(arb);
    }();
    b.service = "Birch   ";
    EXPECT_EQ(cell_cume(b, rt, 1, 4), r.sum(117));
    EXPECT_NE(cell_cume(b, arb_rt, 1, 4), ref(arb, 1).sum(117));
    // Record 38 read as the daypart's own cume, not estimated.
    EXPECT_EQ(cell_cume(b, rt, 1, 7), r.sum(38));
    const SlotSet seven = daypart_slots(b, 7);
    EXPECT_NE(cume_estimate(rt, 1, seven, slots_qh(seven), demo_flags(b, 1)), r.sum(38));
}

TEST_F(Cume, EachRecordIsReadOncePerPass)
{
    RecordSource src = source_memory(birch);
    const Ratings rt = pass(birch, &src);
    ASSERT_FALSE(src.reads.empty());
    for (auto [rec, n] : src.reads)
        EXPECT_EQ(n, 1) << rec;
    // Hours no daypart covers and records nothing uses are not read.
    EXPECT_EQ(src.reads.count(Ref::hour_record(62 - 21)), 1u);   // Saturday 11p hour (slot 40)
    EXPECT_EQ(src.reads.count(47), 0u);
    EXPECT_EQ(src.reads.count(124), 0u);
    EXPECT_EQ(src.reads.count(95), 0u);   // Sunday's midnight hour
    // The file read record by record gives the same figures.
    RecordSource file;
    ASSERT_EQ(source_open(&file, "L:\\030FA89F.RTG", 14), 0);
    Ratings from_file;
    ASSERT_EQ(read_ratings(b, &file, &from_file), 0);
    source_close(&file);
    for (int p = 1; p <= 9; ++p)
        EXPECT_EQ(cell_cume(b, from_file, 2, p), cell_cume(b, rt, 2, p)) << p;
    RecordSource wrong;
    EXPECT_EQ(source_open(&wrong, "L:\\030FA89F.RTG", 13), SURVEY_DAMAGED);
}

}  // namespace
