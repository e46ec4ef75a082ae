/*
 * Checks the selection screen, the stored selection and the command bar's moves on blocks built in
 * memory, with no rating file. The drawing tests paint with cq_draw and read the characters and
 * colours back from the console; the others call the cursor, store and bar functions directly.
 * Text is placed and read by rows and columns from 1, while con_get counts from 0, so its
 * arguments are one less.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/rankgrid.h"
#include "radio/shared/screen_testing.h"
#include "radio/wdtcq/wdtcq.h"

namespace {

// A block of n survey stations "S1".."Sn" ranked in their order.
BuyCommon block_of(int n, QRanked* r)
{
    BuyCommon b;
    b.n_stations_all = static_cast<int16_t>(n);
    // Station numbers start at 1, so the audiences need n + 1 places, with place 0 unused.
    r->audience.assign(static_cast<size_t>(n) + 1, 0);
    for (int s = 1; s <= n; ++s) {
        b.call_letters[static_cast<size_t>(s)] = "S" + std::to_string(s);
        b.station_formats[static_cast<size_t>(s)] = "FORMAT-" + std::to_string(s);
        r->list.push_back(s);
    }
    return b;
}

std::string trimmed(int row, int col, int len)
{
    std::string s = row_text(row, col, len);
    // On a blank stretch find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an
    // empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(CqScreen, ShortAndFullListsShowEveryEntryOnceUnderItsColumnsHeading)
{
    struct Case {
        int n, top;
        std::vector<std::string> headings;   // columns 1..4
    } cases[] = {
        {1, 5, {"Stations #1-1", "", "", ""}},
        {2, 5, {"Stations #1-1", "Stations #2-2", "", ""}},
        {3, 5, {"Stations #1-1", "Stations #2-2", "Stations #3-3", ""}},
        {5, 5, {"Stations #1-2", "Stations #3-4", "Stations #5-5", ""}},
        {6, 5, {"Stations #1-2", "Stations #3-4", "Stations #5-6", ""}},
        {7, 5, {"Stations #1-2", "Stations #3-4", "Stations #5-6", "Stations #7-7"}},
        {68, 3, {"Stations #1-17", "Stations #18-34", "Stations #35-51", "Stations #52-68"}},
        {80, 2, {"Stations #1-20", "Stations #21-40", "Stations #41-60", "Stations #61-80"}},
    };
    for (const Case& c : cases) {
        QRanked r;
        const BuyCommon b = block_of(c.n, &r);
        cq_draw(b, r);
        const RankGrid g = rank_grid(c.n);
        std::set<std::string> seen;
        // All four columns are read even for short lists, so that a heading or entry in an unused
        // column would be caught.
        for (int col = 1; col <= 4; ++col) {
            EXPECT_EQ(trimmed(c.top, 19 * col - 15, 18), c.headings[static_cast<size_t>(col - 1)]) << c.n << " " << col;
            for (int row = 1; row <= g.rows; ++row) {
                const std::string call = trimmed(c.top + row, 19 * col - 15, 9);
                if (call.empty())
                    continue;
                EXPECT_TRUE(seen.insert(call).second) << c.n << ": " << call << " twice";
                // Station Sn is ranked nth in these blocks, so the number in its call letters is
                // also the entry the grid should have at that place.
                const int s = std::stoi(call.substr(1));
                EXPECT_EQ(s, g.entry(col, row)) << c.n;
                // "FORMAT-1" has eight characters and the screen keeps seven, so the eighth place
                // read must be blank.
                EXPECT_EQ(row_text(c.top + row, 19 * col - 5, 8), "FORMAT- ") << c.n;   // 7 characters
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.n);
        // Titles on row 2 inside their box, or on row 1; the list's box ends
        // on row R + T + 1, none for the longest lists.
        const int title = c.top == 5 ? 2 : 1;
        EXPECT_EQ(row_text(title, 32, 17), "STATION SELECTION") << c.n;
        EXPECT_EQ(con_get(title - 1, 31).attr, 15);
        EXPECT_EQ(row_text(title, 55, 25), "Ranked on M-SU 6a-Mid AQH") << c.n;
        // Row R + T + 1 counted from 1 is rows + top counted from 0. For 80 stations the top is 2
        // and no box is drawn, so the place stays blank.
        const uint8_t corner = con_get(g.rows + c.top, 0).ch;
        EXPECT_EQ(corner, c.top == 2 ? ' ' : 0xC8) << c.n;
        EXPECT_EQ(row_text(23, 9, 64), "Move arrows to stations.  [Space Bar] chooses.  Enter when done.");
    }
}

TEST(CqScreen, TheCursorReachesEveryEntryOfAShortList)
{
    for (int n : {1, 2, 3, 5, 6, 7, 80}) {
        const RankGrid g = rank_grid(n);
        std::set<int> by_down, by_right;
        RankCursor d, rt;
        // Each position is noted before the move, so n visits must give n different entries: no
        // move may repeat an entry until all have been seen, going down or going right.
        for (int i = 0; i < n; ++i) {
            by_down.insert(g.entry(d.column, d.row));
            by_right.insert(g.entry(rt.column, rt.row));
            rank_move(g, &d, RK_DOWN);
            rank_move(g, &rt, RK_RIGHT);
        }
        EXPECT_EQ(static_cast<int>(by_down.size()), n) << n;
        EXPECT_EQ(static_cast<int>(by_right.size()), n) << n;
        rank_move(g, &d, RK_END);
        EXPECT_EQ(g.entry(d.column, d.row), n);
    }
}

// Toggles are made on the ranking first and the screen drawn once afterwards, so the colours
// checked come from the final choice.
TEST(CqScreen, AChosenStationIsHighlightedAndTheTwentyFirstRefused)
{
    QRanked r;
    BuyCommon b = block_of(22, &r);
    b.colour_set = 1;
    for (int s = 1; s <= 20; ++s)
        EXPECT_TRUE(cq_toggle(&r, "S" + std::to_string(s)));
    EXPECT_FALSE(cq_toggle(&r, "S21"));
    EXPECT_EQ(r.chosen.size(), 20u);
    EXPECT_TRUE(cq_toggle(&r, "S3"));   // unchosen, then a place for the 21st
    EXPECT_TRUE(cq_toggle(&r, "S21"));
    EXPECT_EQ(r.chosen.back(), "S21");
    cq_draw(b, r);
    // These cells are the second character of their fields: S1 starts at row 6, column 4, and
    // column 5 is 4 counted from 0. With colour set 1 a chosen station has 112 + 1 = 113 and a
    // normal one 16 + 7 = 23.
    EXPECT_EQ(con_get(5, 4).attr, 113);    // S1, chosen
    EXPECT_EQ(con_get(7, 4).attr, 23);     // S3, no longer
    EXPECT_EQ(con_get(5, 14).attr, 23);    // a format is never highlighted
}

TEST(CqStore, TheChoiceIsStoredByCallLettersAndProgressRaised)
{
    QRanked r;
    BuyCommon b = block_of(6, &r);
    b.selection(0, 4) = 5;   // left from an earlier choice
    b.progress = 3;
    // GONE matches no station, so S4 moves up to third place, and the 5 left in the fourth must be
    // cleared.
    cq_store(&b, {"S6", "S2", "GONE", "S4"});
    EXPECT_EQ(b.n_selected, 3);
    EXPECT_EQ(b.selection(0, 1), 6);
    EXPECT_EQ(b.selection(0, 2), 2);
    EXPECT_EQ(b.selection(0, 3), 4);
    EXPECT_EQ(b.selection(0, 4), 0);
    EXPECT_EQ(b.progress, 4);
    EXPECT_EQ(cq_chosen(b), (std::vector<std::string>{"S6", "S2", "S4"}));
    // An empty choice clears the count but does not lower progress; cq_store only raises it.
    b.progress = 7;
    cq_store(&b, {});
    EXPECT_EQ(b.n_selected, 0);
    EXPECT_EQ(b.progress, 7);
}

// The -1 rows are keys that leave the highlight alone. Enter is among them because cq_bar, not the
// move function, acts on it.
TEST(CqBar, MovesWrapJumpAndLettersOnlyHighlight)
{
    struct Case {
        int from, key, to;
    } cases[] = {
        {4, CK_RIGHT, 0}, {0, CK_SPACE, 1}, {0, CK_TAB, 1},      {0, CK_LEFT, 4},  {1, CK_SHIFT_TAB, 0},
        {0, CK_UP, 3},    {3, CK_DOWN, 0},  {1, CK_DOWN, 4},     {4, CK_UP, 1},    {2, CK_UP, 2},
        {2, 's', 0},      {0, 'S', 4},      {4, 's', 0},         {3, 'c', 1},      {0, 'P', 2},
        {1, 'm', 3},      {0, 'x', -1},     {0, CK_ENTER, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cq_bar_move(c.from, c.key), c.to) << c.from << " " << c.key;
}

}  // namespace
