// The menu's transition table, the service of a radio survey file, and the
// title slots of the application menu.
#include <gtest/gtest.h>

#include <string>

#include "datamenu/menu/menu.h"
#include "tests/support/machine.h"

namespace {

// The menu's lookups are checked against expected values: the first two tests compare returned
// codes for runs of actions, states and letters, and need no setup. The third has to build a
// Machine, enter its directory and write an application file there before it calls app_titles,
// which fills the slots and returns their number.
TEST(MenuTable, MainMenuActionsLeadToTheirScreensAndEveryScreenBack) {
    // Indexed by action number, so action 3 leads from the main menu to state 1 and action 9 to
    // state 7.
    const int16_t from_main[MENU_ACTIONS] = {0, 990, 990, 1, 2, 3, 4, 5, 6, 7, 0};
    for (int16_t a = 0; a < MENU_ACTIONS; ++a) EXPECT_EQ(menu_next_state(a, ST_MAIN), from_main[a]) << a;
    for (int16_t s = 1; s < MENU_STATES; ++s) {
        EXPECT_EQ(menu_next_state(ACT_STAY, s), s);
        EXPECT_EQ(menu_next_state(ACT_QUIT, s), ST_QUIT);
        EXPECT_EQ(menu_next_state(ACT_BACK, s), ST_MAIN);
        EXPECT_EQ(menu_next_state(ACT_MAIN, s), ST_MAIN);
        for (int16_t a = ACT_LOAD; a <= ACT_NAMES; ++a) EXPECT_EQ(menu_next_state(a, s), ST_INTERNAL) << a << " " << s;
    }
    // One step outside the table on either side, by action or by state, must give ST_INTERNAL.
    EXPECT_EQ(menu_next_state(-1, ST_MAIN), ST_INTERNAL);
    EXPECT_EQ(menu_next_state(MENU_ACTIONS, ST_MAIN), ST_INTERNAL);
    EXPECT_EQ(menu_next_state(ACT_BACK, MENU_STATES), ST_INTERNAL);
}

TEST(SurveyService, LastLetterBeforeTheDot) {
    for (char c : std::string("FGHI")) EXPECT_EQ(survey_service((std::string("ATL89A") + c + ".ARB").c_str()), DATA_BIRCH) << c;
    // With FGHI above and the rejected set below, every digit and letter is tried once.
    for (char c : std::string("12346789ABCDMNOPTUVW"))
        EXPECT_EQ(survey_service((std::string("ATL89A") + c + ".ARB").c_str()), DATA_ARBRAD) << c;
    for (char c : std::string("05EJKLQRSXYZ_"))
        EXPECT_EQ(survey_service((std::string("ATL89A") + c + ".ARB").c_str()), 0) << c;
    EXPECT_EQ(survey_service("atl89af.arb"), DATA_BIRCH);
    EXPECT_EQ(survey_service(".ARB"), 0);
}

TEST(AppTitles, CentredInTheirSlotsTwelveAtMost) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_enter(m, "C:\\KVRMENU"));
    // Thirteen lines go in, one more than is returned, and the third ends in a bare newline.
    std::string text = "TEN LETTER\r\n" + std::string(31, 'X') + "\r\n" + std::string(40, 'Y') + "\nA\r\n";
    for (int i = 5; i <= 13; ++i) text += "LINE " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\YEX.APP", text));
    char slots[APP_SLOTS][32];
    ASSERT_EQ(app_titles("yex.app", slots), 12);
    // Ten letters in 31 leave 21 blanks, and the odd one goes to the left.
    EXPECT_EQ(std::string(slots[0]), std::string(11, ' ') + "TEN LETTER" + std::string(10, ' '));
    EXPECT_EQ(std::string(slots[1]), std::string(31, 'X'));
    EXPECT_EQ(std::string(slots[2]), std::string(31, 'Y'));   // cut to the field
    EXPECT_EQ(std::string(slots[3]), std::string(15, ' ') + "A" + std::string(15, ' '));
    EXPECT_EQ(std::string(slots[11]), std::string(12, ' ') + "LINE 12" + std::string(12, ' '));
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\YEX.APP", ""));
    EXPECT_EQ(app_titles("yex.app", slots), 0);
    EXPECT_EQ(app_titles("none.app", slots), -1);
}

}  // namespace
