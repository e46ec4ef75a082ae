/*
 * Runs the entry list against a test panel of five rows and three columns and checks the screen,
 * the driver trace, the handle and the list against each other. Records a test starts with go into
 * the list first; open() then builds the handle and draws the window, and the test moves, scrolls,
 * adds or deletes through it. Adding and deleting change the handle's pointers and the cursor but
 * do not redraw the window, so a test calls MQUEREF before it reads the rows with names(). The
 * handle points into the list's nodes and must be closed before the list is.
 */
#include "common/forms/entrylist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/llst.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"
#include "common/forms/testpanels/screen_probe.h"

namespace {

// A record of the test grid: NAM (8 characters), COD (1), AMT (5).
struct Rec {
    char nam[9];
    char cod[2];
    char amt[6];
};
// The char members leave no padding, so the slot widths 9 + 2 + 6 in kCols add up to the whole
// record, with COD at byte 9 and AMT at byte 11.
static_assert(sizeof(Rec) == 17);

// The widths include the terminator and stand in the order of Rec's members; a change to Rec has
// to be repeated here. The names are those of the first row, the rows below carry a suffix such as
// NAM_2.
const MQFLD kCols[] = {{9, "NAM"}, {2, "COD"}, {6, "AMT"}};

class EntryList : public ::testing::Test {
protected:
    Machine m = machine_make();
    LLSTHEAD* list = nullptr;
    // Null until open() succeeds; TearDown relies on that to know whether there is a handle to
    // close.
    MQUE* h = nullptr;

    void SetUp() override {
        ASSERT_TRUE(testpanel_enter(m));
        ASSERT_EQ(qel("R;PLD,tgrid.pnl;GSENTRIES;FS*,h;"), 0);
        ASSERT_EQ(LLSTCREA(&list, 'b', 'f', sizeof(Rec), 0, 0), 0);
    }
    // The handle goes first because it holds pointers to the list's nodes, then the list, and the
    // memory pool last, once both have been released.
    void TearDown() override {
        qel_trace(false);
        if (h != nullptr) mqueclos(h);
        if (list != nullptr) LLSTCLOS(list);
        memreset();
    }
    static Rec rec(const char* nam, const char* cod = "", const char* amt = "") {
        // Fixed-width fields, NUL-padded as a zeroed record leaves them.
        auto put = [](char* field, size_t width, const char* text) {
            // The width passed in leaves out the terminator, 8 of the 9 bytes for nam, so a longer
            // text is cut and the zero byte from Rec r{} still ends it.
            std::memcpy(field, text, std::min(width, std::strlen(text)));
        };
        Rec r{};
        put(r.nam, 8, nam);
        put(r.cod, 1, cod);
        put(r.amt, 5, amt);
        return r;
    }
    // Appends records named Rec 01, Rec 02 and so on behind what the list holds. It goes before
    // open(), whose redraw then finds them.
    void records(int n) {
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Rec %02d", i % 100);
            Rec r = rec(name, "X", "1");
            ASSERT_EQ(LLSTADD(list, &r), 0);
        }
    }
    // Flag values add up: 14 is stacked, scrolling and field-wise (2 + 4 + 8), 6 is stacked and
    // scrolling with record-wise moves, 2 is stacked alone.
    void open(uint16_t flags) {
        ASSERT_EQ(MQUEOPEN("tgrid", "entries", "nam", list, flags, kCols, 3, &h), 0);
        ASSERT_EQ(MQUEREF(h, 'A'), 0);
    }
    // Reads the eight name columns of screen rows 5 to 9, which are window rows 1 to 5. This is
    // what is displayed, which lags behind the handle until the next redraw.
    std::vector<std::string> names() {
        std::vector<std::string> r;
        for (int row = 5; row <= 9; ++row) r.push_back(screen_text(row, 10, 8));
        return r;
    }
    std::string cur() {
        // The end marker carries no record, so it has to be recognised before llst_rec is applied
        // to the node.
        if (h->cur == llst_end(list)) return "(end)";
        return static_cast<Rec*>(llst_rec(h->cur))->nam;
    }
    std::string name_of(LLSTNODE* n) {
        return n == llst_end(list) ? "(end)" : static_cast<Rec*>(llst_rec(n))->nam;
    }
    std::string field() {
        // The list's routines leave their own screen context on return, so panel and group are
        // selected again before the driver is asked for its current field.
        qel("PStgrid;GSentries;");
        return current_field();
    }
    // Both ends are included and the format matches records(): seq(2, 6) gives Rec 02 to Rec 06,
    // and seq(n, n)[0] gives a single name.
    static std::vector<std::string> seq(int from, int to) {
        std::vector<std::string> r;
        for (int i = from; i <= to; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Rec %02d", i % 100);
            r.push_back(name);
        }
        return r;
    }
};

