/*
 * Checks the ranking steps on a small survey of five stations and one combo, then the exact bytes
 * of the print-out. The fixture's combo joins stations 1 and 4 and so is number 6. The list test
 * passes its audiences in by hand, so it does not depend on the summing.
 */
#include "radio/shared/stationrank.h"

#include <gtest/gtest.h>

#include "formats/radiosurvey.h"

namespace {

struct Fixture {
    // Entry 0 stays empty because call letters are looked up by station number from 1.
    std::array<std::string, 8> calls{"", "WAAA", "WBBB-FM", "WCCC-AF", "KDDD", "KEEE", "WAAA/KDDD"};
    Arr2<int16_t, 16, 3> combos;
    RankStations s;
    Fixture()
    {
        combos(1, 1) = 1;
        combos(1, 2) = 4;
        s = {5, 1, &combos, calls.data(), false};
    }
};

TEST(StationRank, AudiencesAreTheDemographicsCellsAndACombosTheSumOfItsTwo)
{
    Fixture f;
    RtgFile rtg = rtg_make(5, 14);
    for (int st = 1; st <= 5; ++st)
        for (int cell = 0; cell < 16; ++cell)
            rtg_set(&rtg, 14, st, cell, static_cast<uint16_t>(st * 1000 + cell));
    rtg_set(&rtg, 13, 1, 3, 9999);   // another record is not read
    rtg_set(&rtg, 14, 2, 4, 300);    // a value above one byte
    std::array<bool, 16> cells{};
    cells[3] = cells[4] = true;
    const std::vector<float> a = rank_audiences(f.s, rtg_record(rtg, 14), cells);
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[1], 1003 + 1004);
    EXPECT_EQ(a[2], 2003 + 300);
    EXPECT_EQ(a[5], 5003 + 5004);
    EXPECT_EQ(a[6], a[1] + a[4]);
}

TEST(StationRank, TheListLeavesOutAFStationsAndComponentsAndKeepsTiesInOrder)
{
    Fixture f;
    //                        -   WAAA WBBB WCCC KDDD KEEE combo
    const std::vector<float> a = {0, 5, 7, 99, 2, 7, 1};
    // Stations 2 and 5 tie at 7 and keep their order; 3 has the highest value, 99, but ends in AF,
    // and 1 and 4 are in the combo.
    EXPECT_EQ(rank_list(f.s, a), (std::vector<int>{2, 5, 6}));
    f.s.include_components = true;
    EXPECT_EQ(rank_list(f.s, a), (std::vector<int>{2, 5, 1, 4, 6}));
    // Without combos no station counts as a component, so 1 and 4 stay in even with the flag off.
    f.s.n_combos = 0;
    f.s.include_components = false;
    EXPECT_EQ(rank_list(f.s, a), (std::vector<int>{2, 5, 1, 4}));
}

TEST(StationRank, APrintOfMoreThanFiftyEntriesTakesPagesWithTheNoteOnEach)
{
    std::vector<RankerLine> e;
    for (int i = 0; i < 51; ++i)
        e.push_back({"W" + std::to_string(i), static_cast<float>(100 - i), i == 50});
    const std::string t = ranker_text("TITLE", {"HEAD"}, e, 51, true, "\f");
    const std::string note = "\r\n* Indicates stations and combos selected for spot schedule.\r\n";
    // 5 characters of title and 68 blanks put the page text at column 74.
    const std::string first = "TITLE" + std::string(68, ' ') + "Page 1\r\nHEAD\r\n";
    ASSERT_EQ(t.substr(0, first.size()), first);
    const size_t end1 = t.find(note + "\fTITLE" + std::string(68, ' ') + "Page 2\r\nHEAD\r\n");
    ASSERT_NE(end1, std::string::npos);
    // A row is 25 characters plus CR LF, hence 27 back from the note; W49 has 100 - 49 = 51,
    // printed as 5100.
    EXPECT_EQ(t.substr(end1 - 27, 25), "  50. W49      ,     5100");
    // 28 is the row, its CR LF and the eject.
    EXPECT_EQ(t.substr(t.size() - 28 - note.size(), 28 + note.size()), " *51. W50      ,     5000\r\n" + note + "\f");
    // The chosen entry's star; no note on the last page without a choice.
    EXPECT_NE(t.find(" *51. W50"), std::string::npos);
    const std::string two = ranker_text("TITLE", {}, e, 2, false, "\f");
    EXPECT_EQ(two, "TITLE\r\n   1. W0       ,    10000\r\n   2. W1       ,     9900\r\n\f");
    EXPECT_EQ(ranker_text("TITLE", {}, e, 0, false, "\f"), "TITLE\r\n\f");
}

}  // namespace
