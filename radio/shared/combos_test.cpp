/*
 * Checks the combo functions through their BuyCommon overloads: naming, the limits, the include
 * switch, deletion and the file form. The helpers build a survey in memory, and each test then
 * makes its combos with combo_make, so slot numbers follow from the survey size: the first combo
 * of a 10-station survey is slot 11. Only the file test touches a disk, inside a machine set up
 * for it.
 */
#include "radio/shared/combos.h"

#include <gtest/gtest.h>

#include "formats/dosfile.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

// A survey of n stations; the listed ones get these call letters.
BuyCommon survey(int n)
{
    // Names run from "K101" for station 1, so a combo's name shows which stations it was made
    // from. Entry 0 stays unused.
    BuyCommon b;
    b.data_dir = "C:\\WDTDATA\\";
    b.file_base = "030FA89F";
    b.n_stations_all = static_cast<int16_t>(n);
    for (int s = 1; s <= n; ++s)
        b.call_letters[static_cast<size_t>(s)] = "K" + std::to_string(100 + s);
    return b;
}

BuyCommon sample()
{
    BuyCommon b = survey(6);
    // Stations 1 and 2 share their first four characters, which gives the "-A+FM" name, and
    // station 5 ends in "AF", which the picker must skip.
    const char* calls[] = {"", "WXYZ", "WXYZ-FM", "ABCD", "EFGH-FM", "KOAF", "KLMN"};
    for (int s = 1; s <= 6; ++s)
        b.call_letters[static_cast<size_t>(s)] = calls[s];
    return b;
}