TEST_F(EntryList, AnEmptyGridIsBlankAndTheFirstRecordFillsIt) {
    qel_trace(true);
    open(14);
    EXPECT_EQ(h->rows, 5);
    // The flags are split on opening: 14 & 3 leaves 2 for the layout, and the remaining 4 + 8 go
    // to modes.
    EXPECT_EQ(h->layout, 2);
    EXPECT_EQ(h->modes, MQ_SCROLL | MQ_FIELDWISE);
    EXPECT_EQ(h->hiattr, 113);
    EXPECT_EQ(h->loattr, 23);
    EXPECT_EQ(h->cur, llst_end(list));
    EXPECT_EQ(h->last, llst_end(list));
    std::vector<std::string> lines = qel_trace_lines();
    // A blank screen could also come from fields bound to blank data. The trace shows that each
    // field was given length 0 and a null pointer.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "FX*,,$; 0 null -> 0"), 15);   // 5 rows, 3 columns
    EXPECT_EQ(names(), std::vector<std::string>(5, ""));

    // With no current record to insert after, the new one becomes first, last and current at once,
    // in the handle as well as in the list.
    ASSERT_EQ(mqueadd(list, h, nullptr), 0);
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(h->first, list->first);
    EXPECT_EQ(h->last, list->first);
    EXPECT_EQ(h->cur, list->first);
    EXPECT_EQ(list->current, list->first);
    const char* data = static_cast<const char*>(llst_rec(list->first));
    EXPECT_TRUE(std::all_of(data, data + sizeof(Rec), [](char c) { return c == 0; }));
}

TEST_F(EntryList, RowsAreBoundColumnByColumn) {
    records(3);
    qel_trace(true);
    open(14);
    std::vector<std::string> lines = qel_trace_lines();
    // The second row: each column's first-row field, one record step down.
    auto at = std::find(lines.begin(), lines.end(), "FS$,D; \"NAM\" -> 0");
    ASSERT_NE(at, lines.end());
    // The lengths handed to the driver are the slot widths from kCols, 9, 2 and 6, and the
    // pointers lead to the second record's own bytes.
    EXPECT_EQ(*(at + 1), "FX*,,$; 9 @\"Rec 02\" -> 0");
    EXPECT_EQ(*(at + 2), "FS$,D; \"COD\" -> 0");
    EXPECT_EQ(*(at + 3), "FX*,,$; 2 @\"X\" -> 0");
    EXPECT_EQ(*(at + 4), "FS$,D; \"AMT\" -> 0");
    EXPECT_EQ(*(at + 5), "FX*,,$; 6 @\"1\" -> 0");
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 01", "Rec 02", "Rec 03", "", ""}));
    EXPECT_EQ(screen_text(6, 20, 1), "X");
    // With three records in five rows the last visible record is the list's last, not whatever
    // belongs to the bottom row.
    EXPECT_EQ(name_of(h->last), "Rec 03");
    EXPECT_EQ(MQUEREF(h, 'q'), -1);
}

