/*
 * Runs the pick list on a test panel whose group has five rows and checks results, the item under
 * the cursor and the text on the screen against each other, in places also the exact driver
 * commands. SetUp loads the panel and creates an empty list; a test fills the list before calling
 * open, because the handle takes its positions from the list as it is then. Moves build on the
 * state the ones before left behind, so their order within a test counts. TearDown closes the
 * handle before the list it points to.
 */
#include "common/forms/picklist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/lists/llst.h"
#include "common/forms/nmore.h"
#include "common/screen/qel.h"
#include "common/forms/testpanels/screen_probe.h"

namespace {

// The three names in D and the order of the list matter: the searches step from Dallas to Denver
// to Detroit, and Houston lies outside the first five rows.
const char* const kCities[] = {"Albany", "Boston",  "Chicago", "Dallas", "Denver", "Detroit",
                               "El Paso", "Fresno", "Houston", "Miami",  "Omaha",  "Tampa"};

class PickList : public ::testing::Test {
protected:
    Machine m = machine_make();
    LLSTHEAD* list = nullptr;
    PQUE* h = nullptr;

    void SetUp() override {
        ASSERT_TRUE(testpanel_enter(m));
        ASSERT_EQ(qel("R;PLD,tlist.pnl;GSLIST;FS*,h;"), 0);
        ASSERT_EQ(LLSTCREA(&list, 'b', 'v', 0, 0, 0), 0);
    }
    // Google Test runs this even after a fatal failure in SetUp, hence the null checks.
    void TearDown() override {
        qel_trace(false);
        if (h != nullptr) pqueclos(h);
        if (list != nullptr) LLSTCLOS(list);
    }
    void add(const char* text) { ASSERT_EQ(LLSTADD(list, text), 0); }
    void items(int n) {
        for (int i = 1; i <= n; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "Item %02d", i);
            add(text);
        }
    }
    void cities() {
        for (const char* c : kCities) add(c);
    }
    void open(uint16_t flags = PQ_FIRSTCOUNT | PQ_SCROLL) {
        ASSERT_EQ(pqueopen("tlist", "list", "item", list, flags, &h), 0);
        ASSERT_EQ(pqueref(h, 'A'), 0);
    }
    // The five rows as shown.
    std::vector<std::string> rows() {
        std::vector<std::string> r;
        for (int row = 5; row <= 9; ++row) r.push_back(screen_text(row, 10, 30));
        return r;
    }
    // The window row (1-5) of the cursor field of the list's group.
    int cursor_row() {
        // Makes the list's group current and leaves it so; a test that watches the caller's group
        // cannot use it in between. ITEM is row 1 and ITEM_3 gives 3; a field outside the rows
        // gives 0.
        qel("PStlist;GSlist;");
        std::string f = current_field();
        if (f == "ITEM") return 1;
        if (f.rfind("ITEM_", 0) == 0) return f[5] - '0';
        return 0;
    }
    std::string cur() { return pque_text(h, h->cur); }
};

TEST_F(PickList, OpensOnTheFirstCountAndDrawsTheFirstPage) {
    items(12);
    qel_trace(true);
    ASSERT_EQ(pqueopen("tlist", "list", "item", list, PQ_FIRSTCOUNT | PQ_SCROLL, &h), 0);
    EXPECT_EQ(qel_trace_commands(), (std::vector<std::string>{"FC$.$.$;", "GR$;"}));
    EXPECT_STREQ(h->prefix, "ITEM");
    EXPECT_EQ(h->rows, 5);
    EXPECT_EQ(h->count1, 5);
    EXPECT_EQ(h->count2, 5);
    EXPECT_EQ(h->cur, list->first);

    // Starts a fresh trace, so the two commands of the open are not in the list compared below.
    qel_trace(true);
    ASSERT_EQ(pqueref(h, 'A'), 0);
    // Mode A is off while the rows are written: five writes with four steps between them. The last
    // two commands bring the caller's panel and group back.
    std::vector<std::string> expected = {"GR*;", "PR*;", "PS$;", "GS$;", "GR*;", "GM*,-A;", "FQ*;", "FS$;"};
    for (int i = 0; i < 5; ++i) {
        expected.push_back("EX*;");
        if (i < 4) expected.push_back("FS*,D;");
    }
    for (const char* c : {"FS$;", "GM*,+A;", "PS$;", "GS$;"}) expected.push_back(c);
    EXPECT_EQ(qel_trace_commands(), expected);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 01", "Item 02", "Item 03", "Item 04", "Item 05"}));
    EXPECT_EQ(h->last, list->first->next->next->next->next);
    EXPECT_EQ(screen_attr(5, 10), 113);   // the current row in the group's highlight
    EXPECT_EQ(screen_attr(6, 10), 23);
    EXPECT_EQ(pqueref(h, 'x'), -1);
}