TEST(Combos, NamesComeFromTheFirstFourCharactersInTheOrderMarked)
{
    BuyCommon b = sample();
    bool sw = false;
    ASSERT_EQ(combo_make(b, 1, 2, &sw), COMBO_MADE);
    ASSERT_EQ(combo_make(b, 3, 4, &sw), COMBO_MADE);
    ASSERT_EQ(combo_make(b, 4, 3, &sw), COMBO_EXISTS);   // the same pair the other way round
    ASSERT_EQ(combo_make(b, 2, 1, &sw), COMBO_EXISTS);
    EXPECT_EQ(b.n_stations_all, 8);
    // Four calls but two combos: the refused pairs must leave the counts alone.
    EXPECT_EQ(b.n_combos, 2);
    EXPECT_EQ(b.call_letters[7], "WXYZ-A+FM");
    EXPECT_EQ(b.call_letters[8], "ABCD/EFGH");
    EXPECT_EQ(b.combos(2, 1), 3);
    EXPECT_EQ(b.combos(2, 2), 4);
    // the picker leaves out the combos and any station ending in AF
    EXPECT_EQ(combo_picklist(b), (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST(Combos, TheFifteenthIsMadeTheSixteenthRefusedAndAFullListTakesNone)
{
    BuyCommon b = survey(20);
    bool sw = false;
    // Overlapping pairs 1-2, 2-3 and so on are allowed, as just the same pair counts as a
    // duplicate.
    for (int k = 1; k <= 15; ++k)
        ASSERT_EQ(combo_make(b, k, k + 1, &sw), COMBO_MADE) << k;
    const BuyCommon before = b;
    EXPECT_EQ(combo_room(b), COMBO_MAX);
    // The list has 35 of its 80 places in use here, so it is the combo count that refuses.
    EXPECT_EQ(combo_make(b, 17, 18, &sw), COMBO_MAX);
    EXPECT_EQ(b.n_stations_all, before.n_stations_all);

    BuyCommon full = survey(80);
    EXPECT_EQ(combo_room(full), COMBO_FULL);
    EXPECT_EQ(combo_make(full, 1, 2, &sw), COMBO_FULL);
    EXPECT_EQ(full.n_stations_all, 80);
    EXPECT_EQ(full.n_combos, 0);
    // One free place: the combo takes slot 80 and the list is then full.
    BuyCommon almost = survey(79);
    EXPECT_EQ(combo_make(almost, 1, 2, &sw), COMBO_MADE);
    EXPECT_EQ(almost.n_stations_all, 80);
    EXPECT_EQ(combo_room(almost), COMBO_FULL);
}

TEST(Combos, ASelectedComponentSwitchesTheListToInclude)
{
    BuyCommon b = sample();
    b.n_selected = 1;
    // Row 0 of the selection holds the station numbers, so station 3 is the one selected.
    b.selection(0, 1) = 3;
    bool sw = false;
    // Neither component is selected, so the flag must stay 0.
    ASSERT_EQ(combo_make(b, 1, 2, &sw), COMBO_MADE);
    EXPECT_FALSE(sw);
    EXPECT_EQ(b.include_components, 0);
    EXPECT_FALSE(combo_component_selected(b));
    // Station 3 is the second component here, which is enough to switch the flag.
    ASSERT_EQ(combo_make(b, 4, 3, &sw), COMBO_MADE);
    EXPECT_TRUE(sw);
    EXPECT_EQ(b.include_components, 1);
    EXPECT_TRUE(combo_component_selected(b));
}

TEST(Combos, DeletingTwoAndThreeOfFourMovesTheFourthAndItsSelection)
{
    BuyCommon b = survey(10);
    bool sw = false;
    for (int k = 1; k <= 4; ++k)
        ASSERT_EQ(combo_make(b, k, k + 5, &sw), COMBO_MADE);
    // Slot 14 is combo 4 of this survey of 10. The format is set to show that it moves with the
    // call letters.
    b.station_formats[14] = "AOR";
    b.n_selected = 2;
    b.selection(0, 1) = 14;   // old combo 4
    b.selection(0, 2) = 2;
    EXPECT_TRUE(combo_selected(b, 4));
    EXPECT_FALSE(combo_selected(b, 2));
    // Combo 1 stays in slot 11 and combo 4 moves from slot 14 to 12, where the selection must
    // follow it.
    EXPECT_EQ(combo_delete(b, {false, true, true, false}), 2);
    EXPECT_EQ(b.n_stations_all, 12);
    EXPECT_EQ(b.n_combos, 2);
    EXPECT_EQ(b.call_letters[11], "K101/K106");
    EXPECT_EQ(b.call_letters[12], "K104/K109");
    EXPECT_EQ(b.station_formats[12], "AOR");
    EXPECT_EQ(b.call_letters[13], "");
    EXPECT_EQ(b.call_letters[14], "");
    EXPECT_EQ(b.combos(2, 1), 4);
    EXPECT_EQ(b.combos(2, 2), 9);
    EXPECT_EQ(b.combos(3, 1), 0);
    EXPECT_EQ(b.combos(4, 2), 0);
    EXPECT_EQ(b.selection(0, 1), 12);
    // A selected survey station lies below the combos and keeps its number.
    EXPECT_EQ(b.selection(0, 2), 2);
}

TEST(Combos, DeletingAtTheEndOfAFullListStaysInsideIt)
{
    // The two combos fill slots 79 and 80, so clearing one slot too many would leave the list.
    BuyCommon b = survey(78);
    bool sw = false;
    ASSERT_EQ(combo_make(b, 1, 2, &sw), COMBO_MADE);
    ASSERT_EQ(combo_make(b, 3, 4, &sw), COMBO_MADE);
    EXPECT_EQ(combo_delete(b, {true, false}), 1);
    EXPECT_EQ(b.n_stations_all, 79);
    EXPECT_EQ(b.call_letters[79], "K103/K104");
    EXPECT_EQ(b.call_letters[80], "");
    // The remaining combo is the last one, so nothing moves and slot 79 is just cleared.
    EXPECT_EQ(combo_delete(b, {true}), 1);
    EXPECT_EQ(b.n_stations_all, 78);
    EXPECT_EQ(b.call_letters[79], "");
}

TEST(Combos, TheFileIsTheCountThenThreeLinesAComboAndReadsBack)
{
    BuyCommon b = sample();
    bool sw = false;
    ASSERT_EQ(combo_make(b, 1, 2, &sw), COMBO_MADE);
    ASSERT_EQ(combo_make(b, 3, 4, &sw), COMBO_MADE);
    EXPECT_EQ(combo_path(b), "C:\\WDTDATA\\030combo.wdt");
    const std::vector<uint8_t> bytes = combo_bytes(b);
    // The count is printed with a space on each side, which combo_read has to accept.
    const std::string want = " 2 \r\nWXYZ-A+FM\r\nWXYZ\r\nWXYZ-FM\r\nABCD/EFGH\r\nABCD\r\nEFGH-FM\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), want);

    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", harness_env()));
    ASSERT_EQ(fmt_write_file(combo_path(b).c_str(), bytes), 0);
    std::vector<ComboEntry> back;
    ASSERT_TRUE(combo_read(combo_path(b), &back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "ABCD/EFGH");
    EXPECT_EQ(back[1].second, "EFGH-FM");
    // short or malformed files are refused
    for (const std::string bad : {" 3 \r\nA\r\nB\r\nC\r\n", "x\r\n", " 16 \r\n", "-1 \r\n"}) {
        // In order: three lines where a count of 3 needs nine, no digits, more than 15 combos, and
        // a negative count.
        ASSERT_EQ(fmt_write_file(combo_path(b).c_str(), std::vector<uint8_t>(bad.begin(), bad.end())), 0);
        EXPECT_FALSE(combo_read(combo_path(b), &back)) << bad;
    }
    // A file that does not exist is refused as well.
    EXPECT_FALSE(combo_read("C:\\WDTDATA\\999combo.wdt", &back));
}

}  // namespace