TEST_F(EntryList, DownOnTheLastVisibleRecordScrolls) {
    records(8);
    open(6);
    ASSERT_EQ(mquemove(h, 'E'), 0);
    EXPECT_EQ(cur(), "Rec 05");
    EXPECT_EQ(field(), "NAM_5");
    qel_trace(true);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    std::vector<std::string> lines = qel_trace_lines();
    std::vector<std::string> fx;
    for (const std::string& l : lines)
        if (l.rfind("FX$,U;", 0) == 0) fx.push_back(l);
    // One call per column moves the window up and hands over the data of the entering record, Rec
    // 06. The cursor stays on row 5 while the current record advances.
    EXPECT_EQ(fx, (std::vector<std::string>{"FX$,U; \"NAM\" @\"Rec 06\" -> 0", "FX$,U; \"COD\" @\"X\" -> 0",
                                            "FX$,U; \"AMT\" @\"1\" -> 0"}));
    EXPECT_EQ(names(), seq(2, 6));
    EXPECT_EQ(cur(), "Rec 06");
    EXPECT_EQ(field(), "NAM_5");
}

TEST_F(EntryList, WrapWithGroupModeU) {
    records(8);
    open(2);
    ASSERT_EQ(qel("GSENTRIES;GM*,+U;"), 0);
    // MQ_SCROLL is not set, so the window's bottom row is the edge although the list goes on to
    // Rec 08.
    ASSERT_EQ(mquemove(h, 'E'), 0);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    EXPECT_EQ(cur(), "Rec 01");
    EXPECT_EQ(field(), "NAM");
    qel_trace(true);
    ASSERT_EQ(mquemove(h, 'U'), 0);
    EXPECT_EQ(cur(), "Rec 05");
    EXPECT_EQ(field(), "NAM_5");
    // Wrapping up from row 1 to row 5 is done by one selection with four steps down, the row count
    // less one.
    EXPECT_EQ(trace_count("FS$,DDDD;"), 1);
    // Without the wrap mode the edges are edges.
    ASSERT_EQ(qel("GSENTRIES;GM*,-U;"), 0);
    EXPECT_EQ(mquemove(h, 'D'), -1);
    EXPECT_EQ(cur(), "Rec 05");
}

TEST_F(EntryList, FieldWiseMovesWalkIntoTheNextRecord) {
    records(6);
    open(14);
    struct Step {
        char letter;
        int result;
        const char* field;
        const char* current;
    };
    // Next from the last column goes to the first column of the row below and takes the current
    // record along; previous retraces the same path.
    const Step steps[] = {
        {'N', 0, "COD", "Rec 01"},   {'N', 0, "AMT", "Rec 01"},   {'N', 0, "NAM_2", "Rec 02"},
        {'P', 0, "AMT", "Rec 01"},   {'P', 0, "COD", "Rec 01"},   {'P', 0, "NAM", "Rec 01"},
        {'P', -1, "NAM", "Rec 01"},  // the list's first field
    };
    for (const Step& s : steps) {
        EXPECT_EQ(mquemove(h, s.letter), s.result) << s.field;
        EXPECT_EQ(field(), s.field);
        EXPECT_EQ(cur(), s.current);
    }
    // On the last field of the last visible record the window scrolls.
    ASSERT_EQ(mquemove(h, 'E'), 0);
    // This moves the driver's cursor alone. It stays in row 5, so the handle's current record, Rec
    // 05, still matches it.
    ASSERT_EQ(qel("FSAMT_5;"), 0);
    EXPECT_EQ(mquemove(h, 'N'), 0);
    EXPECT_EQ(field(), "NAM_5");
    EXPECT_EQ(cur(), "Rec 06");
    EXPECT_EQ(names(), seq(2, 6));
    // At the list's end it stops.
    ASSERT_EQ(qel("FSAMT_5;"), 0);
    // The window now shows Rec 02 to Rec 06 and the list has six records, so there is nothing left
    // to scroll in.
    EXPECT_EQ(mquemove(h, 'N'), -1);
    EXPECT_EQ(field(), "AMT_5");
    EXPECT_EQ(cur(), "Rec 06");
}

