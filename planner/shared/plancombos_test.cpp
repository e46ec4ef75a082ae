/*
 * Runs the combos module on planning blocks built in memory. Combos are made and deleted through
 * the ComboBlock, and the results are then read from the PlanCommon behind it, which shows that
 * both work on the same lists. The last test needs no block: it matches a header's combos with a
 * station list by name.
 */
#include "planner/shared/plancombos.h"

#include <gtest/gtest.h>

namespace {

// A survey of n plain stations and no combos: survey(4) names entries 1 to 4 K101 to K104. Entry 0
// stays empty.
PlanCommon survey(int n)
{
    PlanCommon c;
    c.data_dir = "C:\\WDTDATA\\";
    c.book_files[1] = "042FA89F";
    c.n_stations_all = static_cast<int16_t>(n);
    for (int s = 1; s <= n; ++s)
        c.call_letters[static_cast<size_t>(s)] = "K" + std::to_string(100 + s);
    return c;
}

TEST(PlanCombos, ThePlannersListTakesCombosUpToItsHundredPlaces)
{
    PlanCommon c = survey(98);
    ComboBlock b = plan_combo_block(c);
    EXPECT_EQ(b.path, "C:\\WDTDATA\\042combo.wdt");
    bool sw = false;
    EXPECT_EQ(combo_make(b, 1, 2, &sw), COMBO_MADE);
    EXPECT_EQ(combo_make(b, 3, 4, &sw), COMBO_MADE);
    // 98 stations and two combos fill the 100 places, so the third is refused and the counts stay.
    EXPECT_EQ(combo_make(b, 5, 6, &sw), COMBO_FULL);
    EXPECT_EQ(c.n_stations_all, 100);
    EXPECT_EQ(c.n_combos, 2);
    EXPECT_EQ(c.call_letters[100], "K103/K104");
    EXPECT_EQ(c.combos(2, 1), 3);
}

TEST(PlanCombos, TheSelectionIsAPlainListThatFollowsADeletion)
{
    PlanCommon c = survey(4);
    ComboBlock b = plan_combo_block(c);
    bool sw = false;
    ASSERT_EQ(combo_make(b, 1, 2, &sw), COMBO_MADE);
    ASSERT_EQ(combo_make(b, 3, 4, &sw), COMBO_MADE);
    c.n_selected = 2;
    c.selected_stations[1] = 3;
    c.selected_stations[2] = 6;   // the second combo
    EXPECT_TRUE(combo_selected(b, 2));
    EXPECT_FALSE(combo_selected(b, 1));
    EXPECT_TRUE(combo_component_selected(b));
    // Combo 1 is entry 5. Once it goes, the second combo moves from 6 to 5 and the selection must
    // move with it.
    EXPECT_EQ(combo_delete(b, {true, false}), 1);
    EXPECT_EQ(c.selected_stations[2], 5);
    EXPECT_EQ(c.call_letters[5], "K103/K104");
    EXPECT_EQ(c.call_letters[6], "");
    // A selected component makes the components included.
    c.include_components = 0;
    // Station 3 is still selected, which is what sets the switch here.
    ASSERT_EQ(combo_make(b, 3, 1, &sw), COMBO_MADE);
    EXPECT_TRUE(sw);
    EXPECT_EQ(c.include_components, 1);
}

TEST(PlanCombos, AHeaderKeepsTheCombosThatFitAndNameItsStations)
{
    std::string calls[8] = {"", "K1", "K2", "K3", "K4", "K5", "K6", "K7"};
    const std::vector<ComboEntry> entries = {
        {"A", "K1", "K2"}, {"B", "ZZZ", "K3"}, {"C", "K3", "K4"}, {"D", "K5", "K6"}};
    // B is kept in no case, as ZZZ is not among the calls.
    struct Case {
        int stations, list_max;
        std::vector<std::string> kept;
    } cases[] = {
        {7, 100, {"A", "C", "D"}},
        {7, 9, {"A", "C"}},   // two places left
        {7, 7, {}},           // the list full
        {2, 100, {"A"}},      // K3 .. K6 not in the survey
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const ComboFit& f : combo_fit(entries, calls, c.stations, c.list_max))
            names.push_back(f.name);
        EXPECT_EQ(names, c.kept) << c.stations << "/" << c.list_max;
    }
    const std::vector<ComboFit> fit = combo_fit(entries, calls, 7, 100);
    EXPECT_EQ(fit[1].first, 3);
    EXPECT_EQ(fit[1].second, 4);
}

}  // namespace
