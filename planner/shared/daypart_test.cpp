/*
 * Pins the daypart rules with tables of cases, then sums audiences over an invented rating file.
 * The helpers range and survey build the inputs. Each cell value is made from its record and block
 * numbers, so an expected sum shows which records were read. The rating tests join the functions
 * in working order: DPHOURS into SLOTTABLE, STDDAYPART into RECORDLIST, and the resulting tables
 * into dp_accumulate.
 */
#include "planner/shared/daypart.h"

#include <gtest/gtest.h>

#include "radio/shared/dptext.h"

namespace {

// Fills the text as well as the four fields, because dp_range reads both.
Daypart range(int sh, char sl, int eh, char el)
{
    Daypart d{sh, sl, eh, el, "", "", 0};
    DpParts p{sh, sl, eh, el, 0};
    DPTEXT(d.text, p, 0);
    return d;
}

// Hour and letter are judged together: 3p passes but 3a does not, 12n passes but 10n does not. The
// trailing blank of "5a " is trimmed, while "10 " has no letter left.
TEST(DaypartEntry, TypedTimes)
{
    struct Case {
        const char* typed;
        bool ok;
        int hour;
        char letter;
    } cases[] = {
        {"3a", false, 0, ' '},  {"3p", true, 3, 'p'},   {"2a", false, 0, ' '}, {"4P", true, 4, 'p'},
        {"12m", true, 12, 'm'}, {"12n", true, 12, 'n'}, {"12a", true, 12, 'a'}, {"12P", true, 12, 'p'},
        {"1a", true, 1, 'a'},   {"11p", true, 11, 'p'}, {"5a ", true, 5, 'a'}, {"1m", false, 0, ' '},
        {"10n", false, 0, ' '}, {"13a", false, 0, ' '}, {"0a", false, 0, ' '}, {"a", false, 0, ' '},
        {"10 ", false, 0, ' '}, {"   ", false, 0, ' '},
    };
    for (const Case& c : cases) {
        int hour = 0;
        char letter = ' ';
        EXPECT_EQ(dp_time(c.typed, &hour, &letter), c.ok) << c.typed;
        // The outputs are compared only on success, since dp_time leaves them alone when it
        // refuses.
        if (c.ok) {
            EXPECT_EQ(hour, c.hour) << c.typed;
            EXPECT_EQ(letter, c.letter) << c.typed;
        }
    }
}

// 5 a.m. as the first or last hour is accepted, as in 5a - 10a and 1a - 6a, but 4p - 7a has it
// inside. Equal ends pass only for 6a - 6a.
TEST(DaypartEntry, RangesThatRunThroughFiveInTheMorningOrEndWhereTheyStart)
{
    struct Case {
        Daypart d;
        bool ok;
    } cases[] = {
        {range(6, 'a', 6, 'a'), true},   {range(7, 'p', 7, 'p'), false}, {range(4, 'p', 7, 'a'), false},
        {range(4, 'a', 7, 'a'), false},  {range(1, 'a', 6, 'a'), true},  {range(5, 'a', 10, 'a'), true},
        {range(10, 'a', 7, 'p'), true},  {range(12, 'm', 5, 'a'), true}, {range(6, 'p', 6, 'p'), false},
        {range(12, 'n', 12, 'p'), false}, {range(10, 'p', 2, 'a'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dp_range(c.d), c.ok) << c.d.text;
}

// Case, blanks and a left-out hyphen make no difference to the days, but a partial or reversed
// group such as "SA-" or "fm" gives -1. dp_full rewrites 12a and 12p only when the flag is set.
TEST(DaypartEntry, DaysAndTheFullText)
{
    struct Case {
        const char* typed;
        int group;
    } cases[] = {{"MF", 0}, {"m-f", 0}, {"sa", 1}, {"SU", 2}, {"sa su", 3}, {"SASU", 3}, {"msa", 4},
                 {"M-SU", 5}, {"mfs", -1}, {"", -1}, {"SA-", -1}, {"fm", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(dp_days(c.typed), c.group) << c.typed;
    EXPECT_EQ(dp_full(" 6a - 12a ", 0, true), " 6a - 12m M-F");
    EXPECT_EQ(dp_full(" 6a - 12a ", 0, false), " 6a - 12a M-F");
    EXPECT_EQ(dp_full("12p - 12a ", 3, true), "12n - 12m SA-SU");
    EXPECT_EQ(dp_full("12p -  5a ", 3, false), "12p -  5a SA-SU");
}

// Each case goes from text to code and from code to record. 7p - 12m on Sunday gives code 43 and
// record 43 - 22 = 21, while 117, 38 and 127 are standard codes without a single record and give
// 0.
TEST(DaypartRatings, StandardDaypartsAndTheirRecords)
{
    struct Case {
        const char* full;
        int group;
        const char* service;
        int code;
        int record;
    } cases[] = {
        {" 6a - 10a M-F", 0, "Birch   ", 27, 4},       {" 5a - 10a M-F", 0, "Arbitron", 117, 0},
        {" 5a - 10a M-F", 0, "Birch   ", 0, 0},        {" 5a - 10a SA", 1, "Arbitron", 0, 0},
        {" 6a - 10a M-SU", 5, "Birch   ", 0, 0},       {" 6a - 12m M-F", 0, "Birch   ", 25, 2},
        {" 6a - 12a M-F", 0, "Birch   ", 0, 0},        {" 3p -  7p SA", 1, "Birch   ", 42, 19},
        {" 7p - 12m SU", 2, "Birch   ", 43, 21},       {" 3p -  7p SU", 2, "Birch   ", 46, 24},
        {"10a -  3p M-SU", 5, "Birch   ", 38, 0},      {" 6a - 12m SA-SU", 3, "Birch   ", 32, 9},
        {" 7p - 12m M-SU", 5, "Birch   ", 127, 0},     {" 6a - 12m M-SU", 5, "Birch   ", 37, 14},
    };
    for (const Case& c : cases) {
        const int code = STDDAYPART(c.full, c.group, c.service);
        EXPECT_EQ(code, c.code) << c.full << c.service;
        RecordTable R{};
        RECORDLIST(code, &R);
        EXPECT_EQ(R[0], c.record) << c.full;
    }
    RecordTable R{};
    // 117 has no record of its own, so the slot entries are filled; the checks sample all three
    // day groups.
    RECORDLIST(117, &R);
    EXPECT_EQ(R[1], 56);    // Monday-Friday 5-6 a.m.
    EXPECT_EQ(R[5], 60);
    EXPECT_EQ(R[19], 74);
    EXPECT_EQ(R[20], 55);   // midnight-1 a.m.
    EXPECT_EQ(R[21], 1);    // 1-5 a.m.
    EXPECT_EQ(R[22], 76);   // Saturday
    EXPECT_EQ(R[41], 75);
    EXPECT_EQ(R[42], 15);
    EXPECT_EQ(R[43], 96);   // Sunday
    EXPECT_EQ(R[62], 95);
    EXPECT_EQ(R[63], 20);
}

// 7p - 11p is hours 19 to 22, slots 15 to 18. For SA-SU they start at 21 + 15 = 36 and 42 + 15 =
// 57, and the factor is 4 x 4 x 2 = 32.
TEST(DaypartRatings, SlotsAndQuarterHours)
{
    struct Case {
        const char* text;
        int group;
        std::vector<int> slots;   // of the table, 1..63
        int factor;
    } cases[] = {
        {" 6a - 10a ", 5, {2, 3, 4, 5, 23, 24, 25, 26, 44, 45, 46, 47}, 112},
        {"12m -  5a ", 0, {20, 21}, 100},
        {" 7p - 11p ", 3, {36, 37, 38, 39, 57, 58, 59, 60}, 32},
        {" 5a - 10a ", 0, {1, 2, 3, 4, 5}, 100},
        {" 1a -  6a ", 1, {22, 42}, 20},
    };
    for (const Case& c : cases) {
        std::array<int, 25> H{};
        DPHOURS(c.text, H);
        SlotTable D{};
        // Starting from 7s shows that SLOTTABLE itself clears the slots it does not mark.
        D.fill(7);
        EXPECT_EQ(SLOTTABLE(H, c.group, &D), c.factor) << c.text;
        std::vector<int> marked;
        for (int q = 1; q <= 63; ++q)
            if (D[static_cast<size_t>(q)] == 1)
                marked.push_back(q);
            else
                EXPECT_EQ(D[static_cast<size_t>(q)], 0) << c.text << q;
        EXPECT_EQ(marked, c.slots) << c.text;
    }
    // The whole day from 6 a.m.: 24 hours.
    std::array<int, 25> H{};
    DPHOURS(" 6a -  6a ", H);
    SlotTable D{};
    // 24 hours of four quarters make 96 a day, on seven days.
    EXPECT_EQ(SLOTTABLE(H, 5, &D), 96 * 7);
    EXPECT_EQ(slot_weight(1), 20);
    EXPECT_EQ(slot_weight(20), 20);
    EXPECT_EQ(slot_weight(21), 80);
    EXPECT_EQ(slot_weight(22), 4);
    EXPECT_EQ(slot_weight(42), 16);
    EXPECT_EQ(slot_weight(63), 16);
    EXPECT_EQ(slot_weight(62), 4);
}

// A rating file of 3 stations in which every cell of block b of record r is
// 10 x r + b.
RtgFile survey()
{
    // 114 is the highest record RECORDLIST gives, Sunday's slot 19: 55 + 40 + 19.
    RtgFile f = rtg_make(3, 114);
    for (int r = 1; r <= 114; ++r)
        for (int b = 0; b <= 3; ++b)
            for (int c = 0; c < 16; ++c)
                rtg_set(&f, r, b, c, static_cast<uint16_t>(10 * r + b));
    return f;
}

// Takes the same stations through both ways of dp_accumulate, a standard record and then weighted
// slots, and ends with a file that is too short.
TEST(DaypartRatings, AudiencesOfStationsCombosAndTheMarket)
{
    const RtgFile f = survey();
    CellFlags flags{};
    flags[3] = flags[4] = 1;   // two cells
    // Entries 1..3 are survey stations 3, absent, 1; combos (1,2), (2,2) and (3,1).
    const std::vector<int> blocks = {0, 3, 0, 1};
    const std::vector<std::pair<int, int>> combos = {{1, 2}, {2, 2}, {3, 1}};
    RecordTable R{};
    // Code 27 gives record 4, so the empty D is not read. Block 3 holds 43 in each cell, and two
    // flagged cells make 86.
    RECORDLIST(27, &R);
    SlotTable D{};
    Audiences a;
    ASSERT_TRUE(dp_accumulate(f, R, D, 0, flags, blocks, combos, &a));
    EXPECT_FLOAT_EQ(a.total, 2 * 40);
    EXPECT_EQ(a.value, (std::vector<float>{0, 2 * 43, -1, 2 * 41, 2 * 43, -1, 2 * 43 + 2 * 41}));

    // 12m-5a Monday-Friday: record 55 weighed 20, record 1 weighed 80, over 100.
    std::array<int, 25> H{};
    DPHOURS("12m -  5a ", H);
    const int factor = SLOTTABLE(H, 0, &D);
    // Code 0 leaves R(0) at 0, which switches dp_accumulate to the slot records.
    RECORDLIST(0, &R);
    ASSERT_TRUE(dp_accumulate(f, R, D, factor, flags, blocks, combos, &a));
    // This is (22120 + 2080) / 100 = 242; the market in block 0 gives (22000 + 1600) / 100 = 236.
    const float station1 = (20.0f * 2 * 553 + 80.0f * 2 * 13) / 100;
    EXPECT_FLOAT_EQ(a.total, (20.0f * 2 * 550 + 80.0f * 2 * 10) / 100);
    EXPECT_FLOAT_EQ(a.value[1], station1);
    EXPECT_EQ(a.value[2], -1);
    EXPECT_FLOAT_EQ(a.value[4], station1);
    EXPECT_EQ(a.value[5], -1);

    // A record the daypart needs that the file does not have.
    const RtgFile shortfile = rtg_make(3, 20);
    // The first marked slot, 20, asks for record 55, but this file ends at 20.
    EXPECT_FALSE(dp_accumulate(shortfile, R, D, factor, flags, blocks, combos, &a));
}

}  // namespace