TEST_F(EntryList, FieldWiseWithoutScrollingStopsAtTheWindow) {
    records(8);
    open(MQ_STACKED | MQ_FIELDWISE);
    ASSERT_EQ(mquemove(h, 'E'), 0);
    ASSERT_EQ(qel("FSAMT_5;"), 0);
    // Rec 06 exists, so the refusal comes from the window's edge and not from the end of the list.
    EXPECT_EQ(mquemove(h, 'N'), -1);
    EXPECT_EQ(field(), "AMT_5");
    EXPECT_EQ(names(), seq(1, 5));
}

// A short list: the rows below its last record are blank, and a field-wise
// move from the last record's last field does not walk into them.
TEST_F(EntryList, FieldWiseMovesStopAtTheLastRecordOfAShortList) {
    // The same stop is expected with and without scrolling, because here the list's end is the
    // limit and not the window.
    const uint16_t flags[] = {14, MQ_STACKED | MQ_FIELDWISE};
    records(2);
    for (uint16_t f : flags) {
        // open() overwrites h, so the handle of the previous round is closed first. It is nulled
        // as well, so that TearDown does not close it again if opening fails.
        if (h != nullptr) mqueclos(h);
        h = nullptr;
        open(f);
        ASSERT_EQ(mquemove(h, 'D'), 0);
        ASSERT_EQ(qel("FSAMT_2;"), 0);
        EXPECT_EQ(mquemove(h, 'N'), -1) << f;
        EXPECT_EQ(field(), "AMT_2") << f;
        EXPECT_EQ(cur(), "Rec 02") << f;
        // The cursor and the current record still go together.
        ASSERT_EQ(mquemove(h, 'H'), 0);
        EXPECT_EQ(field(), "NAM") << f;
        EXPECT_EQ(cur(), "Rec 01") << f;
    }
}

TEST_F(EntryList, TheCurrentRecordIsHighlighted) {
    records(3);
    open(MQ_STACKED);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    // Screen row 5 is the first record; columns 10, 20 and 23 start NAM, COD and AMT. 23 and 113
    // are the group's normal and highlighted attributes, as in loattr and hiattr.
    EXPECT_EQ(screen_attr(5, 20), 23);    // the record left
    EXPECT_EQ(screen_attr(5, 23), 23);
    EXPECT_EQ(screen_attr(6, 10), 113);   // the cursor field, by the group
    EXPECT_EQ(screen_attr(6, 20), 113);   // the record's other fields
    EXPECT_EQ(screen_attr(6, 23), 113);
    EXPECT_EQ(screen_attr(7, 20), 23);
    // Field-wise lists colour nothing.
    mqueclos(h);
    h = nullptr;
    open(MQ_STACKED | MQ_FIELDWISE);
    qel_trace(true);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    EXPECT_EQ(trace_count("FV*,$;"), 0);
}

TEST_F(EntryList, PagesAndEnds) {
    records(12);
    open(14);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    struct Step {
        char letter;
        int result;
        int first;
        int current;
    };
    // A page moves four records, one less than the rows, so one stays visible: first goes 1, 5.
    // The next step would give 9 but stops at 12 - 5 + 1 = 8. The current record keeps its row,
    // the third, so it is first + 2 throughout. A page that cannot move returns -1 and changes
    // nothing.
    const Step steps[] = {{'N', 0, 5, 7}, {'N', 0, 8, 10}, {'N', -1, 8, 10}, {'P', 0, 4, 6},
                          {'P', 0, 1, 3}, {'P', -1, 1, 3}, {'E', 0, 8, 10},  {'H', 0, 1, 3},
                          {'H', -1, 1, 3}};
    for (const Step& s : steps) {
        EXPECT_EQ(mquescrl(h, s.letter), s.result) << s.letter;
        EXPECT_EQ(names()[0], seq(s.first, s.first)[0]) << s.letter;
        EXPECT_EQ(cur(), seq(s.current, s.current)[0]) << s.letter;
    }
}

