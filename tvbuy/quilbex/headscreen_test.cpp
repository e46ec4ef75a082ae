// The schedule header screen run whole over the sample books; each run ends
// by a save, and a reopen saved again gives the same bytes.
#include "tvbuy/quilbex/headscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/book.h"
#include "formats/bytestream.h"
#include "tools/sampledata/sample.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/qbrun.h"

namespace {

// Screen places of the header's fields (the window stands at row 2, column 1).
constexpr int MARKET_ROW = 5, MARKET_NAME_COL = 19, EST_ROW = 6, RIGHT_COL = 45, BOOK_ROW = 7,
              BOOK_COL = 12, BUDGET_ROW = 7, WEEKS_ROW = 9, DEMO_ROW = 11, DEMO_COL = 34;

// The universe of a demographic's record cells in a sample book, shown in thousands.
std::string universe_shown(int market, int book, const std::vector<int>& cells) {
    const SampleMarket& m = *sample_market(market);
    double sum = 0;
    for (int c : cells) sum += sample_universe(m, book, book_cell_univ[c]);
    return show_thousands(sum, m.precision == 2);
}

// The field the form check put the cursor on shows highlighted.
bool current(const Snapshot& s, int row, int col) { return s.attrs[size_t(row)][size_t(col)] == 0x70; }

class HeaderScreen : public QbSession {};

Header atlanta() {
    Header h;
    h.market = 105;
    h.weeks = 13;
    h.books = {int16_t(book_index(1, 89)), int16_t(book_index(4, 89)), int16_t(book_index(10, 89)),
               0, 0, 0, 0};
    h.demos = {"W25-54", "", ""};
    h.universes = {1000, -1, -1};
    return h;
}

TEST_F(HeaderScreen, EveryCheckOfTheFormThenSavedAndReopenedWithTheSameBytes) {
    RunResult r = run({
        "Enter",                                            // new session: the header
        "\"ACME MEDIA\"", "Down", "\"COLA\"", "Down*4",     // agency, client; the market field
        "F10", "Enter", "@snap m459", "Enter",              // no market
        "\"999\"", "Enter", "@snap m428", "Enter", "Backspace*3", "\"105\"", "Enter",
        "F10", "Enter", "@snap m460", "Enter", "@snap on460",              // no weeks: the cursor on weeks
        "\"13\"", "Enter",
        "F10", "Enter", "@snap m461", "Enter", "@snap on461",              // no book: the cursor on book 1
        "\"jan89\"", "Enter", "@snap latest", "Enter",      // the latest book has no file
        "\"11/1989\"", "Enter",                             // book 2
        "F10", "Enter", "@snap m429", "Enter", "@snap on429",              // book 1 cannot be read: on it
        "\"Feb 89\"", "Enter",
        "Up*2", "\"13/89\"", "Enter", "@snap m419", "Enter", "Backspace*5", "\"may89\"", "Enter",
        "F10", "Enter", "@snap m462", "Enter", "@snap on462",              // no first demographic
        "\"xx18\"", "Enter", "@snap m410", "Enter", "Backspace*4", "\"w 25-54\"", "Enter", "@snap univ",
        "F10", "Enter", "@snap tp", "Esc",                  // valid: on to the time periods and back
        "F10", "Down", "Enter", "\"ATL\"", "Enter", "@snap saved", "\"m\"", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(msg("m459"), "Market needed");
    EXPECT_EQ(msg("m428"), "The market is in neither market list");
    EXPECT_EQ(msg("m460"), "Number of weeks needed");
    EXPECT_TRUE(current(snap("on460"), WEEKS_ROW, RIGHT_COL));
    EXPECT_EQ(msg("m461"), "At least one book needed");
    EXPECT_TRUE(current(snap("on461"), BOOK_ROW, BOOK_COL));
    EXPECT_EQ(msg("latest"), "Can't read the ratings book of January, 1989");
    EXPECT_EQ(msg("m429"), "Can't read the ratings book of January, 1989");
    EXPECT_TRUE(current(snap("on429"), BOOK_ROW, BOOK_COL));
    EXPECT_EQ(msg("m419"), "Invalid book: a month and a year of 1980 to 1999, as Nov89 or 11/1989");
    EXPECT_EQ(msg("m462"), "The first demographic is needed");
    EXPECT_TRUE(current(snap("on462"), DEMO_ROW, DEMO_COL));
    EXPECT_EQ(msg("m410"), "No demographic named xx18");
    Snapshot u = snap("univ");
    EXPECT_EQ(snap_text(u, MARKET_ROW, BOOK_COL, 5), "105  ");
    EXPECT_EQ(snap_text(u, MARKET_ROW, MARKET_NAME_COL, 13), "ATLANTA - KVR");
    EXPECT_EQ(snap_text(u, EST_ROW, RIGHT_COL, 11), "May, 1989  ");
    EXPECT_EQ(snap_text(u, BOOK_ROW, BOOK_COL, 15), "February, 1989 ");
    EXPECT_EQ(snap_text(u, BOOK_ROW + 1, BOOK_COL, 15), "November, 1989 ");
    EXPECT_EQ(snap_text(u, DEMO_ROW, DEMO_COL, 7), "W25-54 ");
    // W25-54: women 25-34, 35-44 and 45-54 of the latest book (November)
    std::string want = universe_shown(105, 3, {1, 13, 10});
    EXPECT_EQ(snap_text(u, DEMO_ROW, RIGHT_COL, int(want.size()) + 1), want + " ");
    EXPECT_EQ(snap_text(snap("tp"), 2, 2, 5), "Start");
    EXPECT_EQ(msg("saved"), "Session saved -- C to continue, M for the first menu");

    Session s = read_qv("ATL");
    ASSERT_TRUE(s.head);
    const Header& h = *s.head;
    EXPECT_EQ(h.agency, "ACME MEDIA");
    EXPECT_EQ(h.client, "COLA");
    EXPECT_EQ(h.market, 105);
    EXPECT_EQ(h.market_flag, 1);   // ATLANTA has books: its line starts with T
    EXPECT_EQ(h.weeks, 13);
    EXPECT_EQ(h.books[0], book_index(1, 89));
    EXPECT_EQ(h.books[1], book_index(10, 89));
    EXPECT_EQ(h.est_book, book_index(4, 89));
    EXPECT_EQ(h.demos[0], "W25-54");
    EXPECT_EQ(show_thousands(h.universes[0], s.hundreds_mode != 0), want);
    EXPECT_EQ(h.universes[1], -1);
    EXPECT_EQ(s.market_name, "ATLANTA - KVR");
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(h.status, 1);
    ASSERT_TRUE(s.stations);   // read for the time periods
    EXPECT_FALSE(s.stations->empty());
    same_after_reopen("ATL");
}

TEST_F(HeaderScreen, BookChangeDiscardsWhenTheScreenIsLeftNotWhileEditing) {
    saved_header("ATL", atlanta(), 3, true);
    // book 3: November to July; saved while editing, then again after leaving
    V keys = cont();
    for (const char* k : {"Down*10", "\"jul89\"", "Enter"}) keys.push_back(k);
    V b = save_as("LEFT");
    keys.insert(keys.end(), {"F10", "Down", "Enter", "\"EDITING\"", "Enter", "\"c\""});
    keys.insert(keys.end(), {"F10", "Enter", "@snap tp", "Esc"});
    keys.insert(keys.end(), b.begin(), b.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("tp"), 2, 2, 5), "Start");
    Session editing = read_qv("EDITING"), left = read_qv("LEFT");
    EXPECT_EQ(editing.head->books[2], book_index(6, 89));
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\EDITING.SWP").size(), 3u * 651);   // kept while editing
    EXPECT_EQ(editing.block.spot_next, 4);
    EXPECT_EQ(left.head->books[2], book_index(6, 89));
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\LEFT.SWP").size(), 0u);            // restarted on leaving
    EXPECT_EQ(left.block.spot_next, 1);
    // the latest book is now July: its universe
    EXPECT_EQ(show_thousands(left.head->universes[0], left.hundreds_mode != 0), universe_shown(105, 2, {1, 13, 10}));
    same_after_reopen("LEFT");
}

TEST_F(HeaderScreen, MarketChangeDropsTheStationsAndTheSpotRecordsAtOnce) {
    saved_header("ATL", atlanta(), 2, true);
    V keys = cont();
    for (const char* k : {"Down*5", "\"217\"", "Enter", "@snap boston"}) keys.push_back(k);
    V s = save_as("BOS");
    keys.insert(keys.end(), s.begin(), s.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("boston"), MARKET_ROW, MARKET_NAME_COL, 14), "BOSTON - KVR  ");
    Session b = read_qv("BOS");
    EXPECT_EQ(b.head->market, 217);
    EXPECT_EQ(b.market_name, "BOSTON - KVR");
    EXPECT_FALSE(b.stations);
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\BOS.SWP").size(), 0u);
    EXPECT_EQ(show_thousands(b.head->universes[0], b.hundreds_mode != 0), universe_shown(217, 3, {1, 13, 10}));
    same_after_reopen("BOS");
}

TEST_F(HeaderScreen, UniverseTypedAsZeroAndABudgetTooWideForItsColumn) {
    saved_header("ATL", atlanta(), 0, false);
    V keys = cont();
    for (const char* k : {"Down*15", "\"2100000000\"", "Enter", "Down*3", "\"0\"", "Enter", "@snap shown",
                          "Up", "\"1234.5\"", "Enter", "@snap typed", "Up", "Up", "\"x\"", "Enter", "@snap refused", "Enter", "Backspace", "\"W25-54\""})
        keys.push_back(k);
    V s = save_as("WIDE");
    keys.insert(keys.end(), s.begin(), s.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Snapshot shown = snap("shown");
    EXPECT_EQ(snap_text(shown, BUDGET_ROW, RIGHT_COL, 10), "**********");
    EXPECT_EQ(snap_text(shown, DEMO_ROW, RIGHT_COL, 3), "<< ");
    EXPECT_EQ(snap_text(snap("typed"), DEMO_ROW, RIGHT_COL, 5), "1235 ");   // thousands, whole
    EXPECT_EQ(msg("refused"), "No demographic named x");
    Session w = read_qv("WIDE");
    EXPECT_EQ(w.head->budget, 2100000000);
    EXPECT_FLOAT_EQ(w.head->universes[0], 1234500.0f);
    EXPECT_EQ(w.block.change_flags & 0x10, 0x10);   // demographic 1 changed
    EXPECT_EQ(w.block.change_flags & 0x04, 0x04);   // the buy to compute again
    same_after_reopen("WIDE");
}

// A universe typed with an exponent, in hex or as a word is refused, the
// field stays; the figure typed after it is the one saved.
TEST_F(HeaderScreen, UniverseTakesDigitsAndOnePointOnly) {
    saved_header("ATL", atlanta(), 0, false);
    V keys = cont();
    for (const char* k : {"Down*15", "Enter", "Down*3"}) keys.push_back(k);
    for (const char* t : {"1e3", "0x5", "inf", "5e2", "1.2.3", "-5"})
        keys.insert(keys.end(), {"\"" + std::string(t) + "\"", "Enter", "Backspace*5"});
    for (const char* k : {"\"1234.5\"", "Enter", "@snap typed"}) keys.push_back(k);
    V s = save_as("UNIV");
    keys.insert(keys.end(), s.begin(), s.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("typed"), DEMO_ROW, RIGHT_COL, 5), "1235 ");
    Session w = read_qv("UNIV");
    EXPECT_FLOAT_EQ(w.head->universes[0], 1234500.0f);
    same_after_reopen("UNIV");
}

}  // namespace
