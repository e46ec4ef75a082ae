/*
 * Checks choice_move() against a table of start slot, key and expected slot, for seven stations,
 * where the columns are uneven, and for eight, where they are even. The function is called
 * directly, so no screen or keyboard is involved. An expected 0 means the key moves nowhere.
 */
#include <gtest/gtest.h>

#include "platform/console/keycodes.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

BuyCommon stations(const std::vector<const char*>& calls)
{
    BuyCommon b;
    b.n_selected = static_cast<int16_t>(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        // Slot 1 names station 3, slot 2 station 4 and so on; code that mixed up slot and station
        // number would read the wrong call letters.
        b.selection(0, static_cast<int>(i) + 1) = static_cast<int16_t>(i + 3);   // list order differs
        b.call_letters[i + 3] = calls[i];
    }
    return b;
}

TEST(StationChoice, KeysMoveAsTheTwoColumnsSay)
{
    const BuyCommon seven = stations({"WAAA", "KBBB", "WCCC", "KDDD", "WEEE", "KFFF", "WGGG"});
    const BuyCommon eight = stations({"WAAA", "KBBB", "WCCC", "KDDD", "WEEE", "KFFF", "WGGG", "KHHH"});
    struct Case {
        const BuyCommon* b;
        int from, key, to;
    } cases[] = {
        {&seven, 4, CK_RIGHT, 1}, {&seven, 7, CK_RIGHT, 4}, {&seven, 1, CK_LEFT, 4}, {&seven, 2, CK_TAB, 6},
        {&seven, 6, CK_RIGHT, 3}, {&seven, 5, CK_LEFT, 1}, {&seven, 3, CK_SHIFT_TAB, 6},
        {&eight, 8, CK_RIGHT, 1}, {&eight, 1, CK_LEFT, 8}, {&eight, 4, CK_RIGHT, 8}, {&eight, 5, CK_RIGHT, 2},
        {&seven, 7, CK_DOWN, 1}, {&seven, 1, CK_UP, 7}, {&seven, 3, CK_HOME, 1}, {&seven, 3, CK_END, 7},
        // The second character of the call letters: the next such station, else the first.
        {&seven, 1, 'c', 3}, {&seven, 3, 'C', 3}, {&seven, 4, 'a', 1}, {&seven, 1, 'W', 0}, {&seven, 1, 'z', 0},
        {&seven, 1, CK_F1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choice_move(*c.b, c.from, c.key), c.to) << c.b->n_selected << " from " << c.from << " key " << c.key;
}

}  // namespace
