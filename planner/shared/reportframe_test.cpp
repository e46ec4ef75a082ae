/*
 * Checks the parts of the report frame that need no screen or keyboard: the selection's round trip
 * through SELECTALL, the moves of the list and the command bar, and the small count and text
 * helpers. Most tests run a table of cases through one function, and the selection tests build a
 * PlanCommon with `twelve` and read it back with `selection`.
 */
#include "planner/shared/reportframe.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

namespace {

// A list of 10 stations and 2 combos (entries 11 and 12).
PlanCommon twelve(std::vector<int> selected)
{
    PlanCommon c;
    c.n_stations_all = 12;
    c.n_combos = 2;
    c.n_selected = static_cast<int16_t>(selected.size());
    // selected_stations is used from index 1, so the vector's entry 0 goes to place 1.
    for (size_t i = 0; i < selected.size(); ++i)
        c.selected_stations[i + 1] = static_cast<int16_t>(selected[i]);
    return c;
}

std::vector<int> selection(const PlanCommon& c)
{
    std::vector<int> v;
    // Reads only the counted entries; whatever lies behind n_selected is not compared.
    for (int i = 1; i <= c.n_selected; ++i)
        v.push_back(c.selected_stations[static_cast<size_t>(i)]);
    return v;
}

TEST(ReportFrame, TheWholeListStandsInForAnEmptySelectionWhileTheReportRuns)
{
    PlanCommon c = twelve({});
    Selection s;
    SELECTALL(c, s, 0);
    EXPECT_EQ(selection(c), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    SELECTALL(c, s, 1);
    // Only the count is checked, since undoing a filled list leaves the numbers in the array.
    EXPECT_EQ(c.n_selected, 0);

    // A selection that is not empty passes through unchanged, combo 12 included, because combos
    // are taken out only on request. The same Selection serves again, as mode 1 has reset it.
    c = twelve({12, 3, 1});
    SELECTALL(c, s, 0);
    EXPECT_EQ(selection(c), (std::vector<int>{12, 3, 1}));
    SELECTALL(c, s, 1);
    EXPECT_EQ(selection(c), (std::vector<int>{12, 3, 1}));
}

TEST(ReportFrame, TheFormWithoutCombosPutsThemBackInTheirPlaces)
{
    struct Case {
        std::vector<int> planner;
        std::vector<int> during;
    } cases[] = {
        {{11, 3, 12, 1}, {3, 1}},
        {{2, 4, 12}, {2, 4}},
        {{12, 11}, {}},
        {{5, 6}, {5, 6}},
    };
    // The cases cover combos at the front, in the middle and at the end, a selection of nothing
    // but combos, which leaves the report an empty list, and one without any.
    for (const Case& k : cases) {
        PlanCommon c = twelve(k.planner);
        Selection s;
        SELECTALL(c, s, 0, true);
        EXPECT_EQ(selection(c), k.during);
        SELECTALL(c, s, 1, true);
        EXPECT_EQ(selection(c), k.planner);
    }
    // Here both records are made: the list is filled with 12 entries and then loses 11 and 12. The
    // undo must still end at an empty selection and not put the combos back.
    PlanCommon c = twelve({});
    Selection s;
    SELECTALL(c, s, 0, true);
    EXPECT_EQ(selection(c), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    SELECTALL(c, s, 1, true);
    EXPECT_EQ(c.n_selected, 0);
}

// With 16 stations on pages of 4 the last top is 13, showing 13 to 16. PgUp from 12 gives 9, a
// step of three, and from 2 it stops at 1.
TEST(ReportFrame, MovesOfTheList)
{
    struct Case {
        int top, key, n, rows;
        int to;
        const char* message;
    } cases[] = {
        // 3 stations on pages of 4: nothing moves, nothing is said; End keeps the first on top.
        {1, CK_UP, 3, 4, 1, ""},        {1, CK_DOWN, 3, 4, 1, ""},      {1, CK_PGUP, 3, 4, 1, ""},
        {1, CK_PGDN, 3, 4, 1, ""},      {1, CK_END, 3, 4, 1, ""},       {1, CK_HOME, 3, 4, 1, ""},
        {1, CK_UP, 16, 4, 1, "At top of list."},      {1, CK_PGUP, 16, 4, 1, "First page of list."},
        {1, CK_DOWN, 16, 4, 2, ""},     {2, CK_PGDN, 16, 4, 5, ""},     {11, CK_PGDN, 16, 4, 13, ""},
        {13, CK_DOWN, 16, 4, 13, "At bottom of list."}, {13, CK_PGDN, 16, 4, 13, "Last page of list."},
        {13, CK_UP, 16, 4, 12, ""},     {12, CK_PGUP, 16, 4, 9, ""},    {2, CK_PGUP, 16, 4, 1, ""},
        {5, CK_END, 16, 4, 13, ""},     {9, CK_HOME, 16, 4, 1, ""},     {1, CK_PGDN, 30, 12, 12, ""},
        {1, 'x', 16, 4, 1, ""},
    };
    // The kind of redraw is not compared, only the top and the message.
    for (const Case& c : cases) {
        const ListMove m = list_move(c.top, c.key, c.n, c.rows);
        EXPECT_EQ(m.top, c.to) << c.top << " " << c.key << " " << c.n;
        EXPECT_EQ(m.message, c.message) << c.top << " " << c.key << " " << c.n;
    }
    EXPECT_EQ(list_prompt(5, 4), "Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done.");
    EXPECT_EQ(list_prompt(4, 4), "Enter or [F10] when done.");
}

TEST(ReportFrame, MovesOfTheCommandBar)
{
    // `trends` has one item for each initial, while `grid` holds both Menu and Modify, so M must
    // swap between 4 and 1 there.
    const std::vector<BarItem> trends = {{" Menu ", 11}, {" Next Daypart ", 26}, {" Print ", 49}, {" Demo ", 65}};
    const std::vector<BarItem> grid = {{" Menu ", 1}, {" Demo ", 2}, {" Print ", 3}, {" Modify ", 4}};
    struct Case {
        const std::vector<BarItem>& bar;
        int from, key, to;
    } cases[] = {
        {trends, 1, CK_TAB, 2},   {trends, 4, CK_SPACE, 1}, {trends, 4, CK_RIGHT, 1}, {trends, 1, CK_LEFT, 4},
        {trends, 2, CK_SHIFT_TAB, 1}, {trends, 3, CK_HOME, 1}, {trends, 1, CK_END, 4}, {trends, 1, 'n', 2},
        {trends, 1, 'P', 3},      {trends, 3, 'm', 1},      {trends, 1, 'x', -1},     {trends, 1, CK_F1, -1},
        {grid, 1, 'm', 4},        {grid, 4, 'm', 1},        {grid, 2, 'M', 4},        {grid, 3, 'd', 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar_move(c.bar, c.from, c.key), c.to) << c.from << " " << c.key;
}

TEST(ReportFrame, LettersOfTheCriteriaGridsBarGoToTheNextItemOfTheirInitial)
{
    // Daypart and Demo share D, and Menu and Modify share M. D from 3 therefore runs past the end
    // to 2, and P on Print, the only P, returns 4 itself.
    const std::vector<BarItem> bar = {{" Menu ", 5}, {" Daypart ", 20}, {" Demo ", 35}, {" Print ", 50}, {" Modify ", 65}};
    struct Case {
        int from, key, to;
    } cases[] = {
        {1, 'd', 2}, {2, 'd', 3}, {3, 'D', 2}, {1, 'm', 5}, {5, 'm', 1}, {4, 'p', 4}, {1, 'n', -1}, {3, CK_HOME, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar_move(bar, c.from, c.key, true), c.to) << c.from << " " << c.key;
    EXPECT_EQ(bar_move(bar, 2, 'd'), 2);   // the other reports' bars: the first of the initial
}

TEST(ReportFrame, StationsOfEachPrintChoice)
{
    EXPECT_EQ(print_count(1, 25), 25);
    EXPECT_EQ(print_count(2, 25), 10);
    EXPECT_EQ(print_count(3, 25), 20);
    EXPECT_EQ(print_count(0, 25), 0);
    // Fewer stations than either top list still print in full.
    EXPECT_EQ(print_count(1, 7), 7);
    EXPECT_EQ(str_num(2), " 2");
    EXPECT_EQ(str_num(0), " 0");
    EXPECT_EQ(str_num(-3), "-3");
    EXPECT_EQ(FNUPPER("ab Cz9"), "AB CZ9");
    EXPECT_EQ(FNLOWER("AB cZ9"), "ab cz9");
    EXPECT_EQ(FNNOBLANKS(" M - F "), "M-F");
}

}  // namespace