TEST_F(EntryList, EndOnOneRecordMoreThanRowsShowsTheFirstPage) {
    records(6);
    open(14);
    EXPECT_EQ(mquescrl(h, 'E'), 0);
    EXPECT_EQ(names(), seq(1, 5));
}

TEST_F(EntryList, InsertInAFullWindowDropsTheOldLastRecord) {
    records(8);
    open(14);
    ASSERT_EQ(mquemove(h, 'D'), 0);   // record 2, row 2
    Rec x = rec("New");
    ASSERT_EQ(mqueadd(list, h, &x), 0);
    EXPECT_EQ(cur(), "New");
    EXPECT_EQ(field(), "NAM_3");
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    // The new record takes row 3 and pushes Rec 03 and Rec 04 down, so Rec 05 leaves the window
    // and last steps back to Rec 04.
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 01", "Rec 02", "New", "Rec 03", "Rec 04"}));
    EXPECT_EQ(name_of(h->last), "Rec 04");
    EXPECT_EQ(list->count, 9);
    EXPECT_EQ(list->current, h->cur);
}

TEST_F(EntryList, InsertAboveTheLastRowMovesDownWithoutScrolling) {
    records(8);
    open(14);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(mquemove(h, 'D'), 0);   // record 4, row 4
    Rec x = rec("New");
    ASSERT_EQ(mqueadd(list, h, &x), 0);
    EXPECT_EQ(field(), "NAM_5");
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    // The new record lands on row 5, still inside the window, so first stays on Rec 01 and only
    // the bottom record is displaced.
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 01", "Rec 02", "Rec 03", "Rec 04", "New"}));
    EXPECT_EQ(cur(), "New");
}

TEST_F(EntryList, InsertOnTheLastRowOfAFullWindowScrolls) {
    records(8);
    open(14);
    ASSERT_EQ(mquemove(h, 'E'), 0);
    qel_trace(true);
    Rec x = rec("New");
    ASSERT_EQ(mqueadd(list, h, &x), 0);
    EXPECT_TRUE(qel_trace_lines().empty());   // the window scrolls by its pointers only
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    // The window's first record moved from Rec 01 to Rec 02 to make room, so the cursor could stay
    // on row 5.
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 02", "Rec 03", "Rec 04", "Rec 05", "New"}));
    EXPECT_EQ(field(), "NAM_5");
}

