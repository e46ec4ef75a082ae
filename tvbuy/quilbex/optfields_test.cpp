/*
 * Checks the options field table against the real screen file, the texts shown for option values,
 * and the items of the demographics menu. The first test guards the names that code and screen
 * file must share.
 */
#include "tvbuy/quilbex/optfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/machine.h"
#include "tvbuy/quilbex/printing.h"

namespace {

TEST(OptionFields, EveryFieldIsInTheOptionsWindowOfTheScreenFile) {
    WmbDirectory d;
    std::vector<uint8_t> bytes;
    {
        std::string host = bin_dir() + "/quilbex.wmb";
        FILE* f = std::fopen(host.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    ASSERT_EQ(wmb_parse(bytes, &d), 0);
    const WmbObject* win = wmb_object(&d, OPT_WINDOW, WMB_WINDOW);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->nested.size(), 1u);
    std::vector<std::string> names;
    // The fields lie one level down, inside the window's single nested object, and their names
    // come from the directory entries.
    for (const WmbObject& f : win->nested[0].nested) names.push_back(d.entries[f.name_index].name);
    for (const OptionField& f : OPTION_FIELDS)
        EXPECT_NE(std::find(names.begin(), names.end(), f.name), names.end()) << f.name;
    EXPECT_NE(std::find(names.begin(), names.end(), OPT_CODE_FIELD), names.end());
    EXPECT_NE(wmb_object(&d, PRINT_WINDOW, WMB_WINDOW), nullptr);
}

TEST(OptionFields, TextsOfTheDefaults) {
    Options o;
    const char* want[] = {"Unrounded", "GRP Goal", "Printer", "Yes", "Yes", "No"};
    // opt_new defaults to 1, the second text, so the last field shows "No" while the two before it
    // show "Yes".
    for (int i = 0; i < 6; i++) EXPECT_EQ(option_text(OPTION_FIELDS[i], o), want[i]);
    o.opt_rat = 1;
    EXPECT_EQ(option_text(OPTION_FIELDS[0], o), "Rounded");
    // 2 is the place of the ending empty text, one past "Rounded".
    o.opt_rat = 2;
    EXPECT_EQ(option_text(OPTION_FIELDS[0], o), "");
}

TEST(OptionFields, DemographicsMenuHasTheNamedOnesAndAll) {
    const std::string names[3] = {"W25-54", "", "A18+"};
    std::vector<WmbMenuItem> items = demo_print_items(names);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].value, 0);
    // The unnamed second demographic is left out but the third keeps its own index, 2.
    EXPECT_EQ(items[1].value, 2);
    EXPECT_EQ(items[1].label.text, "A18+");
    EXPECT_EQ(items[2].value, PRINT_ALL);
    EXPECT_EQ(items[2].label.text, "All");
}

}  // namespace
