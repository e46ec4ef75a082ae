/*
 * Checks that tdraw_cells gathers exactly the bytes tdraw_cell gathers for the same cells one by
 * one. Two TermDraw objects are loaded alike and given the same rows, one in runs and one cell by
 * cell. Both keep their state from span to span, so a wrong position or pen left by one span can
 * show up in the next. Nothing is flushed; the out strings are compared.
 */
#include "platform/console/terminal_draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <term.h>

namespace {

// A row of cells: runs of text in several colours, hidden cells, CP437 glyphs.
void fill_row(ConCell* line, int seed) {
    static const uint8_t kAttrs[] = {0x07, 0x1E, 0x1E, 0x70, 0x11, 0x8C, 0x07, 0x4F};
    for (int c = 0; c < CON_COLS; ++c) {
        // Columns 3, 10, 17 and so on get a byte from 0xB0 to 0xB2, the rest a letter.
        line[c].ch = static_cast<uint8_t>(c % 7 == 3 ? 0xB0 + c % 3 : 'A' + (c + seed) % 26);
        // Three columns share an attribute. 0x1E stands twice in the table, so with seed 0 it
        // covers columns 3 to 8.
        line[c].attr = kAttrs[(c / 3 + seed) % 8];
    }
}

struct Span {
    int row, col, n;
};

// The bytes of cells sent run by run, and the same cells sent one at a time.
void both_ways(const char* term, bool mono, int rows, int cols, const Span* spans, int count, std::string* runs,
               std::string* single) {
    int err = 0;
    ASSERT_EQ(setupterm(term, 1, &err), 0) << term;
    auto a = std::make_unique<TermDraw>(), b = std::make_unique<TermDraw>();
    for (TermDraw* d : {a.get(), b.get()}) {
        tdraw_load(d, mono);
        d->rows = rows;
        d->cols = cols;
    }
    ConCell line[CON_COLS];
    for (int i = 0; i < count; ++i) {
        // The seed adds the span's index, so the second pass over row 0 brings different cells
        // from the first.
        fill_row(line, spans[i].row + i);
        tdraw_cells(a.get(), spans[i].row, spans[i].col, spans[i].n, line);
        for (int c = spans[i].col; c < spans[i].col + spans[i].n; ++c) tdraw_cell(b.get(), spans[i].row, c, line);
    }
    *runs = a->out;
    *single = b->out;
    del_curterm(cur_term);
}

TEST(TerminalDraw, ARunSendsWhatItsCellsOneByOneSend) {
    // The spans reach the right margin and the last cell of row 24, which is the terminal's corner
    // at 25 by 80 but not at 30 by 100.
    static const Span kSpans[] = {{0, 0, 80}, {0, 0, 80}, {3, 10, 5}, {3, 20, 1}, {7, 70, 10}, {8, 0, 3},
                                  {24, 60, 20}, {24, 79, 1}, {24, 0, 80}, {12, 40, 40}};
    const struct {
        const char* term;
        bool mono;
        int rows, cols;
    } kTerms[] = {{"xterm-256color", false, 25, 80}, {"ansi", false, 25, 80},   {"ansi", false, 30, 100},
                  {"xterm-256color", true, 25, 80},  {"ansi", true, 25, 80}};
    for (const auto& t : kTerms) {
        std::string runs, single;
        both_ways(t.term, t.mono, t.rows, t.cols, kSpans, sizeof kSpans / sizeof kSpans[0], &runs, &single);
        // Two empty strings would also compare equal.
        EXPECT_FALSE(single.empty());
        EXPECT_EQ(runs, single) << t.term << (t.mono ? " mono " : " colour ") << t.rows << "x" << t.cols;
    }
}

}  // namespace