TEST_F(EntryList, AppendBelowTheLastRecordOfAShortList) {
    records(3);
    open(14);
    ASSERT_EQ(mquemove(h, 'E'), 0);
    Rec x = rec("New");
    ASSERT_EQ(mqueadd(list, h, &x), 0);
    // Refreshing the current record is enough here: the append filled an empty row and left the
    // other rows alone.
    ASSERT_EQ(MQUEREF(h, 'C'), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 01", "Rec 02", "Rec 03", "New", ""}));
    EXPECT_EQ(field(), "NAM_4");
    EXPECT_EQ(name_of(h->last), "New");
}

TEST_F(EntryList, DeletingTheOnlyRecordLeavesTheHeader) {
    records(1);
    open(14);
    ASSERT_EQ(mquedel(list, h), 0);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(h->first, llst_end(list));
    EXPECT_EQ(h->last, llst_end(list));
    EXPECT_EQ(h->cur, llst_end(list));
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    EXPECT_EQ(names(), std::vector<std::string>(5, ""));
    // An empty list gives 7, which differs from the 1 returned for a header that is not a list.
    EXPECT_EQ(mquedel(list, h), 7);   // nothing left to delete
}

TEST_F(EntryList, DeletingTheLastVisibleRecordMovesUp) {
    records(3);
    open(14);
    ASSERT_EQ(mquemove(h, 'E'), 0);
    ASSERT_EQ(mquedel(list, h), 0);
    // Nothing follows the deleted record, so the one before it becomes current and the cursor goes
    // up with it.
    EXPECT_EQ(cur(), "Rec 02");
    EXPECT_EQ(name_of(h->last), "Rec 02");
    EXPECT_EQ(field(), "NAM_2");
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 01", "Rec 02", "", "", ""}));
}

TEST_F(EntryList, DeletingInsideTheWindowBringsTheNextRecordUp) {
    records(8);
    open(14);
    ASSERT_EQ(mquemove(h, 'D'), 0);
    ASSERT_EQ(mquedel(list, h), 0);
    EXPECT_EQ(cur(), "Rec 03");
    EXPECT_EQ(list->count, 7);
    // The redraw reads no freed record: the deleted row was unbound first.
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 01", "Rec 03", "Rec 04", "Rec 05", "Rec 06"}));
    EXPECT_EQ(field(), "NAM_2");
}

TEST_F(EntryList, DeletingTheOnlyVisibleRecordPagesBack) {
    records(8);
    open(14);
    // Seven single steps take the first visible record from 1 to 8. Scrolling may run on until one
    // record is left, with blank rows below it.
    for (int i = 0; i < 7; ++i) ASSERT_EQ(mquescrl(h, 'D'), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Rec 08", "", "", "", ""}));
    ASSERT_EQ(mquedel(list, h), 0);
    ASSERT_EQ(MQUEREF(h, 'A'), 0);
    // Seven records remain, and a full window of five then starts at 7 - 5 + 1 = 3. The cursor's
    // row and the current record must agree: row 2 is Rec 04.
    EXPECT_EQ(names(), seq(3, 7));
    EXPECT_EQ(name_of(h->last), "Rec 07");
    EXPECT_EQ(cur(), "Rec 04");
    EXPECT_EQ(field(), "NAM_2");
}

TEST_F(EntryList, AFullPoolLeavesListAndWindowAsTheyWere) {
    // The fixture's list is closed before the pool is reset and replaced by a small one, and the
    // pointer is nulled so that TearDown does not close it twice if a step here fails.
    LLSTCLOS(list);
    list = nullptr;
    memreset();
    ASSERT_EQ(bldmem(1), 0);
    ASSERT_EQ(LLSTCREA(&list, 'b', 'f', sizeof(Rec), 0, 0), 0);
    open(14);
    int rc = 0;
    for (int i = 0; i < 100 && rc == 0; ++i) {
        // Which add will fail is not known beforehand, so the state is saved before each one. A
        // failed add must leave the count and the three pointers alone.
        LLSTNODE* first = h->first;
        LLSTNODE* last = h->last;
        LLSTNODE* current = h->cur;
        uint16_t count = list->count;
        rc = mqueadd(list, h, nullptr);
        if (rc != 0) {
            EXPECT_EQ(rc, 3);
            EXPECT_EQ(list->count, count);
            EXPECT_EQ(h->first, first);
            EXPECT_EQ(h->last, last);
            EXPECT_EQ(h->cur, current);
        }
    }
    // Confirms that the pool did run out within the 100 tries; otherwise the checks in the loop
    // would not have run at all.
    EXPECT_EQ(rc, 3);
}

TEST_F(EntryList, AddRefusesListsItCannotHold) {
    records(2);
    open(14);
    LLSTHEAD* texts = nullptr;
    ASSERT_EQ(LLSTCREA(&texts, 'b', 'v', 0, 0, 0), 0);
    // Variable-length lists are refused with 9, since the grid needs records of a fixed size.
    EXPECT_EQ(mqueadd(texts, h, nullptr), 9);
    LLSTCLOS(texts);
    LLSTHEAD* keyed = nullptr;
    ASSERT_EQ(LLSTCREA(&keyed, 'a', 'f', 10, 0, 10), 0);   // the key reaches the record's end
    EXPECT_EQ(mqueadd(keyed, h, nullptr), 6);
    LLSTCLOS(keyed);
    LLSTHEAD bad{};
    EXPECT_EQ(mqueadd(&bad, h, nullptr), 1);
    EXPECT_EQ(mquedel(&bad, h), 1);
    // The handle belongs to this list while the refused adds named others; its count shows that
    // nothing was put here instead.
    EXPECT_EQ(list->count, 2);
}

}  // namespace