TEST_F(PickList, TheCallersPanelAndGroupAreKept) {
    items(3);
    open();
    ASSERT_EQ(qel("GSOTHER;"), 0);
    EXPECT_EQ(pqueref(h, 'A'), 0);
    EXPECT_EQ(pquesel(h, 'N'), 0);
    EXPECT_EQ(pquemove(h, 'D'), 0);
    EXPECT_EQ(current_group(), "OTHER");
    EXPECT_EQ(current_panel(), "TLIST");
    // Contexts do not nest.
    EXPECT_EQ(pquectx(h, 1), -1);
    EXPECT_EQ(pquectx(h, 0), 0);
    EXPECT_EQ(current_group(), "LIST");
    // The refused entry must not disturb the saved place: one leave still leads back to OTHER.
    EXPECT_EQ(pquectx(h, 0), -1);
    EXPECT_EQ(pquectx(h, 1), 0);
    EXPECT_EQ(current_group(), "OTHER");
}

TEST_F(PickList, AnEmptyListShowsBlankRowsAndEveryMoveIsAnEdge) {
    open();
    EXPECT_EQ(h->cur, llst_end(list));
    EXPECT_EQ(h->first, llst_end(list));
    EXPECT_EQ(h->last, llst_end(list));
    EXPECT_EQ(rows(), std::vector<std::string>(5, ""));
    for (char l : std::string("UDHENP")) EXPECT_EQ(pquemove(h, l), -1) << l;
    for (char l : std::string("HENPDU")) EXPECT_EQ(pquesel(h, l), -1) << l;
    // A non-null start value proves that pquegetp itself writes the null.
    char* data = reinterpret_cast<char*>(1);
    EXPECT_EQ(pquegetp(h, &data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(pquefind(h, "A", -1, 1), -1);

    // With mode B an edge sounds the group's tone and is no failure.
    ASSERT_EQ(qel("GSLIST;GM*,+B;"), 0);
    qel_trace(true);
    EXPECT_EQ(pquemove(h, 'N'), 0);
    std::vector<std::string> lines = qel_trace_lines();
    // The trace shows that the edge took the tone path, which the result 0 alone would not tell
    // from a real move.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "T$,$; 300 3 -> 0"), lines.end());
}

TEST_F(PickList, AShortListHasOnePageAndTheCursorStopsOrWraps) {
    items(3);
    // Three items in five rows: last is the third item, so the cursor stops there and does not
    // enter the two blank rows.
    open(PQ_FIRSTCOUNT);   // no scrolling
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 01", "Item 02", "Item 03", "", ""}));
    for (char l : std::string("HENP")) EXPECT_EQ(pquemove(h, l), -1) << l;
    EXPECT_EQ(pquesel(h, 'N'), 0);
    EXPECT_EQ(pquesel(h, 'N'), 0);
    EXPECT_EQ(cur(), "Item 03");
    EXPECT_EQ(pquesel(h, 'N'), -1);
    EXPECT_EQ(cursor_row(), 3);

    // Mode U: the cursor wraps to the first row and back to the last.
    ASSERT_EQ(qel("GSLIST;GM*,+U;"), 0);
    EXPECT_EQ(pquesel(h, 'D'), 0);
    EXPECT_EQ(cur(), "Item 01");
    EXPECT_EQ(cursor_row(), 1);
    qel_trace(true);
    EXPECT_EQ(pquesel(h, 'U'), 0);
    EXPECT_EQ(cur(), "Item 03");
    EXPECT_EQ(cursor_row(), 3);
    EXPECT_EQ(trace_count("FS$,DD;"), 1);
}

TEST_F(PickList, DownOnTheLastRowScrollsByOneRow) {
    items(12);
    open();
    for (int i = 0; i < 4; ++i) ASSERT_EQ(pquesel(h, 'N'), 0);
    EXPECT_EQ(cursor_row(), 5);
    qel_trace(true);
    EXPECT_EQ(pquesel(h, 'N'), 0);
    std::vector<std::string> lines = qel_trace_lines();
    // Only the incoming item is sent, not all five rows, and GP*; has to come directly after it.
    auto fx = std::find(lines.begin(), lines.end(), "FX$,U; \"ITEM\" @\"Item 06\" -> 0");
    ASSERT_NE(fx, lines.end());
    EXPECT_EQ(*(fx + 1), "GP*; -> 0");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 02", "Item 03", "Item 04", "Item 05", "Item 06"}));
    EXPECT_EQ(cur(), "Item 06");
    EXPECT_EQ(cursor_row(), 5);

    // And back: Up on the first row scrolls the other way.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(pquesel(h, 'P'), 0);
    EXPECT_EQ(pquesel(h, 'P'), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 01", "Item 02", "Item 03", "Item 04", "Item 05"}));
    EXPECT_EQ(cur(), "Item 01");
    EXPECT_EQ(pquesel(h, 'P'), -1);
}

TEST_F(PickList, ScrollingToTheEndBringsInABlankRow) {
    items(6);
    open();
    EXPECT_EQ(pquemove(h, 'D'), 0);   // the window on items 2-6
    EXPECT_EQ(pquemove(h, 'D'), 0);   // items 3-6 and a blank row
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 03", "Item 04", "Item 05", "Item 06", ""}));
    // The cursor keeps its row while the window slides under it, so two scrolls take cur from item
    // 1 to item 3.
    EXPECT_EQ(cur(), "Item 03");
    EXPECT_EQ(pquemove(h, 'U'), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 02", "Item 03", "Item 04", "Item 05", "Item 06"}));
}

// With the cursor on row 3, current is first + 2 throughout. The last full page of 12 items in 5
// rows starts at 12 - 5 + 1 = 8, so a page down from 5 stops at 8 and not at 9; a page up from 4
// would start at 0 and stops at 1.
TEST_F(PickList, PagesKeepTheCursorRow) {
    items(12);
    open();
    ASSERT_EQ(pquesel(h, 'N'), 0);
    ASSERT_EQ(pquesel(h, 'N'), 0);
    struct Step {
        char letter;
        int result;
        int first;   // first item shown
        int current;
    };
    const Step steps[] = {
        {'N', 0, 5, 7},     // the old last row begins the next page
        {'N', 0, 8, 10},    // the last page is full
        {'N', -1, 8, 10},
        {'P', 0, 4, 6},     // the page ends with the old first row
        {'P', 0, 1, 3},     // not before the first item
        {'P', -1, 1, 3},
        {'E', 0, 8, 10},
        {'E', -1, 8, 10},
        {'H', 0, 1, 3},
        {'H', -1, 1, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(pquemove(h, s.letter), s.result) << s.letter;
        char first[16], current[16];
        std::snprintf(first, sizeof first, "Item %02d", s.first);
        std::snprintf(current, sizeof current, "Item %02d", s.current);
        EXPECT_EQ(rows()[0], first) << s.letter;
        EXPECT_EQ(cur(), current) << s.letter;
        EXPECT_EQ(cursor_row(), 3) << s.letter;
    }
}

// Six items in five rows: 'E' reports success although the window stays where it was.
TEST_F(PickList, EndOnOneItemMoreThanRows) {
    items(6);
    open();
    // The last page of six items in five rows is the first page again; the
    // cursor's step down then scrolls it by one row.
    EXPECT_EQ(pquemove(h, 'E'), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 01", "Item 02", "Item 03", "Item 04", "Item 05"}));
    EXPECT_EQ(pquesel(h, 'E'), 0);
    EXPECT_EQ(cur(), "Item 05");
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(pquesel(h, 'D'), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item 02", "Item 03", "Item 04", "Item 05", "Item 06"}));
    EXPECT_EQ(cur(), "Item 06");
    EXPECT_EQ(cursor_row(), 5);
}

TEST_F(PickList, CursorHomeAndEndInsideTheWindow) {
    items(12);
    open();
    EXPECT_EQ(pquesel(h, 'E'), 0);
    EXPECT_EQ(cur(), "Item 05");
    EXPECT_EQ(cursor_row(), 5);
    // 'E' and 'H' of pquesel stop at the window's edge, here with seven items still below;
    // pquemove is what travels the list.
    EXPECT_EQ(pquesel(h, 'E'), -1);
    EXPECT_EQ(pquesel(h, 'H'), 0);
    EXPECT_EQ(cur(), "Item 01");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(pquesel(h, 'H'), -1);
    EXPECT_EQ(screen_attr(5, 10), 113);
    EXPECT_EQ(screen_attr(9, 10), 23);
}

TEST_F(PickList, FindByTheFirstLetters) {
    cities();
    add("  1st Street");
    add("---");
    open();
    struct Case {
        const char* text;
        int start;
        int wrap;
        int result;
        const char* current;
    };
    // Each case searches from the item the one before found. For the last one, the find of Albany
    // has redrawn the window from the top, so start 2 is Chicago itself, reached after a full
    // circle through the list.
    const Case cases[] = {
        {"B", -1, 1, 0, "Boston"},
        {"B", -1, 1, 0, "Boston"},        // the only one: found again without a move
        {"d", -1, 1, 0, "Dallas"},
        {"D", -1, 1, 0, "Denver"},        // the next one after the current item
        {"D?T", -1, 1, 0, "Detroit"},
        {"Z", -1, 1, -1, "Detroit"},
        {"1", -1, 1, 0, "  1st Street"},  // leading blanks and marks are passed over
        {"A", -1, 0, -1, "  1st Street"}, // no wrap at the list's end
        {"A", -1, 1, 0, "Albany"},
        {"C", 2, 1, 0, "Chicago"},        // from the window's third row: none after it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pquefind(h, c.text, c.start, c.wrap), c.result) << c.text;
        EXPECT_EQ(cur(), c.current) << c.text;
    }
}

// Houston becomes the top row; with only three names after it the fifth row is blank, as the
// window is not pulled back to fill the page.
TEST_F(PickList, AFindOutsideTheWindowRedrawsFromTheItemFound) {
    cities();
    open();
    EXPECT_EQ(pquefind(h, "H", -1, 1), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Houston", "Miami", "Omaha", "Tampa", ""}));
    EXPECT_EQ(cur(), "Houston");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(pquefind(h, "O", -1, 1), 0);   // inside the window: only the cursor moves
    EXPECT_EQ(rows()[0], "Houston");
    EXPECT_EQ(cursor_row(), 3);
}

TEST_F(PickList, TheMoreMarker) {
    items(12);
    open();
    ASSERT_EQ(nmore(list, h), 0);
    EXPECT_EQ(screen_text(11, 10, 8), "More ...");
    ASSERT_EQ(pquemove(h, 'E'), 0);
    ASSERT_EQ(nmore(list, h), 0);
    EXPECT_EQ(screen_text(11, 10, 8), "");
    // Scrolling up by one puts item 12 below the window again, so the marker has to return.
    ASSERT_EQ(pquemove(h, 'U'), 0);
    ASSERT_EQ(nmore(list, h), 0);
    EXPECT_EQ(screen_text(11, 10, 8), "More ...");
}

// Five items fill five rows exactly. The blank text is still sent, which wipes a marker left from
// before.
TEST_F(PickList, NoMoreMarkerWhenTheListFits) {
    items(5);
    open();
    qel_trace(true);
    ASSERT_EQ(nmore(list, h), 0);
    EXPECT_EQ(qel_trace_lines(), (std::vector<std::string>{"FPMORE.More,        ; -> 0"}));
    EXPECT_EQ(screen_text(11, 10, 8), "");
}

}  // namespace
